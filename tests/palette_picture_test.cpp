// The palette changes how the colours look and nothing else: the same run in either palette
// gives the same picture in colour numbers, and the default is the classic look.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/machine.h"
#include "runtime/palette.h"
#include "runtime/sjis.h"
#include "runtime/types.h"
#include "tests/shell_words.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint32_t> readRgb(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(img));
  if (img.width != kScreenW || img.height != kScreenH ||
      !png_image_finish_read(&img, nullptr, bytes.data(), 0, nullptr))
    return {};
  std::vector<std::uint32_t> out(bytes.size() / 3);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] =
        static_cast<std::uint32_t>(bytes[i * 3] << 16 | bytes[i * 3 + 1] << 8 | bytes[i * 3 + 2]);
  return out;
}

// The colour numbers of a picture, or empty when a pixel is in no colour of the palette.
std::vector<int> numbers(const std::vector<std::uint32_t>& rgb, const Palette& p) {
  std::map<std::uint32_t, int> back;
  for (std::size_t i = 0; i < 16; ++i) back[p[i]] = static_cast<int>(i);
  std::vector<int> out;
  for (std::uint32_t c : rgb) {
    auto it = back.find(c);
    if (it == back.end()) return {};
    out.push_back(it->second);
  }
  return out;
}

struct Shot {
  const char* screen;
  const char* keys;
};
// Screens where colours carry a meaning: the frame over the miniatures, the lists with a
// confirmed, a current and a typed item, a paused sweep under its hint, a finished solid.
const Shot kShots[] = {
    {"grid with the frame moved", "RIGHT DOWN"},
    {"speed confirmed, interval current", "ENTER ENTER"},
    {"speed typed, confirm mark", "ENTER 2"},
    {"sweep paused", "ENTER ENTER ENTER ENTER ENTER F6@3000"},
    {"torus finished", "DOWN RIGHT RIGHT RIGHT ENTER ENTER ENTER ENTER ENTER"},
};

std::vector<std::uint32_t> shoot(const Shot& s, const std::string& option, const fs::path& dir,
                                 const std::string& name) {
  std::string png = (dir / (name + ".png")).string();
  std::string cmd = kt::shellWord(KAITENTAI_BIN) + " --headless --keys \"" + s.keys + "\" " +
                    option + " --png " + png + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  return readRgb(png);
}

TEST(PalettePicture, SafeChangesTheColoursOnlyAndClassicIsTheDefault) {
  fs::path dir = fs::temp_directory_path() / ("kt_palette_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.screen);
    std::vector<std::uint32_t> plain = shoot(s, "", dir, "plain");
    std::vector<std::uint32_t> classic = shoot(s, "--palette classic", dir, "classic");
    std::vector<std::uint32_t> safe = shoot(s, "--palette safe", dir, "safe");
    ASSERT_FALSE(plain.empty() || classic.empty() || safe.empty()) << "a run or a PNG failed";
    EXPECT_EQ(plain, classic);

    std::vector<int> fromClassic = numbers(classic, kClassicPalette);
    std::vector<int> fromSafe = numbers(safe, kSafePalette);
    ASSERT_FALSE(fromClassic.empty()) << "a pixel outside the classic palette";
    ASSERT_FALSE(fromSafe.empty()) << "a pixel outside the safe palette";
    EXPECT_TRUE(fromClassic == fromSafe) << "the pictures differ in more than colour";
    // A picture in colours the two palettes share would prove nothing.
    std::set<int> used(fromSafe.begin(), fromSafe.end());
    int changed = 0;
    for (int n : used)
      changed +=
          kClassicPalette[static_cast<std::size_t>(n)] != kSafePalette[static_cast<std::size_t>(n)];
    EXPECT_GE(changed, 2);
  }
  fs::remove_all(dir);
}

// A palette chosen while the program waits (the page's toggle) must reach the screen: the
// change counts as new, and the text layer's reverse look follows it too.
TEST(PalettePicture, ChangingThePaletteIsANewPictureInTheNewColours) {
  struct Screen : Machine {
    Screen() {
      gfx_.plot(3, 3, 11, DrawMode::Plain);
      text_.write({2, 1}, sj("A"), 6, kAttrHighlight);
    }
  } m;
  std::vector<std::uint32_t> out(kScreenW * kScreenH);
  std::uint64_t before = m.version();
  m.setPalette(kSafePalette);
  EXPECT_GT(m.version(), before);
  before = m.version();
  m.setPalette(kSafePalette);
  EXPECT_EQ(m.version(), before) << "the same palette again is nothing new to show";
  m.compose(out.data());
  EXPECT_EQ(out[3 * kScreenW + 3], kSafePalette[11]);
  std::set<std::uint32_t> cell;
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) cell.insert(out[pixelIndex(x, y, kScreenW)]);
  EXPECT_EQ(cell, (std::set<std::uint32_t>{kSafePalette[0], kSafePalette[6]}));
}

}  // namespace
}  // namespace kt
