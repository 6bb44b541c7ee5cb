// Entry point: reads the options, picks the backend and runs the program until it stops.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/input_file.h"
#include "cli/keys_file.h"
#include "cli/options.h"
#include "cli/output_kinds.h"
#include "files/output.h"
#include "files/paper.h"
#include "files/target.h"
#include "lesson/figure_lesson.h"
#include "lesson/measures.h"
#include "lesson/outline.h"
#include "program/program.h"
#include "program/version.h"
#include "runtime/backends/headless/headless.h"
#include "runtime/backends/window.h"
#include "runtime/palette.h"
#include "runtime/runtime.h"
#include "runtime/stop.h"
#include "sys/messages.h"
#include "sys/shown.h"
#include "sys/signals.h"
#include "sys/standard_streams.h"

namespace {

// Every message is one line: whatever outside text it quotes cannot break it.
int fail(int status, const std::string& message) {
  std::string line = "kaitentai: " + kt::shown(message, 600) + "\n";
  std::fputs(line.c_str(), stderr);
  return status;
}

// A command line that cannot run (a script, a file) is refused with its one line; a mistake
// in the options also points to where they are explained.
int refused(const std::string& message) {
  return fail(2, message);
}

// The same line ends by pointing to the help, with the program named as it was started
// (build/kaitentai from ./run), so that it works as typed.
int optionError(const std::string& message, const char* program) {
  std::string name = kt::shown(program && *program ? program : "kaitentai", 200);
  std::string line = "kaitentai: " + kt::shown(message, 600) + kt::say(kt::Msg::TryHelp, {name});
  std::fputs((line + "\n").c_str(), stderr);
  return 2;
}

// Help and version go to standard output, and saying so fails when they could not be read.
int printed(const std::string& text, const kt::StandardStreams& streams) {
  if (streams.outputClosed || std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ||
      std::ferror(stdout))
    return fail(1, kt::say(kt::Msg::CannotWriteStdout));
  return 0;
}

// An output named as standard output (-, /dev/stdout, /proc/self/fd/1, ...) when that was
// closed: it would go nowhere. Found before anything runs.
bool namesClosedOutput(const kt::Options& o, const kt::StandardStreams& streams,
                       std::string& error) {
  if (!streams.outputClosed) return false;
  std::vector<std::pair<std::string, std::string>> named(o.outputs.begin(), o.outputs.end());
  if (o.haveSheet) named.push_back({"--sheet", o.sheet});
  for (const auto& [option, path] : named) {
    kt::Target t = kt::whereTo(path);
    if (t.kind == kt::Target::Kind::Descriptor && t.fd == 1) {
      error = option + ": " + kt::say(kt::Msg::StandardOutputClosed, {kt::shown(path)});
      return true;
    }
  }
  return false;
}

// A description of a figure is a few hundred bytes; a megabyte is a mistake.
constexpr std::size_t kOutlineMostBytes = 1u << 20;

// The cut --measures tells of, if any.
kt::MeasuresAsked measuresAsked(const kt::Options& o) {
  using Cut = kt::MeasuresAsked::Cut;
  switch (o.section) {
    case kt::Options::Section::Axis:
      return {Cut::Axis, 0};
    case kt::Options::Section::Across:
      return {Cut::Across, o.sectionValue};
    case kt::Options::Section::None:
      break;
  }
  return {};
}

void run(kt::Runtime& rt) {
  kt::Program program(rt);
  try {
    kt::runProgram(program);
  } catch (const kt::RunStopped&) {
  }
  rt.flushTicks();
}

int runMain(int argc, char** argv, const kt::StandardStreams& streams) {
  std::string error;
  kt::Options o = kt::parseOptions(argc, argv, error);
  if (!error.empty()) return optionError(error, argv[0]);
  if (o.help) return printed(kt::usageText(), streams);
  if (o.version) return printed(std::string("kaitentai ") + kt::kVersion + "\n", streams);
  if (namesClosedOutput(o, streams, error)) return refused(error);

  if (o.haveOutline) {
    std::string text;
    kt::Solid own;
    if (!kt::readInputFile("--outline", o.outline, kOutlineMostBytes, kt::Msg::OutlineTooLong, text,
                           error) ||
        !kt::solidFromOutline(text, own, error))
      return refused(error);
    if (o.measures)
      return printed(o.json ? kt::measuresJson(own, measuresAsked(o)) + "\n"
                            : kt::measuresLines(own, measuresAsked(o), kt::userLanguage()),
                     streams);
    o.own = std::move(own);
  }
  if (o.measures)
    return printed(kt::measuresReport(o.figures, measuresAsked(o), o.json, kt::userLanguage()),
                   streams);

  if (o.lesson()) {
    kt::LessonFailure failure;
    std::vector<kt::Written> written;
    if (!kt::runLesson(o, failure, &written))
      return failure.usage ? refused(failure.message) : fail(1, failure.message);
    // A teacher at a terminal is told what was written where; a script is told nothing.
    if (isatty(2))
      for (const kt::Written& w : written) std::fputs((kt::writtenLine(w) + "\n").c_str(), stderr);
    return 0;
  }

  std::unique_ptr<kt::Backend> backend;
  if (o.headless) {
    std::string keys = o.keys;
    if (o.haveKeysFile && !kt::readKeysFile(o.keysFile, keys, error)) return refused(error);
    kt::ScriptParse script = kt::parseScript(keys);
    if (!script.error.empty()) return refused(script.error);
    backend = std::make_unique<kt::HeadlessBackend>(std::move(script.tokens));
  }

  // Outputs are opened before the run, so that a path that cannot be written is found at once.
  // Pictures for lessons are in the run's colours or the paper's.
  kt::OutputSet outputs;
  kt::RunSetup setup{
      outputs, o,
      kt::PictureLook{o.paper ? kt::kPaperPalette : *o.palette, o.pngScale ? o.pngScale : 1},
      o.headless ? std::optional<double>(o.holdSeconds * 1000) : std::nullopt};
  std::vector<std::unique_ptr<kt::RunOutput>> runOutputs;
  kt::RunHooks hooks;
  for (const kt::OutputKind& kind : kt::outputKinds()) {
    if (!o.has(kind.option)) continue;
    runOutputs.push_back(kind.make(o.output(kind.option)));
    if (!runOutputs.back()->open(setup, error))
      return outputs.outOfRoom() ? fail(1, error) : refused(error);
    runOutputs.back()->attach(hooks);
  }
  kt::ShownPictures pictures(hooks.pictures);

  if (!o.headless) {
    // The window ends its run on a signal as when it is closed, and its trace is kept: its
    // own handlers are put in place while the signals wait, then chained to.
    kt::SignalsHeld held;
    kt::defaultSignals();
    backend = kt::makeWindowBackend({o.scale, o.fullscreen}, error);
    kt::deferSignals();
    if (!backend) return fail(1, error);
  }

  bool written = false;
  try {
    kt::Runtime rt(*backend, hooks.trace);
    rt.setPalette(*o.palette);
    if (!hooks.pictures.empty()) rt.setFrameSink(&pictures);
    run(rt);
    const double endMs = static_cast<double>(backend->nowNs()) / 1e6;
    written = true;
    for (auto& out : runOutputs) written = written && out->finish(rt.machine(), endMs, error);
    // From here a signal waits, so that the status says what became of the files; one that
    // came to the window asked it to end, as closing it does, and it has.
    if (written) {
      outputs.waitTurn();
      kt::holdSignalsToTheEnd();
    }
    written = written && outputs.commit(error);
  } catch (const std::bad_alloc&) {
    error = kt::say(kt::Msg::OutOfMemory);
    written = false;
  }
  // The temporary files go first, so that a stage folder the run made can go after them.
  if (!written) outputs.abandon();
  for (auto& out : runOutputs) out->settle(written);
  if (!written) return fail(1, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing can be said when standard error is not there either.
  const kt::StandardStreams streams = kt::openClosedStandardStreams();
  if (!streams.opened) return 1;
  kt::endOnSignals();
  try {
    return runMain(argc, argv, streams);
  } catch (const std::bad_alloc&) {
    // Caught here, the run's outputs and folders are gone as on any other failure: the
    // stack's way back took them with it, and left the memory to say so.
    return fail(1, kt::say(kt::Msg::OutOfMemory));
  }
}
