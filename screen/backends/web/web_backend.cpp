#include "screen/backends/web/web_backend.h"

#include <algorithm>

#include "screen/machine.h"
#include "screen/palette.h"
#include "screen/types.h"

namespace kt {

namespace {

constexpr double kFrameMs = 1000.0 / 60;
// A frame this late is shown even while delays are running.
constexpr double kLateFrameMs = 4 * kFrameMs;
// Delay passes between two looks at the clock: 4 ms worth.
constexpr std::uint64_t kPassesPerCheck = 2000;

std::int64_t nanoseconds(double ms) {
  return static_cast<std::int64_t>(ms * 1e6);
}

// The page sends keys by these numbers (web/page.js keeps the same list).
static_assert(static_cast<int>(Key::Enter) == 0 && static_cast<int>(Key::Down) == 4 &&
                  static_cast<int>(Key::F1) == 5 && static_cast<int>(Key::F10) == 14 &&
                  static_cast<int>(Key::Char) == 15,
              "web/page.js numbers the keys in this order");

}  // namespace

WebBackend::WebBackend()
    : startMs_(page::nowMs()),
      rgb_(kScreenW * kScreenH),
      rgba_(static_cast<std::size_t>(kScreenW) * kScreenH * 4) {}

void WebBackend::present(Machine& m, bool force) {
  int choice = page::palette();
  if (choice >= 0 && choice < static_cast<int>(kPalettes.size()))
    m.setPalette(*kPalettes[choice].colours);
  double now = page::nowMs();
  if (m.version() == shownVersion_ || (!force && now < nextFrameMs_)) return;
  shownVersion_ = m.version();
  m.compose(rgb_.data());
  std::uint8_t* p = rgba_.data();
  for (std::uint32_t c : rgb_) {
    *p++ = static_cast<std::uint8_t>(c >> 16);
    *p++ = static_cast<std::uint8_t>(c >> 8);
    *p++ = static_cast<std::uint8_t>(c);
    *p++ = 0xFF;
  }
  page::present(rgba_.data());
}

bool WebBackend::takeKeys(Machine& m, page::TakenAt at) {
  bool any = false;
  for (;;) {
    int k = page::takeKey(m.delayPasses(), at);
    if (k < 0) return any;
    any = true;
    int key = k >> 8;
    if (key <= static_cast<int>(Key::Char))
      m.press(static_cast<Key>(key), static_cast<char>(k & 0xFF));
  }
}

void WebBackend::yieldToPage(Machine& m, double ms, page::TakenAt at) {
  present(m, false);
  page::sleepMs(static_cast<int>(ms));
  takeKeys(m, at);
  passesAtYield_ = m.delayPasses();
  nextFrameMs_ = page::nowMs() + kFrameMs;
}

void WebBackend::service(Machine& m) {
  double now = page::nowMs();
  if (now < nextFrameMs_) return;
  // While delays run, the frame is taken at a delay pass, so that a key pressed during a
  // sweep arrives at a pass count, as it would from a script.
  if (m.delayPasses() != passesAtYield_ && now < nextFrameMs_ + kLateFrameMs) return;
  yieldToPage(m, 0, page::TakenAt::Step);
}

std::uint64_t WebBackend::ticksDue(Machine& m, std::uint64_t total) {
  double now = page::nowMs();
  if (paceAfresh_) {
    pacer_.restart(nanoseconds(now), total);
    paceAfresh_ = false;
  }
  double wait = std::max(0.0, (pacer_.dueNs(nanoseconds(now), total) - nanoseconds(now)) / 1e6);
  if (wait >= 1 || now >= nextFrameMs_) yieldToPage(m, wait, page::TakenAt::Tick);
  return total + kPassesPerCheck;
}

void WebBackend::idle(Machine& m) {
  present(m, true);
  // The page also wakes the wait when its palette changes, to show it at once.
  while (!takeKeys(m, page::TakenAt::Idle)) {
    page::waitForKey();
    present(m, true);
  }
  // The wait is not the delays' time to make up.
  paceAfresh_ = true;
  passesAtYield_ = m.delayPasses();
  nextFrameMs_ = page::nowMs() + kFrameMs;
}

}  // namespace kt
