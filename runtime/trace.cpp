/*
 * Reads values back out of a trace entry by key and writes the entry as one JSON object. The typed
 * readers look keys up through find() and give zero or an empty text when the key is absent or its
 * value does not fit. json() puts the operation first, then the fields in stored order, then the
 * time if set.
 */
#include "runtime/trace.h"

#include <cmath>
#include <cstdio>

namespace kt {

namespace {

void appendJsonString(std::string& out, const std::string& s) {
  out.push_back('"');
  for (char c : s) {
    // Unsigned, or UTF-8 bytes from 0x80 up would be negative where char is signed and be escaped
    // as control characters.
    auto ch = static_cast<unsigned char>(c);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (ch < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        } else {
          out.push_back(static_cast<char>(ch));
        }
    }
  }
  out.push_back('"');
}

void appendReal(std::string& out, double v) {
  char buf[32];
  // Infinity minus itself is NaN, which differs from 0, so the second test catches both
  // infinities.
  if (v != v || v - v != 0) {  // JSON has no NaN or infinity
    out += "null";
    return;
  }
  std::snprintf(buf, sizeof buf, "%.9g", v);
  out += buf;
}

}  // namespace

const TraceOp::Value* TraceOp::find(const std::string& key) const {
  // With duplicate keys the first wins.
  for (auto& [k, v] : fields)
    if (k == key) return &v;
  return nullptr;
}

std::int64_t TraceOp::i(const std::string& key) const {
  const Value* v = find(key);
  if (!v) return 0;
  if (auto* n = std::get_if<std::int64_t>(v)) return *n;
  // Casting a float beyond the 64-bit range is undefined, hence the bound just under 2^63;
  // fractions are cut, so 2.7 gives 2.
  if (auto* r = std::get_if<float>(v))
    return std::isfinite(*r) && std::fabs(*r) < 9e18f ? static_cast<std::int64_t>(*r) : 0;
  return 0;
}

float TraceOp::f(const std::string& key) const {
  const Value* v = find(key);
  if (!v) return 0;
  if (auto* r = std::get_if<float>(v)) return *r;
  if (auto* n = std::get_if<std::int64_t>(v)) return static_cast<float>(*n);
  return 0;
}

std::string TraceOp::s(const std::string& key) const {
  const Value* v = find(key);
  if (auto* t = v ? std::get_if<std::string>(v) : nullptr) return *t;
  return {};
}

std::string TraceOp::json() const {
  std::string out = "{\"op\":";
  appendJsonString(out, op);
  for (auto& [k, v] : fields) {
    out.push_back(',');
    appendJsonString(out, k);
    out.push_back(':');
    if (auto* n = std::get_if<std::int64_t>(&v))
      out += std::to_string(*n);
    else if (auto* r = std::get_if<float>(&v))
      appendReal(out, *r);
    else
      appendJsonString(out, std::get<std::string>(v));
  }
  if (ms) {
    out += ",\"ms\":";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", *ms);
    out += buf;
  }
  out.push_back('}');
  return out;
}

}  // namespace kt
