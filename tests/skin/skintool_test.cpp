// skintool as a user runs it: pack a folder, list and extract the skin file it made.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "skin/skin_file_reader.h"
#include "tests/skin/skin_fixture.h"

namespace {

// status is what pclose returned, a wait status rather than a bare exit code, or -1 when popen
// failed. output is everything the tool printed.
struct ToolRun {
  int status;
  std::string output;
};

// With `with_errors` the tool's standard error is part of the output.
ToolRun Skintool(const std::string& arguments, bool with_errors = false) {
  // The arguments reach the shell as one string, so each path must be a single shell word. Without
  // with_errors, standard error is discarded.
  const std::string command = std::string(TARNWICK_SKINTOOL) + " " + arguments + (with_errors ? " 2>&1" : " 2>/dev/null");
  ToolRun run{-1, {}};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // fgets fills at most 255 characters plus the terminator per call, so a longer line arrives in
    // several chunks that append in order.
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe)) run.output += chunk.data();
    run.status = pclose(pipe);
  }
  return run;
}

class SkintoolTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path("in"));
    // Each pixel value grows with x and y, for example (1,1) gives 0x102031, so a shifted or
    // changed pixel shows up when extracted bytes are compared with bmp_.
    bmp_ = MakeBmpFile(6, 2, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x102030 + y); });
    folder_.Write("in/TitleBar.bmp", bmp_);
    // Each entry is a "type name value" line. The comment line and the blank line become no
    // entries, since the listing in the first test shows four entries besides the bitmap.
    std::ofstream(folder_.Path("in/entries.txt"))
        << "# colours are 0x00BBGGRR\nint BorderColor 0xFF\nint Offset -3\n\nbool Gradient true\n"
        << "string Author Tarnwick team\n";
  }
  SkinFolder folder_;
  Bytes bmp_;
};

TEST_F(SkintoolTest, PackThenListShowsEveryEntry) {
  ASSERT_EQ(Skintool("pack " + folder_.Path("in") + " " + folder_.Path("a.skn")).status, 0);
  const ToolRun list = Skintool("list " + folder_.Path("a.skn"));
  EXPECT_EQ(list.status, 0);
  // A bitmap is listed with its width x height and bit depth. 0xFF comes back as 255 and true as
  // 1, and the same values appear in the extracted entries.txt.
  EXPECT_EQ(list.output,
            "TitleBar\tbitmap\t6x2 24-bit\nBorderColor\tint\t255\nOffset\tint\t-3\nGradient\tbool\t1\n"
            "Author\tstring\tTarnwick team\n");
}

// A missing password and a wrong one must both fail the listing.
TEST_F(SkintoolTest, PasswordIsNeededToList) {
  ASSERT_EQ(Skintool("pack " + folder_.Path("in") + " " + folder_.Path("b.skn") + " --password pw").status, 0);
  EXPECT_NE(Skintool("list " + folder_.Path("b.skn")).status, 0);
  EXPECT_NE(Skintool("list --password wrong " + folder_.Path("b.skn")).status, 0);
  EXPECT_EQ(Skintool("list --password pw " + folder_.Path("b.skn")).status, 0);
}

TEST_F(SkintoolTest, ExtractGivesBackTheBitmapAndEntries) {
  ASSERT_EQ(Skintool("pack " + folder_.Path("in") + " " + folder_.Path("c.skn") + " --password pw").status, 0);
  ASSERT_EQ(Skintool("extract --password pw " + folder_.Path("c.skn") + " " + folder_.Path("out")).status, 0);
  EXPECT_EQ(ReadFileBytes(folder_.Path("out/TitleBar.bmp")), bmp_);
  const Bytes entries = ReadFileBytes(folder_.Path("out/entries.txt"));
  EXPECT_EQ(std::string(entries.begin(), entries.end()),
            "int BorderColor 255\nint Offset -3\nbool Gradient 1\nstring Author Tarnwick team\n");
}

// An unknown entry type stops pack, a five-byte file stops list, and an unknown command fails.
TEST_F(SkintoolTest, RefusesWhatItCannotRead) {
  std::ofstream(folder_.Path("in/entries.txt"), std::ios::app) << "colour Face 12\n";
  EXPECT_NE(Skintool("pack " + folder_.Path("in") + " " + folder_.Path("d.skn")).status, 0);
  folder_.Write("broken.skn", Bytes{'S', 'K', 1, 2, 3});
  EXPECT_NE(Skintool("list " + folder_.Path("broken.skn")).status, 0);
  EXPECT_NE(Skintool("frobnicate").status, 0);
}

// Names and values from a skin file may hold anything; none of it may break the line
// format of entries.txt or of a listing.
std::vector<SkinWriterEntry> AwkwardEntries() {
  // The Injection value holds a newline followed by a valid-looking entry line. The Gbk value's
  // second byte is a backslash, which the listing below escapes like any other.
  return {
      StringEntry("Injection", "x\nint Injected 7"),
      StringEntry("Crlf", "line\r\n"),
      StringEntry("Zero", std::string("a\0b", 3)),
      StringEntry("Leading", "  two spaces, a tab\t"),
      StringEntry("Backslash", "C:\\skins\\x41"),
      StringEntry("Gbk", "\x95\x5c\xd5\xc5"),
      IntegerEntry("name with spaces", 5),
      IntegerEntry("line\nbreak", 6),
      BooleanEntry("tab\tname", true),
  };
}

TEST_F(SkintoolTest, ExtractedEntriesComeBackUnchangedThroughPack) {
  const std::vector<SkinWriterEntry> entries = AwkwardEntries();
  const std::string original = folder_.Write("awkward.skn", MakeSkinFile(BuildSkinDataFile(entries), {}));
  ASSERT_EQ(Skintool("extract " + original + " " + folder_.Path("awkward")).status, 0);
  const Bytes text = ReadFileBytes(folder_.Path("awkward/entries.txt"));
  // One newline per entry proves that no name or value produced an extra line. On failure the
  // whole file is printed.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), entries.size())
      << std::string(text.begin(), text.end());

  const std::string again = folder_.Path("again.skn");
  ASSERT_EQ(Skintool("pack " + folder_.Path("awkward") + " " + again).status, 0);
  Tsk2SkinFileReader before(original, "");
  Tsk2SkinFileReader after(again, "");
  ASSERT_TRUE(before.IsLoaded());
  ASSERT_TRUE(after.IsLoaded());
  // Re-packing the extracted folder must reproduce every entry, byte for byte, as it was in the
  // file written directly.
  EXPECT_EQ(after.IntegerTexts(), before.IntegerTexts());
  EXPECT_EQ(after.BooleanTexts(), before.BooleanTexts());
  EXPECT_EQ(after.StringTexts(), before.StringTexts());
  // The text inside the Injection value must not have become an integer entry of its own.
  EXPECT_EQ(after.GetInteger("Injected"), -1);
}

TEST_F(SkintoolTest, ListShowsZeroBytesAndLineBreaksVisibly) {
  const std::string skin = folder_.Write("awkward.skn", MakeSkinFile(BuildSkinDataFile(AwkwardEntries()), {}));
  const ToolRun list = Skintool("list " + skin);
  EXPECT_EQ(list.status, 0);
  // Entries are grouped int, bool, string and sorted by name within each group. Spaces in a name,
  // the first space of a value and control bytes become \xHH, and backslashes are doubled. Bytes
  // above 0x7F pass through.
  EXPECT_EQ(list.output,
            "line\\x0Abreak\tint\t6\n"
            "name\\x20with\\x20spaces\tint\t5\n"
            "tab\\x09name\tbool\t1\n"
            "Backslash\tstring\tC:\\\\skins\\\\x41\n"
            "Crlf\tstring\tline\\x0D\\x0A\n"
            "Gbk\tstring\t\x95\\\\\xd5\xc5\n"
            "Injection\tstring\tx\\x0Aint Injected 7\n"
            "Leading\tstring\t\\x20 two spaces, a tab\\x09\n"
            "Zero\tstring\ta\\x00b\n");
}

TEST_F(SkintoolTest, PackRefusesAnUnknownEscape) {
  std::ofstream(folder_.Path("in/entries.txt"), std::ios::app) << "string Path C:\\skins\n";
  // The appended line holds a single backslash before s. The reader does not know that escape, so
  // pack exits with status 1 and quotes the line it could not read.
  const ToolRun pack = Skintool("pack " + folder_.Path("in") + " " + folder_.Path("e.skn"), true);
  EXPECT_TRUE(WIFEXITED(pack.status) && WEXITSTATUS(pack.status) == 1) << pack.status;
  EXPECT_NE(pack.output.find("cannot read \"string Path C:\\skins\""), std::string::npos) << pack.output;
}

// A folder that cannot be walked (here a link that points at itself) is an error message
// and status 1, not the end of the program.
TEST_F(SkintoolTest, AFailureIsAMessageAndAStatusNeverAnAbort) {
  std::filesystem::create_symlink("Loop.bmp", folder_.Path("in/Loop.bmp"));
  const ToolRun pack = Skintool("pack " + folder_.Path("in") + " " + folder_.Path("f.skn"), true);
  EXPECT_TRUE(WIFEXITED(pack.status) && WEXITSTATUS(pack.status) == 1) << pack.status;
  // rfind at position 0 checks only that the output begins with the tool's prefix.
  EXPECT_EQ(pack.output.rfind("skintool: ", 0), 0u) << pack.output;
}

}  // namespace
