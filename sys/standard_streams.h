// Standard input, output and error as the program starts: one that was closed (`>&-`) is
// opened on /dev/null, so that no file the program opens later takes its number and receives
// what was meant for that stream (a trace into "/dev/stdout", a message into a picture).
#pragma once

namespace kt {

// False when a closed one could not be opened on /dev/null.
bool openClosedStandardStreams();

}  // namespace kt
