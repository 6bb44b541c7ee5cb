// The two tables behind sys/messages.h.
#pragma once

#include "sys/messages.h"

namespace kt {

const char* englishText(Msg m);
const char* japaneseText(Msg m);
// Null where the system's own English text is used instead.
const char* japaneseReason(int err);

}  // namespace kt
