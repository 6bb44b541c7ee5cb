// Where the picture sits in a window of any size: as large as fits, aspect kept, centred;
// drawn at a whole scale, and smoothed down only where a whole scale cannot fill the room.
#include <gtest/gtest.h>

#include "runtime/picture_fit.h"

namespace kt {
namespace {

TEST(WindowLayout, FillsTheRoomSharply) {
  struct Case {
    int areaW, areaH;
    Fit how;
    PictureRect want;
  } cases[] = {
      {640, 400, Fit::Smooth, {0, 0, 640, 400, 1}},
      {1280, 800, Fit::Smooth, {0, 0, 1280, 800, 2}},
      {2560, 1600, Fit::Smooth, {0, 0, 2560, 1600, 4}},
      // A 1024x768 projector: 1.6 times, drawn at 2 and smoothed down.
      {1024, 768, Fit::Smooth, {0, 64, 1024, 640, 2}},
      // 1366x768: the height decides, 1.92 times.
      {1366, 768, Fit::Smooth, {68, 0, 1229, 768, 2}},
      {1920, 1080, Fit::Smooth, {96, 0, 1728, 1080, 3}},
      {3000, 800, Fit::Smooth, {860, 0, 1280, 800, 2}},  // the width is to spare
      // Whole numbers only (--scale): the largest that fits.
      {1024, 768, Fit::WholeOnly, {192, 184, 640, 400, 1}},
      {1920, 1080, Fit::WholeOnly, {320, 140, 1280, 800, 2}},
      {1279, 799, Fit::WholeOnly, {319, 199, 640, 400, 1}},
      // Never below 1: the middle stays in view.
      {600, 300, Fit::Smooth, {-20, -50, 640, 400, 1}},
      // A page may shrink it: a phone held upright, 390 pixels wide, drawn at 1 and smoothed.
      {390, 700, Fit::MayShrink, {0, 228, 390, 244, 1}},
      {600, 300, Fit::MayShrink, {60, 0, 480, 300, 1}},
      // Above 1 a page places it as a window does.
      {1024, 768, Fit::MayShrink, {0, 64, 1024, 640, 2}},
      {1280, 800, Fit::MayShrink, {0, 0, 1280, 800, 2}},
      {640, 400, Fit::MayShrink, {0, 0, 640, 400, 1}},
  };
  for (const Case& c : cases) {
    PictureRect r = placePicture(c.areaW, c.areaH, c.how);
    std::string at = std::to_string(c.areaW) + "x" + std::to_string(c.areaH);
    EXPECT_EQ(r.wholeScale, c.want.wholeScale) << at;
    EXPECT_EQ(r.x, c.want.x) << at;
    EXPECT_EQ(r.y, c.want.y) << at;
    EXPECT_EQ(r.w, c.want.w) << at;
    EXPECT_EQ(r.h, c.want.h) << at;
  }
}

}  // namespace
}  // namespace kt
