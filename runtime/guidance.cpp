#include "runtime/guidance.h"

#include "runtime/sjis.h"

namespace kt {

namespace {

std::string progress(const Situation& s) {
  return std::to_string(s.step) + " / " + std::to_string(s.steps);
}

}  // namespace

std::string guidanceMarked(const Situation& s) {
  // A kind outlives its wait: between two waits nothing is to be done.
  return s.keys.empty() ? std::string() : s.guide;
}

std::string guidance(const Situation& s) {
  return withoutReadings(guidanceMarked(s));
}

std::string withoutReadings(const std::string& marked) {
  std::string out;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    char c = marked[i];
    if (c == '{') continue;
    if (c == '|') {
      std::size_t close = marked.find('}', i);
      if (close == std::string::npos) break;
      i = close;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

std::string sceneLabel(const Situation& s) {
  switch (s.kind) {
    case WaitKind::Grid:
      return "サンプル図形を選ぶ画面";
    case WaitKind::Speed:
    case WaitKind::Interval:
      return "移動速度と回転間隔を選ぶ画面";
    default:
      break;
  }
  if (s.solid.empty()) return "回転体シミュレーション";
  std::string name = toUtf8(s.solid) + "のシミュレーション：";
  switch (s.kind) {
    case WaitKind::Figure:
      return name + "もとの図形";
    case WaitKind::Sweep:
      // Named once as it turns; the positions are counted where it stops.
      return name + "回転中";
    case WaitKind::Paused:
      return name + progress(s) + "（一時停止中）";
    case WaitKind::OutlineDone:
      return name + "回転体の外形";
    case WaitKind::ThickDone:
      return name + "太い線のもとの図形";
    case WaitKind::AfterMenu:
      return name + "おわり";
    default:
      return name + progress(s);
  }
}

}  // namespace kt
