/*
 * Turns the command line into an Options value or one error message. A table with one row per
 * option, extended by a row for each output kind, drives the work: parseOptions finds the row for
 * a word, takes its value if it has one, and calls the row's setter, which judges that value
 * alone. Options are compared with each other once the whole line is read, first for a missing
 * partner, then for combinations that exclude each other. The usage text joins fixed parts with
 * lines from the same output kinds.
 */
#include "cli/options.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/output_kinds.h"
#include "lesson/figure_keys.h"
#include "lesson/solids.h"
#include "sys/language.h"
#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

namespace {

// The usage around the outputs' lines, which come from their table.
const char kUsageHead[] =
    "usage: kaitentai [--scale N] [--fullscreen] [--palette NAME] [--trace FILE] [PICTURES]\n"
    "       kaitentai --headless (--keys SCRIPT | --keys-file FILE) [--palette NAME]\n"
    "                 [--png FILE] [--trace FILE] [PICTURES] [--hold SECONDS]\n"
    "       kaitentai --help | --version\n"
    "\n"
    "  --headless        run on the in-memory screen: no window, no sound, no waiting\n"
    "  --keys SCRIPT     keys to type: ENTER UP DOWN LEFT RIGHT F2 F3 F6 F10 or one character,\n"
    "                    each optionally KEY@N (typed N delay passes after the previous key)\n"
    "  --keys-file FILE  the same keys read from FILE (- for standard input)\n";
// The usage is cut here and before the pictures part because usageIn puts the output kinds' lines
// of one section into each gap.
const char kUsageMain[] =
    "  --scale N         window scale, a whole number from 1 to 16 (default: as large as fits)\n"
    "  --fullscreen      start in full screen (Alt+Enter toggles)\n"
    "  --palette NAME    colours: classic (default), or safe (told apart with any colour vision)\n"
    "\n"
    "PICTURES, for lessons:\n";
const char kUsagePictures[] =
    "  --paper           pictures for print: white page, dark lines, apart in greyscale too\n"
    "                    (written pictures only, over --palette)\n"
    "  --png-scale N     every picture written N times as large, N from 1 to 8\n"
    "  --hold SECONDS    how long the GIF holds each wait for a key (headless; default 2)\n"
    "\n"
    "A FIGURE BY ITS NUMBER, run headless to the menu after its simulation:\n"
    "  --figure N        figure N of the grid (1 to 10), a list such as 1,5,9, or all;\n"
    "                    with more than one, --png, --gif, --stages and --trace name folders\n"
    "                    (figure-01.gif, ...)\n"
    "  --speed S         fast (default), normal or slow (or 速い, 普通, 遅い)\n"
    "  --interval I      wide (default), normal or narrow (or 広い, 普通, 狭い)\n"
    "  --at K            --png shows the sweep after K positions\n"
    "  --section axis    --png shows the cut through the axis: the figure and its mirror image\n"
    "  --section across:H  --png shows the cut across the axis H cm above the solid's lowest\n"
    "                    point (3.5: decimals; across:Ypx: Y pixels of the screen's picture)\n"
    "                    on the solid, beside it its true shape with its radii\n"
    "  --net             --png shows the solid's net to scale, each piece labelled\n"
    "  --projection      --png shows the solid's 投影図: its front view above its top view\n"
    "  --measures        print the solid's name and measures in cm, running nothing; with\n"
    "                    --section across:H, its cut H cm above its lowest point (3.5: decimals)\n"
    "                    or with --section axis, its cut through the axis\n"
    "  --outline FILE    in place of --figure: a figure of one's own, described as --measures\n"
    "                    --json writes a figure (\"unit\" and \"profile\"), swept or measured\n"
    "  --json            --measures as JSON for tools, one object a line for each figure\n"
    "  --text            pictures keep the text layer and marks (the screen as it is)\n"
    "  --sheet FILE.pdf  an A4 worksheet: the figures (問題) and their solids (解答)\n"
    "  --sheet-sections  two more pages: each solid's cuts through and across the axis\n"
    "  --sheet-nets      two more pages: each solid's net, its angle, area and volume\n"
    "  --sheet-projections  more pages: name the solid from its 投影図, draw the 投影図 of a\n"
    "                    solid, and the answers\n";

// The Japanese usage is cut at the same two places as the English one, so usageIn can swap the
// parts one for one; an option added to one language has to be added to the other by hand.
const char kUsageHeadJa[] =
    "使い方: kaitentai [--scale N] [--fullscreen] [--palette NAME] [--trace FILE] [画像]\n"
    "        kaitentai --headless (--keys SCRIPT | --keys-file FILE) [--palette NAME]\n"
    "                  [--png FILE] [--trace FILE] [画像] [--hold SECONDS]\n"
    "        kaitentai --help | --version\n"
    "\n"
    "  引数なしでウィンドウを開いて授業用のシミュレーションを始めます。\n"
    "\n"
    "  --headless        画面を出さずメモリ上の画面で動かす（音も待ち時間もなし）\n"
    "  --keys SCRIPT     押すキーの並び: ENTER UP DOWN LEFT RIGHT F2 F3 F6 F10 または 1 文字。\n"
    "                    KEY@N は前のキーから遅延ループ N 回のあとに押す\n"
    "  --keys-file FILE  キーの並びをファイルから読む（- は標準入力）\n";
const char kUsageMainJa[] =
    "  --scale N         ウィンドウの倍率。1 から 16 の整数（省略時は画面に収まる最大）\n"
    "  --fullscreen      全画面で始める（Alt+Enter で切り替え）\n"
    "  --palette NAME    色: classic（標準）または safe（色覚によらず見分けやすい色）\n"
    "\n"
    "画像（授業の準備に）:\n";
const char kUsagePicturesJa[] =
    "  --paper           印刷用の色: 白い紙に濃い線、白黒でも見分けられる（--palette より優先）\n"
    "  --png-scale N     書き出す画像をすべて N 倍にする（1 から 8 の整数）\n"
    "  --hold SECONDS    GIF でキーを待つ場面を見せる秒数（--headless のとき、省略時は 2）\n"
    "\n"
    "図形を番号で（画面を出さず、シミュレーションのあとのメニューまで）:\n"
    "  --figure N        一覧の図形 N（1 から 10）、1,5,9 のような並び、または all。\n"
    "                    2 つ以上のとき --png、--gif、--stages、--trace はフォルダ\n"
    "                    （figure-01.gif, …）\n"
    "  --speed S         移動速度: 速い（省略時）、普通、遅い（ひらがなや fast、normal、slow\n"
    "                    でも可）\n"
    "  --interval I      回転間隔: 広い（省略時）、普通、狭い（ひらがなや wide、normal、narrow\n"
    "                    でも可）\n"
    "  --at K            --png に回転の K 番目の位置までの絵を書き出す\n"
    "  --section axis    --png に軸を含む平面での切り口（図形とその線対称な図形）を書き出す\n"
    "  --section across:H  --png に軸に垂直な平面での切り口を書き出す: いちばん低い点から\n"
    "                    H cm（3.5 のように小数も可。across:Ypx は画面の絵の Y 画素）の\n"
    "                    切り口を立体の上にかき、横にその実際の形と半径をかく\n"
    "  --net             --png に立体の展開図を実際の比で書き出す（長さと角度つき）\n"
    "  --projection      --png に立体の投影図（立面図の下に平面図）を書き出す\n"
    "  --measures        立体の名前と寸法（cm）を書き出す（図形は動かさない）。\n"
    "                    --section across:H で、いちばん低い点から H cm の高さの切り口も\n"
    "                    （3.5 のように小数も可）。--section axis で、軸をふくむ平面の切り口も\n"
    "  --outline FILE    --figure の代わりに、自分の図形を回転させる（または測る）。図形は\n"
    "                    --measures --json が書き出す形（\"unit\" と \"profile\"）で書く\n"
    "  --json            --measures を JSON で書き出す（道具向け、図形ごとに 1 行）\n"
    "  --text            画像に文字の面と印も残す（画面のとおり）\n"
    "  --sheet FILE.pdf  A4 のプリント: 図形（問題）と立体（解答）\n"
    "  --sheet-sections  プリントに 2 ページ加える: "
    "立体の切り口（軸をふくむ平面、軸に垂直な平面）\n"
    "  --sheet-nets      プリントに 2 ページ加える: 展開図の中心角、側面積、体積の問題と解答\n"
    "  --sheet-projections  プリントに投影図のページを加える: 投影図から立体の名前を答える、\n"
    "                    立体の投影図をかく、その解答\n";

// Accepts plain digits only, with no sign or space, and leaves `out` as it was on failure. The
// length limit comes first and keeps v from overflowing: with the default of 2 digits, "08" gives
// 8, while "008" is refused for its length although its value would fit.
bool parseWhole(const std::string& s, int lo, int hi, int& out, std::size_t digits = 2) {
  if (s.empty() || s.size() > digits) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A number as a teacher writes a time or a length: 2, 0.5, 1.25; no signs, exponents or words.
bool isDecimal(const std::string& s) {
  // Digits may be missing on one side of the point, so ".5" and "5." pass, but a point alone has
  // no value.
  if (s.empty() || s == ".") return false;
  int dots = 0;
  for (char c : s) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  // One point at most: "1.2.3" would otherwise be read by strtod as 1.2 and the rest dropped.
  return dots <= 1;
}

// The form is checked before strtod runs, since strtod alone would also take "1e2", "inf" or "-1"
// and ignore trailing letters. From 0 to 600, both ends included; `out` keeps its former value on
// failure.
bool parseSeconds(const std::string& s, double& out) {
  if (s.size() > 12 || !isDecimal(s)) return false;
  double v = std::strtod(s.c_str(), nullptr);
  if (!(v >= 0 && v <= 600)) return false;
  out = v;
  return true;
}

// A height after across:, centimetres (decimals allowed) or with px after it pixels of the
// screen's picture (a whole number), kept as centimetres.
bool parseHeight(std::string s, Options& o) {
  // Takes the unit off the end of s and tells whether it was there. A unit with nothing before it
  // is left in place, so "px" alone goes on to isDecimal and is refused.
  auto cut = [&s](const char* unit) {
    std::size_t n = std::char_traits<char>::length(unit);
    bool has = s.size() > n && s.compare(s.size() - n, n, unit) == 0;
    if (has) s.resize(s.size() - n);
    return has;
  };
  using U = Options::HeightUnit;
  // At most one unit comes off, because "cm" is tried only when "px" was not found: "3.5cm" leaves
  // "3.5", while "3cmpx" leaves "3cm" and fails below. A height without a unit is read as
  // centimetres but remembered as Unsaid.
  o.sectionUnit = cut("px") ? U::Pixels : cut("cm") ? U::Centimetres : U::Unsaid;
  // The length is counted without the unit.
  if (s.size() > 8 || !isDecimal(s)) return false;
  o.sectionValue = std::strtod(s.c_str(), nullptr);
  // isDecimal has let "12.5px" through; parseWhole refuses it here, as a point is no digit. Four
  // digits are allowed so that the full range to 9999 can be written.
  if (o.sectionUnit == U::Pixels) {
    int pixels = 0;
    if (!parseWhole(s, 0, 9999, pixels, 4)) return false;
    o.sectionValue = pixels / kScreenPixelsPerCm;
  }
  // The limit is on centimetres. By now the unit and value are already in `o`, even when the
  // answer is false; the setter then returns an error, which ends the parsing.
  return o.sectionValue <= 9999;
}

// "all", one number from 1 to 10, or several apart by commas, each once.
bool parseFigures(const std::string& s, Options& o) {
  // The numbers are added one by one, so whatever the list held before has to go first.
  o.figures.clear();
  if (s == "all") {
    for (int n = 1; n <= 10; ++n) o.figures.push_back(n);
    o.figureAll = true;
    return true;
  }
  std::size_t from = 0;
  for (;;) {
    std::size_t comma = s.find(',', from);
    int n = 0;
    // Without a further comma, `comma` is npos and substr takes all that is left. "1,5,9" gives 1,
    // 5 and 9 in three rounds; "1,,5" and "1," each give an empty piece, which parseWhole refuses.
    if (!parseWhole(s.substr(from, comma - from), 1, 10, n)) return false;
    // Numbers are compared, not their spelling, so "1,01" is a repeat as well.
    for (int seen : o.figures)
      if (seen == n) return false;
    o.figures.push_back(n);
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

// Names as a message in the user's language lists them: 「a、b、c」, or "a, b or c" (with
// `orLast`) and "a, b, c".
std::string listed(const std::vector<std::string>& names, bool orLast) {
  // Japanese uses one separator throughout, so `orLast` changes nothing there. In English, three
  // names with `orLast` become "a, b or c": the second gets a comma, and the third, where i + 1
  // equals the size, gets the "or".
  bool japanese = userLanguage() == Language::Japanese;
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0                            ? ""
             : japanese                        ? "、"
             : orLast && i + 1 == names.size() ? " or "
                                               : ", ") +
            names[i];
  return list;
}

// "--png, --gif or --stages": the picture outputs.
std::string pictureOptions() {
  // Collected from the output kinds, so a new kind marked as a picture is named in the messages
  // without a change here.
  std::vector<std::string> names;
  for (const OutputKind& k : outputKinds())
    if (k.picture) names.push_back(k.option);
  return listed(names, true);
}

// What follows an option: nothing, a number or a name (written in full-width digits and
// letters too, as a Japanese input method types them), a file (a value starting with '-' is
// taken for a forgotten value, "-" aside) or a key script, taken as it is.
enum class Takes { Nothing, Word, File, Script };

// One row per option. A setter returns an error, or empty. New options add a row; one that
// means nothing without another names it in `needs`.
struct OptionRow {
  // Compared whole with the word typed, and also the text that `needs` of another row refers to.
  const char* name;
  const char* alias;  // or null
  Takes takes;
  // Looked up by missingPartner after the last word, so the partner may stand before or after this
  // option.
  const char* needs;  // or null
  // Runs once for an option given; a returned text ends the parsing, so a setter may leave `o`
  // half changed when it refuses.
  std::function<std::string(Options&, const std::string&)> set;
  bool takesValue() const { return takes != Takes::Nothing; }
};

// Built at the first call and never changed afterwards. parseOptions keeps pointers to the rows
// and tells options apart by address, so the vector must not grow or be rebuilt once it has been
// handed out.
const std::vector<OptionRow>& optionTable() {
  static const std::vector<OptionRow> rows = [] {
    // The short setters use the comma operator: the assignment is done first, and the empty text
    // after it is the result, meaning no error.
    std::vector<OptionRow> rows = {
        {"--help", "-h", Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.help = true, ""; }},
        {"--version", nullptr, Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.version = true, ""; }},
        {"--headless", nullptr, Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.headless = true, ""; }},
        {"--fullscreen", nullptr, Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.fullscreen = true, ""; }},
        {"--keys", nullptr, Takes::Script, nullptr,
         [](Options& o, const std::string& v) { return o.keys = v, o.haveKeys = true, ""; }},
        {"--keys-file", nullptr, Takes::File, nullptr,
         [](Options& o, const std::string& v) {
           return o.keysFile = v, o.haveKeysFile = true, "";
         }},
        {"--scale", nullptr, Takes::Word, nullptr,
         [](Options& o, const std::string& v) -> std::string {
           // The lower bound of 1 matters beyond the range: the checks further down take a scale
           // other than 0 as a sign that the option was given.
           return parseWhole(v, 1, 16, o.scale)
                      ? ""
                      : say(Msg::TakesWholeNumber, {"--scale", "1", "16"});
         }},
        {"--paper", nullptr, Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.paper = true, ""; }},
        {"--png-scale", nullptr, Takes::Word, nullptr,
         [](Options& o, const std::string& v) -> std::string {
           return parseWhole(v, 1, 8, o.pngScale)
                      ? ""
                      : say(Msg::TakesWholeNumber, {"--png-scale", "1", "8"});
         }},
        {"--hold", nullptr, Takes::Word, "--gif",
         [](Options& o, const std::string& v) -> std::string {
           // A flag of its own is needed because the seconds have a default; "--hold 2" could not
           // be told from no --hold by the number.
           o.haveHold = true;
           return parseSeconds(v, o.holdSeconds) ? ""
                                                 : say(Msg::TakesSeconds, {"--hold", "0", "600"});
         }},
        {"--figure", nullptr, Takes::Word, nullptr,
         [](Options& o, const std::string& v) -> std::string {
           // Set before the value is judged, which does no harm: a refused value stops the
           // parsing, and the flag is then not looked at.
           o.haveFigure = true;
           return parseFigures(v, o) ? "" : say(Msg::TakesFigures, {"--figure"});
         }},
        {"--speed", nullptr, Takes::Word, "--figure",
         [](Options& o, const std::string& v) -> std::string {
           o.haveSpeed = true;
           auto k = speedNamed(v);
           if (!k)
             return say(Msg::TakesSpeed, {"--speed", listed({"速い", "普通", "遅い"}, false)});
           return o.speed = *k, "";
         }},
        {"--interval", nullptr, Takes::Word, "--figure",
         [](Options& o, const std::string& v) -> std::string {
           o.haveInterval = true;
           auto k = intervalNamed(v);
           if (!k)
             return say(Msg::TakesInterval,
                        {"--interval", listed({"広い", "普通", "狭い"}, false)});
           return o.interval = *k, "";
         }},
        {"--at", nullptr, Takes::Word, "--figure",
         [](Options& o, const std::string& v) -> std::string {
           // 0 is refused because an `at` of 0 is read elsewhere as no --at. The range needs four
           // digits, more than parseWhole takes by default.
           return parseWhole(v, 1, 9999, o.at, 4) ? "" : say(Msg::TakesPosition, {"--at"});
         }},
        {"--section", nullptr, Takes::Word, "--figure",
         [](Options& o, const std::string& v) -> std::string {
           if (v == "axis") return o.section = Options::Section::Axis, "";
           const std::string across = "across:";
           // The prefix is taken off before the height is read: "across:3.5" passes on "3.5". With
           // nothing after the colon, parseHeight gets an empty text and refuses it.
           if (v.rfind(across, 0) == 0 && parseHeight(v.substr(across.size()), o))
             return o.section = Options::Section::Across, "";
           return say(Msg::TakesSection, {"--section"});
         }},
        {"--outline", nullptr, Takes::File, nullptr,
         [](Options& o, const std::string& v) { return o.outline = v, o.haveOutline = true, ""; }},
        {"--net", nullptr, Takes::Nothing, "--figure",
         [](Options& o, auto&) { return o.net = true, ""; }},
        {"--projection", nullptr, Takes::Nothing, "--figure",
         [](Options& o, auto&) { return o.projection = true, ""; }},
        {"--measures", nullptr, Takes::Nothing, nullptr,
         [](Options& o, auto&) { return o.measures = true, ""; }},
        {"--json", nullptr, Takes::Nothing, "--measures",
         [](Options& o, auto&) { return o.json = true, ""; }},
        {"--text", nullptr, Takes::Nothing, "--figure",
         [](Options& o, auto&) { return o.text = true, ""; }},
        {"--sheet", nullptr, Takes::File, nullptr,
         [](Options& o, const std::string& v) { return o.sheet = v, o.haveSheet = true, ""; }},
        {"--sheet-sections", nullptr, Takes::Nothing, "--sheet",
         [](Options& o, auto&) { return o.sheetSections = true, ""; }},
        {"--sheet-nets", nullptr, Takes::Nothing, "--sheet",
         [](Options& o, auto&) { return o.sheetNets = true, ""; }},
        {"--sheet-projections", nullptr, Takes::Nothing, "--sheet",
         [](Options& o, auto&) { return o.sheetProjections = true, ""; }},
        {"--palette", nullptr, Takes::Word, nullptr,
         [](Options& o, const std::string& v) -> std::string {
           const Palette* named = paletteNamed(v);
           if (!named) return say(Msg::TakesPalette, {"--palette"});
           // The pointer is kept, not a copy of the colours, so the named palette has to outlive
           // the options.
           o.palette = named;
           return "";
         }},
    };
    // Each output kind becomes an option that takes a file or folder name. Its setter accepts an
    // empty name; combinationError refuses that later, with a message that fits the kind.
    for (const OutputKind& k : outputKinds()) {
      // The setter outlives this loop, so it captures its own copy of the name, which is also the
      // key under which the path is stored.
      std::string option = k.option;
      rows.push_back(
          {k.option, nullptr, Takes::File, nullptr,
           [option](Options& o, const std::string& v) { return o.outputs[option] = v, ""; }});
    }
    return rows;
  }();
  return rows;
}

// Tells a forgotten value from a real one. In "--png --gif a.gif" the word after --png starts with
// two dashes, so --png lacks its value. A single dash counts only for files: "-a.png" is refused,
// "-" passes, and "--speed -5" reaches the setter, which gives the more exact message. Two dashes
// count for key scripts too.
bool looksLikeOption(const std::string& v, Takes takes) {
  return v.rfind("--", 0) == 0 || (takes == Takes::File && v.size() > 1 && v[0] == '-');
}

// An option given without the one it goes with, in the order they were given.
std::string missingPartner(const std::vector<const OptionRow*>& given) {
  // The first option without its partner is the one reported, so the message follows the order
  // typed.
  for (const OptionRow* row : given) {
    if (!row->needs) continue;
    bool found = false;
    // A figure of one's own stands where a figure by number would.
    for (const OptionRow* other : given)
      found = found || std::string(other->name) == row->needs ||
              (std::string(row->needs) == "--figure" && std::string(other->name) == "--outline");
    if (!found) return say(Msg::GoesWith, {row->name, row->needs});
  }
  return "";
}

// A run of figures by number works out its own keys and never opens a window.
std::string lessonError(const Options& o) {
  // A figure of one's own excludes some options that a numbered figure allows; these are answered
  // first, before the rules both share.
  if (o.haveOutline) {
    if (o.haveFigure) return say(Msg::GiveOneOfThem, {"--figure", "--outline"});
    if (o.outline.empty()) return say(Msg::NeedsFileName, {"--outline"});
    // Its cuts and worksheet pages are still to come.
    if (o.section != Options::Section::None) return say(Msg::OutlineNotYet, {"--section"});
    if (o.haveSheet) return say(Msg::OutlineNotYet, {"--sheet"});
    if (o.net) return say(Msg::OutlineNotYet, {"--net"});
  }
  if (o.haveSheet && o.sheet.empty()) return say(Msg::NeedsFileName, {"--sheet"});
  if (o.haveKeys || o.haveKeysFile)
    return say(o.haveFigure ? Msg::FigureOwnKeys : Msg::SheetOwnKeys);
  if (o.scale || o.fullscreen) return say(Msg::ForTheWindow);
  // Such a run shows nothing on a screen, so without an output or a worksheet it would leave no
  // result.
  if ((o.haveFigure || o.haveOutline) && o.outputs.empty() && !o.haveSheet)
    return say(Msg::FigureNeedsOutput);
  // --at, --section, --net and --projection each decide what --png shows. All four therefore need
  // --png, and from here to the end every pair of them is refused. A new option of this sort needs
  // a check against each of the others.
  if (o.at && !o.has("--png")) return say(Msg::GoesWith, {"--at", "--png"});
  if (o.section != Options::Section::None) {
    if (!o.has("--png")) return say(Msg::GoesWith, {"--section", "--png"});
    if (o.at) return say(Msg::GiveOneOfThem, {"--at", "--section"});
    // --text is refused with a cut, a net or a projection, but goes with --at.
    if (o.text) return say(Msg::GiveOneOfThem, {"--text", "--section"});
  }
  if (o.net) {
    if (!o.has("--png")) return say(Msg::GoesWith, {"--net", "--png"});
    if (o.at) return say(Msg::GiveOneOfThem, {"--at", "--net"});
    if (o.text) return say(Msg::GiveOneOfThem, {"--text", "--net"});
    if (o.section != Options::Section::None) return say(Msg::GiveOneOfThem, {"--section", "--net"});
  }
  if (o.projection) {
    if (!o.has("--png")) return say(Msg::GoesWith, {"--projection", "--png"});
    if (o.section != Options::Section::None)
      return say(Msg::GiveOneOfThem, {"--section", "--projection"});
    if (o.at) return say(Msg::GiveOneOfThem, {"--at", "--projection"});
    if (o.text) return say(Msg::GiveOneOfThem, {"--text", "--projection"});
    if (o.net) return say(Msg::GiveOneOfThem, {"--net", "--projection"});
  }
  return "";
}

// The measures are printed, not drawn: nothing of a run or a picture goes with them.
std::string measuresError(const Options& o) {
  // missingPartner does not ask --measures for a figure, since its row names no partner: either a
  // number or an outline will do, and exactly one of them is required here.
  if (o.haveFigure && o.haveOutline) return say(Msg::GiveOneOfThem, {"--figure", "--outline"});
  if (!o.haveFigure && !o.haveOutline) return say(Msg::GoesWith, {"--measures", "--figure"});
  if (o.haveOutline && o.outline.empty()) return say(Msg::NeedsFileName, {"--outline"});
  if (o.haveKeys || o.haveKeysFile) return say(Msg::FigureOwnKeys);
  if (o.scale || o.fullscreen) return say(Msg::ForTheWindow);
  for (const OutputKind& k : outputKinds())
    if (o.has(k.option)) return say(Msg::MeasuresOnItsOwn, {k.option});
  // Pairs of "was it given" and the name to quote; the first one set is reported. Numbers count as
  // given when they are not 0, while speed and interval need their flags because they have
  // defaults.
  const std::pair<bool, const char*> runOnly[] = {
      {o.haveSheet, "--sheet"},      {o.sheetSections, "--sheet-sections"},
      {o.sheetNets, "--sheet-nets"}, {o.net, "--net"},
      {o.at != 0, "--at"},           {o.text, "--text"},
      {o.paper, "--paper"},          {o.pngScale != 0, "--png-scale"},
      {o.haveHold, "--hold"},        {o.haveSpeed, "--speed"},
      {o.haveInterval, "--interval"}};
  for (const auto& [given, option] : runOnly)
    if (given) return say(Msg::MeasuresOnItsOwn, {option});
  if (o.projection) return say(Msg::MeasuresOnItsOwn, {"--projection"});
  if (o.sheetProjections) return say(Msg::MeasuresOnItsOwn, {"--sheet-projections"});
  // A height with "cm" or with no unit passes; only one written in pixels of the screen's picture
  // is refused.
  if (o.sectionUnit == Options::HeightUnit::Pixels) return say(Msg::MeasuresInCentimetres);
  return "";
}

// Expects a line whose options all have their partners, and returns the first conflict found.
// Measures are settled entirely by their own rules. A lesson run passes its own rules first and
// then the general ones below, so a rule for both kinds of run belongs down here.
std::string combinationError(const Options& o) {
  if (o.measures) return measuresError(o);
  if (o.lesson()) {
    std::string e = lessonError(o);
    if (!e.empty()) return e;
  }
  // A lesson run counts as headless without --headless being typed, so outputs that are only for
  // headless runs, and --hold, are open to it.
  bool headless = o.headless || o.lesson();
  // An empty name can be typed as --png "". The placeholder shown in the usage decides whether the
  // message asks for a folder or a file, so a kind that writes a folder must have exactly "DIR"
  // there.
  for (const OutputKind& k : outputKinds())
    if (o.has(k.option) && o.output(k.option).empty())
      return say(std::string(k.value) == "DIR" ? Msg::NeedsFolderName : Msg::NeedsFileName,
                 {k.option});
  if (o.haveKeysFile && o.keysFile.empty()) return say(Msg::NeedsFileName, {"--keys-file"});
  if (o.haveKeys && o.haveKeysFile) return say(Msg::GiveOneOfThem, {"--keys", "--keys-file"});
  bool script = o.haveKeys || o.haveKeysFile;
  // Without a script nothing could press a key. Lesson runs are let off because they work out
  // their own keys.
  if (o.headless && !script && !o.lesson()) return say(Msg::HeadlessNeedsScript);
  if (!o.headless && o.haveKeys) return say(Msg::GoesWith, {"--keys", "--headless"});
  if (!o.headless && o.haveKeysFile) return say(Msg::GoesWith, {"--keys-file", "--headless"});
  for (const OutputKind& k : outputKinds())
    if (!headless && k.headlessOnly && o.has(k.option))
      return say(Msg::GoesWith, {k.option, "--headless"});
  // Only a typed --headless matters here, as lessonError has already refused window options for
  // the other runs without a window.
  if (o.headless && (o.scale || o.fullscreen)) return say(Msg::ForTheWindow);
  // --paper and --png-scale change written pictures only, so at least one output marked as a
  // picture must be asked for; a trace alone would not do unless its kind were marked so.
  bool pictures = false;
  for (const OutputKind& k : outputKinds()) pictures = pictures || (k.picture && o.has(k.option));
  if (o.paper && !pictures) return say(Msg::GoesWithPictures, {"--paper", pictureOptions()});
  if (o.pngScale && !pictures) return say(Msg::GoesWithPictures, {"--png-scale", pictureOptions()});
  if (o.haveHold && !headless) return say(Msg::HoldIsHeadless);
  return "";
}

// The outputs' lines of one section of the usage, in the table's order.
std::string outputLines(OutputKind::Section section, bool japanese) {
  std::string lines;
  for (const OutputKind& k : outputKinds()) {
    if (k.section != section) continue;
    std::string head = std::string("  ") + k.option + " " + k.value;
    // Descriptions start at column 20, as in the fixed text. "  --png FILE" has 12 characters and
    // gets 8 spaces; a head of 20 or more is not cut but gets one space and pushes its description
    // to the right.
    head.resize(std::max<std::size_t>(head.size() + 1, 20), ' ');
    lines += head + (japanese ? k.usageJa : k.usage) + "\n";
  }
  return lines;
}

// Joins head, main outputs, main options, picture outputs and the rest, in that order; the last
// head line leads into the first output line without a gap.
std::string usageIn(bool japanese) {
  using S = OutputKind::Section;
  return std::string(japanese ? kUsageHeadJa : kUsageHead) + outputLines(S::Main, japanese) +
         (japanese ? kUsageMainJa : kUsageMain) + outputLines(S::Pictures, japanese) +
         (japanese ? kUsagePicturesJa : kUsagePictures);
}

}  // namespace

// Lets values typed with a Japanese input method match the plain spellings: "１、５" becomes "1,5"
// and "３．５ｃｍ" becomes "3.5cm". Other text, such as 速い, comes out byte for byte, so the setters can
// still compare it.
std::string halfWidth(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    auto b0 = static_cast<unsigned char>(v[i]);
    // Needs two more bytes after this one; a sequence cut off at the end of the value is copied as
    // it is, with no read past the end.
    if (b0 == 0xEF && i + 2 < v.size()) {
      auto b1 = static_cast<unsigned char>(v[i + 1]), b2 = static_cast<unsigned char>(v[i + 2]);
      // U+FF01 to U+FF5E: EF BC 81-BF and EF BD 80-9E.
      if ((b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) || (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E)) {
        // Rebuilds the code point from the last two bytes; the first, EF, always contributes F000.
        // For "３", EF BC 93, the bits give F13, so cp is FF13, and taking off FEE0 leaves 33 hex,
        // the digit 3.
        int cp = ((b1 & 0x3F) << 6 | (b2 & 0x3F)) + 0xF000;
        out.push_back(static_cast<char>(cp - 0xFEE0));
        // Two bytes here and one from the loop's own step make up the three of the character.
        i += 2;
        continue;
      }
    }
    // The ideographic comma is outside the range above but also three bytes long in UTF-8. It
    // becomes the comma that parseFigures splits at.
    if (v.compare(i, 3, "、") == 0) {
      out.push_back(',');
      i += 2;
      continue;
    }
    out.push_back(v[i]);
  }
  return out;
}

// `error` must be empty on entry, or no word is read. On return it has to be checked before the
// options are used, since after a failure they hold whatever was set up to that point.
Options parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  std::vector<const OptionRow*> seen;
  for (int i = 1; i < argc && error.empty(); ++i) {
    std::string a = argv[i];
    const OptionRow* row = nullptr;
    // Names must match in full: no shortened forms, and "--scale=2" is an unknown option.
    for (auto& r : optionTable())
      if (a == r.name || (r.alias && a == r.alias)) row = &r;
    if (!row) {
      // "-x" is reported as an unknown option; "x" or a lone "-" as an argument that has no place
      // here.
      error = say(a.size() > 1 && a[0] == '-' ? Msg::UnknownOption : Msg::UnexpectedArgument,
                  {shown(a)});
      break;
    }
    // Rows are compared, not spellings, so "-h --help" counts as the same option twice.
    for (auto* s : seen)
      if (s == row) error = say(Msg::GivenTwice, {row->name});
    if (!error.empty()) break;
    seen.push_back(row);
    std::string value;
    if (row->takesValue()) {
      if (i + 1 >= argc || looksLikeOption(argv[i + 1], row->takes)) {
        error = say(Msg::NeedsValue, {row->name});
        break;
      }
      // Moves past the value, so that the loop does not take it for the next option.
      value = argv[++i];
      // File names and key scripts are left alone: a full-width character in them may be meant,
      // and changing it would name another file or key.
      if (row->takes == Takes::Word) value = halfWidth(value);
    }
    // A refusal ends the loop through its condition, so the first error is the one that is told.
    error = row->set(o, value);
  }
  // Help is given whatever else the line asks for, once every word on it is understood.
  if (error.empty() && !o.help && !o.version) error = missingPartner(seen);
  // Runs only if no partner is missing, so that simpler message comes first.
  if (error.empty() && !o.help && !o.version) error = combinationError(o);
  return o;
}

const char* usageText() {
  // Both texts are static because the caller gets a bare pointer into one of them; it stays valid
  // after the return.
  static const std::string ja = usageIn(true);
  static const std::string en = usageIn(false);
  return userLanguage() == Language::Japanese ? ja.c_str() : en.c_str();
}

// Gives each spelling, aliases included, with whether a value follows it. Read from the table
// parseOptions uses, so the list cannot drift from what is accepted.
std::vector<OptionWord> optionWords() {
  std::vector<OptionWord> words;
  for (const OptionRow& r : optionTable()) {
    words.push_back({r.name, r.takesValue()});
    if (r.alias) words.push_back({r.alias, r.takesValue()});
  }
  return words;
}

}  // namespace kt
