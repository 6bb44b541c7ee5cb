#include "program/simulation/angle_memo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace kt {
namespace {

bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every answer is std::sin's and std::cos's bit for bit, whatever the lessons before asked:
// the same angles again, fewer, more, others from some point on, and both zeros.
TEST(AngleMemo, EveryValueIsTheLibrarysWhateverCameBefore) {
  std::vector<double> sweep;
  for (int k = 0; k < 150; ++k) sweep.push_back(k * 0.0419 + 0.0418);
  std::vector<double> other = sweep;
  for (std::size_t k = 40; k < other.size(); ++k) other[k] += 1e-12;
  std::vector<std::vector<double>> lessons = {sweep,
                                              sweep,
                                              {sweep.begin(), sweep.begin() + 20},
                                              sweep,
                                              other,
                                              sweep,
                                              {0.0, -0.0, 0.0},
                                              {-0.0, 0.0},
                                              sweep};
  AngleMemo memo;
  for (std::size_t l = 0; l < lessons.size(); ++l) {
    memo.rewind();
    for (double h : lessons[l]) {
      AngleMemo::SinCos t = memo.at(h);
      ASSERT_TRUE(same(t.sin, std::sin(h)) && same(t.cos, std::cos(h)))
          << "lesson " << l << ", angle " << h;
    }
  }
}

}  // namespace
}  // namespace kt
