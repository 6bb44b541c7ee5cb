// The record of run-time operations: one entry per call, in call order, with the values as
// the program passed them. Runs of delay passes are folded into one "ticks" entry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kt {

struct TraceOp {
  using Value = std::variant<std::int64_t, float, std::string>;  // texts in UTF-8
  std::string op;
  std::vector<std::pair<std::string, Value>> fields;
  std::optional<double> ms;

  const Value* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }
  std::int64_t i(const std::string& key) const;  // 0 when absent
  float f(const std::string& key) const;         // a number, whole or real
  std::string s(const std::string& key) const;

  std::string json() const;
};

class Trace {
 public:
  using Sink = std::function<void(const TraceOp&)>;
  explicit Trace(Sink sink) : sink_(std::move(sink)) {}
  void emit(const TraceOp& op) { sink_(op); }
  // An empty entry for `op` to fill and emit, the same one each time: its room is kept.
  TraceOp& blank(const char* op) {
    entry_.op = op;
    entry_.fields.clear();
    entry_.ms.reset();
    return entry_;
  }

 private:
  Sink sink_;
  TraceOp entry_;
};

}  // namespace kt
