#include "files/worksheet.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>

#include "files/writer_process.h"
#include "sys/messages.h"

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

constexpr double kMargin = 36;
constexpr double kTop = 96;  // below the heading
constexpr double kGap = 10;
constexpr int kRows = 5, kColumns = 2;
// Screen pixels per point of paper, and the enlargement that keeps them above 300 dpi.
constexpr int kEnlarge = 2;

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
    FcPattern* match = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!match) continue;
    FcCharSet* chars = nullptr;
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
  int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
  for (const Picture* p : {&a, &b})
    for (int y = 0; y < p->h; ++y)
      for (int x = 0; x < p->w; ++x)
        if (p->at(x, y) != 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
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
  Surface img = imageOf(enlarged(cropped(p, r), kEnlarge), palette);
  cairo_save(cr);
  cairo_translate(cr, x + (w - r.w * scale) / 2, y + (h - r.h * scale) / 2);
  cairo_scale(cr, scale / kEnlarge, scale / kEnlarge);
  cairo_set_source_surface(cr, img.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

void text(cairo_t* cr, double x, double y, double size, const char* s) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s);
}

// A white page, its heading lines and the pupil's name line.
void heading(cairo_t* cr, std::initializer_list<const char*> lines) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = kMargin + 14;
  for (const char* line : lines) {
    text(cr, kMargin, y, 13, line);
    y += 17;
  }
  text(cr, kA4W - kMargin - 200, kMargin + 44, 11, kName);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, kA4W - kMargin - 80, kMargin + 47);
  cairo_line_to(cr, kA4W - kMargin, kMargin + 47);
  cairo_stroke(cr);
}

// The I-th box of a page, outlined, with the figure's number in its corner.
SheetBox numberedBox(cairo_t* cr, int i, int number) {
  SheetBox b = worksheetBox(i);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  std::string label = "(" + std::to_string(number) + ")";
  text(cr, b.x + 5, b.y + 14, 11, label.c_str());
  return b;
}

// A page drawn in part (an allocation failed) is not put out: the failure is reported instead.
void showPage(cairo_t* cr) {
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(cairo_get_target(cr)) == CAIRO_STATUS_SUCCESS)
    cairo_show_page(cr);
}

void page(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
          bool answers) {
  heading(cr, {answers ? kAnswer : kQuestion});

  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WorksheetFigure& f = figures[i];
    SheetBox b = numberedBox(cr, static_cast<int>(i), f.number);

    // The figure on the left, room on the right: the pupil's sketch, or the answer.
    Rect r = drawingBounds(f.figure, f.solid);
    double inner = b.h - 24, half = (b.w - 12) / 2;
    double scale = std::min(inner / r.h, (half - 6) / r.w);
    place(cr, f.figure, r, palette, b.x + 4, b.y + 20, half, inner, scale);
    if (answers) place(cr, f.solid, r, palette, b.x + 8 + half, b.y + 20, half, inner, scale);
  }
  showPage(cr);
}

Rect boundsOf(const Picture& p) {
  return drawingBounds(p, p);
}

// The question: each solid, the height of its cut marked, and room for (ア) and (イ); the
// answer: the cut through the axis and the cut's true shape, both at one scale.
void cutsPage(cairo_t* cr, const std::vector<WorksheetFigure>& figures, const Palette& palette,
              bool answers) {
  if (answers)
    heading(cr, {kCutAnswer});
  else
    heading(cr, {kCutQuestion[0], kCutQuestion[1]});
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const WorksheetFigure& f = figures[i];
    if (!f.cuts) continue;
    SheetBox b = numberedBox(cr, static_cast<int>(i), f.number);

    const double inner = b.h - 24, half = (b.w - 12) / 2;
    if (!answers) {
      Rect r = boundsOf(f.cuts->marked);
      double scale = std::min(inner / r.h, (half - 6) / r.w);
      place(cr, f.cuts->marked, r, palette, b.x + 4, b.y + 20, half, inner, scale);
      text(cr, b.x + 8 + half, b.y + 14, 10, "ア");
      text(cr, b.x + 8 + half, b.y + 20 + inner / 2, 10, "イ");
      continue;
    }
    Rect ra = boundsOf(f.cuts->throughAxis), rb = boundsOf(f.cuts->across);
    double scale = std::min({inner / ra.h, (half - 6) / ra.w, inner / rb.h, (half - 6) / rb.w});
    place(cr, f.cuts->throughAxis, ra, palette, b.x + 4, b.y + 20, half, inner, scale);
    place(cr, f.cuts->across, rb, palette, b.x + 8 + half, b.y + 20, half, inner, scale);
    text(cr, b.x + 32, b.y + 14, 10, "ア");
    text(cr, b.x + 8 + half, b.y + 14, 10, "イ");
  }
  showPage(cr);
}

cairo_status_t toFd(void* closure, const unsigned char* data, unsigned int n) {
  return writeAll(*static_cast<int*>(closure), data, n) ? CAIRO_STATUS_SUCCESS
                                                        : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

SheetBox worksheetBox(int index) {
  double w = (kA4W - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
  double h = (kA4H - kTop - kMargin - (kRows - 1) * kGap) / kRows;
  int col = index % kColumns, row = index / kColumns;
  return {kMargin + col * (w + kGap), kTop + row * (h + kGap), w, h};
}

namespace {

bool drawPages(const std::vector<WorksheetFigure>& figures, const Palette& palette, int fd,
               std::string& error) {
  FontFace font;
  if (!findFont(font, error)) return false;
  Surface pdf(cairo_pdf_surface_create_for_stream(toFd, &fd, kA4W, kA4H), cairo_surface_destroy);
  if (cairo_surface_status(pdf.get()) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, "回転体のプリント");
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "kaitentai");
  cairo_t* cr = cairo_create(pdf.get());
  if (cairo_status(cr) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  cairo_set_font_face(cr, font.face);
  page(cr, figures, palette, false);
  page(cr, figures, palette, true);
  if (std::any_of(figures.begin(), figures.end(), [](auto& f) { return f.cuts.has_value(); })) {
    cutsPage(cr, figures, palette, false);
    cutsPage(cr, figures, palette, true);
  }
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

bool drawWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette, int fd,
                   std::string& error) {
  bool ok = drawPages(figures, palette, fd, error);
  // Cairo keeps the font face, and fontconfig its configuration, until told to let go.
  cairo_debug_reset_static_data();
  FcFini();
  return ok;
}

// The program's own where the worksheet is linked in rather than loaded (the tests, the
// sanitizer build).
bool writeWorksheet(const std::vector<WorksheetFigure>& figures, const Palette& palette,
                    Output& out, std::string& error) {
  return writeInOwnProcess(
      "--sheet", out,
      [&](int fd, std::string& why) { return drawWorksheet(figures, palette, fd, why); }, error);
}

}  // namespace kt
