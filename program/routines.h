// The program's routines under their own names. Those returning Continue hand over for
// good; the others are called and return.
#pragma once

#include <optional>

#include "program/program.h"

namespace kt {

Continue STARTUP(Program& p);
void MENUSET(Program& p);
Continue MAINFLOW(Program& p);

void MENUSEL(Program& p);
void TITLE(Program& p);
Continue FIGSEL(Program& p);
std::optional<Continue> SPEEDSET(Program& p);

Continue SIMULATE(Program& p);
void WAITENTER(Program& p);
void PAUSE(Program& p);
void F6MARK(Program& p);
Continue AFTERSIM(Program& p);

}  // namespace kt
