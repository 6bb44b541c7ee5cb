// Every routine of the program, for the code around it (the command line, tests, tools); the
// program's own files include only the headers of the routines they call or continue at.
//
// Who hands control to whom (calls return; continues is for good, through the dispatch loop):
//
//   routine    calls                          continues at
//   STARTUP    MENUSET                        MAINFLOW
//   MAINFLOW   TITLE                          FIGSEL
//   FIGSEL     SPEEDSET (MENUSEL)             SIMULATE; MAINFLOW when SPEEDSET says so
//   SIMULATE   F6MARK                         the figure routine for W
//   a figure   WAITENTER, PAUSE, F6MARK       AFTERSIM
//   AFTERSIM   MENUSEL                        SIMULATE or FIGSEL
//
// F10 on the grid ends the run from FIGSEL.
#pragma once

#include "program/main_flow.h"
#include "program/menus/figsel.h"
#include "program/menus/menusel.h"
#include "program/menus/speedset.h"
#include "program/menus/title.h"
#include "program/simulation/frame.h"
