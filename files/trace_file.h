// The trace as JSON Lines into an output file.
#pragma once

#include "files/output.h"
#include "runtime/trace.h"

namespace kt {

// A sink that writes each operation as one line; a failed write is kept by the output and
// reported when the outputs are committed.
Trace::Sink traceTo(Output& out);

}  // namespace kt
