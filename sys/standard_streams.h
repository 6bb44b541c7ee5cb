// Standard input, output and error as the program starts: one that was closed (`>&-`) is
// opened on /dev/null, so that no file the program opens later takes its number and receives
// what was meant for that stream (a trace into "/dev/stdout", a message into a picture). What
// was meant for a closed standard output would be lost there unseen: the program is told, so
// that it can refuse to write it.
#pragma once

namespace kt {

struct StandardStreams {
  bool opened = true;  // false when a closed one could not be opened on /dev/null
  bool outputClosed = false;
};

StandardStreams openClosedStandardStreams();

}  // namespace kt
