/*
 * Passes the wait's number and guide text on to the run-time.
 */
#include "program/wait_kinds.h"

namespace kt {

void reportWait(Runtime& rt, WaitKind kind, const char* guide) {
  rt.reportWait({static_cast<int>(kind), guide});
}

}  // namespace kt
