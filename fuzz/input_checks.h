// What must hold for any outside input the key-stream fuzzer never reaches: a key script, a
// command line, and the output paths a run is given. Each check returns the faults it saw
// (empty when all held). Shared by the inputs fuzzer and the test that replays its seeds.
//
// An input's first byte picks the check, the rest is its text (one newline after the first
// byte is skipped, so that seeds read well):
//   s  a key script
//   o  a command line, one argument a line
//   f  a plan of files and outputs, one step a line (see checkOutputs)
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/output_kinds.h"
#include "files/output.h"
#include "runtime/backends/headless/script.h"

namespace kt::fuzz {

using Faults = std::vector<std::string>;

// Longer than any message the program builds around a cut-short quote.
constexpr std::size_t kMessageLimit = 480;

// A message for the terminal: one line, no control byte (C0, DEL, C1), well-formed UTF-8
// (no overlong form, surrogate or code point past U+10FFFF, which some terminals decode into
// controls), no bidirectional mark, line separator or byte-order mark (they make a message
// read otherwise than it is), of bounded length.
inline void checkMessage(Faults& f, std::string_view what, std::string_view m) {
  auto fault = [&](const std::string& why) {
    std::string quoted;
    for (char ch : m.substr(0, 120)) {
      auto c = static_cast<unsigned char>(ch);
      char b[8];
      std::snprintf(b, sizeof b, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
      quoted += b;
    }
    f.push_back(std::string(what) + ": " + why + ": \"" + quoted + "\"");
  };
  if (m.empty()) return fault("empty message");
  if (m.size() > kMessageLimit) return fault(std::to_string(m.size()) + " bytes");
  for (std::size_t i = 0; i < m.size();) {
    unsigned char c = static_cast<unsigned char>(m[i]);
    if (c < 0x20 || c == 0x7F) return fault("control byte");
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > m.size()) return fault("broken UTF-8");
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(m[i + k]);
      if ((d & 0xC0) != 0x80) return fault("broken UTF-8");
      cp = cp << 6 | (d & 0x3F);
    }
    static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return fault("broken UTF-8");
    if (cp >= 0x80 && cp <= 0x9F) return fault("C1 control");
    if (cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
        (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF)
      return fault("a mark that reorders, breaks or hides the line");
    i += n;
  }
}

// ---- Key scripts -------------------------------------------------------------------------

inline std::string scriptText(const std::vector<ScriptToken>& tokens) {
  static const std::map<Key, const char*> kNames = {
      {Key::Enter, "ENTER"}, {Key::Up, "UP"},       {Key::Down, "DOWN"},
      {Key::Left, "LEFT"},   {Key::Right, "RIGHT"}, {Key::F2, "F2"},
      {Key::F3, "F3"},       {Key::F6, "F6"},       {Key::F10, "F10"}};
  std::string out;
  for (const ScriptToken& t : tokens) {
    if (!out.empty()) out += ' ';
    auto named = kNames.find(t.key);
    out += t.key == Key::Char ? std::string(1, t.ch) : named != kNames.end() ? named->second : "?";
    if (t.after) out += "@" + std::to_string(*t.after);
  }
  return out;
}

// An error is a clean message; an accepted script, written out again, reads as the same keys.
inline Faults checkScript(std::string_view text) {
  Faults f;
  ScriptParse p = parseScript(text);
  if (!p.error.empty()) {
    if (!p.tokens.empty()) p.tokens.clear();  // a refused script types nothing either way
    checkMessage(f, "script error", p.error);
    return f;
  }
  std::string again = scriptText(p.tokens);
  ScriptParse q = parseScript(again);
  if (!q.error.empty()) {
    f.push_back("accepted script written out is refused: " + q.error);
    return f;
  }
  bool same = q.tokens.size() == p.tokens.size();
  for (std::size_t i = 0; same && i < p.tokens.size(); ++i)
    same = p.tokens[i].key == q.tokens[i].key && p.tokens[i].after == q.tokens[i].after &&
           (p.tokens[i].key != Key::Char || p.tokens[i].ch == q.tokens[i].ch);
  if (!same) f.push_back("script reads differently once written out: " + again.substr(0, 200));
  for (const ScriptToken& t : p.tokens)
    if (t.key == Key::Char && (t.ch <= 0x20 || t.ch >= 0x7F))
      f.push_back("script types a character that is no printable key");
  return f;
}

// ---- Command lines -----------------------------------------------------------------------

inline Options parseArgs(const std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> words = {"kaitentai"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  error.clear();
  return parseOptions(static_cast<int>(words.size()), argv.data(), error);
}

// The options a pupil's teacher may type, and whether each takes a value.
inline const std::map<std::string, bool>& optionWords() {
  static const std::map<std::string, bool> words = [] {
    std::map<std::string, bool> w;
    for (const OptionWord& o : kt::optionWords()) w[o.word] = o.takesValue;
    return w;
  }();
  return words;
}

// An error is a clean message. An accepted line holds only options and their values, none
// given twice, in a combination that can run; given once more, any of them is refused.
inline Faults checkOptions(const std::vector<std::string>& args) {
  Faults f;
  std::string error;
  Options o = parseArgs(args, error);
  if (!error.empty()) {
    checkMessage(f, "usage error", error);
    return f;
  }
  std::map<std::string, std::string> given;  // option (aliases as one) to its value
  std::vector<std::vector<std::string>> occurrences;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto w = optionWords().find(args[i]);
    if (w == optionWords().end()) {
      f.push_back("accepted a stray word: " + args[i].substr(0, 80));
      return f;
    }
    std::string name = args[i] == "-h" ? "--help" : args[i];
    std::vector<std::string> occ = {args[i]};
    std::string value;
    if (w->second) {
      if (i + 1 >= args.size()) {
        f.push_back("accepted " + name + " without its value");
        return f;
      }
      value = args[++i];
      occ.push_back(value);
    }
    if (given.count(name)) f.push_back("accepted " + name + " twice");
    given[name] = value;
    occurrences.push_back(occ);
  }
  if (!f.empty()) return f;
  auto has = [&](const char* name) { return given.count(name) != 0; };
  if (o.help != has("--help") || o.version != has("--version") || o.headless != has("--headless") ||
      o.fullscreen != has("--fullscreen") || o.haveKeys != has("--keys") ||
      o.haveKeysFile != has("--keys-file") || o.paper != has("--paper") ||
      o.haveHold != has("--hold") || (o.pngScale != 0) != has("--png-scale") ||
      o.haveFigure != has("--figure") || o.haveSpeed != has("--speed") ||
      o.haveInterval != has("--interval") || (o.at != 0) != has("--at") ||
      o.text != has("--text") || o.haveSheet != has("--sheet") || o.measures != has("--measures") ||
      o.json != has("--json"))
    f.push_back("the options read differ from the words given");
  for (const OutputKind& k : outputKinds())
    if (o.has(k.option) != has(k.option) ||
        (o.has(k.option) && o.output(k.option) != given[k.option]))
      f.push_back(std::string("the output ") + k.option + " is not the word given");
  if (o.outputs.size() > outputKinds().size()) f.push_back("an output of no kind was read");
  if ((o.haveKeys && o.keys != given["--keys"]) ||
      (o.haveKeysFile && o.keysFile != given["--keys-file"]) ||
      (o.haveSheet && o.sheet != given["--sheet"]))
    f.push_back("an option's value is not the word given");
  // Full-width digits read as their half-width forms.
  if (given.count("--scale") && std::to_string(o.scale) != halfWidth(given["--scale"]) &&
      "0" + std::to_string(o.scale) != halfWidth(given["--scale"]))
    f.push_back("--scale " + given["--scale"] + " read as " + std::to_string(o.scale));
  if (o.scale < 0 || o.scale > 16 || o.pngScale < 0 || o.pngScale > 8)
    f.push_back("a scale out of range");
  if (!o.help && !o.version) {
    bool script = o.haveKeys || o.haveKeysFile;
    bool headlessOnly = false, emptyFile = false, pictures = false;
    for (const OutputKind& k : outputKinds()) {
      if (!o.has(k.option)) continue;
      headlessOnly = headlessOnly || k.headlessOnly;
      emptyFile = emptyFile || (o.output(k.option).empty() && std::string(k.value) == "FILE");
      pictures = pictures || k.picture;
    }
    // Figures by number and the worksheet run headless on keys of their own.
    bool lesson = o.haveFigure || o.haveSheet;
    // The measures are printed, alone: nothing of a run is written beside them.
    bool written = !o.outputs.empty() || o.haveSheet || o.measures;
    if (o.measures && (!o.haveFigure || !o.outputs.empty() || o.haveSheet || o.at || o.text ||
                       o.haveSpeed || o.haveInterval || o.paper || o.pngScale || o.haveHold))
      f.push_back("accepted --measures with what runs a figure");
    if (o.json && !o.measures) f.push_back("accepted --json without --measures");
    if (lesson       ? script || o.scale || o.fullscreen || !written || (o.at && !o.has("--png"))
        : o.headless ? !(o.haveKeys ^ o.haveKeysFile) || o.scale || o.fullscreen
                     : script || headlessOnly)
      f.push_back("accepted a combination that cannot run");
    if (!o.haveFigure && (o.haveSpeed || o.haveInterval || o.at || o.text))
      f.push_back("accepted a setting for figures by number without --figure");
    if (o.haveFigure && (o.figures.empty() || o.figures.size() > 10))
      f.push_back("accepted --figure without a figure from 1 to 10");
    for (int n : o.figures)
      if (n < 1 || n > 10) f.push_back("--figure read as " + std::to_string(n));
    if (o.speed < 1 || o.speed > 3 || o.interval < 1 || o.interval > 3 || o.at < 0)
      f.push_back("a figure setting out of range");
    if (emptyFile || (o.haveKeysFile && o.keysFile.empty()) || (o.haveSheet && o.sheet.empty()))
      f.push_back("accepted an empty file name");
    if (((o.paper || o.pngScale) && !pictures) ||
        (o.haveHold && (!o.has("--gif") || !(o.headless || lesson))))
      f.push_back("accepted a picture option with nothing to draw it on");
    if (o.haveHold && !(o.holdSeconds >= 0 && o.holdSeconds <= 600))
      f.push_back("--hold read as " + std::to_string(o.holdSeconds));
  }
  for (const auto& occ : occurrences) {
    std::vector<std::string> twice = args;
    twice.insert(twice.end(), occ.begin(), occ.end());
    parseArgs(twice, error);
    if (error.empty()) f.push_back("accepted " + occ[0] + " given a second time");
  }
  return f;
}

// ---- Output paths ------------------------------------------------------------------------

// A folder of the fuzzer's own, made once under $TMPDIR or /tmp: ROOT/w/w/w/w. Every path a plan
// names lies below ROOT however links resolve, since no link target goes up and a path goes up at
// most three.
class Sandbox {
 public:
  Sandbox() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/kt-fuzz-outputs-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    root_ = name;
    work_ = root_;
    for (int i = 0; i < 4; ++i) {
      work_ += "/w";
      if (mkdir(work_.c_str(), 0700) != 0) std::abort();
    }
  }
  ~Sandbox() { clear(root_, false); }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& root() const { return root_; }
  const std::string& work() const { return work_; }

  // Everything from earlier plans removed; the folders up to work() kept.
  void reset() {
    clear(root_, true);
    std::string p = root_;
    for (int i = 0; i < 4; ++i) mkdir((p += "/w").c_str(), 0700);
    chmod(work_.c_str(), 0700);
  }

 private:
  // Removes what is in DIR, never following a link, and DIR too unless KEEP.
  static void clear(const std::string& dir, bool keep) {
    chmod(dir.c_str(), 0700);
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string p = dir + "/" + n;
        struct stat st;
        if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
          clear(p, false);
        else
          unlink(p.c_str());
      }
      closedir(d);
    }
    if (!keep) rmdir(dir.c_str());
  }

  std::string root_, work_;
};

struct Entry {
  mode_t type = 0;  // S_IFREG, S_IFDIR, S_IFLNK, ...
  ino_t ino = 0;
  std::string text;  // a file's content or a link's target
  bool operator==(const Entry& o) const {
    return type == o.type && text == o.text && (type == S_IFREG || ino == o.ino);
  }
};

// Every name below DIR (relative to it), links not followed.
inline void listTree(const std::string& dir, const std::string& rel,
                     std::map<std::string, Entry>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string p = dir + "/" + n, r = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    if (lstat(p.c_str(), &st) != 0) continue;
    Entry en;
    en.type = st.st_mode & S_IFMT;
    en.ino = st.st_ino;
    if (S_ISREG(st.st_mode)) {
      int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char buf[4096];
      for (ssize_t k; fd >= 0 && (k = read(fd, buf, sizeof buf)) > 0;)
        en.text.append(buf, static_cast<std::size_t>(k));
      if (fd >= 0) close(fd);
    } else if (S_ISLNK(st.st_mode)) {
      char buf[PATH_MAX];
      ssize_t k = readlink(p.c_str(), buf, sizeof buf);
      if (k > 0) en.text.assign(buf, static_cast<std::size_t>(k));
    }
    out[r] = en;
    if (S_ISDIR(st.st_mode)) listTree(p, r, out);
  }
  closedir(d);
}

// A name a plan may use: words of [a-z0-9] and "." joined by "/", going up ("..") at most
// UPS times, never absolute, never a hidden name (those are the program's temporary files).
inline bool safeName(const std::string& s, int ups) {
  if (s.empty() || s.size() > 40 || s[0] == '/') return false;
  std::stringstream parts(s);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part == "..") {
      if (--ups < 0) return false;
    } else if (part != "." && !part.empty()) {
      if (part[0] == '.') return false;
      for (char c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
  }
  return true;
}

// Where an output's bytes must end up: the file the path names, its links resolved.
inline std::string targetOf(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) return buf;
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || !realpath(path.substr(0, slash).c_str(), buf)) return "";
  return std::string(buf) + path.substr(slash);
}

// A plan, one step a line, in the sandbox's work folder:
//   file NAME TEXT | dir NAME | link NAME TARGET | fifo NAME | sock NAME | rm NAME
//                         (fifo and sock only before the first output)
//   out OPTION NAME       an output of the set (NAME may go up to three folders)
//   write K TEXT          TEXT (with "\n" for a newline) written to the K-th output added
//   close K               the K-th output is done with (closed now, put in place at the commit)
//   commit | abandon      the end (abandon when neither is given)
// After the end, whatever happened: no temporary file is left anywhere below the sandbox and
// no folder, pipe or socket is replaced. A commit that succeeds leaves each output's file
// holding exactly what was written to it (a pipe has passed it on), and changes nothing else;
// a failed commit and an abandoned set change nothing at all. Every refusal is a clean message.
inline Faults checkOutputs(std::string_view plan, Sandbox& box) {
  Faults f;
  box.reset();
  const std::string& w = box.work();
  struct Out {
    Output* out;
    std::string name, target, written;
    bool streamed;
    bool closed = false;
  };
  std::vector<Out> outs;
  std::map<std::string, int> readers;  // a pipe's name to the read end the plan holds open
  std::unique_ptr<OutputSet> set(new OutputSet());
  bool commit = false;
  std::size_t totalWritten = 0;

  std::stringstream lines{std::string(plan)};
  int steps = 0;
  for (std::string line; std::getline(lines, line) && ++steps < 64;) {
    std::stringstream words(line);
    std::string op, a, b;
    words >> op >> a;
    std::getline(words >> std::ws, b);
    if (op == "commit") {
      commit = true;
      break;
    }
    if (op == "abandon") break;
    if (op == "close") {
      std::size_t k = std::strtoul(a.c_str(), nullptr, 10);
      if (k >= outs.size() || outs[k].closed) continue;
      outs[k].out->close();  // a failure is the commit's to report
      outs[k].closed = true;
      continue;
    }
    if (op == "write") {
      std::size_t k = std::strtoul(a.c_str(), nullptr, 10);
      if (k >= outs.size() || outs[k].closed) continue;
      std::string text;
      for (std::size_t i = 0; i < b.size(); ++i)
        text += b.compare(i, 2, "\\n") == 0 ? (++i, '\n') : b[i];
      if (totalWritten + text.size() > 16384) continue;  // a pipe holds 64 KiB unread
      totalWritten += text.size();
      outs[k].out->write(text);
      outs[k].written += text;
      continue;
    }
    if (op == "out") {
      if (outs.size() >= 8 || !safeName(b, 3)) continue;
      std::string option = "--";
      for (char c : a)
        if (c >= 'a' && c <= 'z') option += c;
      std::string path = w + "/" + b, error;
      std::string target = targetOf(path);
      Output* o = set->add(option, path, error);
      if (!o) {
        checkMessage(f, "output refused", error);
        continue;
      }
      if (!error.empty()) f.push_back("an output was added with an error: " + error);
      outs.push_back({o, b, target, "", o->streamed()});
      continue;
    }
    if (!safeName(a, 0)) continue;
    // A pipe or socket made where an output is already open is a race the set does not
    // claim to win: it checks what it was given when it was given it.
    if ((op == "fifo" || op == "sock") && !outs.empty()) continue;
    std::string p = w + "/" + a;
    if (op == "file") {
      // The plan's own file step writes only files: into its pipe it would be the plan's
      // bytes, not an output's, that the pipe passes on.
      struct stat st;
      if (lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) continue;
      int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0) {
        if (::write(fd, b.data(), b.size()) < 0) f.push_back("cannot set up " + a);
        close(fd);
      }
    } else if (op == "dir") {
      mkdir(p.c_str(), 0755);
    } else if (op == "link" && safeName(b, 0)) {
      if (symlink(b.c_str(), p.c_str()) != 0) continue;
    } else if (op == "fifo") {
      // Held open for reading, so that an output opening it does not wait for a reader.
      if (mkfifo(p.c_str(), 0644) == 0)
        readers[a] = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } else if (op == "sock") {
      int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (s >= 0 && p.size() < sizeof addr.sun_path) {
        std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
        bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
      }
      if (s >= 0) close(s);
    } else if (op == "rm") {
      if (unlink(p.c_str()) != 0) rmdir(p.c_str());
    }
  }

  std::map<std::string, Entry> before, after;
  listTree(box.root(), "", before);
  bool committed = false;
  std::string error;
  if (commit) {
    committed = set->commit(error);
    if (!committed) checkMessage(f, "commit failed", error);
    if (committed && !error.empty()) f.push_back("a commit succeeded with an error: " + error);
  }
  set.reset();  // an abandoned set is destroyed without a commit
  listTree(box.root(), "", after);

  std::string rootSlash = box.root() + "/";
  std::set<std::string> targets;  // relative to the root
  for (const Out& o : outs)
    if (!o.streamed && o.target.rfind(rootSlash, 0) == 0)
      targets.insert(o.target.substr(rootSlash.size()));
  auto hidden = [](const std::string& name) { return name[name.rfind('/') + 1] == '.'; };
  for (const auto& [name, e] : after)
    if (hidden(name)) f.push_back("a temporary file is left: " + name);
  for (const auto& [name, e] : before) {
    if (e.type == S_IFREG || e.type == S_IFLNK) continue;
    auto now = after.find(name);
    if (now == after.end() || !(now->second == e))
      f.push_back("a folder, pipe or socket was replaced or removed: " + name);
  }
  for (auto& [name, fd] : readers) {
    std::string got;
    char buf[4096];
    for (ssize_t k; fd >= 0 && (k = read(fd, buf, sizeof buf)) > 0;)
      got.append(buf, static_cast<std::size_t>(k));
    if (fd >= 0) close(fd);
    if (!committed) continue;
    std::string want;
    for (const Out& o : outs)
      if (o.streamed && o.target == targetOf(w + "/" + name)) want += o.written;
    if (got != want) f.push_back("the pipe " + name + " did not pass on what was written");
  }
  if (!committed) {
    for (const auto& [name, e] : after)
      if (!hidden(name) && (!before.count(name) || !(before[name] == e)))
        f.push_back("an output that was not written changed " + name);
    for (const auto& [name, e] : before)
      if (!hidden(name) && !after.count(name))
        f.push_back("an output that was not written removed " + name);
    return f;
  }
  for (const Out& o : outs) {
    if (o.streamed) continue;
    if (o.target.rfind(rootSlash, 0) != 0) {
      f.push_back("an output's file lies outside the sandbox: " + o.name);
      continue;
    }
    auto now = after.find(o.target.substr(rootSlash.size()));
    if (now == after.end() || now->second.type != S_IFREG || now->second.text != o.written)
      f.push_back("the output " + o.name + " does not hold what was written to it");
  }
  for (const auto& [name, e] : after) {
    if (hidden(name) || targets.count(name)) continue;
    auto was = before.find(name);
    if (was == before.end() || !(was->second == e))
      f.push_back("a file no output names was changed: " + name);
  }
  return f;
}

// ---- Dispatch ------------------------------------------------------------------------------

inline Faults checkInput(const std::uint8_t* data, std::size_t size, Sandbox& box) {
  if (size == 0) return {};
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!text.empty() && text[0] == '\n') text.remove_prefix(1);
  int kind = data[0] == 's' ? 0 : data[0] == 'o' ? 1 : data[0] == 'f' ? 2 : data[0] % 3;
  switch (kind) {
    case 0:
      return checkScript(text);
    case 1: {
      std::vector<std::string> args;
      std::stringstream lines{std::string(text)};
      // A word of a real command line ends at its first zero byte.
      for (std::string a; std::getline(lines, a) && args.size() < 32;)
        args.push_back(a.substr(0, a.find('\0')));
      return checkOptions(args);
    }
    default:
      return checkOutputs(text, box);
  }
}

}  // namespace kt::fuzz
