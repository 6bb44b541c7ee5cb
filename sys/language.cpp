/*
 * Picks the message language from the locale variables in the environment, read afresh at each
 * call.
 */
#include "sys/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace kt {

Language userLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first non-empty variable settles it, even against Japanese: LC_ALL=C with
    // LANG=ja_JP.UTF-8 gives English.
    if (v && *v) return std::strncmp(v, "ja", 2) == 0 ? Language::Japanese : Language::English;
  }
  return Language::English;
}

}  // namespace kt
