// Every kind of output a run can write, one row each: its option, what it takes, its line of
// the usage, the rules it runs under, and the object that writes it. The options, the usage
// text and the fuzzer's list of options are read from here: a new kind is one row and one
// class (see run_output.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lesson/run_output.h"

namespace kt {

struct OutputKind {
  const char* option;  // "--png"
  const char* value;   // FILE or DIR, as the usage names it
  enum class Section { Main, Pictures } section;
  const char* usage;    // the usage line's text, English
  const char* usageJa;  // and Japanese
  bool headlessOnly;    // needs a run that ends by itself
  bool picture;         // drawn in the pictures' look (--paper, --png-scale)
  std::unique_ptr<RunOutput> (*make)(const std::string& value);
};

// In the order the outputs are opened and finished.
const std::vector<OutputKind>& outputKinds();

}  // namespace kt
