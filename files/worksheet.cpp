#include "files/worksheet.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

#include "files/worksheet_nets.h"
#include "files/worksheet_pages.h"
#include "files/writer_process.h"
#include "sys/messages.h"
#include "sys/utf8.h"

namespace kt {

namespace {

const char kQuestion[] =
    "問題　次の図形を直線を軸として1回転させてできる立体の見取図をかきなさい。";
const char kAnswer[] = "解答";
const char* const kCutQuestion[] = {
    "問題　次の立体を、回転の軸をふくむ平面で切ったときの切り口（ア）と、",
    "　　　点線の高さで回転の軸に垂直な平面で切ったときの切り口（イ）をかきなさい。"};
const char kCutAnswer[] = "解答（切り口）";
const char kName[] = "　　年　　組　　番　名前";

// What the sheet says, in its language; Japanese as the textbooks word it.
struct Words {
  const char* question;
  const char* answer;
  const char* cutQuestion[2];
  const char* cutAnswer;
  const char* name;
  const char* cutLabels[2];  // the two cuts asked for
  const char* figure;        // before a figure's number on the grid
  const char* listSeparator;
};

Words wordsFor(Language l) {
  if (l == Language::Japanese)
    return {kQuestion, kAnswer, {kCutQuestion[0], kCutQuestion[1]}, kCutAnswer, kName, {"ア", "イ"},
            "図形 ",   "、"};
  return {"Sketch the solid each figure makes in one whole turn about the line (its axis).",
          "Answers",
          {"Draw each solid's cut by a plane through its axis (A), and its cut by a plane",
           "at right angles to the axis at the dotted level (B)."},
          "Answers (cuts)",
          "Class ______ No. ______ Name",
          {"A", "B"},
          "figure ",
          ", "};
}

// Words beyond what a first-year pupil reads, and how they are read: each gets its reading
// above it wherever the sheet writes it.
const char* const kReadings[][2] = {{"軸", "じく"}};

constexpr double kMargin = 36;
constexpr double kTop = 96;  // below the heading
constexpr double kGap = 10;
// Ten boxes to a page. A longer list does not start another page, so a sheet takes ten figures at
// most.
constexpr int kRows = 5, kColumns = 2;
// Screen pixels per point of paper, and the enlargement that keeps them above 300 dpi.
constexpr int kEnlarge = 2;

// Owns both the face and its pattern. Pass it by reference, since a copy would release them a
// second time.
struct FontFace {
  cairo_font_face_t* face = nullptr;
  FcPattern* pattern = nullptr;
  ~FontFace() {
    if (face) cairo_font_face_destroy(face);
    if (pattern) FcPatternDestroy(pattern);
  }
};

// A font with every character of the sheet: IPA Gothic or Noto Sans CJK where installed,
// otherwise whatever the system has for Japanese.
bool findFont(FontFace& font, std::string& error) {
  if (!FcInit()) {
    error = "--sheet: " + say(Msg::FontsNotStarted);
    return false;
  }
  const char* families[] = {"IPAGothic", "Noto Sans CJK JP", nullptr};
  for (const char* family : families) {
    FcPattern* want = FcPatternCreate();
    if (family) FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    // fontconfig answers with the nearest font when the family is missing, so a match proves
    // nothing until its characters are checked.
    FcPattern* match = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!match) continue;
    FcCharSet* chars = nullptr;
    // The character set belongs to the pattern and is not destroyed here.
    bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch;
    for (FcChar32 c : {0x554Fu, 0x89E3u, 0x898Bu, 0x53D6u, 0x56F3u, 0x540Du})  // 問解見取図名
      covers = covers && FcCharSetHasChar(chars, c);
    if (!covers) {
      FcPatternDestroy(match);
      continue;
    }
    font.pattern = match;
    font.face = cairo_ft_font_face_create_for_pattern(match);
    return true;
  }
  error = "--sheet: " + say(Msg::NoJapaneseFont);
  return false;
}

// The part of the screen that holds the figure and its solid, with a little room around.
Rect drawingBounds(const Picture& a, const Picture& b) {
  // Colour 0 counts as empty. A drawing from x = 10 to 20 becomes 4 to 26 with the padding, a
  // width of 23. Both pictures must have one size, since the result is used to cut either.
  int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
  for (const Picture* p : {&a, &b})
    for (int y = 0; y < p->h; ++y)
      for (int x = 0; x < p->w; ++x)
        if (p->at(x, y) != 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
  // Blank pictures give the whole area, so that callers do not divide by an empty width or height.
  if (x1 < 0) return {0, 0, a.w, a.h};
  const int pad = 6;
  x0 = std::max(0, x0 - pad), y0 = std::max(0, y0 - pad);
  x1 = std::min(a.w - 1, x1 + pad), y1 = std::min(a.h - 1, y1 + pad);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface imageOf(const Picture& p, const Palette& palette) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.w, p.h), cairo_surface_destroy);
  // A picture of this size fails only for want of memory.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  cairo_surface_flush(s.get());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  if (!data) throw std::bad_alloc();
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < p.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < p.w; ++x) row[x] = palette[p.at(x, y)] & 0xFFFFFF;
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

// The picture's part `r`, its pixels kept square and sharp, in the box (x, y, w, h) at the
// given points per screen pixel, centred.
void place(cairo_t* cr, const Picture& p, Rect r, const Palette& palette, double x, double y,
           double w, double h, double scale) {
  // The enlargement and the divided scale cancel out: 100 pixels at scale 0.5 become 200 image
  // pixels at 0.25, still 50 points.
  Surface img = imageOf(enlarged(cropped(p, r), kEnlarge), palette);
  cairo_save(cr);
  cairo_translate(cr, x + (w - r.w * scale) / 2, y + (h - r.h * scale) / 2);
  cairo_scale(cr, scale / kEnlarge, scale / kEnlarge);
  cairo_set_source_surface(cr, img.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A run of text to show, and the reading above it (none for most runs).
struct Run {
  std::string base, reading;
};

// The text cut where a word of kReadings begins and ends.
std::vector<Run> runsOf(const std::string& s) {
  std::vector<Run> runs(1);
  for (std::size_t i = 0; i < s.size();) {
    bool matched = false;
    for (const auto& word : kReadings) {
      const std::string base = word[0];
      if (s.compare(i, base.size(), base) != 0) continue;
      runs.push_back({base, word[1]});
      runs.push_back({});
      i += base.size();
      matched = true;
      break;
    }
    if (!matched) runs.back().base += s[i++];
  }
  return runs;
}

double advance(cairo_t* cr, double size, const std::string& s) {
  cairo_text_extents_t e;
  cairo_set_font_size(cr, size);
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// Text at its baseline, with the readings of kReadings' words above them at half its size;
// returns where it ends.
double text(cairo_t* cr, double x, double y, double size, const std::string& s) {
  for (const Run& run : runsOf(s)) {
    const double w = advance(cr, size, run.base);
    if (!run.reading.empty()) {
      const double small = size / 2, rw = advance(cr, small, run.reading);
      cairo_set_font_size(cr, small);
      cairo_move_to(cr, x + (w - rw) / 2, y - size * 0.9);
      cairo_show_text(cr, run.reading.c_str());
    }
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, run.base.c_str());
    x += w;
  }
  return x;
}

bool hiragana(const std::string& s, std::size_t i) {
  // U+3041..U+309F: E3 81 81 .. E3 82 9F
  return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE3 &&
         (static_cast<unsigned char>(s[i + 1]) == 0x81 ||
          (static_cast<unsigned char>(s[i + 1]) == 0x82 &&
           static_cast<unsigned char>(s[i + 2]) <= 0x9F));
}

// A kanji, a katakana or an opening bracket: where a word may begin after kana.
bool opensWord(const std::string& s, std::size_t i) {
  if (i + 2 >= s.size()) return false;
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  return (b(0) >= 0xE4 && b(0) <= 0xE9) || (b(0) == 0xE3 && b(1) == 0x82 && b(2) >= 0xA0) ||
         (b(0) == 0xE3 && b(1) == 0x83) || (b(0) == 0xEF && b(1) == 0xBC && b(2) == 0x88);
}

// Where a line may break: after a space, and in Japanese where a word of kana gives way to
// one of kanji or katakana (二つの｜円すいを｜合わせた｜立体), never inside brackets or "6 cm".
std::vector<std::string> pieces(const std::string& s, Language l) {
  std::vector<std::string> out(1);
  std::size_t i = 0;
  bool afterKana = false;
  int open = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = utf8Bytes(c);
    const bool kana = hiragana(s, i);
    if (l == Language::Japanese && afterKana && open == 0 && opensWord(s, i)) out.emplace_back();
    if (s.compare(i, n, "（") == 0 || c == '(') ++open;
    if ((s.compare(i, n, "）") == 0 || c == ')') && open > 0) --open;
    out.back() += s.substr(i, n);
    if (l == Language::English && c == ' ') out.emplace_back();
    afterKana = kana;
    i += n;
  }
  return out;
}

// The items as lines of at most `width` at `size`: each item kept whole on a line where it
// fits, otherwise broken where pieces() allows.
std::vector<std::string> wrapped(cairo_t* cr, const std::vector<std::string>& items,
                                 const char* separator, double size, double width, Language l) {
  std::vector<std::string> lines(1);
  auto add = [&](const std::string& piece) {
    if (!lines.back().empty() && advance(cr, size, lines.back() + piece) > width)
      lines.emplace_back();
    lines.back() += piece;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? separator : "");
    if (advance(cr, size, item) <= width) {
      add(item);
      continue;
    }
    for (const std::string& piece : pieces(item, l)) add(piece);
  }
  for (std::string& line : lines)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return lines;
}

// A white page, its heading lines and the pupil's name line. The lines stand apart enough
// for the readings above a line to clear the one before.
void heading(cairo_t* cr, std::initializer_list<const char*> lines, const Words& words) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = kMargin + 14;
  for (const char* line : lines) {
    text(cr, kMargin, y, 13, line);
    y += 21;
  }
  const double nameY = kMargin + 52;
  const double end = text(cr, kA4W - kMargin - 200, nameY, 11, words.name);
  if (end < kA4W - kMargin - 20) {
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, std::max(end + 4, kA4W - kMargin - 80), nameY + 3);
    cairo_line_to(cr, kA4W - kMargin, nameY + 3);
    cairo_stroke(cr);
  }
}

// The box's lines at the top beside its number, and their size: at least 3 mm on paper.
constexpr double kCaptionSize = 12, kCaptionLine = 19, kCaptionTop = 18;

// The I-th box of a page, outlined, numbered in the order of the sheet.
SheetBox numberedBox(cairo_t* cr, int i) {
  SheetBox b = worksheetBox(i);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  std::string label = "(" + std::to_string(i + 1) + ")";
  text(cr, b.x + 5, b.y + kCaptionTop, 11, label.c_str());
  return b;
}

// A sheet of figures other than the ten in their order says each figure's number on the grid
// too, small, in its box's upper right corner, for the teacher who shows it on the screen.
bool ownList(const std::vector<WorksheetFigure>& figures) {
  bool own = figures.size() != 10;
  for (std::size_t i = 0; i < figures.size(); ++i)
    own = own || figures[i].number != static_cast<int>(i) + 1;
  return own;
}
constexpr double kNoteRoom = 40;

// Drawn over the pictures, whose white would hide it.
void figureNotes(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Words& words) {
  if (!ownList(figures)) return;
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const SheetBox b = worksheetBox(static_cast<int>(i));
    const std::string note = words.figure + std::to_string(figures[i].number);
    text(cr, b.x + b.w - 5 - advance(cr, 8, note), b.y + 12, 8, note);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// Lines beside the box's number, clear of the note; returns the height the box's pictures
// start at.
double caption(cairo_t* cr, const SheetBox& b, const std::vector<std::string>& items, bool noted,
               const Words& words, Language l) {
  const double x = b.x + 30, width = b.x + b.w - 6 - (noted ? kNoteRoom : 0) - x;
  std::vector<std::string> lines = wrapped(cr, items, words.listSeparator, kCaptionSize, width, l);
  // A last line of a word or two is evened out with the ones before it, in as many lines.
  for (double w = width; lines.size() > 1 && advance(cr, kCaptionSize, lines.back()) < width / 3;) {
    w -= 2;
    std::vector<std::string> even = wrapped(cr, items, words.listSeparator, kCaptionSize, w, l);
    if (even.size() != lines.size() || w < width / 2) break;
    lines = even;
  }
  double y = b.y + kCaptionTop;
  for (const std::string& line : lines) {
    text(cr, x, y, kCaptionSize, line);
    y += kCaptionLine;
  }
  return y - kCaptionLine + 6;
}

// A page drawn in part (an allocation failed) is not put out: the failure is reported instead.
void showPage(cairo_t* cr) {
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(cairo_get_target(cr)) == CAIRO_STATUS_SUCCESS)
    cairo_show_page(cr);
}

void page(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
          bool answers, Language language) {
  const Words words = wordsFor(language);
  heading(cr, {answers ? words.answer : words.question}, words);

  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WorksheetFigure& f = figures[i];
    SheetBox b = numberedBox(cr, static_cast<int>(i));
    // Beside the number: the lengths to draw with on the question, the solid's name on the
    // answer.
    const double top = caption(cr, b, answers ? std::vector<std::string>{f.name} : f.measures,
                               ownList(figures), words, language);

    // The figure on the left, room on the right: the pupil's sketch, or the answer.
    Rect r = drawingBounds(f.figure, f.solid);
    double inner = b.y + b.h - 4 - top, half = (b.w - 12) / 2;
    double scale = std::min(inner / r.h, (half - 6) / r.w);
    place(cr, f.figure, r, palette, b.x + 4, top, half, inner, scale);
    if (answers) place(cr, f.solid, r, palette, b.x + 8 + half, top, half, inner, scale);
  }
  figureNotes(cr, figures, words);
  showPage(cr);
}

Rect boundsOf(const Picture& p) {
  return drawingBounds(p, p);
}

// The question: each solid, the height of its cut marked, and room for (ア) and (イ); the
// answer: the cut through the axis and the cut's true shape, both at one scale.
void cutsPage(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
              bool answers, Language language) {
  const Words words = wordsFor(language);
  if (answers)
    heading(cr, {words.cutAnswer}, words);
  else
    heading(cr, {words.cutQuestion[0], words.cutQuestion[1]}, words);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WorksheetFigure& f = figures[i];
    if (!f.cuts) continue;
    SheetBox b = numberedBox(cr, static_cast<int>(i));

    const double inner = b.h - 24, half = (b.w - 12) / 2;
    if (!answers) {
      Rect r = boundsOf(f.cuts->marked);
      double scale = std::min(inner / r.h, (half - 6) / r.w);
      place(cr, f.cuts->marked, r, palette, b.x + 4, b.y + 20, half, inner, scale);
      text(cr, b.x + 8 + half, b.y + kCaptionTop, 10, words.cutLabels[0]);
      text(cr, b.x + 8 + half, b.y + 20 + inner / 2, 10, words.cutLabels[1]);
      continue;
    }
    Rect ra = boundsOf(f.cuts->throughAxis), rb = boundsOf(f.cuts->across);
    double scale = std::min({inner / ra.h, (half - 6) / ra.w, inner / rb.h, (half - 6) / rb.w});
    place(cr, f.cuts->throughAxis, ra, palette, b.x + 4, b.y + 20, half, inner, scale);
    place(cr, f.cuts->across, rb, palette, b.x + 8 + half, b.y + 20, half, inner, scale);
    text(cr, b.x + 32, b.y + kCaptionTop, 10, words.cutLabels[0]);
    text(cr, b.x + 8 + half, b.y + kCaptionTop, 10, words.cutLabels[1]);
  }
  figureNotes(cr, figures, words);
  showPage(cr);
}

cairo_status_t toFd(void* closure, const unsigned char* data, unsigned int n) {
  return writeAll(*static_cast<int*>(closure), data, n) ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

void sheetHeading(cairo_t* cr, std::initializer_list<const char*> lines, Language l) {
  heading(cr, lines, wordsFor(l));
}
void sheetText(cairo_t* cr, double x, double y, double size, const char* s) {
  text(cr, x, y, size, s);
}
Rect sheetDrawingBounds(const Picture& p) {
  return boundsOf(p);
}
void sheetPlace(cairo_t* cr, const Picture& p, Rect r, const Palette& palette, double x, double y,
                double w, double h, double scale) {
  place(cr, p, r, palette, x, y, w, h, scale);
}
void sheetShowPage(cairo_t* cr) {
  showPage(cr);
}

// Boxes run left to right, then down. Index 5 is column 1, row 2, so x = 36 + w + 10 and y = 96 +
// 2 * (h + 10).
SheetBox worksheetBox(int index) {
  double w = (kA4W - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
  double h = (kA4H - kTop - kMargin - (kRows - 1) * kGap) / kRows;
  int col = index % kColumns, row = index / kColumns;
  return {kMargin + col * (w + kGap), kTop + row * (h + kGap), w, h};
}

namespace {

bool drawPages(const std::vector<WorksheetFigure>& figures, const Palette& palette,
               Language language, int fd, std::string& error) {
  FontFace font;
  if (!findFont(font, error)) return false;
  Surface pdf(cairo_pdf_surface_create_for_stream(toFd, &fd, kA4W, kA4H), cairo_surface_destroy);
  if (cairo_surface_status(pdf.get()) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, "回転体のプリント");
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "kaitentai");
  cairo_t* cr = cairo_create(pdf.get());
  if (cairo_status(cr) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  cairo_set_font_face(cr, font.face);
  page(cr, figures, palette, false, language);
  page(cr, figures, palette, true, language);
  if (std::any_of(figures.begin(), figures.end(), [](auto& f) { return f.cuts.has_value(); })) {
    cutsPage(cr, figures, palette, false, language);
    cutsPage(cr, figures, palette, true, language);
  }
  netsPages(cr, figures, palette, language);
  if (std::any_of(figures.begin(), figures.end(), [](auto& f) { return f.views.has_value(); }))
    projectionPages(cr, figures, palette, language);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf.get());
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  // A write that failed is explained by the program, which sees the other end of the pipe.
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("--sheet: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

namespace sheet {
void heading(cairo_t* cr, std::initializer_list<const char*> lines, Language l) {
  kt::heading(cr, lines, wordsFor(l));
}
void placeDrawn(cairo_t* cr, const Picture& p, const Palette& palette, double x, double y, double w,
                double h) {
  const Rect r = boundsOf(p);
  place(cr, p, r, palette, x, y, w, h, std::min(h / r.h, w / r.w));
}
void text(cairo_t* cr, double x, double y, double size, const char* s) {
  kt::text(cr, x, y, size, s);
}
void showPage(cairo_t* cr) {
  kt::showPage(cr);
}
}  // namespace sheet

bool drawWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette,
                   Language language, int fd, std::string& error) {
  bool ok = drawPages(figures, palette, language, fd, error);
  // Cairo keeps the font face, and fontconfig its configuration, until told to let go.
  cairo_debug_reset_static_data();
  FcFini();
  return ok;
}

// The program's own where the worksheet is linked in rather than loaded (the tests, the
// sanitizer build).
bool writeWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette,
                    Language language, Output& out, std::string& error) {
  return writeInOwnProcess(
      "--sheet", out,
      [&](int fd, std::string& why) { return drawWorksheet(figures, palette, language, fd, why); },
      error);
}

}  // namespace kt
