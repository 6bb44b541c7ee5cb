// The PNG writer and the output module's all-or-nothing commit.
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "files/output.h"
#include "files/png.h"
#include "files/stage_folder.h"
#include "harness.h"
#include "runtime/palette.h"
#include "sys/messages.h"

namespace kt {
namespace {

// A fresh folder for one test, removed with its contents when the object goes out of scope. The
// path goes into shell commands in single quotes, which works because the template holds no quote.
struct TempDir {
  TempDir() {
    char name[] = "/tmp/kt-output-XXXXXX";
    // mkdtemp fills in the X's in the local array and returns a pointer to it, so the path has to
    // be copied into the string here.
    path = mkdtemp(name);
  }
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  // Every name in the folder, hidden ones included, sorted.
  std::string listing() const {
    std::string out;
    // The stream comes from popen, so the deleter is pclose, which also waits for ls to end. Each
    // name keeps its newline: one file "first" gives "first\n".
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("ls -A '" + path + "'").c_str(), "r"), pclose);
    char buf[256];
    while (std::fgets(buf, sizeof buf, p.get())) out += buf;
    return out;
  }
  std::string path;
};

// A file that cannot be opened reads as an empty string, so comparing with expected text also
// shows that the file exists.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

// Every colour in stripes, with normal and highlighted text over them.
void drawEveryColour(test::Headless& h) {
  // Sixteen stripes of 25 rows fill the 400 rows exactly, so every palette index occurs in the
  // picture.
  for (int c = 0; c < 16; ++c)
    for (int y = c * 25; y < c * 25 + 25; ++y) h.rt.line({0.f, float(y)}, {639.f, float(y)}, c);
  h.rt.color(14);
  h.rt.locate(3, 2);
  h.rt.print(sj("回転体 Ver"), PrintEnd::NewLine);
  h.rt.color(5, std::nullopt, std::nullopt, 5);
  h.rt.print(sj("ABC"), PrintEnd::NewLine);
}

// Decodes the file with libpng and compares it with the machine's own composed picture. The bit
// depth is byte 24 of the file: it follows the 8-byte signature, the chunk's length and type, and
// the 4-byte width and height.
TEST(PngFile, DecodesToTheColoursOnTheScreenFromA4BitPalette) {
  test::Headless h("");
  drawEveryColour(h);
  TempDir dir;
  std::string error;
  ASSERT_TRUE(writePngFile(h.rt.machine(), kPalette, dir / "p.png", error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "p.png").c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 400u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  EXPECT_EQ(image.colormap_entries, 16u);
  // Set after the header checks, which need the file's own format, and before the buffer is sized,
  // since PNG_IMAGE_SIZE depends on it: 640 × 400 × 3 bytes for RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // The bit depth, read from the header: 4 bits a pixel.
  EXPECT_EQ(static_cast<unsigned char>(contents(dir / "p.png")[24]), 4);

  std::vector<std::uint32_t> shown(640 * 400);
  h.rt.machine().compose(shown.data());
  // Mismatches are counted, so a bad picture gives one failure and not up to 256000.
  int wrong = 0;
  for (std::size_t i = 0; i < 640 * 400; ++i) {
    auto got = static_cast<std::uint32_t>(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
    wrong += got != shown[i];
  }
  EXPECT_EQ(wrong, 0);
  // Each stripe's colour as the palette gives it, and the text's ink over stripe 0.
  for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(shown[(c * 25 + 20) * 640 + 600], kPalette[c]);
}

TEST(PngFile, APaletteWithoutThePicturesColoursIsAnError) {
  test::Headless h("");
  drawEveryColour(h);
  Palette other = kPalette;
  // Stripe 9 uses this entry, so the picture now holds a colour the palette lacks. The empty
  // listing below shows that the failed write leaves no file behind.
  other[9] = 0x123456;
  TempDir dir;
  std::string error;
  EXPECT_FALSE(writePngFile(h.rt.machine(), other, dir / "p.png", error));
  EXPECT_EQ(error, "png: " + say(Msg::PictureColourOutside));
  EXPECT_EQ(dir.listing(), "");
}

// The outputs are added in the order first, second, third and the middle one is made to fail, so
// the test covers a file before the failure and one after it.
TEST(OutputSet, ALaterFailedCommitPutsBackTheFilesAlreadyReplaced) {
  TempDir a, b;
  put(a / "first", "old first");
  put(b / "second", "old second");
  std::string error;
  {
    OutputSet set;
    Output* first = set.add("--first", a / "first", error);
    Output* second = set.add("--second", b / "second", error);
    Output* third = set.add("--third", a / "third", error);
    ASSERT_TRUE(first && second && third) << error;
    first->write("new first");
    second->write("new second");
    third->write("new third");
    // The second one's folder goes away between the run and the commit.
    ASSERT_EQ(rename(b.path.c_str(), (b.path + ".gone").c_str()), 0);
    EXPECT_FALSE(set.commit(error));
    // The folder gets its name back inside the block, before the set is destroyed, and so that the
    // checks below and the clean-up of b find it at its path.
    ASSERT_EQ(rename((b.path + ".gone").c_str(), b.path.c_str()), 0);
  }
  EXPECT_EQ(error, "--second: " + say(Msg::CannotWrite, {b / "second", reason(ENOENT)}));
  EXPECT_EQ(contents(a / "first"), "old first");
  EXPECT_EQ(contents(b / "second"), "old second");
  // The listing also shows that the new file "third" never appeared and that no temporary file
  // remains.
  EXPECT_EQ(a.listing(), "first\n");
}

TEST(OutputSet, ASetNeverCommittedLeavesNothing) {
  TempDir dir;
  put(dir / "old", "kept");
  std::string error;
  {
    OutputSet set;
    // This output is added but never written. Adding it alone must not touch the existing file.
    ASSERT_TRUE(set.add("--a", dir / "old", error));
    Output* fresh = set.add("--b", dir / "fresh", error);
    ASSERT_TRUE(fresh);
    fresh->write(std::string(200000, 'x'));  // past the buffer: bytes on disk already
  }
  EXPECT_EQ(dir.listing(), "old\n");
  EXPECT_EQ(contents(dir / "old"), "kept");
}

// Twelve files take the numbers from one digit to two. Each is closed before the commit, which
// must still put it in place.
TEST(OutputSet, NumberedFilesInAFolderAreWrittenTogetherAndNeverTwice) {
  TempDir dir;
  std::string error;
  OutputSet set;
  std::unique_ptr<StageFolder> stages = StageFolder::check(dir.path, set, error);
  ASSERT_TRUE(stages) << error;
  for (int n = 1; n <= 12; ++n) {
    Output* o = set.add("--stages", stages->path(n), error);
    ASSERT_TRUE(o) << error;
    o->write(std::to_string(n));
    ASSERT_TRUE(o->close());
  }
  // The "./" makes the spelling differ from stages->path(7), so the clash is found only if paths
  // are compared as files and not as text. The refused add does not spoil the set: the commit
  // below succeeds.
  EXPECT_FALSE(set.add("--stages", dir / "./stage-007.png", error));
  EXPECT_EQ(error, "--stages: " +
                       say(Msg::SameFile, {dir / "./stage-007.png", "--stages", stages->path(7)}));
  ASSERT_TRUE(set.commit(error)) << error;
  EXPECT_EQ(contents(dir / "stage-007.png"), "7");
  EXPECT_EQ(contents(dir / "stage-012.png"), "12");
  // Three digits are the least width, not a limit: 3 is padded to 003, while 1234 keeps its four
  // digits.
  EXPECT_EQ(StageFolder::name(3), "stage-003.png");
  EXPECT_EQ(StageFolder::name(1234), "stage-1234.png");
}

// Hundreds of outputs, each closed once written, under a limit of a few open files: all of
// them put in place, none lost.
TEST(OutputSet, OutputsClosedOnceWrittenNeedNoMoreOpenFilesThanOne) {
  TempDir dir;
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  struct rlimit low = was;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 24 include
  // what the process already has open, such as the standard streams.
  low.rlim_cur = 24;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::string error;
  bool committed = false;
  int added = 0;
  {
    OutputSet set;
    for (int n = 1; n <= 300; ++n) {
      Output* o = set.add("--stages", dir / ("p" + std::to_string(n)), error);
      // A break and not an ASSERT, which would return from the test with the low limit still in
      // force for the tests after it.
      if (!o) break;
      o->write(std::to_string(n));
      if (!o->close()) break;
      ++added;
    }
    committed = set.commit(error);
  }
  // Restored before the checks, and after the set is gone, so that the commit and the set's
  // destructor both run under the low limit.
  setrlimit(RLIMIT_NOFILE, &was);
  EXPECT_EQ(added, 300) << error;
  EXPECT_TRUE(committed) << error;
  EXPECT_EQ(contents(dir / "p1"), "1");
  EXPECT_EQ(contents(dir / "p300"), "300");
}

}  // namespace
}  // namespace kt
