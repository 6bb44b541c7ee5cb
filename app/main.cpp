// Entry point: reads the options, picks the backend and runs the program until it stops.
#include <cstdio>
#include <memory>
#include <string>

#include "app/figure_lesson.h"
#include "app/keys_file.h"
#include "app/lesson_pictures.h"
#include "app/options.h"
#include "files/output.h"
#include "files/paper.h"
#include "files/png.h"
#include "files/trace_file.h"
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

int optionError(const std::string& message) {
  fail(2, message);
  std::fputs((kt::say(kt::Msg::TryHelp) + "\n").c_str(), stderr);
  return 2;
}

// Help and version go to standard output, and saying so fails when they could not be read.
int printed(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout))
    return fail(1, kt::say(kt::Msg::CannotWriteStdout));
  return 0;
}

void run(kt::Runtime& rt) {
  kt::Program program(rt);
  try {
    kt::runProgram(program);
  } catch (const kt::RunStopped&) {
  }
  rt.flushTicks();
}

}  // namespace

int main(int argc, char** argv) {
  kt::endOnSignals();
  std::string error;
  kt::Options o = kt::parseOptions(argc, argv, error);
  if (!error.empty()) return optionError(error);
  if (o.help) return printed(kt::usageText());
  if (o.version) return printed(std::string("kaitentai ") + kt::kVersion + "\n");

  if (o.lesson()) {
    kt::LessonFailure failure;
    if (!kt::runLesson(o, failure))
      return failure.usage ? refused(failure.message) : fail(1, failure.message);
    if (int sig = kt::signalReceived()) return 128 + sig;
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
  kt::OutputSet outputs;
  kt::Output* png = nullptr;
  kt::Output* traceOut = nullptr;
  if (o.havePng && !(png = outputs.add("--png", o.png, error))) return refused(error);
  if (o.haveTrace && !(traceOut = outputs.add("--trace", o.trace, error))) return refused(error);
  std::unique_ptr<kt::Trace> trace;
  if (traceOut) trace = std::make_unique<kt::Trace>(kt::traceTo(*traceOut));

  // Pictures for lessons: the animation and the stages, in the run's colours or the paper's.
  const kt::PictureLook look{o.paper ? kt::kPaperPalette : *o.palette, o.pngScale ? o.pngScale : 1};
  kt::Output* gif = nullptr;
  if (o.haveGif && !(gif = outputs.add("--gif", o.gif, error))) return refused(error);
  std::unique_ptr<kt::StageFolder> stages;
  if (o.haveStages) {
    if (!(stages = kt::StageFolder::check(o.stages, error))) return refused(error);
    for (const std::string* other : {&o.png, &o.gif, &o.trace})
      if (!other->empty() && stages->holds(*other))
        return refused(kt::say(kt::Msg::OneOfTheStages, {kt::shown(*other), kt::shown(o.stages)}));
  }
  std::unique_ptr<kt::LessonPictures> pictures;
  if (gif || stages)
    pictures = std::make_unique<kt::LessonPictures>(
        outputs, look, gif, stages.get(),
        o.headless ? std::optional<double>(o.holdSeconds * 1000) : std::nullopt);

  if (!o.headless) {
    // The window ends its run on a signal as when it is closed, and its trace is kept: its
    // own handlers are put in place while the signals wait, then chained to.
    kt::SignalsHeld held;
    kt::defaultSignals();
    backend = kt::makeWindowBackend({o.scale, o.fullscreen}, error);
    kt::deferSignals();
    if (!backend) return fail(1, error);
  }

  kt::Runtime rt(*backend, trace.get());
  rt.setPalette(*o.palette);
  if (pictures) rt.setFrameSink(pictures.get());
  run(rt);
  bool written = (!pictures || pictures->finish(rt.machine(), backend->nowNs() / 1e6, error)) &&
                 (!png || kt::writePng(kt::enlarged(kt::shownPicture(rt.machine()), look.scale),
                                       look.palette, *png, error)) &&
                 outputs.commit(error);
  if (!written) {
    if (stages) stages->undo();
    return fail(1, error);
  }
  if (stages) stages->tidy(pictures->stagesWritten());
  if (int sig = kt::signalReceived()) return 128 + sig;
  return 0;
}
