// The command line.
#pragma once

#include <string>

#include "runtime/palette.h"

namespace kt {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool haveKeys = false;
  std::string keys;
  bool haveKeysFile = false;
  std::string keysFile;  // "-": standard input
  bool havePng = false;
  std::string png;
  bool haveTrace = false;
  std::string trace;
  int scale = 0;
  bool fullscreen = false;
  const Palette* palette = &kPalette;
  // Pictures for lessons.
  bool haveGif = false;
  std::string gif;
  bool haveStages = false;
  std::string stages;
  bool paper = false;
  int pngScale = 0;  // 0: not given (1)
  bool haveHold = false;
  double holdSeconds = 2;
};

// Empty error when the arguments are good. A usage error is one line naming the problem.
Options parseOptions(int argc, char** argv, std::string& error);

// The usage text, in Japanese when the locale (LC_ALL, LC_MESSAGES, LANG) is Japanese.
const char* usageText();

}  // namespace kt
