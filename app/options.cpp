/*
 * Turns the argument list into an Options and at most one error line. A first pass reads the
 * arguments from left to right and stops at the first bad one; a second checks how the options go
 * together, which has to wait for the whole list because they may come in any order. On an error
 * the Options returned is only partly filled.
 */
#include "app/options.h"

#include <cstring>

namespace kt {

const char kUsage[] =
    "usage: kaitentai [--scale N] [--fullscreen] [--palette NAME] [--trace FILE]\n"
    "       kaitentai --headless --keys SCRIPT [--palette NAME] [--png FILE] [--trace FILE]\n"
    "       kaitentai --help | --version\n"
    "\n"
    "  --headless      run on the in-memory screen: no window, no sound, no waiting\n"
    "  --keys SCRIPT   keys to type: ENTER UP DOWN LEFT RIGHT F2 F3 F6 F10 or one character,\n"
    "                  each optionally KEY@N (typed N delay passes after the previous key)\n"
    "  --png FILE      write the final screen as a PNG (headless)\n"
    "  --trace FILE    write every run-time operation as JSON Lines\n"
    "  --scale N       window scale, a whole number from 1 to 16 (default: largest that fits)\n"
    "  --fullscreen    start in full screen (Alt+Enter toggles)\n"
    "  --palette NAME  colours: classic (default), or safe (told apart with any colour vision)\n";

namespace {

// Two characters at most keep v from overflowing, and 07 is taken as 7. On failure out keeps its
// old value, so the caller's scale stays 0, meaning not given.
bool parseScale(const char* s, int& out) {
  if (!s || !*s || std::strlen(s) > 2) return false;
  int v = 0;
  for (const char* c = s; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    v = v * 10 + (*c - '0');
  }
  if (v < 1 || v > 16) return false;
  out = v;
  return true;
}

}  // namespace

Options parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  // Moves i on to the value, so the loop does not read it again as an option. Whatever comes next
  // is taken, even if it starts with a dash: --keys --png makes "--png" the script.
  auto value = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc && error.empty(); ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--keys") {
      // The flag is set only when a value was there; it tells an empty value from an option not
      // given.
      if (const char* v = value(i, "--keys")) o.keys = v, o.haveKeys = true;
    } else if (a == "--png") {
      if (const char* v = value(i, "--png")) o.png = v, o.havePng = true;
    } else if (a == "--trace") {
      if (const char* v = value(i, "--trace")) o.trace = v, o.haveTrace = true;
    } else if (a == "--scale") {
      const char* v = value(i, "--scale");
      if (v && !parseScale(v, o.scale)) error = "--scale takes a whole number from 1 to 16";
    } else if (a == "--palette") {
      if (const char* v = value(i, "--palette")) {
        if (const Palette* named = paletteNamed(v))
          o.palette = named;
        else
          error = "--palette takes classic or safe";
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short for this and is reported as an unexpected argument.
      error = "unknown option '" + a + "'";
    } else {
      error = "unexpected argument '" + a + "'";
    }
  }
  if (!error.empty()) return o;
  // The first check that applies gives the message: --headless --scale 2 without --keys is told
  // about the keys, not the scale.
  if (o.havePng && o.png.empty())
    error = "--png needs a file name";
  else if (o.haveTrace && o.trace.empty())
    error = "--trace needs a file name";
  else if (o.headless && !o.haveKeys)
    error = "--headless needs --keys SCRIPT";
  else if (!o.headless && o.haveKeys)
    error = "--keys goes with --headless";
  else if (!o.headless && !o.png.empty())
    error = "--png goes with --headless";
  else if (o.headless && (o.scale || o.fullscreen))
    error = "--scale and --fullscreen are for the window";
  else if (!o.png.empty() && o.png == o.trace)
    error = "--png and --trace name the same file";
  return o;
}

}  // namespace kt
