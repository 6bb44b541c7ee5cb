// What a panel of the page beside the live picture (振り返り, どの図形？, 切り口) gets of the
// program while it waits for a key: the object that serves it, offered for as long as that
// lives, and pictures of the program's colour numbers in the canvas's RGBA. The page holds the
// number it was offered and hands it back with every call: it needs no memory of ours, and the
// program keeps no pointer of its own for it.
#pragma once

#include <cstdint>
#include <vector>

#include "files/picture.h"
#include "page/boundary.h"

namespace kt {

class WebPanel {
 public:
  WebPanel(page::Panel panel, const void* server);
  ~WebPanel();
  WebPanel(const WebPanel&) = delete;
  WebPanel& operator=(const WebPanel&) = delete;

  // The part `r` of `p` in the page's palette number `palette` (the first where it names none),
  // handed to the panel with what it is a picture of (`kind`, `n`).
  void picture(const Picture& p, Rect r, int palette, int kind = 0, int n = 0);

 private:
  page::Panel panel_;
  std::vector<std::uint32_t> rgba_;
};

}  // namespace kt
