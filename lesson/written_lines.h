// The line a lesson command says for each output it wrote, for a teacher at a terminal:
// 「sphere.gif を書きました（56 コマ、92 KB）」, "wrote sphere.gif (56 frames, 92 KB)".
#pragma once

#include <string>
#include <vector>

namespace kt {

struct Written {
  std::string path;                // as given: a file, or the folder of several
  bool folder = false;             // counted by its files
  std::vector<std::string> files;  // the files written for it
  int frames = 0;                  // of the animations among them
};

// In the user's language; the sizes are those of the files now on the disk.
std::string writtenLine(const Written& w);

// A size as a person reads it: 512 B, 92 KB, 3.4 MB.
std::string sizeText(long long bytes);

}  // namespace kt
