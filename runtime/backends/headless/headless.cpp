/*
 * Feeds scripted keys to the machine on a virtual clock, the delay passes run plus the time jumped
 * over while idle. Timed keys are typed at a delay pass or an idle wait, untimed ones only at an
 * idle wait.
 */
#include "runtime/backends/headless/headless.h"

#include <algorithm>

#include "runtime/machine.h"
#include "runtime/pacer.h"
#include "runtime/stop.h"

namespace kt {

HeadlessBackend::HeadlessBackend(std::vector<ScriptToken> script, std::uint64_t passLimit)
    : script_(std::move(script)), passLimit_(passLimit) {}

void HeadlessBackend::type(Machine& m, std::uint64_t when) {
  const ScriptToken& t = script_[next_++];
  // For a key typed at a pass this is its due time, not the time of the poll, so late polls add no
  // drift.
  lastTyped_ = when;
  m.press(t.key, t.ch);
}

std::int64_t HeadlessBackend::nowNs() const {
  std::uint64_t passes = (machine_ ? machine_->delayPasses() : 0) + jumped_;
  return static_cast<std::int64_t>(passes) * Pacer::kPassNs;
}

void HeadlessBackend::waitForEvents(Machine& m) {
  machine_ = &m;
  if (onIdle) onIdle(m);
  if (scriptUsedUp()) throw RunStopped{RunStopped::Reason::ScriptDone};
  std::uint64_t now = m.delayPasses() + jumped_;
  if (script_[next_].after && dueAt() > now) {
    // Nothing happens until the key is due: jump straight there.
    jumped_ += dueAt() - now;
    now = dueAt();
  }
  type(m, now);
}

std::uint64_t HeadlessBackend::takeEvents(Machine& m, EventsAt at) {
  machine_ = &m;
  // Timed keys arrive at their delay pass, so only a pass types them.
  if (at != EventsAt::Tick) return kNoDeadline;
  std::uint64_t total = m.delayPasses();
  if (passLimit_ && total >= passLimit_) throw RunStopped{RunStopped::Reason::PassLimit};
  std::uint64_t now = total + jumped_;
  while (!scriptUsedUp() && script_[next_].after && dueAt() <= now) type(m, dueAt());
  std::uint64_t next = kNoDeadline;
  // Back from virtual time to the machine's own pass count: due at 700 with 500 jumped means pass
  // 200.
  if (!scriptUsedUp() && script_[next_].after) next = dueAt() - jumped_;
  if (passLimit_) next = std::min(next, passLimit_);
  return next;
}

}  // namespace kt
