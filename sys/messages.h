// Every message the program shows a user, in the user's language. Each is written once per
// language, in sys/messages_en.cpp and sys/messages_ja.cpp; {1}, {2}, ... stand for the
// values given, so that each language puts them where its sentence needs them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sys/language.h"

namespace kt {

enum class Msg {
  // The command line.
  UnknownOption,        // {1} the word
  UnexpectedArgument,   // {1} the word
  GivenTwice,           // {1} option
  NeedsValue,           // {1} option
  NeedsFileName,        // {1} option
  NeedsFolderName,      // {1} option
  TakesWholeNumber,     // {1} option, {2} lowest, {3} highest
  TakesSeconds,         // {1} option, {2} lowest, {3} highest
  TakesPalette,         // {1} option
  GiveOneOfThem,        // {1} and {2}: options
  HeadlessNeedsScript,  //
  GoesWith,             // {1} goes with {2}: options
  GoesWithPictures,     // {1} option, {2} the picture outputs
  ForTheWindow,         //
  HoldIsHeadless,       //
  TryHelp,              // ends the line of an error in the options; {1} the program as started
  // Figures by number.
  TakesFigures,         // {1} option
  TakesSpeed,           // {1} option, {2} the Japanese names, listed
  TakesInterval,        // {1} option, {2} the Japanese names, listed
  TakesPosition,        // {1} option
  FigureOwnKeys,        //
  SheetOwnKeys,         //
  FigureNeedsOutput,    //
  PastTheLastPosition,  // {1} position asked, {2} figure, {3} its positions
  FigureMissedMenu,     // {1} figure
  TakesSection,         // {1} option
  NoMaterialAt,         // {1} height asked, {2} figure, {3} its height, in cm
  NoJapaneseFont,       //
  FontsNotStarted,      //
  NoSheetWriter,        // {1} reason
  // What a lesson command wrote, on a terminal.
  Wrote,        // {1} path, {2} what it holds: counts and size, listed
  WroteBare,    // {1} path (a pipe or a device)
  CountFrames,  // {1} frames of an animation
  CountFiles,   // {1} files in a folder
  // --measures, and the units of the heights of --section.
  MeasuresOnItsOwn,       // {1} option
  MeasuresInCentimetres,  //
  // A solid's measures, for a teacher.
  MeasuresOfFigure,   // {1} figure, {2} the solid's name
  MeasureLength,      // {1} what is measured, {2} its length in cm
  CutAcrossAt,        // {1} height in cm, {2} the cut (one of the CutIs below)
  CutIsNone,          //
  CutIsPoint,         //
  CutIsCircle,        // {1} radius
  CutIsDisc,          // {1} radius
  CutIsRing,          // {1} inner radius, {2} outer radius
  CutPartsAnd,        // {1} and {2}: cuts
  CutThroughAxisOne,  // {1} width, {2} height of the shape
  CutThroughAxisTwo,  // {1} width, {2} height of the two shapes together, {3} between them
  // A solid's volume, surface area and net, worked as a pupil works them.
  WorkVolume,          //
  WorkSurfaceArea,     //
  WorkHead,            // {1} volume or surface area, {2} its parts added and taken away
  WorkPart,            // {1} part, {2} formula, {3} its value in π form
  WorkTotal,           // {1} volume or surface area, {2} π form, {3} one decimal, {4} unit
  WorkTotalOfParts,    // {1} volume or surface area, {2} the parts' values, {3} π form,
                       // {4} one decimal, {5} unit
  WorkAdvanced,        // {1} why it is beyond the first year, {2} the rule that gives it
  WorkLength,          // {1} length, {2} formula, {3} its value, {4} the rule
  WorkTwo,             // {1} a part of the net, a face, that comes twice
  NetHead,             //
  NetRectangle,        // {1} face, {2} width's working, {3} width, {4} height
  NetCircle,           // {1} face, {2} radius
  NetSector,           // {1} face, {2} radius exact, {3} radius, {4} angle's working, {5} angle,
                       // {6} arc's working, {7} arc
  NetLessSector,       // after NetSector: {1} inner radius exact, {2} inner radius,
                       // {3} inner arc's working, {4} inner arc
  NetRing,             // {1} face, {2} inner radius, {3} outer radius
  NetNone,             // {1} why
  NetPictureTitle,     // {1} figure, {2} the solid's name, {3} pixels to the centimetre
  NetPictureNone,      //
  NetLabelWidth,       // {1} width's working, {2} width
  NetLabelHeight,      // {1} height
  NetLabelRadius,      // {1} radius
  NetLabelSlant,       // {1} slant height exact, {2} to one decimal
  NetLabelAngle,       // {1} angle's working, {2} angle
  NetLabelArc,         // {1} arc's working, {2} arc
  NetLabelInnerSlant,  // {1} the small sector's radius exact, {2} to one decimal
  NetLabelInnerArc,    // {1} inner arc's working, {2} inner arc
  // Key scripts.
  ScriptUnknownKey,   // {1} token, {2} where
  ScriptBadCount,     // {1} token, {2} where
  ScriptTokenAt,      // {1} token number
  ScriptTokenAtLine,  // {1} token number in the line, {2} line
  // Files. The option they belong to comes first, then ": ".
  CannotRead,        // {1} path, {2} reason
  CannotWrite,       // {1} path, {2} reason
  CannotWriteIn,     // {1} folder, {2} reason
  CannotMakeFolder,  // {1} folder, {2} reason
  NotAFolder,        // {1} path
  IsAFolder,         // {1} path
  LinkToNowhere,     // {1} path
  SameFile,          // {1} path, {2} other option, {3} its path
  OneOfTheStages,    // {1} path, {2} the --stages folder
  OutputsAlreadyWritten,
  ReadOnlyDescriptor,        // a reason: the descriptor named cannot be written
  FileWithoutName,           // {1} path: another process's file that has been removed
  OthersFileInSharedFolder,  // a reason
  DeviceInSharedFolder,      // a reason
  OthersLinkInSharedFolder,  // {1} the link: a reason
  StandardOutputClosed,      // {1} path
  StageIsLink,               // {1} path of a stage picture
  StageIsFolder,             // {1} path of a stage picture
  StageIsNode,               // {1} path of a stage picture
  StagesNeedAFolder,         // --stages -
  KeysFileTooLong,           // a reason
  CannotWriteStdout,
  PictureColourOutside,
  PictureNotEncoded,
  AnimationNotOpened,    // {1} reason from the GIF library
  AnimationHeader,       // {1} reason
  AnimationFrame,        // {1} reason
  AnimationNotFinished,  // {1} reason
  AnimationEmpty,
  // A figure of one's own.
  OutlineTooLong,         // a reason
  OutlineNotJson,         // {1} the byte where it stops being JSON
  OutlineNotDescription,  //
  OutlineUnit,            // {1} the unit given
  OutlinePiece,           // {1} the piece's number, from 1
  OutlineTooManyPieces,   // {1} the most
  OutlineOpen,            // {1} the piece that does not meet the one before it
  OutlineCrossesAxis,     //
  OutlineCrossesItself,   // {1} and {2}: pieces
  OutlineTooLarge,        // {1} and {2} cm
  OutlineTooSmall,        // {1} cm
  OutlineNotYet,          // {1} option
  // The window.
  NoWindowInBuild,
  NoDesktop,
  CannotOpenWindow,    // {1} reason
  CannotDrawInWindow,  // {1} reason
  ScaleDoesNotFit,     // {1} scale asked, {2} its size, {3} room, {4} scale used
  LostDisplay,
  // Resources.
  OutOfMemory,    //
  WriterStopped,  // {1} path, {2} the signal that ended the PDF library's process
  kCount
};

// The message in the user's language (userLanguage()), {n} replaced by the n-th value.
std::string say(Msg m, std::initializer_list<std::string_view> values = {});
std::string sayIn(Language l, Msg m, std::initializer_list<std::string_view> values = {});

// The text as written in the table, placeholders and all.
const char* messageText(Language l, Msg m);

// An errno value as a reason in the user's language.
std::string reason(int err);
std::string reasonIn(Language l, int err);

}  // namespace kt
