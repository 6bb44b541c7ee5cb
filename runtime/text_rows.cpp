#include "runtime/text_rows.h"

#include "runtime/sjis.h"

namespace kt {

std::string textRows(const TextPlane& t) {
  std::string out;
  // A row gathered in place: adding to a string byte by byte costs the browser build a trip
  // through its exception handling for every one of the 2000 cells.
  char row[kTextCols * 2];
  for (int r = 0; r < kTextRows; ++r) {
    int n = 0;
    for (int c = 0; c < kTextCols; ++c) {
      const TextCell& cell = t.cell(c, r);
      switch (cell.kind) {
        case TextCell::Kind::Empty:
          row[n++] = ' ';
          break;
        case TextCell::Kind::Half:
          row[n++] = static_cast<char>(cell.code);
          break;
        case TextCell::Kind::FullLeft:
          row[n++] = static_cast<char>(cell.code >> 8);
          row[n++] = static_cast<char>(cell.code & 0xFF);
          break;
        case TextCell::Kind::FullRight:
          break;
      }
    }
    while (n > 0 && row[n - 1] == ' ') --n;
    out += toUtf8(Sjis(row, static_cast<std::size_t>(n)));
    out += '\n';
  }
  return out;
}

}  // namespace kt
