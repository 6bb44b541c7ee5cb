#include "runtime/text_rows.h"

#include "runtime/sjis.h"

namespace kt {

std::string textRows(const TextPlane& t) {
  std::string out;
  Sjis row;
  for (int r = 0; r < kTextRows; ++r) {
    row.clear();
    for (int c = 0; c < kTextCols; ++c) {
      const TextCell& cell = t.cell(c, r);
      switch (cell.kind) {
        case TextCell::Kind::Empty:
          row.push_back(' ');
          break;
        case TextCell::Kind::Half:
          row.push_back(static_cast<char>(cell.code));
          break;
        case TextCell::Kind::FullLeft:
          row.push_back(static_cast<char>(cell.code >> 8));
          row.push_back(static_cast<char>(cell.code & 0xFF));
          break;
        case TextCell::Kind::FullRight:
          break;
      }
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += toUtf8(row);
    out += '\n';
  }
  return out;
}

}  // namespace kt
