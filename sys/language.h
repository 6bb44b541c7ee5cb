// The language of what a user reads: Japanese when the locale says so, English otherwise.
#pragma once

namespace kt {

enum class Language { English, Japanese };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as for any
// program's messages; Japanese when it begins with "ja".
Language userLanguage();

}  // namespace kt
