// Turns key scripts written as text (the --keys form) into the fuzzer's byte form:
// seed_encode OUT_DIR SCRIPT_FILE...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/key_bytes.h"

// Stops at the first script that fails, with status 1; files written for earlier scripts stay.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: seed_encode OUT_DIR SCRIPT_FILE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    std::stringstream text;
    text << in.rdbuf();
    kt::ScriptParse parsed = kt::parseScript(text.str());
    // Reading through rdbuf() leaves the state of `in` alone, so a failed `in` here means the file
    // did not open.
    if (!in || !parsed.error.empty()) {
      std::fprintf(stderr, "seed_encode: %s: %s\n", argv[i],
                   in ? parsed.error.c_str() : "cannot read");
      return 1;
    }
    std::string name = argv[i];
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    name = name.substr(name.find_last_of('/') + 1);
    std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
    out << kt::fuzz::encodeKeys(parsed.tokens);
    if (!out) {
      std::fprintf(stderr, "seed_encode: cannot write %s/%s\n", argv[1], name.c_str());
      return 1;
    }
  }
  return 0;
}
