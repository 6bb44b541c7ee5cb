// The ten true solids against their rules: the measures a teacher reads, the cut across the
// axis at every height that matters (ends, apexes, tangents, corners and between) by the
// formulas, and the cut through the axis as the figure and its mirror image; and outlines of
// one's own where a cut is more than one ring or an arc is passed clockwise.
#include "lesson/solids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lesson/cuts.h"
#include "program/figure_records.h"
#include "solid_rules.h"

namespace kt {
namespace {

using test::Span;

constexpr double kClose = 1e-9;

CutShape kindOf(const Span& s) {
  if (s.outer == 0) return CutShape::Point;
  if (s.inner == 0) return CutShape::Disc;
  if (std::fabs(s.outer - s.inner) < 1e-12) return CutShape::Circle;
  return CutShape::Ring;
}

void expectCut(const Cut& cut, const std::vector<Span>& want) {
  ASSERT_EQ(cut.parts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(cut.parts[i].shape, kindOf(want[i])) << "part " << i;
    EXPECT_NEAR(cut.parts[i].inner, want[i].inner, kClose) << "part " << i;
    EXPECT_NEAR(cut.parts[i].outer, want[i].outer, kClose) << "part " << i;
  }
}

// The heights a rule's cuts are checked at: its special ones, just outside both ends, and 40
// steps between.
std::vector<double> heightsOf(const test::SolidRule& rule) {
  std::vector<double> hs = rule.special;
  for (double outside : {-0.5, -1e-6, rule.height + 1e-6, rule.height + 0.5}) hs.push_back(outside);
  for (int k = 0; k <= 40; ++k) hs.push_back(rule.height * k / 40);
  return hs;
}

TEST(Solids, MeasuresAndOutlinesAreThoseStated) {
  ASSERT_EQ(solids().size(), test::solidRules().size());
  for (const auto& rule : test::solidRules()) {
    SCOPED_TRACE("figure " + std::to_string(rule.figure));
    const Solid* s = solidOf(rule.figure);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->nameJa, rule.name);
    // The page names the scene of the simulation by the same name.
    EXPECT_STREQ(figureNumbered(rule.figure)->solid, rule.name);
    EXPECT_GT(std::string(s->nameEn).size(), 0u);
    ASSERT_EQ(s->measures.size(), rule.measures.size());
    for (std::size_t i = 0; i < rule.measures.size(); ++i) {
      EXPECT_STREQ(s->measures[i].key, rule.measures[i].first);
      EXPECT_EQ(s->measures[i].value, rule.measures[i].second) << s->measures[i].en;
    }
    // Closed: each piece ends where the next begins.
    for (std::size_t i = 0; i < s->profile.size(); ++i) {
      RY end = s->profile[i].end(), next = s->profile[(i + 1) % s->profile.size()].start();
      EXPECT_NEAR(end.r, next.r, 1e-12) << "piece " << i;
      EXPECT_NEAR(end.y, next.y, 1e-12) << "piece " << i;
    }
    Bounds b = boundsOf(s->profile);
    EXPECT_EQ(b.bottom, 0);
    EXPECT_EQ(b.top, rule.height);
  }
}

TEST(Solids, CutsAcrossTheAxisFollowTheFormulas) {
  for (const auto& rule : test::solidRules()) {
    const Solid& s = *solidOf(rule.figure);
    for (double y : heightsOf(rule)) {
      SCOPED_TRACE("figure " + std::to_string(rule.figure) + " at " + std::to_string(y));
      expectCut(cutAcross(s.profile, y), rule.cut(y));
    }
  }
}

// The kinds a teacher names, stated outright: an apex is a point, a tangent a circle, a flat
// face the whole disc or ring.
TEST(Solids, ApexesArePointsAndTangentsCircles) {
  struct Case {
    int figure;
    double y;
    CutShape shape;
  };
  const Case cases[] = {
      {2, 12, CutShape::Point},  {3, 0, CutShape::Point},   {3, 10, CutShape::Point},
      {5, 0, CutShape::Point},   {5, 14, CutShape::Point},  {6, 0, CutShape::Circle},
      {6, 10, CutShape::Circle}, {7, 10, CutShape::Circle}, {9, 0, CutShape::Circle},
      {9, 8, CutShape::Circle},  {10, 0, CutShape::Circle}, {10, 7, CutShape::Circle},
      {1, 0, CutShape::Disc},    {1, 13, CutShape::Disc},   {4, 8, CutShape::Disc},
      {7, 0, CutShape::Ring},    {8, 6.5, CutShape::Ring},  {9, 4, CutShape::Ring},
      {1, 13.5, CutShape::None}, {5, -0.1, CutShape::None}, {9, 8.01, CutShape::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cutAcross(solidOf(c.figure)->profile, c.y).shape(), c.shape)
        << "figure " << c.figure << " at " << c.y;
  // The words tools read, and the radii that go with each.
  EXPECT_STREQ(shapeWord(cutAcross(solidOf(9)->profile, 8).shape()), "circle");
  EXPECT_EQ(cutAcross(solidOf(9)->profile, 8).radii(), std::vector<double>{9});
  EXPECT_TRUE(cutAcross(solidOf(2)->profile, 12).radii().empty());
  EXPECT_EQ(cutAcross(solidOf(8)->profile, 1).radii(), (std::vector<double>{5.5, 12}));
}

TEST(Solids, ThroughTheAxisIsTheFigureAndItsMirrorImage) {
  for (const auto& rule : test::solidRules()) {
    const Solid& s = *solidOf(rule.figure);
    const std::vector<Profile> outlines = throughAxis(s.profile);
    SCOPED_TRACE("figure " + std::to_string(rule.figure));
    // One shape where the figure stands on the axis, with no seam along it.
    ASSERT_EQ(outlines.size(), rule.standsOnAxis ? 1u : 2u);
    for (const Profile& o : outlines)
      for (const Piece& p : o) EXPECT_FALSE(onAxis(p));
    for (double y : heightsOf(rule)) {
      SCOPED_TRACE("at " + std::to_string(y));
      std::vector<Stretch> got;
      for (const Profile& o : outlines)
        for (const Stretch& st : stretchesAt(o, y)) got.push_back(st);
      std::sort(got.begin(), got.end(),
                [](const Stretch& a, const Stretch& b) { return a.inner < b.inner; });
      std::vector<Stretch> want;
      for (const Span& sp : rule.cut(y)) {
        if (rule.standsOnAxis) {
          want.push_back({-sp.outer, sp.outer});
        } else {
          want.insert(want.begin(), Stretch{-sp.outer, -sp.inner});
          want.push_back({sp.inner, sp.outer});
        }
      }
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].inner, want[i].inner, kClose);
        EXPECT_NEAR(got[i].outer, want[i].outer, kClose);
      }
    }
  }
}

// Outlines the ten do not have: a U whose prongs give two rings, and a square with a quarter
// circle bitten out of its corner, the outline passing that arc clockwise.
TEST(Cuts, OutlinesOfOnesOwn) {
  using P = Piece;
  const Profile u = {P::line({1, 0}, {5, 0}), P::line({5, 0}, {5, 4}), P::line({5, 4}, {4, 4}),
                     P::line({4, 4}, {4, 1}), P::line({4, 1}, {2, 1}), P::line({2, 1}, {2, 4}),
                     P::line({2, 4}, {1, 4}), P::line({1, 4}, {1, 0})};
  const Profile bitten = {P::line({0, 0}, {4, 0}), P::line({4, 0}, {4, 2}),
                          P::arc({4, 4}, 2, 180, 270), P::line({2, 4}, {0, 4}),
                          P::line({0, 4}, {0, 0})};
  struct Case {
    const Profile* profile;
    double y;
    std::vector<Span> want;
  };
  const Case cases[] = {
      {&u, 0.5, {{1, 5}}},
      // The floor between the prongs is the figure's own edge.
      {&u, 1, {{1, 5}}},
      {&u, 2, {{1, 2}, {4, 5}}},
      {&u, 4, {{1, 2}, {4, 5}}},
      {&u, 4.5, {}},
      {&bitten, 1, {{0, 4}}},
      {&bitten, 2, {{0, 4}}},
      {&bitten, 3, {{0, 4 - std::sqrt(3.0)}}},
      {&bitten, 4, {{0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.y));
    Cut cut = cutAcross(*c.profile, c.y);
    expectCut(cut, c.want);
    if (c.want.size() > 1) {
      EXPECT_EQ(cut.shape(), CutShape::Several);
      EXPECT_EQ(cut.radii(), (std::vector<double>{1, 2, 4, 5}));
    }
  }
}

}  // namespace
}  // namespace kt
