#include "runtime/backends/web/web_backend.h"

#include <cmath>

#include "runtime/guidance.h"
#include "runtime/machine.h"
#include "runtime/palette.h"
#include "runtime/text_rows.h"
#include "runtime/types.h"

namespace kt {

namespace {

page::TakenAt takenAt(EventsAt at) {
  switch (at) {
    case EventsAt::Idle:
      return page::TakenAt::Idle;
    case EventsAt::Tick:
      return page::TakenAt::Tick;
    case EventsAt::Step:
      break;
  }
  return page::TakenAt::Step;
}

}  // namespace

WebBackend::WebBackend()
    : startMs_(page::nowMs()),
      rgb_(kScreenW * kScreenH),
      rgba_(static_cast<std::size_t>(kScreenW) * kScreenH * 4) {
  page::announce();
}

std::int64_t WebBackend::nowNs() const {
  return static_cast<std::int64_t>((page::nowMs() - startMs_) * 1e6);
}

void WebBackend::present(const Machine& m) {
  m.compose(rgb_.data());
  std::uint8_t* p = rgba_.data();
  for (std::uint32_t c : rgb_) {
    *p++ = static_cast<std::uint8_t>(c >> 16);
    *p++ = static_cast<std::uint8_t>(c >> 8);
    *p++ = static_cast<std::uint8_t>(c);
    *p++ = 0xFF;
  }
  page::present(rgba_.data());
  painted_ = false;
}

void WebBackend::sendTextRows(const Machine& m) {
  std::string rows = textRows(m.text());
  if (rows != textRows_) page::textRows(textRows_ = rows);
}

void WebBackend::situation(const Situation& s) {
  // The page hears of what changed only: a sweep's positions rename nothing (a browser does
  // its accessibility work for every new name, in the middle of the drawing).
  std::string g = guidanceMarked(s), label = sceneLabel(s);
  if (g == guidance_ && label == scene_ && static_cast<int>(s.kind) == kind_) return;
  guidance_ = g;
  scene_ = label;
  kind_ = static_cast<int>(s.kind);
  page::situation(kind_, guidance_, scene_);
}

void WebBackend::pause(std::int64_t ns) {
  // The page's timers cannot wait less than a millisecond; a shorter wait is left to the
  // schedule, unless a frame is still to reach the screen.
  double ms = std::floor((ns - nowNs()) / 1e6);
  if (ms < 1 && painted_) return;
  page::sleepMs(ms < 1 ? 0 : static_cast<int>(ms));
  painted_ = true;
}

std::uint64_t WebBackend::takeEvents(Machine& m, EventsAt at) {
  // The page's colour choice is an event too: a changed palette is a changed picture. The page
  // also wakes a wait when it changes, so a waiting screen shows it at once.
  int choice = page::palette();
  if (choice >= 0 && choice < static_cast<int>(kPalettes.size()))
    m.setPalette(*kPalettes[choice].colours);
  for (;;) {
    int k = page::takeKey(m.delayPasses(), takenAt(at));
    if (k < 0) return kNoDeadline;
    int key = k >> 8;
    if (key <= static_cast<int>(Key::Escape))
      m.press(static_cast<Key>(key), static_cast<char>(k & 0xFF));
  }
}

void WebBackend::waitForEvents(Machine& m) {
  // The text as the waiting screen shows it: the page hears of it only when it changed, and
  // never in the middle of a sweep's frames.
  sendTextRows(m);
  page::waitForKey();
  painted_ = true;
  takeEvents(m, EventsAt::Idle);
}

}  // namespace kt
