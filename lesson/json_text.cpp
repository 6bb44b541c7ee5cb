/*
 * Builds JSON text from the inside out: numbers and strings become text first, and the array and
 * object builders join those finished pieces as they are, escaping only an object's field names.
 */
#include "lesson/json_text.h"

#include <cmath>
#include <cstdio>

namespace kt {

std::string jsonNumber(double v) {
  // JSON cannot write NaN or infinity.
  if (!std::isfinite(v)) return "null";
  // Catches -0.0 too, which %.10g would print as -0.
  if (v == 0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", u);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + values[i];
  return out + "]";
}

std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out = "{";
  for (std::size_t i = 0; i < fields.size(); ++i)
    out += (i ? ", " : "") + jsonString(fields[i].first) + ": " + fields[i].second;
  return out + "}";
}

}  // namespace kt
