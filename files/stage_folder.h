// The folder of numbered pictures a lesson is prepared from (--stages): stage-001.png,
// stage-002.png, ... Everything that can be wrong with it is found before the run: a file
// where the folder should be, a folder that cannot be written, and at a picture's name
// anything but a file of the folder's own (a link, a folder, a pipe, another output's file).
#pragma once

#include <memory>
#include <string>

#include "files/output.h"

namespace kt {

struct Leftover;

class StageFolder {
 public:
  // The name of the N-th picture: stage-001.png.
  static std::string name(int n);

  // Null, with a reason, when DIR cannot hold the pictures beside the outputs already in
  // OUTS. Makes nothing yet.
  static std::unique_ptr<StageFolder> check(const std::string& dir, const OutputSet& outs,
                                            std::string& error);
  ~StageFolder();
  // Whether PATH would be one of the folder's pictures.
  bool holds(const std::string& path) const;

  // Makes the folder if it is new (before the first picture); a signal removes it again.
  bool make(std::string& error);
  std::string path(int n) const;
  // After the run: pictures of an earlier run numbered beyond this one's are removed, so the
  // folder holds one run. A folder this run made goes again when the run failed (undo).
  void tidy(int count);
  void undo();

 private:
  StageFolder() = default;
  std::string dir_, resolved_;
  bool made_ = false;
  Leftover* leftover_ = nullptr;
};

}  // namespace kt
