// Whether every pupil can tell the program's colours apart: the pairs of colours that carry a
// meaning on some screen, seen with normal vision and with each full dichromacy, and each of
// those colours against the black background.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "program/simulation/stages.h"
#include "runtime/palette.h"
#include "tests/palette_vision.h"

namespace kt {
namespace {

using vision::Sight;

// A CIEDE2000 difference of about 1 is the least one sees between two large patches side by
// side. These colours are one-pixel lines and 8x16 text, seen across a classroom on a
// projector that washes colours out, and the pupil must name which is which without a
// second colour to compare: 15 is where two such colours read as different at a glance.
// (The classic palette's current and confirmed items are 3.1 apart under protanopia.)
constexpr double kLeastDifference = 15;
// WCAG's level for normal text.
constexpr double kLeastContrast = 4.5;

constexpr int kNearHalf = 3;  // the sweep's far half is drawn in the figure's colour
constexpr int kAxisMark = 2;
constexpr int kHint = 9;  // also the grid's frame
constexpr int kLabel = 4, kConfirmed = 4, kCurrent = 6, kText = 7;

struct Role {
  std::size_t colour;
  const char* what;
};
// Every colour that has a meaning is drawn on black.
const Role kOnBlack[] = {
    {kAxisMark, "axis mark"},
    {kHint, "F6 hint, grid frame"},
    {kFigureColour, "generating figure, far half of the sweep, miniatures, wait mark"},
    {kNearHalf, "near half of the sweep"},
    {kOutlineColour, "outline, title shadow"},
    {kThickColour, "thick figure, texts, confirm mark"},
    {kLabel, "item labels, confirmed item, texts"},
    {kCurrent, "items, current item"},
    {kText, "texts"},
};

struct Pair {
  std::size_t a, b;
  const char* what;
};
const Pair kMeaningfulPairs[] = {
    {kCurrent, kConfirmed, "list: current item vs confirmed item"},
    {kNearHalf, kFigureColour, "sweep: near half vs far half"},
    {kFigureColour, kOutlineColour, "generating figure vs outline"},
    {kFigureColour, kThickColour, "generating figure vs thick figure"},
    {kOutlineColour, kThickColour, "outline vs thick figure"},
    {kNearHalf, kOutlineColour, "near half of the sweep vs outline"},
    {kNearHalf, kThickColour, "near half of the sweep vs thick figure"},
    {kHint, kFigureColour, "grid: frame vs miniatures"},
    // The sweep's lines and the outline meet the axis.
    {kAxisMark, kNearHalf, "axis mark vs near half of the sweep"},
    {kAxisMark, kFigureColour, "axis mark vs far half of the sweep"},
    {kAxisMark, kOutlineColour, "axis mark vs outline"},
    {kAxisMark, kThickColour, "axis mark vs thick figure"},
};

std::string hex(std::uint32_t c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%06X", static_cast<unsigned>(c));
  return s;
}

// One line for each pair too close under some sight and each colour too dark on black.
std::vector<std::string> faults(const Palette& p) {
  std::vector<std::string> out;
  for (const Pair& q : kMeaningfulPairs) {
    for (Sight s : vision::kSights) {
      double d = vision::difference(p[q.a], p[q.b], s);
      if (d < kLeastDifference)
        out.push_back(std::string(q.what) + " (" + hex(p[q.a]) + ", " + hex(p[q.b]) + ") under " +
                      vision::name(s) + ": " + std::to_string(d));
    }
  }
  for (const Role& r : kOnBlack) {
    double c = vision::contrast(p[r.colour], p[0]);
    if (c < kLeastContrast)
      out.push_back(std::string(r.what) + " (" + hex(p[r.colour]) +
                    ") on black: " + std::to_string(c) + ":1");
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += "\n  " + l;
  return s;
}

TEST(SafePalette, EveryMeaningfulPairStaysApartForEverySightAndStandsOutOnBlack) {
  std::vector<std::string> f = faults(kSafePalette);
  EXPECT_TRUE(f.empty()) << joined(f);
}

// The same check on the classic palette finds exactly the faults pupils and teachers met, so
// the check is known to bite.
TEST(SafePalette, TheCheckFindsTheClassicPalettesFaults) {
  std::vector<std::string> f = faults(kClassicPalette);
  auto found = [&](const std::string& part) {
    for (const std::string& l : f)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(found("current item vs confirmed item (#AAAA00, #00AA00) under deuteranopia"))
      << joined(f);
  EXPECT_TRUE(found("current item vs confirmed item (#AAAA00, #00AA00) under protanopia"));
  EXPECT_TRUE(found("axis mark (#AA0000) on black: 2.7"));
  EXPECT_TRUE(found("near half of the sweep (#AA00AA) on black"));
  EXPECT_TRUE(found("F6 hint, grid frame (#5555FF) on black"));
  EXPECT_FALSE(found("under normal")) << "with normal vision the classic colours are apart";
}

TEST(SafePalette, KeepsTheBackgroundAndGivesEveryNumberItsOwnColour) {
  EXPECT_EQ(kSafePalette[0], 0x000000u);
  std::set<std::uint32_t> seen(kSafePalette.begin(), kSafePalette.end());
  EXPECT_EQ(seen.size(), kSafePalette.size()) << "a picture's colours must map back to numbers";
}

TEST(SafePalette, NamesOnTheCommandLine) {
  EXPECT_EQ(paletteNamed("classic"), &kClassicPalette);
  EXPECT_EQ(paletteNamed("safe"), &kSafePalette);
  EXPECT_EQ(&kPalette, &kClassicPalette) << "the classic look stays the default";
  for (const char* bad : {"", "Safe", "safe ", "classic2"}) EXPECT_EQ(paletteNamed(bad), nullptr);
}

// The measuring instruments, against published values.
TEST(Vision, Ciede2000MatchesSharmasTestData) {
  struct Case {
    vision::Lab p, q;
    double want;
  };
  // Sharma, Wu and Dalal (2005), pairs 1, 7, 13, 17, 25: hue turning through 0, grey,
  // a large difference, and the blue correction.
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(vision::ciede2000(c.p, c.q), c.want, 1e-4);
    EXPECT_NEAR(vision::ciede2000(c.q, c.p), c.want, 1e-4);
  }
}

TEST(Vision, ContrastAndLabMatchTheirDefinitions) {
  EXPECT_NEAR(vision::contrast(0xFFFFFF, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(vision::contrast(0x777777, 0xFFFFFF), 4.48, 0.005);
  vision::Lab white = vision::lab(vision::linear(0xFFFFFF));
  EXPECT_NEAR(white.L, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-2);
  EXPECT_NEAR(white.b, 0, 1e-2);
}

// Each simulation keeps white white and greys grey; a mistyped matrix entry breaks that.
TEST(Vision, SimulationsLeaveGreysAsTheyAre) {
  for (Sight s : vision::kSights) {
    for (std::uint32_t grey : {0x333333u, 0x777777u, 0xFFFFFFu}) {
      vision::Linear g = vision::seenAs(vision::linear(grey), s);
      vision::Linear want = vision::linear(grey);
      EXPECT_NEAR(g.r, want.r, 1e-5) << vision::name(s);
      EXPECT_NEAR(g.g, want.g, 1e-5) << vision::name(s);
      EXPECT_NEAR(g.b, want.b, 1e-5) << vision::name(s);
    }
  }
}

// The page's canvas reads its pixels as bytes: red, green, blue, then an opaque alpha.
TEST(CanvasRgba, PutsRedGreenBlueAndOpaqueAlphaInMemoryOrder) {
  for (std::uint32_t rgb : {0x000000u, 0xFF4040u, 0x12AB56u, 0xFFFFFFu}) {
    std::uint32_t word = canvasRgba(rgb);
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    EXPECT_EQ(bytes[0], rgb >> 16) << std::hex << rgb;
    EXPECT_EQ(bytes[1], (rgb >> 8) & 0xFF) << std::hex << rgb;
    EXPECT_EQ(bytes[2], rgb & 0xFF) << std::hex << rgb;
    EXPECT_EQ(bytes[3], 0xFF) << std::hex << rgb;
  }
}

}  // namespace
}  // namespace kt
