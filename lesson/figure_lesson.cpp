#include "lesson/figure_lesson.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "files/animation.h"
#include "files/output.h"
#include "files/output_folder.h"
#include "files/paper.h"
#include "files/png.h"
#include "files/trace_file.h"
#include "files/worksheet.h"
#include "lesson/cuts.h"
#include "lesson/figure_run.h"
#include "lesson/lesson_pictures.h"
#include "lesson/net_pictures.h"
#include "lesson/net_sheet.h"
#include "lesson/own_figure_screen.h"
#include "lesson/projection_views.h"
#include "lesson/section_pictures.h"
#include "lesson/sections.h"
#include "lesson/sheet_captions.h"
#include "lesson/solids.h"
#include "sys/language.h"
#include "sys/messages.h"
#include "sys/path_parts.h"
#include "sys/shown.h"
#include "sys/signals.h"

namespace kt {

namespace {

const char* const kStageNames[] = {"1-figure", "2-sweep", "3-outline", "4-thick"};

// The names on the worksheet's cut pictures, each glyph pixel this many: the sheet shrinks the
// true shape's picture about five times into its box, and the names stay over 3 mm tall.
constexpr int kSheetLabelScale = 4;

std::string resolved(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// The folders a run writes into: each one there already or made, and those made removed
// again when the run fails.
class Folders {
 public:
  ~Folders() {
    if (!kept_)
      for (auto it = made_.rbegin(); it != made_.rend(); ++it) rmdir(it->c_str());
    for (Leftover* l : leftovers_) forget(l);
  }
  // Whether DIR is a folder to write in, or one that can be made; makes nothing.
  static bool check(const std::string& option, const std::string& dir, std::string& error) {
    return checkFolder(option, dir, error) != FolderState::Refused;
  }
  bool make(const std::string& option, const std::string& dir, std::string& error) {
    Leftover* made = nullptr;
    if (!makeFolder(option, dir, made, error)) return false;
    if (made) {
      made_.push_back(dir);
      leftovers_.push_back(made);
    }
    return true;
  }
  void keep() { kept_ = true; }

 private:
  std::vector<std::string> made_;
  std::vector<Leftover*> leftovers_;
  bool kept_ = false;
};

std::string figureName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "figure-%02d", n);
  return name;
}

// Where one figure's file of an output goes: the path given, or inside it for several figures.
std::string pathFor(const LessonRequest& o, const std::string& given, int n, const char* ext) {
  return o.manyFigures() ? given + "/" + figureName(n) + ext : given;
}

std::string stageFolderFor(const LessonRequest& o, int n) {
  const std::string stages = o.output("--stages");
  return o.manyFigures() ? stages + "/" + figureName(n) : stages;
}

// Stage pictures of an earlier run that this one did not make (an outline of another figure)
// would be taken for this figure's: they go.
void tidyStages(const std::string& dir, const std::vector<StagePicture>& written) {
  for (const char* name : kStageNames) {
    bool ours = false;
    for (const StagePicture& s : written) ours = ours || s.name == name;
    std::string p = dir + "/" + name + ".png";
    struct stat st;
    if (!ours && lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(p.c_str());
  }
}

bool usage(LessonFailure& f, const std::string& message) {
  f = {message, true};
  return false;
}

bool failed(LessonFailure& f, const std::string& message) {
  f = {message, false};
  return false;
}

// An output that cannot be opened: the path's fault (exit 2), or the machine's (a full disk).
bool refusedOutput(LessonFailure& f, const OutputSet& outs, const std::string& message) {
  return outs.outOfRoom() ? failed(f, message) : usage(f, message);
}

// What --png writes: the picture the run ended on, or a cut of the solid it made.
Picture pngPicture(const LessonRequest& o, const Figure& f, const FigureRun& r) {
  const Fill fill = o.paper ? Fill::Hatched : Fill::Solid;
  if (const Solid* solid = o.net ? solidOf(f.number) : nullptr)
    return netPicture(*solid, fill, userLanguage());
  if (o.projection) return projectionPicture(o.own ? *o.own : *solidOf(f.number), userLanguage());
  switch (o.section) {
    case LessonRequest::Section::Axis:
      return throughAxisPicture(f, fill);
    case LessonRequest::Section::Across:
      return acrossPicture(f, o.sectionValue, r.solidDrawing, fill, {userLanguage(), 2});
    case LessonRequest::Section::None:
      break;
  }
  return r.picture;
}

// A file given beside the stages that would be one of their pictures.
bool amongStages(const LessonRequest& o, const std::string& path) {
  if (path.empty() || !o.has("--stages")) return false;
  std::string folder = resolved(folderOf(path));
  if (folder.empty()) return false;
  for (int n : o.figures) {
    std::string dir = resolved(stageFolderFor(o, n));
    for (const char* name : kStageNames)
      if (folder == dir && baseOf(path) == std::string(name) + ".png") return true;
  }
  return false;
}

// What each output holds, once written: its files, the GIFs' frames.
std::vector<Written> writtenOutputs(
    const LessonRequest& o,
    const std::vector<std::pair<std::string, std::vector<StagePicture>>>& stages, int frames) {
  std::vector<Written> all;
  const struct {
    const char* option;
    const char* ext;
  } perFigure[] = {{"--png", ".png"}, {"--gif", ".gif"}, {"--trace", ".jsonl"}};
  for (const auto& k : perFigure) {
    if (!o.has(k.option)) continue;
    Written w{o.output(k.option), o.manyFigures(), {}, k.ext == std::string(".gif") ? frames : 0};
    for (int n : o.figures) w.files.push_back(pathFor(o, w.path, n, k.ext));
    all.push_back(w);
  }
  if (o.has("--stages")) {
    Written w{o.output("--stages"), true, {}, 0};
    for (const auto& [dir, pictures] : stages)
      for (const StagePicture& s : pictures) w.files.push_back(dir + "/" + s.name + ".png");
    all.push_back(w);
  }
  if (o.haveSheet) all.push_back({o.sheet, false, {o.sheet}, 0});
  return all;
}

// The folder an output needs: with several figures every output is a folder; the stages
// always are.
struct Folder {
  bool given;
  const char* option;
  std::string path;
  bool always;
};

// What the lesson makes, judged before anything is opened.
struct Plan {
  LessonRequest request;  // every figure named: all ten when none was
  std::vector<Folder> folders;
  PictureLook look;
};

// Every file is opened before the first run, so that one that cannot be written is found at
// once; all of them are put in place together at the end. The folders outlive the files, so
// that a failed run's temporary files are gone before the folders made for them are removed.
struct LessonFiles {
  struct OfFigure {
    Output *png = nullptr, *gif = nullptr, *trace = nullptr;
  };
  Folders made;
  OutputSet outs;
  std::vector<OfFigure> figures;
  Output* sheet = nullptr;
};

// What the runs made, written once they have all run.
struct RunsMade {
  int frames = 0;
  std::vector<WorksheetFigure> sheetFigures;
  std::vector<std::pair<std::string, std::vector<StagePicture>>> stageSets;
};

// The frustum: an outline stage, and the menu straight after the thick figure.
constexpr int kOwnFiguresKeys = 4;

bool planLesson(const LessonRequest& o, Plan& plan, LessonFailure& failure) {
  plan.request = o;
  std::vector<int>& figures = plan.request.figures;
  if (o.own)
    figures = {kOwnFigureNumber};
  else if (figures.empty())
    for (const Figure& f : figureRecords()) figures.push_back(f.number);
  const LessonRequest& opts = plan.request;
  const bool many = opts.manyFigures();

  std::string error;
  // A cut where a solid has none would be a picture of nothing.
  if (o.section == LessonRequest::Section::Across)
    for (int n : figures) {
      const Figure& f = *figureNumbered(n);
      if (cutAcross(solidOfFigure(f).profile, o.sectionValue).parts.empty())
        return usage(failure, say(Msg::NoMaterialAt, {lengthText(o.sectionValue), std::to_string(n),
                                                      lengthText(solidTop(f))}));
    }
  plan.folders = {{o.has("--png"), "--png", o.output("--png"), false},
                  {o.has("--gif"), "--gif", o.output("--gif"), false},
                  {o.has("--trace"), "--trace", o.output("--trace"), false},
                  {o.has("--stages"), "--stages", o.output("--stages"), true}};
  for (const Folder& f : plan.folders)
    if (f.given && (many || f.always) && !Folders::check(f.option, f.path, error))
      return usage(failure, error);
  // Each figure's stage folder in one that is there already is judged now too: it may be a
  // link, or a file.
  if (many && o.has("--stages") &&
      checkFolder("--stages", o.output("--stages"), error) == FolderState::There)
    for (int n : figures)
      if (!Folders::check("--stages", stageFolderFor(opts, n), error)) return usage(failure, error);
  for (const std::string& p : {o.output("--png"), o.output("--gif"), o.output("--trace"), o.sheet})
    if (amongStages(opts, p))
      return usage(failure, say(Msg::OneOfTheStages, {shown(p), shown(o.output("--stages"))}));
  plan.look = {o.paper ? kPaperPalette : *o.palette, o.pngScale ? o.pngScale : 1};
  return true;
}

bool openFiles(const Plan& plan, LessonFiles& files, LessonFailure& failure) {
  const LessonRequest& o = plan.request;
  std::string error;
  if (o.manyFigures())
    for (const Folder& f : plan.folders)
      if (f.given && !files.made.make(f.option, f.path, error)) return failed(failure, error);
  files.figures.resize(o.figures.size());
  for (std::size_t i = 0; i < o.figures.size(); ++i) {
    int n = o.figures[i];
    LessonFiles::OfFigure& f = files.figures[i];
    auto add = [&](const char* option, Output*& out, const char* ext) {
      return !o.has(option) ||
             (out = files.outs.add(option, pathFor(o, o.output(option), n, ext), error));
    };
    if (!add("--png", f.png, ".png") || !add("--gif", f.gif, ".gif") ||
        !add("--trace", f.trace, ".jsonl"))
      return refusedOutput(failure, files.outs, error);
  }
  if (o.haveSheet && !(files.sheet = files.outs.add("--sheet", o.sheet, error)))
    return refusedOutput(failure, files.outs, error);
  return true;
}

// A figure's box on the worksheet: its pictures, and its solid's name and lengths in the
// language of the one who reads the sheet.
WorksheetFigure sheetFigure(const Figure& entry, const FigureRun& r) {
  WorksheetFigure f{entry.number, r.figureDrawing, r.solidDrawing, {}, {}, {}, {}, {}};
  if (const Solid* solid = solidOf(entry.number)) {
    f.name = sheetName(*solid, userLanguage());
    f.measures = sheetMeasures(*solid, userLanguage());
  }
  return f;
}

// One figure run headless, its PNG, GIF and trace written, and what its stages and the
// worksheet take from it kept.
bool runOne(const Plan& plan, const Figure& entry, const OwnFigure* own,
            const LessonFiles::OfFigure& f, bool sheet, RunsMade& made, LessonFailure& failure) {
  const LessonRequest& o = plan.request;
  const PictureLook& look = plan.look;
  std::string error;
  FigureRunOptions run;
  run.settings = {o.speed, o.interval};
  run.palette = o.palette;
  run.text = o.text;
  run.at = o.at;
  run.holdMs = o.holdSeconds * 1000;
  run.own = own;
  std::unique_ptr<Trace> trace;
  if (f.trace) trace = std::make_unique<Trace>(traceTo(*f.trace));
  run.trace = trace.get();
  std::unique_ptr<Animation> animation;
  if (f.gif)
    animation = std::make_unique<Animation>(
        look.palette, look.scale,
        [out = f.gif](const void* d, std::size_t n) { return out->write(d, n); });
  if (animation)
    run.frame = [a = animation.get()](const Picture& p, Rect r, double ms) { a->frame(p, r, ms); };

  FigureRun r = runFigure(entry, run);
  // A figure of one's own is named by its file.
  const std::string name = own ? shown(o.outline) : std::to_string(entry.number);
  if (!r.reachedMenu) return failed(failure, say(Msg::FigureMissedMenu, {name}));
  if (o.at > r.positions)
    return usage(failure, say(Msg::PastTheLastPosition,
                              {std::to_string(o.at), name, std::to_string(r.positions)}));
  if (f.png && !writePicturePng(pngPicture(o, entry, r), look, *f.png, error))
    return failed(failure, error);
  if (animation && !animation->finish(r.endMs))
    return failed(failure, "--gif: " + animation->error());
  if (animation) made.frames += animation->framesWritten();
  if (trace) trace.reset();
  if (o.has("--stages")) made.stageSets.push_back({stageFolderFor(o, entry.number), r.stages});
  if (sheet) {
    made.sheetFigures.push_back(sheetFigure(entry, r));
    // Cut half-way up: the widest disc or ring of most of them. The names are printed large,
    // the picture being shrunk to a box of the page.
    const double half = solidTop(entry) / 2;
    if (o.sheetSections)
      made.sheetFigures.back().cuts = {
          markedSolidPicture(entry, half, r.solidDrawing), throughAxisPicture(entry, Fill::Hatched),
          trueShapePicture(entry, half, Fill::Hatched, {userLanguage(), kSheetLabelScale})};
    if (o.sheetNets)
      if (const Solid* solid = solidOf(entry.number))
        made.sheetFigures.back().nets = netSheetOf(*solid, userLanguage());
    if (o.sheetProjections)
      if (const Solid* solid = solidOf(entry.number))
        made.sheetFigures.back().views = sheetViewsOf(*solid);
  }
  return true;
}

// The stage pictures and the worksheet written, and every file put in place.
bool writeAfterRuns(const Plan& plan, LessonFiles& files, const RunsMade& made,
                    LessonFailure& failure) {
  std::string error;
  for (auto& [dir, stages] : made.stageSets) {
    if (!files.made.make("--stages", dir, error)) return failed(failure, error);
    for (const StagePicture& s : stages) {
      Output* out = files.outs.add("--stages", dir + "/" + s.name + ".png", error);
      if (!out) return failed(failure, error);
      if (!writePicturePng(s.picture, plan.look, *out, error) || !out->close())
        return failed(failure, error.empty()
                                   ? "--stages: " + say(Msg::CannotWrite, {shown(out->path()),
                                                                           reason(out->failure())})
                                   : error);
    }
  }
  if (files.sheet &&
      !writeWorksheet(made.sheetFigures, kPaperPalette, userLanguage(), *files.sheet, error))
    return failed(failure, error);
  files.outs.waitTurn();
  holdSignalsToTheEnd();
  if (!files.outs.commit(error)) return failed(failure, error);
  files.made.keep();
  for (auto& [dir, stages] : made.stageSets) tidyStages(dir, stages);
  return true;
}

}  // namespace

bool runLesson(const LessonRequest& o, LessonFailure& failure, std::vector<Written>* written) {
  Plan plan;
  if (!planLesson(o, plan, failure)) return false;
  LessonFiles files;
  if (!openFiles(plan, files, failure)) return false;
  RunsMade made;
  const std::vector<int>& figures = plan.request.figures;
  if (o.own) {
    // A figure of one's own is reached by the keys of a figure whose stages wait as its do (an
    // outline stage, no wait after the thick figure), and swept in its place.
    const OwnFigure own = ownFigureOnScreen(*o.own);
    Figure entry = *figureNumbered(kOwnFiguresKeys);
    if (!runOne(plan, entry, &own, files.figures[0], false, made, failure)) return false;
  }
  for (std::size_t i = 0; i < figures.size() && !o.own; ++i)
    if (!runOne(plan, *figureNumbered(figures[i]), nullptr, files.figures[i],
                files.sheet != nullptr, made, failure))
      return false;
  if (!writeAfterRuns(plan, files, made, failure)) return false;
  if (written) *written = writtenOutputs(plan.request, made.stageSets, made.frames);
  return true;
}

}  // namespace kt
