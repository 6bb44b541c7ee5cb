// The command line.
#pragma once

#include <string>

#include "screen/palette.h"

namespace kt {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool haveKeys = false;
  std::string keys;
  std::string png;
  std::string trace;
  bool havePng = false;
  bool haveTrace = false;
  int scale = 0;
  bool fullscreen = false;
  const Palette* palette = &kPalette;
};

// Empty error when the arguments are good.
Options parseOptions(int argc, char** argv, std::string& error);

extern const char kUsage[];

}  // namespace kt
