/*
 * Turns trace operations into lines; OUT must outlive the returned sink.
 */
#include "files/trace_file.h"

namespace kt {

Trace::Sink traceTo(Output& out) {
  return [&out](const TraceOp& op) {
    if (!out.ok()) return;
    std::string line = op.json();
    line.push_back('\n');
    out.write(line);
  };
}

}  // namespace kt
