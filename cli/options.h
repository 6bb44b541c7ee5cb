// The command line.
#pragma once

#include <map>
#include <string>
#include <vector>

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
  int scale = 0;
  bool fullscreen = false;
  const Palette* palette = &kPalette;
  // Pictures for lessons.
  bool paper = false;
  int pngScale = 0;  // 0: not given (1)
  bool haveHold = false;
  double holdSeconds = 2;
  // A figure's simulation by its number, and the worksheet.
  bool haveFigure = false;
  std::vector<int> figures;  // in the order given; all ten for "all"
  bool figureAll = false;
  int speed = 1, interval = 1;  // settings items, 1 to 3
  bool haveSpeed = false, haveInterval = false;
  int at = 0;  // 0: not given
  bool text = false;
  bool haveSheet = false;
  std::string sheet;
  bool sheetSections = false;  // two more pages: the cuts of each solid, asked and answered
  // A cut of the solid in place of --png's picture: through the axis, or across it at a
  // height in pixels above the figure's base.
  enum class Section { None, Axis, Across } section = Section::None;
  int sectionHeight = 0;

  // A run of figures by number (or a worksheet of them): headless, keys of its own.
  bool lesson() const { return haveFigure || haveSheet; }
  // More than one figure: each output is a folder of one file per figure.
  bool manyFigures() const { return figureAll || figures.size() > 1; }
  // The outputs asked for: each kind's option (output_kinds.h) to its file or folder.
  std::map<std::string, std::string> outputs;

  bool has(const std::string& option) const { return outputs.count(option) != 0; }
  std::string output(const std::string& option) const {
    auto it = outputs.find(option);
    return it == outputs.end() ? std::string() : it->second;
  }
};

// Every word the command line knows, and whether it takes a value: for tools that make
// command lines (the fuzzer).
struct OptionWord {
  std::string word;
  bool takesValue;
};
std::vector<OptionWord> optionWords();

// Full-width forms (１０, ａｌｌ, ０．５) as the ASCII they stand for, and the ideographic comma
// 、 as a comma: what a Japanese input method types for a number or a name. The command line
// reads the values of such options through it.
std::string halfWidth(const std::string& value);

// Empty error when the arguments are good. A usage error is one line naming the problem.
Options parseOptions(int argc, char** argv, std::string& error);

// The usage text, in Japanese when the locale (LC_ALL, LC_MESSAGES, LANG) is Japanese.
const char* usageText();

}  // namespace kt
