// The command line.
#pragma once

#include <string>
#include <vector>

#include "lesson/lesson_request.h"

namespace kt {

// What the lesson is asked for (lesson_request.h), and how the program itself is to run.
struct Options : LessonRequest {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool haveKeys = false;
  std::string keys;
  bool haveKeysFile = false;
  std::string keysFile;  // "-": standard input
  int scale = 0;
  bool fullscreen = false;
  // Given on the command line, not left at their defaults.
  bool haveHold = false;
  bool haveFigure = false;
  bool haveSpeed = false, haveInterval = false;
  // The height as written after across:, and its unit when written: centimetres unless it
  // ends in px, pixels of the screen's picture (kScreenPixelsPerCm to the centimetre).
  enum class HeightUnit { Unsaid, Pixels, Centimetres } sectionUnit = HeightUnit::Unsaid;

  // A run of figures by number (or a worksheet of them): headless, keys of its own.
  bool lesson() const { return haveFigure || haveSheet || (haveOutline && !measures); }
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
