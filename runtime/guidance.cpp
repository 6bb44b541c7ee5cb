#include "runtime/guidance.h"

namespace kt {

std::string guidanceMarked(const Situation& s) {
  // A kind outlives its wait: between two waits nothing is to be done.
  return s.keys.empty() ? std::string() : s.wait.guide;
}

std::string guidance(const Situation& s) {
  return withoutReadings(guidanceMarked(s));
}

// Keeps what stands before each bar and skips from the bar to the closing brace: {図形|ずけい}を becomes
// 図形を. Going byte by byte works because these ASCII marks never occur inside a multi-byte UTF-8
// character.
std::string withoutReadings(const std::string& marked) {
  std::string out;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    char c = marked[i];
    if (c == '{') continue;
    if (c == '|') {
      std::size_t close = marked.find('}', i);
      // A reading that is never closed ends the text here: ab|c gives ab.
      if (close == std::string::npos) break;
      i = close;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

std::string sceneLabel(const Situation& s) {
  return s.namer ? s.namer(s) : std::string();
}

}  // namespace kt
