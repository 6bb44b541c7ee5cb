#include "runtime/backends/web/web_backend.h"

#include <cmath>

#include "runtime/backends/web/shared_numbers.h"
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
    : startMs_(page::nowMs()), rgba_(static_cast<std::size_t>(kScreenW) * kScreenH) {
  announceSharedNumbers();
}

std::int64_t WebBackend::nowNs() const {
  return static_cast<std::int64_t>((page::nowMs() - startMs_) * 1e6);
}

void WebBackend::present(const Machine& m) {
  // Only what changed is composed, straight into the canvas's byte order.
  if (m.palette() != rgbaOf_) {
    rgbaOf_ = m.palette();
    for (std::size_t i = 0; i < 16; ++i) rgbaTable_[i] = canvasRgba(rgbaOf_[i]);
  }
  Rect r = m.changedSinceShown();
  m.compose(rgba_.data(), rgbaTable_, r);
  page::present(reinterpret_cast<const std::uint8_t*>(rgba_.data()), r);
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
  if (g == guidance_ && label == scene_ && s.wait.kind == kind_) return;
  guidance_ = g;
  scene_ = label;
  kind_ = s.wait.kind;
  page::situation(kind_, guidance_, scene_);
}

void WebBackend::pause(Machine&, std::int64_t ns) {
  // The page's timers cannot wait less than a millisecond; a shorter wait is left to the
  // schedule. Keys wait in the page until takeEvents().
  double ms = std::floor(static_cast<double>(ns - nowNs()) / 1e6);
  if (ms < 1) {
    // A frame just presented: the page runs once, as after any long drawing.
    if (!painted_) page::sleepMs(0, false);
    return;
  }
  // A sleep as long as a frame lets the page paint on the way: it is waited for, to be sure.
  page::sleepMs(static_cast<int>(ms), !painted_);
  painted_ = true;
}

void WebBackend::showPresented() {
  if (painted_) return;
  page::sleepMs(0, true);
  painted_ = true;
}

std::uint64_t WebBackend::takeEvents(Machine& m, EventsAt at) {
  // The page's colour choice is an event too: a changed palette is a changed picture. The page
  // also wakes a wait when it changes, so a waiting screen shows it at once.
  if (onSaveAnimation && page::saveAnimationAsked()) onSaveAnimation();
  int choice = page::palette();
  if (choice >= 0 && choice < static_cast<int>(kPalettes.size()))
    m.setPalette(*kPalettes[static_cast<std::size_t>(choice)].colours);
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
