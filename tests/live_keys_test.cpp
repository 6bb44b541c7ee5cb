// The keys the program says do something now, for the page's row of keys: at every wait they
// are the keys of the screen the pupil sees, and during a sweep F6.
#include "runtime/live_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "program/program.h"
#include "runtime/machine.h"

namespace kt::test {
namespace {

// The headless screen, keeping every hint the program gives and the hint at each key typed
// while the program runs.
class Recorder : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void liveKeys(LiveKeys k) override {
    now = k;
    changes.push_back(k);
  }
  std::uint64_t takeEvents(Machine& m, EventsAt at) override {
    bool waiting = m.keysWaiting();
    std::uint64_t next = HeadlessBackend::takeEvents(m, at);
    if (!waiting && m.keysWaiting()) atTimedKeys.push_back(now);
    return next;
  }

  LiveKeys now;
  std::vector<LiveKeys> changes;
  std::vector<LiveKeys> atTimedKeys;
};

std::string describe(LiveKeys k) {
  static const char* names[] = {"Enter", "Up", "Down", "Left", "Right", "F6", "F10"};
  std::string s;
  for (int b = 0; b < 7; ++b)
    if (k.has(static_cast<LiveKey>(b))) s += std::string(s.empty() ? "" : " ") + names[b];
  for (int d = 1; d <= 9; ++d)
    if (k.hasDigit(d)) s += std::string(s.empty() ? "" : " ") + std::to_string(d);
  return s.empty() ? "nothing" : s;
}

// What each screen takes, by its rules, told from what it shows.
LiveKeys expectedAtWait(const Machine& m, std::string& screen) {
  // The wait mark, "▼" in colour 11 at (620, 380): only Enter goes on.
  for (int y = 380; y < 396; ++y)
    for (int x = 620; x < 636; ++x)
      if (m.graphics().at(x, y) == 11) {
        screen = "wait prompt";
        return LiveKey::Enter;
      }
  // A chooser's labels "<　k> ": its digits, the arrows up and down, and Enter.
  int items = 0;
  const char* full[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int row = 0; row < kTextRows; ++row)
    for (int k = 1; k <= 9; ++k)
      if (rowText(m.text(), row).find(std::string("<　") + full[k - 1] + ">") != std::string::npos)
        items = std::max(items, k);
  if (items) {
    screen = "chooser of " + std::to_string(items);
    LiveKeys keys = LiveKey::Enter | LiveKey::Up | LiveKey::Down;
    for (int d = 1; d <= items; ++d) keys = keys | LiveKeys::digit(d);
    return keys;
  }
  // The grid: the frame's cell is the one whose top edge is drawn in colour 9. Enter and F10, and
  // the arrows that move the frame; at an edge the arrow only beeps.
  if (rowText(m.text(), 23).find("Ｆ１０  終了") != std::string::npos) {
    int cells = 0, xi = 0, yi = 0;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 5; ++c)
        if (m.graphics().at(80 + 120 * c, 120 + 120 * r) == 9) ++cells, xi = c, yi = r;
    if (cells != 1) {
      screen = "grid with " + std::to_string(cells) + " frames";
      return {};
    }
    screen = "grid at (" + std::to_string(xi) + ", " + std::to_string(yi) + ")";
    LiveKeys keys = LiveKey::Enter | LiveKey::F10;
    if (yi == 1) keys = keys | LiveKey::Up;
    if (yi == 0) keys = keys | LiveKey::Down;
    if (xi > 0) keys = keys | LiveKey::Left;
    if (xi < 4) keys = keys | LiveKey::Right;
    return keys;
  }
  screen = "an unknown screen";
  return {};
}

struct HintedRun {
  explicit HintedRun(std::string_view keys) : backend(script(keys)), rt(backend), p(rt) {
    backend.onIdle = [this](Machine& m) {
      std::string screen;
      LiveKeys want = expectedAtWait(m, screen);
      EXPECT_EQ(describe(backend.now), describe(want)) << "wait " << waits << ", " << screen;
      ++waits;
    };
    try {
      runProgram(p);
    } catch (const RunStopped&) {
    }
  }
  Recorder backend;
  Runtime rt;
  Program p;
  int waits = 0;
};

struct Route {
  const char* name;
  const char* keys;
  int waits;  // how often the program waits for a key on the way, the last wait included
};

class AtEveryWait : public ::testing::TestWithParam<Route> {};

TEST_P(AtEveryWait, TheMarkedKeysAreTheScreens) {
  HintedRun run(GetParam().keys);
  EXPECT_EQ(run.waits, GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AtEveryWait,
    ::testing::Values(
        // Every edge of the grid, arrows that beep and arrows that move, then F10.
        Route{"grid", "LEFT UP RIGHT RIGHT RIGHT RIGHT RIGHT DOWN DOWN LEFT x UP F10", 13},
        // Digits, arrows and a stray key in both lists, then back to the main flow.
        Route{"settings", "ENTER DOWN 3 a UP ENTER 2 9 4 ENTER ENTER 4 ENTER", 14},
        // A whole cylinder, the same again, then another figure, and the torus to its menu.
        Route{"simulations",
              "ENTER 1 ENTER 1 ENTER ENTER ENTER ENTER ENTER 1 ENTER ENTER ENTER ENTER ENTER "
              "DOWN 2 ENTER DOWN RIGHT RIGHT RIGHT ENTER 1 ENTER 1 ENTER ENTER ENTER",
              30}),
    [](const auto& info) { return std::string(info.param.name); });

// F6 during the sweep, the pause, and keys during the sweep after it.
TEST(LiveKeys, DuringTheSweepF6AndInThePauseEnter) {
  // Figure 1, fast and wide: 100 positions of 20101 passes.
  HintedRun run("ENTER 1 ENTER 1 ENTER ENTER F6@100000 ENTER x@100000 ENTER ENTER ENTER");
  ASSERT_EQ(run.backend.atTimedKeys.size(), 2u);
  EXPECT_EQ(describe(run.backend.atTimedKeys[0]), "F6");
  EXPECT_EQ(describe(run.backend.atTimedKeys[1]), "F6") << "after the pause";
  // The pause's prompt was checked as a wait prompt; the sweep went on to its end.
  EXPECT_EQ(run.waits, 11);
  // The sweep's hint is only ever F6 alone: never beside Enter.
  for (LiveKeys k : run.backend.changes)
    EXPECT_FALSE(k.has(LiveKey::F6) && k != LiveKeys(LiveKey::F6)) << describe(k);
}

}  // namespace
}  // namespace kt::test
