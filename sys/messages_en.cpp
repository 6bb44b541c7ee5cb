// The messages in English. A missing one is a compiler warning (the switch names them all).
#include "sys/message_tables.h"

namespace kt {

// Looks a message up by its id in one switch and hands back a pointer to a string literal, so the
// text lasts for the whole run and is not to be freed or changed. Placeholders such as {1} come
// back unfilled; putting values in is the caller's step. Their numbers follow the order of values
// noted beside each Msg, not the order of the English sentence, so changing a number here puts the
// wrong value in place. Some entries are whole sentences, others fragments that become a value of
// another entry, which is why they have no capital or full stop.
const char* englishText(Msg m) {
  switch (m) {
    case Msg::UnknownOption:
      return "unknown option '{1}'";
    case Msg::UnexpectedArgument:
      return "unexpected argument '{1}'";
    case Msg::GivenTwice:
      return "{1} is given twice; give it once";
    case Msg::NeedsValue:
      return "{1} needs a value";
    case Msg::NeedsFileName:
      return "{1} needs a file name";
    case Msg::NeedsFolderName:
      return "{1} needs a folder name";
    case Msg::TakesWholeNumber:
      return "{1} takes a whole number from {2} to {3}";
    case Msg::TakesSeconds:
      return "{1} takes seconds from {2} to {3}";
    case Msg::TakesPalette:
      return "{1} takes classic or safe";
    case Msg::GiveOneOfThem:
      return "{1} and {2}: give one of them";
    case Msg::HeadlessNeedsScript:
      return "--headless needs --keys SCRIPT or --keys-file FILE";
    case Msg::GoesWith:
      return "{1} goes with {2}";
    // Words the same as GoesWith, but {2} is here the list of picture outputs rather than a single
    // option.
    case Msg::GoesWithPictures:
      return "{1} goes with {2}";
    case Msg::ForTheWindow:
      return "--scale and --fullscreen are for the window; leave them out with --headless";
    case Msg::HoldIsHeadless:
      return "--hold is for --headless runs: the window holds each wait as long as it lasts";
    // Begins with a semicolon because it is joined to the end of another error: "--gif needs a
    // file name" becomes "--gif needs a file name; 'prog --help' lists the options".
    case Msg::TryHelp:
      return "; '{1} --help' lists the options";
    case Msg::TakesFigures:
      return "{1} takes a figure number from 1 to 10, numbers such as 1,5,9, or all";
    case Msg::TakesSpeed:
      return "{1} takes fast, normal or slow (or {2})";
    case Msg::TakesInterval:
      return "{1} takes wide, normal or narrow (or {2})";
    case Msg::TakesPosition:
      return "{1} takes a position from 1 on, such as 25";
    case Msg::FigureOwnKeys:
      return "--figure works out its own keys: give --figure or --keys, not both";
    case Msg::SheetOwnKeys:
      return "--sheet works out its own keys: it goes without --keys";
    case Msg::FigureNeedsOutput:
      return "--figure needs --png, --gif, --stages, --trace or --sheet";
    case Msg::PastTheLastPosition:
      return "--at {1}: figure {2} turns through {3} positions at this interval";
    case Msg::FigureMissedMenu:
      return "figure {1} did not reach the menu after its simulation";
    // The adjoining literals become one string, so the space before each closing quote is what
    // keeps two words apart. At 20 pixels to the centimetre, 100px covers the same length as 5 cm.
    case Msg::TakesSection:
      return "{1} takes axis, or across:H with H a height in centimetres above the solid's "
             "lowest point, such as across:5 or across:3.5 (for the pictures also across:Ypx, "
             "Y pixels of the screen's picture, 20 to the centimetre)";
    // {1} follows "across:" directly and {3} is followed by "cm", so both come as bare numbers
    // without a unit.
    case Msg::NoMaterialAt:
      return "--section across:{1}: figure {2} has no material there; its heights are 0 to {3} "
             "cm";
    case Msg::MeasuresOnItsOwn:
      return "--measures prints the measures and runs no figure: give it without {1}";
    case Msg::MeasuresInCentimetres:
      return "--measures takes the height of a cut in centimetres above the solid's lowest "
             "point: --section across:H, such as across:3.5";
    case Msg::NoJapaneseFont:
      return "no Japanese font is installed (install fonts-ipafont-gothic or fonts-noto-cjk)";
    case Msg::FontsNotStarted:
      return "fontconfig cannot start";
    case Msg::NoSheetWriter:
      return "the worksheet's writer cannot be loaded: {1}";
    case Msg::Wrote:
      return "wrote {1} ({2})";
    case Msg::WroteBare:
      return "wrote {1}";
    // A fragment for the brackets of Wrote: 60 frames in a.gif can read "wrote a.gif (60 frames)".
    case Msg::CountFrames:
      return "{1} frames";
    case Msg::CountFiles:
      return "{1} files";
    // {2} is itself a filled message, ScriptTokenAt or ScriptTokenAtLine, giving for example
    // "unknown key 'FOO' (token 3 of the key script)". The key names are written out here by hand,
    // so they must be kept in step with the keys a script accepts.
    case Msg::ScriptUnknownKey:
      return "unknown key '{1}' ({2} of the key script); the keys are ENTER UP DOWN LEFT RIGHT "
             "F2 F3 F6 F10 or one character, each may end in @N";
    case Msg::ScriptBadCount:
      return "bad pass count in '{1}' ({2} of the key script); after @ comes a whole number of "
             "delay passes, as in ENTER@20000";
    case Msg::ScriptTokenAt:
      return "token {1}";
    case Msg::ScriptTokenAtLine:
      return "line {2}, token {1}";
    // {2} takes a system reason or one of the reason fragments below, as in "cannot read keys.txt:
    // longer than 64 MiB".
    case Msg::CannotRead:
      return "cannot read {1}: {2}";
    case Msg::CannotWrite:
      return "cannot write {1}: {2}";
    case Msg::CannotWriteIn:
      return "cannot write in {1}: {2}";
    case Msg::CannotMakeFolder:
      return "cannot make the folder {1}: {2}";
    case Msg::NotAFolder:
      return "{1} is not a folder";
    case Msg::IsAFolder:
      return "{1} is a directory; give a file name";
    case Msg::LinkToNowhere:
      return "{1} is a link to nowhere";
    case Msg::SameFile:
      return "{1} is the same file as {2} {3}; give each its own name";
    case Msg::OneOfTheStages:
      return "{1} is one of the pictures of --stages {2}; give it another name";
    case Msg::OutputsAlreadyWritten:
      return "the outputs are already written";
    case Msg::ReadOnlyDescriptor:
      return "the descriptor is open for reading only";
    case Msg::FileWithoutName:
      return "{1} names a file that has no name of its own";
    case Msg::OthersFileInSharedFolder:
      return "another user's file in a shared folder cannot be replaced";
    case Msg::DeviceInSharedFolder:
      return "a device in a shared folder is not written into";
    // A reason with a value of its own: the link must be filled in before the result serves as the
    // {2} of a message such as CannotWrite.
    case Msg::OthersLinkInSharedFolder:
      return "{1} is another user's link in a shared folder and is not followed";
    case Msg::StandardOutputClosed:
      return "{1} is standard output, which was closed when the program started";
    case Msg::StageIsLink:
      return "{1} is a link, not a file";
    case Msg::StageIsFolder:
      return "{1} is a folder, not a file";
    case Msg::StageIsNode:
      return "{1} is a pipe or a device, not a file";
    case Msg::StagesNeedAFolder:
      return "the pictures need a folder, not standard output";
    // The limit is plain text here, so a change to the limit itself has to be repeated in this
    // wording.
    case Msg::KeysFileTooLong:
      return "longer than 64 MiB";
    case Msg::CannotWriteStdout:
      return "cannot write to standard output";
    case Msg::PictureColourOutside:
      return "the picture has a colour outside the palette";
    case Msg::PictureNotEncoded:
      return "cannot encode the picture";
    case Msg::AnimationNotOpened:
      return "cannot open the animation: {1}";
    case Msg::AnimationHeader:
      return "cannot write the header of the animation: {1}";
    case Msg::AnimationFrame:
      return "cannot write a frame of the animation: {1}";
    case Msg::AnimationNotFinished:
      return "cannot finish the animation: {1}";
    case Msg::AnimationEmpty:
      return "cannot write the animation: nothing was shown";
    case Msg::OutlineTooLong:
      return "longer than 1 MiB";
    // From here the text itself starts with "--outline: ", unlike the file messages, whose option
    // is put in front separately; adding it again would print it twice. OutlineTooLong lacks it,
    // being only a reason.
    case Msg::OutlineNotJson:
      return "--outline: the description is not JSON (it stops at byte {1})";
    case Msg::OutlineNotDescription:
      return "--outline: the description is an object with \"unit\": \"cm\" and \"profile\", "
             "a closed outline of lines and arcs, as --measures --json writes it";
    case Msg::OutlineUnit:
      return "--outline: the unit is \"{1}\"; a figure is described in centimetres (\"cm\")";
    // {1} is the only placeholder; the other braces are JSON shown to the user as an example of
    // the two accepted forms.
    case Msg::OutlinePiece:
      return "--outline: piece {1} of the profile is neither a line '{\"line\": [[r, y], [r, y]]}' "
             "with two different ends nor an arc '{\"arc\": {\"centre\": [r, y], \"radius\": R, "
             "\"from\": a, \"to\": b}}' with from < to, at most a whole turn";
    case Msg::OutlineTooManyPieces:
      return "--outline: the profile has more than {1} pieces";
    case Msg::OutlineOpen:
      return "--outline: the outline is not closed: piece {1} does not meet the piece before it";
    case Msg::OutlineCrossesAxis:
      return "--outline: the figure crosses the axis; it must lie on the axis's right (r at "
             "least 0)";
    case Msg::OutlineCrossesItself:
      return "--outline: the outline crosses or touches itself (pieces {1} and {2})";
    // Two limits are told: {1} for the farthest distance from the axis, {2} for height plus half
    // that distance. A figure 10 cm high reaching 8 cm from the axis counts as 10 + 4 = 14 cm
    // against {2}.
    case Msg::OutlineTooLarge:
      return "--outline: the figure is too large for the picture: its farthest point at most {1} "
             "cm from the axis, and its height and half that distance together at most {2} cm";
    // One value serves both places, the least width and the least height being the same.
    case Msg::OutlineTooSmall:
      return "--outline: the figure is too small to see: at least {1} cm wide and {1} cm high";
    case Msg::OutlineNotYet:
      return "{1} does not take a figure of one's own (--outline) yet";
    case Msg::NoWindowInBuild:
      return "this build has no window; run with --headless, or use the browser version "
             "(./run --web)";
    case Msg::NoDesktop:
      return "there is no desktop to open a window on; the browser version needs none: run "
             "./run --web, or open dist/kaitentai.html in a browser";
    case Msg::CannotOpenWindow:
      return "cannot open a window: {1}";
    case Msg::CannotDrawInWindow:
      return "cannot draw in the window: {1}";
    // Tells of a change and not of a refusal: {4} is the scale used instead. For a picture of 640
    // by 400, scale 4 needs 2560 by 1600, while an area of 1920 by 1080 holds only min(3, 2) = 2.
    case Msg::ScaleDoesNotFit:
      return "a window at --scale {1} ({2}) does not fit the screen ({3} free); using --scale {4}";
    case Msg::MeasuresOfFigure:
      return "Figure {1}: {2}";
    // The leading spaces are the layout of the printed measures: two under the figure's heading,
    // four under a working or the net, six for a line that continues the one above.
    case Msg::MeasureLength:
      return "  {1}: {2} cm";
    case Msg::CutAcrossAt:
      // {2} is one of the cut phrases that follow, already filled, or two of them joined by
      // CutPartsAnd.
      return "  cut across the axis {1} cm above the lowest point: {2}";
    case Msg::CutIsNone:
      return "none (the solid does not reach that height)";
    case Msg::CutIsPoint:
      return "a point on the axis";
    // A circle is the bare line where the cut only touches a surface; a filled cut is CutIsDisc.
    case Msg::CutIsCircle:
      return "a circle of radius {1} cm (a line, with no area)";
    case Msg::CutIsDisc:
      return "a disc of radius {1} cm";
    case Msg::CutIsRing:
      return "a ring, inner radius {1} cm, outer radius {2} cm";
    case Msg::CutPartsAnd:
      return "{1}, and {2}";
    case Msg::CutThroughAxisOne:
      return "  cut through the axis: the figure and its mirror image as one shape, {1} cm "
             "wide and {2} cm tall";
    // The gap is the third value but is named first: 10, 4 and 2 read as two shapes 2 cm apart, 10
    // cm wide and 4 cm tall in all.
    case Msg::CutThroughAxisTwo:
      return "  cut through the axis: the figure and its mirror image, two shapes {3} cm "
             "apart, {1} cm wide and {2} cm tall in all";
    // This noun and the next fill {1} of the working's heading and total, so they stay in lower
    // case.
    case Msg::WorkVolume:
      return "volume";
    case Msg::WorkSurfaceArea:
      return "surface area";
    case Msg::WorkHead:
      return "  {1}, worked: {2}";
    case Msg::WorkPart:
      return "    {1}: {2} = {3}";
    case Msg::WorkTotal:
      return "    {1} = {2} ≈ {3} {4}";
    // Shows the sum before its result, as in surface area = 30π + 18π = 48π ≈ 150.8 cm². WorkTotal
    // leaves that step out, so its numbering from {3} on differs by one.
    case Msg::WorkTotalOfParts:
      return "    {1} = {2} = {3} ≈ {4} {5}";
    case Msg::WorkAdvanced:
      return "    beyond the first year: {1}; it comes from {2}";
    case Msg::WorkLength:
      return "  {1} = {2} = {3} cm, by {4}";
    // Wraps a face's name, and the result is then used as the name in a working or net line.
    case Msg::WorkTwo:
      return "{1} (two)";
    case Msg::NetHead:
      return "  net:";
    case Msg::NetRectangle:
      return "    {1}: a rectangle {2} ≈ {3} cm wide and {4} cm tall";
    case Msg::NetCircle:
      return "    {1}: a circle of radius {2} cm";
    // Working and rounded value come in pairs. A cone of radius 3 cm and slant height 5 cm has the
    // angle 360 × 3/5 = 216° and the arc 2π × 3 ≈ 18.8 cm. The degree sign is in the text, so {5}
    // comes without one.
    case Msg::NetSector:
      return "    {1}: a sector of radius {2} ≈ {3} cm, central angle {4} ≈ {5}°, arc {6} ≈ "
             "{7} cm";
    case Msg::NetLessSector:
      return "      less the sector of radius {1} ≈ {2} cm from its centre, arc {3} ≈ {4} cm";
    case Msg::NetRing:
      return "    {1}: a ring, inner radius {2} cm, outer radius {3} cm";
    case Msg::NetNone:
      return "  net: none: {1}";
    case Msg::NetPictureTitle:
      return "Figure {1}: {2}: its net (1 cm = {3} px)";
    case Msg::NetPictureNone:
      return "Net:";
    // The picture's labels put the working first and the rounded number in brackets, where the
    // printed net uses ≈.
    case Msg::NetLabelWidth:
      return "width {1} ({2} cm)";
    case Msg::NetLabelHeight:
      return "height {1} cm";
    case Msg::NetLabelRadius:
      return "r {1} cm";
    case Msg::NetLabelSlant:
      return "slant height {1} ({2} cm)";
    case Msg::NetLabelAngle:
      return "angle {1} ({2}°)";
    case Msg::NetLabelArc:
      return "arc {1} ({2} cm)";
    case Msg::NetLabelInnerSlant:
      return "less the small cone's sector: slant height {1} ({2} cm)";
    case Msg::NetLabelInnerArc:
      return "inner arc {1} ({2} cm)";
    case Msg::LostDisplay:
      return "lost the connection to the display";
    case Msg::OutOfMemory:
      return "not enough memory to finish the run";
    case Msg::WriterStopped:
      return "cannot write {1}: the PDF library stopped ({2}), as it does when memory runs out";
    // The count is no message, yet it is named so that the switch needs no default; with a default
    // the compiler would stop warning about a message left out.
    case Msg::kCount:
      break;
  }
  // Reached for kCount or a number outside the enum. A std::string must not be built from this
  // null.
  return nullptr;
}

}  // namespace kt
