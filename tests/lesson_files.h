// Runs the command as a teacher would and reads back what it wrote: PNGs as 0xRRGGBB pixels.
#pragma once

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell_words.h"

namespace kt::test {

struct Rgb {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  bool operator==(const Rgb& o) const { return w == o.w && h == o.h && px == o.px; }
};

inline Rgb readPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  Rgb out;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
  img.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> buf(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) return out;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  for (std::size_t i = 0; i + 2 < buf.size(); i += 3)
    out.px.push_back(std::uint32_t{buf[i]} << 16 | std::uint32_t{buf[i + 1]} << 8 | buf[i + 2]);
  return out;
}

// A fresh folder for one test, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("kt-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// The exit status of the program with these arguments (quoted by the caller).
inline int runKaitentai(const std::string& args) {
  int rc = std::system((kt::shellWord(KAITENTAI_BIN) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The headless picture once the script is used up.
inline Rgb headlessPng(const std::string& keys, const TempDir& dir, const std::string& extra = "") {
  std::string png = dir / "headless.png";
  std::filesystem::remove(png);
  if (runKaitentai("--headless --keys '" + keys + "' --png " + png + " " + extra) != 0) return {};
  return readPng(png);
}

}  // namespace kt::test
