// Replays the fuzzer's seed scripts and every input it once failed on, with its invariant
// checks, in the ordinary builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/checked_run.h"
#include "fuzz/key_bytes.h"
#include "runtime/backends/headless/script.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that no byte is translated on the way. A file that cannot be opened comes
// back as an empty string, not as an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds one non-fatal failure per fault, so a single run reports them all.
void expectClean(const fuzz::CheckedRun& run) {
  for (const std::string& f : run.faults) ADD_FAILURE() << f;
}

// Each seed, through the fuzzer's byte form, runs its whole course to the F10 at its end.
TEST(FuzzReplay, SeedScriptsHoldEveryInvariant) {
  int seeds = 0;
  // Collects the figures of all seeds as bits; 0x7FE is bits 1 to 10, with bit 0 clear.
  unsigned figures = 0;
  for (const auto& e :
       fs::directory_iterator(fs::path(KAITENTAI_SOURCE_DIR) / "tests/fuzz-corpus")) {
    if (e.path().extension() != ".keys") continue;
    SCOPED_TRACE(e.path().filename().string());
    ++seeds;
    ScriptParse parsed = parseScript(readFile(e.path()));
    ASSERT_EQ(parsed.error, "");
    std::string bytes = fuzz::encodeKeys(parsed.tokens);
    // The run below takes these decoded keys, not the parsed ones, so a loss in the byte form
    // would show here first.
    auto decoded =
        fuzz::decodeKeys(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(decoded.size(), parsed.tokens.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      EXPECT_EQ(decoded[i].key, parsed.tokens[i].key) << i;
      EXPECT_EQ(decoded[i].after, parsed.tokens[i].after) << i;
    }
    fuzz::CheckedRun run = fuzz::runChecked(decoded);
    expectClean(run);
    // A run cut off by the pass limit can be free of faults too, so the reason for stopping is
    // checked separately.
    EXPECT_EQ(run.reason, RunStopped::Reason::ProgramEnd);
    EXPECT_GT(run.gridIdles, 0);
    figures |= run.figures;
  }
  // Without a minimum, a folder with no seeds would run nothing here.
  EXPECT_GE(seeds, 5);
  EXPECT_EQ(figures, 0x7FEu) << "the seeds run every figure";
}

TEST(FuzzReplay, InputsThatOnceFailedStayFixed) {
  for (const auto& e :
       fs::directory_iterator(fs::path(KAITENTAI_SOURCE_DIR) / "tests/fuzz-regressions")) {
    // Any other file holds raw key bytes and goes straight to decodeKeys, with no script to parse.
    if (e.path().extension() == ".md") continue;
    SCOPED_TRACE(e.path().filename().string());
    std::string bytes = readFile(e.path());
    expectClean(fuzz::runChecked(
        fuzz::decodeKeys(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
  }
}

// The checks themselves catch what they are there for.
TEST(FuzzReplay, PassLimitEndsARunCleanly) {
  // The title and grid need no delay; the chooser's confirm runs 2000 passes.
  fuzz::CheckedRun run = fuzz::runChecked(parseScript("ENTER ENTER ENTER").tokens, 1000);
  // The limit of 1000 falls inside the confirm's 2000 passes, so the run must stop exactly there,
  // and stopping counts as no fault.
  EXPECT_EQ(run.reason, RunStopped::Reason::PassLimit);
  EXPECT_EQ(run.passes, 1000u);
  expectClean(run);
}

TEST(FuzzReplay, CheckerFlagsBrokenInvariants) {
  // Each call gets a new checker and a new result, so the counts never add up across the
  // expectations.
  auto faultsFor = [](auto act) {
    fuzz::CheckedRun out;
    fuzz::detail::Checker check(out);
    act(check);
    return out.faults.size();
  };
  auto op = [](const char* name, std::vector<std::pair<std::string, TraceOp::Value>> f) {
    TraceOp o;
    o.op = name;
    o.fields = std::move(f);
    return o;
  };
  // 639, 399 is the last pixel on the screen; 640 is one column too far.
  EXPECT_EQ(faultsFor([&](auto& c) { c.op(op("line", {{"x2", 639.0f}, {"y2", 399.0f}})); }), 0u);
  EXPECT_EQ(faultsFor([&](auto& c) { c.op(op("line", {{"x2", 640.0f}, {"y2", 0.0f}})); }), 1u);
  EXPECT_EQ(faultsFor([&](auto& c) {
              c.op(op("line", {{"x1", -1.0f}, {"y1", 0.0f}, {"x2", 0.0f}, {"y2", 0.0f}}));
            }),
            1u);
  // The vertical radius is 120 * 0.6 = 72, so the top would lie at 60 - 72 = -12; the sides, 199
  // and 439, fit.
  EXPECT_EQ(faultsFor([&](auto& c) {
              c.op(op("circle", {{"x", 319.0f}, {"y", 60.0f}, {"r", 120.0f}, {"ratio", 0.6f}}));
            }),
            1u);
  // Two full-width characters take 32 pixels, and 624 + 32 = 656 passes the right edge at 640; the
  // height fits, 378 + 16 = 394.
  EXPECT_EQ(faultsFor([&](auto& c) {
              c.op(op("symbol", {{"x", 624.0f},
                                 {"y", 378.0f},
                                 {"text", std::string("▼▼")},
                                 {"sx", 1.0f},
                                 {"sy", 1.0f}}));
            }),
            1u);
  EXPECT_EQ(faultsFor([&](auto& c) {
              c.op(op("locate", {{"col", std::int64_t{80}}, {"row", std::int64_t{0}}}));
            }),
            1u);

  HeadlessBackend backend({});
  Runtime rt(backend);
  Program p(rt);
  // The program's variables carry over from one expectation to the next, so each step below
  // changes only what it needs.
  p.v.XI = 4, p.v.YI = 1, p.v.W = 10;
  EXPECT_EQ(faultsFor([&](auto& c) { c.handOver(p, &SIMULATE, 0); }), 0u);
  p.v.W = 9;
  EXPECT_EQ(faultsFor([&](auto& c) { c.handOver(p, &SIMULATE, 0); }), 1u);
  p.v.XI = 5;
  EXPECT_EQ(faultsFor([&](auto& c) { c.handOver(p, &FIGSEL, 0); }), 1u);
  p.v.XI = 0, p.v.MENUSUNEXT = 4, p.v.MENUNEXT = 5;
  EXPECT_EQ(faultsFor([&](auto& c) { c.handOver(p, &FIGSEL, 0); }), 1u);
  p.v.MENUNEXT = 4;
  // Both hand-overs go to one checker, since growth shows only against an earlier depth.
  EXPECT_EQ(faultsFor([&](auto& c) {
              c.handOver(p, &FIGSEL, 0);
              c.handOver(p, &FIGSEL, 16);  // the stack grew between two hand-overs
            }),
            1u);
}

}  // namespace
}  // namespace kt
