// A display that goes away (the X server ends, the session is closed) ends the program with
// one line of its own instead of Xlib's, and no temporary output file left behind.
#pragma once

namespace kt {

// Does nothing where the window is not on X.
void endOnLostDisplay();

}  // namespace kt
