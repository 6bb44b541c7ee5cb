// Numbers in a working as a pupil writes them: square factors out of a root, like terms
// gathered, thirds kept as fractions and halves as decimals, π's powers apart.
#include <gtest/gtest.h>

#include <cmath>

#include "lesson/exact.h"

namespace kt {
namespace {

Exact q(long long n, long long d = 1) {
  return Rational::of(n, d);
}

TEST(ExactText, WrittenAsInAWorking) {
  const Exact pi = Exact::pi();
  const struct {
    Exact e;
    const char* text;
    double value;
  } cases[] = {
      {Exact::sqrtOf(Rational::of(180)), "6√5", std::sqrt(180.0)},
      {Exact::sqrtOf(Rational::of(801, 4)), "1.5√89", std::sqrt(200.25)},
      {Exact::sqrtOf(Rational::of(3400, 9)), "(10/3)√34", std::sqrt(3400.0 / 9)},
      {q(1568, 3) * pi, "(1568/3)π", 1568 * M_PI / 3},
      {q(36) * pi + q(6) * Exact::sqrtOf(Rational::of(180)) * pi, "(36 + 36√5)π",
       (36 + 36 * std::sqrt(5.0)) * M_PI},
      // Like terms gather, and what cancels goes.
      {q(100) * pi - q(16) * pi + q(80) * pi, "164π", 164 * M_PI},
      {q(2) * pi - q(2) * pi, "0", 0},
      {q(441, 8) * pi * pi + q(343, 6) * pi, "55.125π² + (343/6)π",
       55.125 * M_PI * M_PI + 343 * M_PI / 6},
      {-(q(2, 3) * pi), "-(2/3)π", -2 * M_PI / 3},
      {pi, "π", M_PI},
      // 1/π on the way to a product: the centroid's 4r/(3π) times the area's π.
      {(q(9, 2) + q(14, 3) * Exact::piTo(-1)) * pi, "4.5π + 14/3", 4.5 * M_PI + 14.0 / 3},
      {Exact::length(5.5) * Exact::length(5.5), "30.25", 30.25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.e.text(), c.text);
    EXPECT_NEAR(c.e.value(), c.value, 1e-9) << c.text;
  }
}

}  // namespace
}  // namespace kt
