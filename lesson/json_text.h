// JSON as the lesson writes it for tools: numbers, strings, and arrays and objects of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kt {

// Ten significant digits, no trailing zeros; -0 is 0.
std::string jsonNumber(double v);
// Quotes, backslashes and control characters escaped; other UTF-8 as it is.
std::string jsonString(const std::string& s);
// Values already in JSON, put together.
std::string jsonArray(const std::vector<std::string>& values);
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace kt
