// The list chooser: the caller sets NX, NY, HYS, NSSU and MSGNEXT, and reads MENUNEXT after.
#pragma once

#include "program/program.h"

namespace kt {

void MENUSEL(Program& p);

}  // namespace kt
