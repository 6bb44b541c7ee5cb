// Entry point: reads the options, picks the backend and runs the program until it stops.
#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"
#include "core/program.h"
#include "screen/backends/headless/headless.h"
#include "screen/backends/window.h"
#include "screen/png.h"
#include "screen/runtime.h"
#include "screen/stop.h"
#include "screen/trace.h"

namespace {

int usageError(const std::string& message) {
  std::fprintf(stderr, "kaitentai: %s\n%s", message.c_str(), kt::kUsage);
  return 2;
}

// The trace goes to a side file that takes its name only once the run has succeeded.
class TraceFile {
 public:
  bool open(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    path_ = path;
    part_ = path + ".part";
    f_ = std::fopen(part_.c_str(), "wb");
    if (!f_) error = "cannot write " + path;
    return f_ != nullptr;
  }
  kt::Trace* trace() {
    if (!f_) return nullptr;
    if (!trace_) trace_ = std::make_unique<kt::Trace>(kt::Trace::toFile(f_));
    return trace_.get();
  }
  bool commit(std::string& error) {
    if (!f_) return true;
    bool ok = std::fclose(f_) == 0 && std::rename(part_.c_str(), path_.c_str()) == 0;
    f_ = nullptr;
    if (!ok) error = "cannot write " + path_;
    return ok;
  }
  ~TraceFile() {
    if (f_) {
      std::fclose(f_);
      std::remove(part_.c_str());
    }
  }

 private:
  std::string path_, part_;
  std::FILE* f_ = nullptr;
  std::unique_ptr<kt::Trace> trace_;
};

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
  std::string error;
  kt::Options o = kt::parseOptions(argc, argv, error);
  if (!error.empty()) return usageError(error);
  if (o.help) {
    std::fputs(kt::kUsage, stdout);
    return 0;
  }
  if (o.version) {
    std::puts("kaitentai 2.00");
    return 0;
  }

  std::unique_ptr<kt::Backend> backend;
  if (o.headless) {
    kt::ScriptParse script = kt::parseScript(o.keys);
    if (!script.error.empty()) return usageError(script.error);
    backend = std::make_unique<kt::HeadlessBackend>(std::move(script.tokens));
  }

  TraceFile traceFile;
  if (!traceFile.open(o.trace, error)) {
    std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
    return 2;
  }
  if (!o.headless) {
    backend = kt::makeWindowBackend({o.scale, o.fullscreen}, error);
    if (!backend) {
      std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
      return 1;
    }
  }

  kt::Runtime rt(*backend, traceFile.trace());
  run(rt);
  if (!o.png.empty() && !kt::writePng(rt, o.png, error)) {
    std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
    return 1;
  }
  if (!traceFile.commit(error)) {
    std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
