// The page shows none of the program's messages (a failed animation is simply not offered), so
// the browser build carries none of the message tables: only what the writers call.
#include "sys/messages.h"

namespace kt {

std::string say(Msg, std::initializer_list<std::string_view>) {
  return "failed";
}

std::string reason(int) {
  return {};
}

}  // namespace kt
