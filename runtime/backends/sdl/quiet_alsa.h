// On a machine without a sound card, ALSA writes its failures to the terminal when SDL probes
// it; a program that simply has no sound should not. Does nothing where ALSA is absent.
#pragma once

namespace kt {

void quietAlsa();

// The same for the Wayland client library, which SDL tries first: on a desktop without a
// session (XDG_RUNTIME_DIR unset) it prints its own line before the program can speak.
void quietWayland();

}  // namespace kt
