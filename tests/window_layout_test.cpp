// Where the picture sits in a window of any size: the largest whole scale, centred.
#include <gtest/gtest.h>

#include "screen/backends/sdl/viewport.h"

namespace kt {
namespace {

TEST(WindowLayout, LargestWholeScaleCentred) {
  struct Case {
    int areaW, areaH;
    PictureRect want;
  } cases[] = {
      {640, 400, {0, 0, 640, 400, 1}},        {1280, 800, {0, 0, 1280, 800, 2}},
      {1920, 1080, {320, 140, 1280, 800, 2}},  // the height decides
      {3000, 800, {860, 0, 1280, 800, 2}},     // the width is to spare
      {2560, 1600, {0, 0, 2560, 1600, 4}},    {1279, 799, {319, 199, 640, 400, 1}},
      {600, 300, {-20, -50, 640, 400, 1}},  // never below 1: the middle stays in view
  };
  for (const Case& c : cases) {
    PictureRect r = placePicture(c.areaW, c.areaH);
    EXPECT_EQ(r.scale, c.want.scale) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.x, c.want.x) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.y, c.want.y) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.w, c.want.w) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.h, c.want.h) << c.areaW << "x" << c.areaH;
  }
}

}  // namespace
}  // namespace kt
