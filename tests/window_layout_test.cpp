// Where the picture sits in a window of any size: as large as fits, aspect kept, centred;
// drawn at a whole scale, and smoothed down only where a whole scale cannot fill the room.
#include <gtest/gtest.h>

#include "runtime/backends/sdl/viewport.h"

namespace kt {
namespace {

TEST(WindowLayout, FillsTheRoomSharply) {
  struct Case {
    int areaW, areaH;
    bool wholeOnly;
    PictureRect want;
  } cases[] = {
      {640, 400, false, {0, 0, 640, 400, 1}},
      {1280, 800, false, {0, 0, 1280, 800, 2}},
      {2560, 1600, false, {0, 0, 2560, 1600, 4}},
      // A 1024x768 projector: 1.6 times, drawn at 2 and smoothed down.
      {1024, 768, false, {0, 64, 1024, 640, 2}},
      // 1366x768: the height decides, 1.92 times.
      {1366, 768, false, {68, 0, 1229, 768, 2}},
      {1920, 1080, false, {96, 0, 1728, 1080, 3}},
      {3000, 800, false, {860, 0, 1280, 800, 2}},  // the width is to spare
      // Whole numbers only (--scale): the largest that fits.
      {1024, 768, true, {192, 184, 640, 400, 1}},
      {1920, 1080, true, {320, 140, 1280, 800, 2}},
      {1279, 799, true, {319, 199, 640, 400, 1}},
      // Never below 1: the middle stays in view.
      {600, 300, false, {-20, -50, 640, 400, 1}},
  };
  for (const Case& c : cases) {
    PictureRect r = placePicture(c.areaW, c.areaH, c.wholeOnly);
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
