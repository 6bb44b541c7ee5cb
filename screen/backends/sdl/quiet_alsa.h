// On a machine without a sound card, ALSA writes its failures to the terminal when SDL probes
// it; a program that simply has no sound should not. Does nothing where ALSA is absent.
#pragma once

namespace kt {

void quietAlsa();

}  // namespace kt
