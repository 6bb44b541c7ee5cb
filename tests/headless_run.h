// Runs the program in-process on the headless backend from a key script and keeps what the
// run left: the trace, the graphics, every hand-over between routines and why it stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program.h"
#include "screen/backends/headless/headless.h"
#include "screen/backends/headless/script.h"
#include "screen/framebuffer.h"
#include "screen/runtime.h"
#include "screen/stop.h"
#include "screen/trace.h"

namespace kt::testing {

struct HeadlessRun {
  std::vector<TraceOp> ops;
  Framebuffer graphics;
  std::vector<Routine> continuations;
  RunStopped::Reason reason = RunStopped::Reason::ScriptDone;
  int beeps = 0;
  std::string scriptError;

  bool reached(Routine r) const {
    for (Routine c : continuations)
      if (c == r) return true;
    return false;
  }
  int count(Routine r) const {
    int n = 0;
    for (Routine c : continuations) n += c == r;
    return n;
  }
};

// passLimit bounds the delay passes (0: none), so a run that loops cannot hang a test.
inline HeadlessRun runHeadless(const std::string& script, std::uint64_t passLimit = 0) {
  HeadlessRun run;
  ScriptParse parsed = parseScript(script);
  run.scriptError = parsed.error;
  if (!parsed.error.empty()) return run;
  HeadlessBackend backend(std::move(parsed.tokens), passLimit);
  Trace trace([&](const TraceOp& op) { run.ops.push_back(op); });
  Runtime rt(backend, &trace);
  Program p(rt);
  p.onContinue = [&](const Program&, Routine r) { run.continuations.push_back(r); };
  try {
    runProgram(p);
  } catch (const RunStopped& stop) {
    run.reason = stop.reason;
  }
  rt.flushTicks();
  run.graphics = rt.graphics();
  run.beeps = backend.beeps();
  return run;
}

}  // namespace kt::testing
