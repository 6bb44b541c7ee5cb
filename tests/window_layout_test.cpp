// Where the picture sits in a window of any size: as large as fits, aspect kept, centred;
// drawn at a whole scale, and smoothed down only where a whole scale cannot fill the room.
#include <gtest/gtest.h>

#include "runtime/backends/sdl/guide_room.h"
#include "runtime/backends/sdl/window_place.h"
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

// The first window: the work area less 16 by 48 for the frame, 16:10 kept, the frame centred.
TEST(WindowLayout, FirstWindowFillsTheWorkArea) {
  struct Case {
    WorkArea work;
    int asked;
    WindowPlace want;
  } cases[] = {
      {{0, 0, 1366, 768}, 0, {99, 0, 1152, 720, 0}},   // the height limits: 720 = 768 - 48
      {{0, 0, 1280, 1024}, 0, {0, 93, 1264, 790, 0}},  // the width: 1264 = 1280 - 16
      {{0, 0, 1920, 1080}, 0, {126, 0, 1651, 1032, 0}},
      {{0, 0, 1024, 768}, 0, {0, 45, 1008, 630, 0}},
      {{60, 0, 1306, 728}, 0, {60 + 101, 0, 1088, 680, 0}},  // a panel at the left, a taskbar
      // --scale: the whole scale where it fits with the frame, else the largest that does.
      {{0, 0, 1920, 1080}, 2, {312, 116, 1280, 800, 2}},
      {{0, 0, 1280, 1024}, 2, {312, 288, 640, 400, 1}},
      {{0, 0, 3840, 2160}, 16, {312, 56, 3200, 2000, 5}},
      // Smaller than the picture: the picture's size, from the work area's corner.
      {{0, 0, 600, 380}, 0, {0, 0, 640, 400, 0}},
  };
  for (const Case& c : cases) {
    WindowPlace p = placeWindow(c.work, c.asked);
    std::string at = std::to_string(c.work.w) + "x" + std::to_string(c.work.h) + " --scale " +
                     std::to_string(c.asked);
    EXPECT_EQ(p.x, c.want.x) << at;
    EXPECT_EQ(p.y, c.want.y) << at;
    EXPECT_EQ(p.w, c.want.w) << at;
    EXPECT_EQ(p.h, c.want.h) << at;
    EXPECT_EQ(p.scale, c.want.scale) << at;
  }
}

// Full screen: the guidance line in the room below the picture, its cells at the whole scale
// that takes at most half the room's height and fits 60 cells across, centred; nowhere when
// that is less than 1, so never over the picture.
TEST(WindowLayout, GuidanceLineInTheRoomBelowThePicture) {
  struct Case {
    int areaW, areaH, columns;
    bool shown;
    GuideRect want;
  } cases[] = {
      // A 4:3 projector: 64 rows below 1024x640; 2 x 16 rows, 46 cells of 16 pixels.
      {1024, 768, 46, true, {144, 704 + 16, 736, 32, 2}},
      // 1280x1024: 112 rows would take 3, the width only 2 (60 cells of 24 are 1440).
      {1280, 1024, 46, true, {272, 912 + 40, 736, 32, 2}},
      // 1600x1200: 100 rows below 1600x1000, 3 x 16 = 48 of them.
      {1600, 1200, 46, true, {248, 1100 + 26, 1104, 48, 3}},
      // A line wider than 60 cells is drawn smaller rather than cut.
      {1600, 1200, 70, true, {240, 1100 + 34, 1120, 32, 2}},
      // 16:10 and wider: the picture takes the whole height.
      {1366, 768, 46, false, {}},
      {1280, 800, 46, false, {}},
      // 31 rows of room cannot take 16 at half of it.
      {640, 462, 46, false, {}},
      {640, 464, 46, true, {136, 432 + 8, 368, 16, 1}},
      {1024, 768, 0, false, {}},
  };
  for (const Case& c : cases) {
    PictureRect picture = placePicture(c.areaW, c.areaH);
    auto g = placeGuide(picture, c.areaW, c.areaH, c.columns);
    std::string at = std::to_string(c.areaW) + "x" + std::to_string(c.areaH) + ", " +
                     std::to_string(c.columns) + " cells";
    ASSERT_EQ(g.has_value(), c.shown) << at;
    if (!g) continue;
    EXPECT_GE(g->y, picture.y + picture.h) << at;
    EXPECT_EQ(g->x, c.want.x) << at;
    EXPECT_EQ(g->y, c.want.y) << at;
    EXPECT_EQ(g->w, c.want.w) << at;
    EXPECT_EQ(g->h, c.want.h) << at;
    EXPECT_EQ(g->scale, c.want.scale) << at;
  }
}

}  // namespace
}  // namespace kt
