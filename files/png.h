// What the screen shows (graphics with the text layer over them) as a PNG: a 4-bit palette
// image of the 16 colours, the smallest and quickest form of such a picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/output.h"
#include "files/picture.h"
#include "runtime/machine.h"
#include "runtime/palette.h"

namespace kt {

// False, with a reason, when the picture has a colour that is not in PALETTE (the palette
// the picture was composed with) or the output has failed.
bool writePng(const Machine& m, const Palette& palette, Output& out, std::string& error);
// Any picture of colour numbers (enlarged, for paper), in PALETTE's colours.
bool writePng(const Picture& p, const Palette& palette, Output& out, std::string& error);

// One picture, written whole or not at all.
bool writePngFile(const Machine& m, const Palette& palette, const std::string& path,
                  std::string& error);

}  // namespace kt
