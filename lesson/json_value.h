// A JSON document read into values: enough for a figure's outline written by hand or by a
// tool. Numbers are doubles; nesting and size are capped, since the file may come from anyone.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kt {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;                            // an array's
  std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in order

  // The member of that name, or null (also when this is not an object).
  const JsonValue* member(const char* name) const;
  bool isNumber() const { return kind == Kind::Number; }
};

// The document in TEXT; false with the byte offset where it stops being JSON.
bool parseJson(const std::string& text, JsonValue& out, std::size_t& failedAt);

}  // namespace kt
