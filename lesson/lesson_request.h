// What a run is asked to make for a lesson: the figures by number and their settings, the
// outputs and where they go, and the look of the pictures. The command line fills it in; the
// lesson reads nothing else of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lesson/solid.h"
#include "runtime/palette.h"

namespace kt {

struct LessonRequest {
  const Palette* palette = &kPalette;
  // Pictures for lessons.
  bool paper = false;
  int pngScale = 0;  // 0: not given (1)
  double holdSeconds = 2;
  // A figure's simulation by its number, and the worksheet.
  std::vector<int> figures;  // in the order given; all ten for "all"
  bool figureAll = false;
  int speed = 1, interval = 1;  // settings items, 1 to 3
  int at = 0;                   // 0: not given
  bool text = false;
  bool haveSheet = false;
  // A figure of one's own: the file describing its outline ("-": standard input), and the
  // solid read from it, run in place of the figures by number.
  bool haveOutline = false;
  std::string outline;
  std::optional<Solid> own;
  std::string sheet;
  bool sheetSections = false;     // two more pages: the cuts of each solid, asked and answered
  bool sheetNets = false;         // two more: the nets, their angles, areas and volumes
  bool sheetProjections = false;  // more pages: the 投影図 of each solid, asked and answered
  // The solid's net in place of --png's picture.
  bool net = false;
  // A cut of the solid in place of --png's picture (or beside --measures): through the axis,
  // or across it at a height in centimetres above the solid's lowest point.
  enum class Section { None, Axis, Across } section = Section::None;
  double sectionValue = 0;
  // The solid's 投影図 (front and top views) in place of --png's picture.
  bool projection = false;
  // The solids' measures on standard output, as lines or as JSON, in place of a run.
  bool measures = false;
  bool json = false;

  // More than one figure: each output is a folder of one file per figure.
  bool manyFigures() const { return figureAll || figures.size() > 1; }
  // The outputs asked for: each kind's option ("--png", "--stages", ...) to its file or folder.
  std::map<std::string, std::string> outputs;

  bool has(const std::string& option) const { return outputs.count(option) != 0; }
  std::string output(const std::string& option) const {
    auto it = outputs.find(option);
    return it == outputs.end() ? std::string() : it->second;
  }
};

}  // namespace kt
