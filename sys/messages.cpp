/*
 * Looks a message up in the table of the language asked for and fills in its placeholders; the
 * short forms first ask userLanguage().
 */
#include "sys/messages.h"

#include <cstring>

#include "sys/message_tables.h"

namespace kt {

const char* messageText(Language l, Msg m) {
  const char* text = l == Language::Japanese ? japaneseText(m) : englishText(m);
  return text ? text : "";
}

std::string sayIn(Language l, Msg m, std::initializer_list<std::string_view> values) {
  std::string_view text = messageText(l, m);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char n = i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}' ? text[i + 1] : 0;
    // {2} gives k = 1, the second value. Anything else, {0} or a number beyond the values given
    // included, gets k = values.size() and is copied as it stands.
    std::size_t k = n >= '1' && n <= '9' ? static_cast<std::size_t>(n - '1') : values.size();
    if (k < values.size()) {
      out.append(values.begin()[k]);
      // Skips the rest of the placeholder. The inserted value is not scanned, so braces in a file
      // name stay as they are.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string say(Msg m, std::initializer_list<std::string_view> values) {
  return sayIn(userLanguage(), m, values);
}

std::string reasonIn(Language l, int err) {
  // Null for English, and for an error the Japanese table leaves out: both fall back on strerror.
  const char* own = l == Language::Japanese ? japaneseReason(err) : nullptr;
  return own ? own : std::strerror(err);
}

std::string reason(int err) {
  return reasonIn(userLanguage(), err);
}

}  // namespace kt
