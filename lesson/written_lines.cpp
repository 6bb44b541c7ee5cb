/*
 * Makes the terminal line for one output: writtenLine() gathers the counts and the total size that
 * apply, joins them and puts them after the path.
 */
#include "lesson/written_lines.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

#include "sys/language.h"
#include "sys/messages.h"
#include "sys/shown.h"

namespace kt {

std::string sizeText(long long bytes) {
  // Of 1000, as a desktop's file manager counts them, so that both say the same.
  if (bytes < 1000) return std::to_string(bytes) + " B";
  // From 999,500 bytes the rounding would give 1000 KB, so the megabytes start there: 999,499 is
  // 999 KB and 999,500 is 1.0 MB.
  if (bytes < 999'500)
    return std::to_string(std::llround(static_cast<double>(bytes) / 1000.0)) + " KB";
  char mb[32];
  std::snprintf(mb, sizeof mb, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return mb;
}

std::string writtenLine(const Written& w) {
  std::vector<std::string> parts;
  if (w.folder) parts.push_back(say(Msg::CountFiles, {std::to_string(w.files.size())}));
  if (w.frames > 0) parts.push_back(say(Msg::CountFrames, {std::to_string(w.frames)}));
  // A pipe or a device has no size to tell.
  long long bytes = 0;
  // One file that cannot be read by stat or is not a regular file drops the size altogether,
  // rather than giving a partial sum.
  bool sized = true;
  for (const std::string& f : w.files) {
    struct stat st;
    if (stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      bytes += st.st_size;
    else
      sized = false;
  }
  if (sized) parts.push_back(sizeText(bytes));
  // A folder gets a closing slash unless it has one; its path must not be empty, since back()
  // reads the last character.
  std::string shownPath = shown(w.path, 200) + (w.folder && w.path.back() != '/' ? "/" : "");
  if (parts.empty()) return say(Msg::WroteBare, {shownPath});
  std::string list;
  bool japanese = userLanguage() == Language::Japanese;
  for (const std::string& p : parts) list += (list.empty() ? "" : japanese ? "、" : ", ") + p;
  return say(Msg::Wrote, {shownPath, list});
}

}  // namespace kt
