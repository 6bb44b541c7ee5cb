// Entry point: reads the options, picks the backend and runs the program until it stops.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

// An output goes to a side file that takes its name only once the whole run has succeeded, so
// a failed run leaves nothing behind. Opening it first finds an unwritable path before the
// run.
class OutputFile {
 public:
  bool open(const std::string& option, const std::string& path, std::string& error) {
    if (path.empty()) return true;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      error = option + ": " + path + " is a directory";
      return false;
    }
    f_ = std::fopen((path + ".part").c_str(), "wb");
    if (!f_) {
      error = option + ": cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    path_ = path;
    part_ = path + ".part";
    return true;
  }
  bool wanted() const { return !part_.empty(); }
  std::FILE* file() const { return f_; }
  const std::string& partPath() const { return part_; }
  // Lets another writer fill the side file by its name.
  void close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
  }
  bool commit(std::string& error) {
    if (!wanted()) return true;
    bool ok = (!f_ || std::fclose(f_) == 0);
    f_ = nullptr;
    ok = ok && std::rename(part_.c_str(), path_.c_str()) == 0;
    if (!ok) error = "cannot write " + path_ + ": " + std::strerror(errno);
    committed_ = ok;
    return ok;
  }
  // Takes back a file already committed, when a later one failed.
  void undo() {
    if (committed_) std::remove(path_.c_str());
  }
  ~OutputFile() {
    close();
    if (wanted() && !committed_) std::remove(part_.c_str());
  }

 private:
  std::string path_, part_;
  std::FILE* f_ = nullptr;
  bool committed_ = false;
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

  OutputFile png, traceFile;
  if (!png.open("--png", o.png, error) || !traceFile.open("--trace", o.trace, error))
    return usageError(error);
  std::unique_ptr<kt::Trace> trace;
  if (traceFile.wanted()) trace = std::make_unique<kt::Trace>(kt::Trace::toFile(traceFile.file()));
  if (!o.headless) {
    backend = kt::makeWindowBackend({o.scale, o.fullscreen}, error);
    if (!backend) {
      std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
      return 1;
    }
  }

  kt::Runtime rt(*backend, trace.get());
  rt.setPalette(*o.palette);
  run(rt);
  if (png.wanted()) {
    png.close();
    if (!kt::writePng(rt, png.partPath(), error)) {
      std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
      return 1;
    }
  }
  if (!traceFile.commit(error) || !png.commit(error)) {
    traceFile.undo();
    std::fprintf(stderr, "kaitentai: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
