/*
 * Ties each output option to the object that carries it out. A row's make builds a RunOutput from
 * the option's value, and open registers that path with the run's outputs. The picture is written
 * in one go by finish, from the state the machine ended in, while the trace is hooked into the run
 * by attach. open comes first, since it fills the pointers they use.
 */
#include "cli/output_kinds.h"

#include "files/png.h"
#include "files/trace_file.h"
#include "lesson/lesson_pictures.h"

namespace kt {

namespace {

// The screen the run ended on.
class PngOutput : public RunOutput {
 public:
  explicit PngOutput(std::string path) : path_(std::move(path)) {}
  bool open(RunSetup& setup, std::string& error) override {
    look_ = setup.look;
    return (out_ = setup.outputs.add("--png", path_, error)) != nullptr;
  }
  bool finish(const Machine& m, double, std::string& error) override {
    return writePicturePng(shownPicture(m), look_, *out_, error);
  }

 private:
  std::string path_;
  PictureLook look_;
  Output* out_ = nullptr;
};

// Every run-time operation as it is called.
class TraceOutput : public RunOutput {
 public:
  explicit TraceOutput(std::string path) : path_(std::move(path)) {}
  bool open(RunSetup& setup, std::string& error) override {
    Output* out = setup.outputs.add("--trace", path_, error);
    // Without an output no Trace is made, and trace_ stays null.
    if (out) trace_ = std::make_unique<Trace>(traceTo(*out));
    return out != nullptr;
  }
  void attach(RunHooks& hooks) override { hooks.trace = trace_.get(); }

 private:
  std::string path_;
  std::unique_ptr<Trace> trace_;
};

// One plain function per class, so that a row can hold it as a function pointer.
template <class Kind>
std::unique_ptr<RunOutput> make(const std::string& value) {
  return std::make_unique<Kind>(value);
}

}  // namespace

const std::vector<OutputKind>& outputKinds() {
  using S = OutputKind::Section;
  // Built on the first call and kept, so the reference handed out stays good. The two flags are
  // headlessOnly, then picture.
  static const std::vector<OutputKind> kinds = {
      {"--png", "FILE", S::Main, "write the final screen as a PNG (headless)",
       "最後の画面を PNG で書き出す（--headless のとき）", true, true, make<PngOutput>},
      {"--trace", "FILE", S::Main, "write every run-time operation as JSON Lines",
       "ランタイムの操作をすべて JSON Lines で書き出す", false, false, make<TraceOutput>},
      {"--gif", "FILE", S::Pictures,
       "the whole run as an animated GIF, each frame held as long as shown",
       "実行の全体を GIF アニメーションで書き出す（画面に出ていた時間のとおり）", false, true,
       make<GifOutput>},
      {"--stages", "DIR", S::Pictures,
       "a PNG at every wait for a key: DIR/stage-001.png, stage-002.png, ...",
       "キーを待つたびに PNG を書き出す: DIR/stage-001.png, stage-002.png, …", false, true,
       make<StagesOutput>},
  };
  return kinds;
}

}  // namespace kt
