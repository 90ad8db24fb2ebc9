// The skin file reader end to end: stores and lookups, the chain rule, passwords, and
// damaged inner data, which must leave the reader not loaded with its temporary file gone.
#include "skin/skin_file_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "skin/skin_archive.h"
#include "skin/temp_file_name.h"
#include "tests/skin/skin_fixture.h"

namespace {

// Each pixel value is 0x010203 times (x + y). The default size is 3 by 2.
Bytes SmallBmp(int width = 3, int height = 2) {
  return MakeBmpFile(width, height, [](int x, int y) { return static_cast<std::uint32_t>(0x010203 * (x + y)); });
}

// The folder is declared first, so it is destroyed last, after the reader and while its files
// still exist.
struct LoadedSkin {
  SkinFolder folder;
  std::string temporary;
  std::unique_ptr<Tsk2SkinFileReader> reader;
};

std::unique_ptr<LoadedSkin> Load(const Bytes& member, const SkinArchiveOptions& options = {},
                                 std::string_view password = "") {
  auto loaded = std::make_unique<LoadedSkin>();
  const std::string path = loaded->folder.Write("theme.skn", MakeSkinFile(member, options));
  loaded->temporary = loaded->folder.Path("{extracted}");
  // The reader takes its temporary path from the caller. Tests check afterwards that nothing is
  // left at that path.
  loaded->reader = std::make_unique<Tsk2SkinFileReader>(path, password, loaded->temporary);
  return loaded;
}

TEST(SkinFileReaderTest, ReadsEveryKindOfEntry) {
  const Bytes bmp = SmallBmp(5, 4);
  const auto skin = Load(BuildSkinDataFile({BitmapEntry("TitleBar", bmp), IntegerEntry("BorderColor", 0xFF),
                                            IntegerEntry("Negative", -5), BooleanEntry("Gradient", true),
                                            BooleanEntry("Flat", false), StringEntry("Author", "Tarnwick")}));
  const Tsk2SkinFileReader& reader = *skin->reader;
  ASSERT_TRUE(reader.IsLoaded());
  // The lookup "titlebar" finds "TitleBar", so names match without regard to case.
  const SkinBitmap* bitmap = reader.GetBitmap("titlebar");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->file_bytes, bmp);
  EXPECT_EQ(bitmap->facts.width, 5);
  EXPECT_EQ(bitmap->facts.height, 4);
  EXPECT_EQ(reader.GetInteger("BorderColor"), 255);  // pure red in 0x00BBGGRR
  EXPECT_EQ(reader.GetInteger("BORDERCOLOR"), 255);
  EXPECT_EQ(reader.GetInteger("Negative"), -5);
  EXPECT_TRUE(reader.GetBoolean("gradient"));
  EXPECT_FALSE(reader.GetBoolean("Flat"));
  // StringTexts is keyed by the lower-case name, so "Author" is stored as "author".
  EXPECT_EQ(reader.StringTexts().at("author"), "Tarnwick");
  // Once loading has finished, the extracted temporary file has been removed.
  EXPECT_FALSE(FileExists(skin->temporary));
}

TEST(SkinFileReaderTest, MissingNamesGiveTheSentinels) {
  const auto skin = Load(BuildSkinDataFile({IntegerEntry("Only", 7)}));
  ASSERT_TRUE(skin->reader->IsLoaded());
  // Missing names give the sentinels: -1 for integers, false for booleans and nullptr for bitmaps.
  EXPECT_EQ(skin->reader->GetInteger("Absent"), -1);
  EXPECT_FALSE(skin->reader->GetBoolean("Absent"));
  EXPECT_EQ(skin->reader->GetBitmap("Absent"), nullptr);
  // A name of another kind is not found in this kind's store.
  EXPECT_FALSE(skin->reader->GetBoolean("Only"));
}

TEST(SkinFileReaderTest, FirstEntryOfANameWins) {
  // The three names differ only in case, so they collapse to one entry, and the first value, 1, is
  // kept.
  const auto skin = Load(BuildSkinDataFile({IntegerEntry("Size", 1), IntegerEntry("SIZE", 2), IntegerEntry("size", 3)}));
  ASSERT_TRUE(skin->reader->IsLoaded());
  EXPECT_EQ(skin->reader->GetInteger("Size"), 1);
  EXPECT_EQ(skin->reader->IntegerTexts().size(), 1u);
}

TEST(SkinFileReaderTest, ChainOfNRecordsGivesNEntries) {
  // Sizes 1, 2 and 17 cover a single record, one link and a long chain. Reading the last value
  // checks that the chain was followed to its end.
  for (int n : {1, 2, 17}) {
    std::vector<SkinWriterEntry> entries;
    for (int i = 0; i < n; ++i) entries.push_back(IntegerEntry("Value" + std::to_string(i), i * 10));
    const auto skin = Load(BuildSkinDataFile(entries));
    ASSERT_TRUE(skin->reader->IsLoaded()) << n;
    EXPECT_EQ(skin->reader->IntegerTexts().size(), static_cast<std::size_t>(n)) << n;
    EXPECT_EQ(skin->reader->GetInteger("Value" + std::to_string(n - 1)), (n - 1) * 10) << n;
  }
}

TEST(SkinFileReaderTest, FirstRecordEndingTheChainGivesALoadedEmptyReader) {
  Bytes member = BuildSkinDataFile({IntegerEntry("NeverRead", 1)});
  // Offset 73 of a record holds the next-record offset. Writing zero there ends the chain before
  // the first entry is read, so the reader is loaded but empty.
  Poke32(member, RecordAt(0) + 73, 0);
  const auto skin = Load(member);
  EXPECT_TRUE(skin->reader->IsLoaded());
  EXPECT_TRUE(skin->reader->IntegerTexts().empty());
}

TEST(SkinFileReaderTest, UnknownEntryTypeIsSkipped) {
  SkinWriterEntry odd = IntegerEntry("Odd", 9);
  // Type 7 belongs to no store. The entry is skipped, and the chain still reaches "Even".
  odd.type = 7;
  const auto skin = Load(BuildSkinDataFile({odd, IntegerEntry("Even", 8)}));
  ASSERT_TRUE(skin->reader->IsLoaded());
  EXPECT_EQ(skin->reader->GetInteger("Odd"), -1);
  EXPECT_EQ(skin->reader->GetInteger("Even"), 8);
}

TEST(SkinFileReaderTest, OversizedIntegerAndBooleanAreReadOnlyUpToTheirField) {
  SkinWriterEntry integer = IntegerEntry("Wide", 0x01020304);
  // Padding the data to 100 bytes of 0xEE leaves the value unchanged, because only the integer's
  // own field is read: 0x01020304.
  integer.data.resize(100, 0xEE);
  SkinWriterEntry boolean = BooleanEntry("Long", true);
  boolean.data.resize(50, 0);
  const auto skin = Load(BuildSkinDataFile({integer, boolean}));
  ASSERT_TRUE(skin->reader->IsLoaded());
  EXPECT_EQ(skin->reader->GetInteger("Wide"), 0x01020304);
  EXPECT_TRUE(skin->reader->GetBoolean("Long"));
}

TEST(SkinFileReaderTest, EncryptedSkinNeedsItsPassword) {
  const Bytes member = BuildSkinDataFile({IntegerEntry("Locked", 42)});
  SkinArchiveOptions options;
  options.password = "open sesame";
  const auto right = Load(member, options, "open sesame");
  EXPECT_TRUE(right->reader->IsLoaded());
  EXPECT_EQ(right->reader->GetInteger("Locked"), 42);
  // The wrong password differs only in the case of its last letter. A wrong or empty password
  // leaves the reader not loaded and leaves no temporary file.
  for (std::string_view wrong : {"open sesamE", ""}) {
    const auto skin = Load(member, options, wrong);
    EXPECT_FALSE(skin->reader->IsLoaded()) << wrong;
    EXPECT_EQ(skin->reader->GetInteger("Locked"), -1) << wrong;
    EXPECT_FALSE(FileExists(skin->temporary)) << wrong;
  }
}

// Damage at the archive level, here a "PK" marker, makes the constructor throw. Damaged inner data
// instead leaves the reader not loaded.
TEST(SkinFileReaderTest, DamagedArchiveRaisesTheReadError) {
  SkinFolder folder;
  // The options are built by a lambda that is called on the spot, so the call fits in one
  // expression.
  const std::string path = folder.Write("zip.skn", MakeSkinFile(BuildSkinDataFile({}), [] {
    SkinArchiveOptions options;
    options.marker_first_byte = 'P';
    return options;
  }()));
  const std::string temporary = folder.Path("{extracted}");
  try {
    Tsk2SkinFileReader reader(path, "", temporary);
    ADD_FAILURE() << "no error raised";
  } catch (const SkinFileError& error) {
    EXPECT_STREQ(error.what(), "Failed to read skin file!");
  }
  EXPECT_FALSE(FileExists(temporary));
}

struct DamagedCase {
  const char* description;
  std::function<Bytes()> member;
};

std::ostream& operator<<(std::ostream& out, const DamagedCase& c) { return out << c.description; }

// With entries A=1 and B=2, the damaged tests expect GetInteger("A") to be -1, so even entries
// read before the damage are dropped.
Bytes TwoIntegers() { return BuildSkinDataFile({IntegerEntry("A", 1), IntegerEntry("B", 2)}); }

const DamagedCase kDamagedCases[] = {
    {"chain looping back to the first record", [] {
       Bytes m = TwoIntegers();
       // The last record points back to the first, so following the chain would loop forever
       // unless the loop is caught.
       Poke32(m, RecordAt(1) + 73, static_cast<std::uint32_t>(RecordAt(0)));
       return m;
     }},
    {"record pointing to itself", [] {
       Bytes m = TwoIntegers();
       Poke32(m, RecordAt(0) + 73, static_cast<std::uint32_t>(RecordAt(0)));
       return m;
     }},
    {"next record past the end", [] {
       Bytes m = TwoIntegers();
       // Only 10 bytes remain at that offset. A record needs at least 77 bytes, because its next
       // field sits at offset 73 and is 4 bytes long.
       Poke32(m, RecordAt(0) + 73, static_cast<std::uint32_t>(m.size() - 10));
       return m;
     }},
    {"first entry offset past the end", [] {
       Bytes m = TwoIntegers();
       // Offset 20 of the data-file header holds the first entry offset.
       Poke32(m, 20, 0xFFFFFFF0u);
       return m;
     }},
    {"header length below 24", [] {
       Bytes m = TwoIntegers();
       // Offset 12 holds the header length, and 16 is below the minimum of 24.
       Poke32(m, 12, 16);
       return m;
     }},
    {"header length past the end", [] {
       Bytes m = TwoIntegers();
       Poke32(m, 12, static_cast<std::uint32_t>(m.size() + 1));
       return m;
     }},
    {"member shorter than a header", [] { return Bytes(20, 0); }},
    {"integer data offset past the end", [] {
       Bytes m = TwoIntegers();
       // Offset 65 of a record holds the data offset. Pointing it 2 bytes before the end leaves
       // too few bytes for the integer.
       Poke32(m, RecordAt(1) + 65, static_cast<std::uint32_t>(m.size() - 2));
       return m;
     }},
    {"string data size of 4 GiB", [] {
       SkinWriterEntry text = StringEntry("Text", "abc");
       // recorded_size replaces the size field that the writer would compute.
       text.recorded_size = 0xFFFFFFFFu;
       return BuildSkinDataFile({text});
     }},
    {"bitmap data size past the end", [] {
       SkinWriterEntry bitmap = BitmapEntry("Face", SmallBmp());
       bitmap.recorded_size = static_cast<std::uint32_t>(SmallBmp().size() + 1000);
       return BuildSkinDataFile({bitmap});
     }},
    {"bitmap that is not a BMP file", [] {
       // Two hundred bytes of one repeated value carry no BMP header.
       return BuildSkinDataFile({BitmapEntry("Face", Bytes(200, 0x42))});
     }},
    {"bitmap whose pixels run past its data", [] {
       Bytes bmp = SmallBmp(8, 8);
       // Cutting 10 bytes from an 8 by 8 file leaves its header claiming more pixel bytes than
       // remain.
       bmp.resize(bmp.size() - 10);
       return BuildSkinDataFile({BitmapEntry("Face", bmp)});
     }},
    {"records sharing one string until the entries hold more than their bound", [] {
       // kShared is 1 MiB, which is 1,048,576 bytes.
       constexpr std::uint32_t kShared = 1 << 20;
       // Big plus kCopies copies holds (floor(total / kShared) + 1) * kShared bytes, which always
       // exceeds the total.
       constexpr std::size_t kCopies = skin_data::kMaxEntryDataTotal / kShared;  // one more than fits, with "Big"
       std::vector<SkinWriterEntry> entries;
       entries.push_back(StringEntry("Big", std::string(kShared, 'x')));
       for (std::size_t i = 0; i < kCopies; ++i) entries.push_back(StringEntry("Copy" + std::to_string(i), ""));
       Bytes m = BuildSkinDataFile(entries);
       // This is the position of the first entry's data, which here is Big's string.
       const std::uint32_t big_data = static_cast<std::uint32_t>(RecordAt(entries.size() + 1));
       for (std::size_t i = 1; i < entries.size(); ++i) {
         // Offsets 65 and 69 are each copy's data offset and size. Every copy now names Big's
         // megabyte, while the member itself stays small.
         Poke32(m, RecordAt(i) + 65, big_data);
         Poke32(m, RecordAt(i) + 69, kShared);
       }
       return m;
     }},
};

// Entries may name the same data: a skin that shows one picture under two names loads, and
// both names give that picture.
TEST(SkinFileReaderTest, TwoEntriesMayShareOnePicture) {
  const Bytes picture = SmallBmp(24, 24);
  const std::vector<SkinWriterEntry> entries = {BitmapEntry("Normal", picture), BitmapEntry("Pressed", SmallBmp(1, 1))};
  Bytes member = BuildSkinDataFile(entries);
  // This is the position of the first entry's data, the picture stored for "Normal".
  const std::uint32_t picture_data = static_cast<std::uint32_t>(RecordAt(entries.size() + 1));
  // "Pressed" is pointed at the same bytes and length as "Normal".
  Poke32(member, RecordAt(1) + 65, picture_data);
  Poke32(member, RecordAt(1) + 69, static_cast<std::uint32_t>(picture.size()));
  // The two entries' sizes together must exceed the member's size. Loading then shows that sharing
  // is allowed within the total bound, even though the entries sum to more than the member.
  ASSERT_GT(2 * picture.size(), member.size()) << "the two names must hold more than the member itself";

  const auto skin = Load(member);
  ASSERT_TRUE(skin->reader->IsLoaded());
  ASSERT_NE(skin->reader->GetBitmap("Normal"), nullptr);
  ASSERT_NE(skin->reader->GetBitmap("Pressed"), nullptr);
  EXPECT_EQ(skin->reader->GetBitmap("Normal")->file_bytes, picture);
  EXPECT_EQ(skin->reader->GetBitmap("Pressed")->file_bytes, picture);
}

// A small file whose member claims, or decodes to, more than any skin holds is refused as a
// damaged archive, and the temporary folder is left as it was.
struct OversizedCase {
  const char* description;
  // Builds the whole skin file, not just the member.
  std::function<Bytes()> skin_file;
};

std::ostream& operator<<(std::ostream& out, const OversizedCase& c) { return out << c.description; }

// Builds a plain archive that holds the member but records whatever uncompressed size is given.
Bytes ClaimingSize(std::uint32_t recorded, const Bytes& member) {
  SkinArchiveOptions options;
  options.recorded_uncompressed_size = recorded;
  return MakeSkinFile(member, options);
}

// The encrypted case's password "pw" matches the one the test passes, so the size bound applies
// after a correct password too.
const OversizedCase kOversizedCases[] = {
    {"claims 4 GiB, decodes to 8 MiB", [] { return ClaimingSize(0xFFFFFFFFu, Bytes(8 << 20, 0)); }},
    {"claims one byte above the bound", [] { return ClaimingSize(kMaxSkinMemberSize + 1, TwoIntegers()); }},
    {"holds one byte above the bound, recorded truthfully", [] {
       Bytes member = TwoIntegers();
       member.resize(kMaxSkinMemberSize + 1, 0);
       return MakeSkinFile(member, {});
     }},
    {"encrypted, claims 4 GiB", [] {
       SkinArchiveOptions options;
       options.password = "pw";
       options.recorded_uncompressed_size = 0xFFFFFFFFu;
       return MakeSkinFile(TwoIntegers(), options);
     }},
};

class OversizedSkinTest : public testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedSkinTest, IsRefusedAndLeavesTheTemporaryFolderAsItWas) {
  const OversizedCase& c = GetParam();
  SkinFolder folder;
  const std::string path = folder.Write("theme.skn", c.skin_file());
  const std::string temporary = folder.Path("{extracted}");
  // The reader is built as a temporary, and its construction alone must throw.
  EXPECT_THROW(Tsk2SkinFileReader(path, "pw", temporary), SkinFileError) << c.description;
  // A count of 1 means the temporary file was never left behind.
  EXPECT_EQ(folder.FileCount(), 1u) << c.description;  // only the skin file itself
}

INSTANTIATE_TEST_SUITE_P(Oversized, OversizedSkinTest, testing::ValuesIn(kOversizedCases),
                         [](const testing::TestParamInfo<OversizedCase>& info) {
                           std::string name;
                           for (const char* p = info.param.description; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The largest member the bound allows still loads.
TEST(SkinFileReaderTest, AMemberOfExactlyTheBoundLoads) {
  Bytes member = BuildSkinDataFile({StringEntry("Padding", "x")});
  // The one-character string is the last byte of the member, so its data starts at size - 1.
  const std::size_t padding_at = member.size() - 1;
  // Example: if the built member is 200 bytes, padding_at is 199 and padding is bound - 199. The
  // string then runs from 199 to the bound, ending on the member's last byte.
  const std::size_t padding = kMaxSkinMemberSize - member.size() + 1;
  member.resize(kMaxSkinMemberSize, 'x');
  // Offset 69 of a record is its data size. It is set so the string spans all the padding that was
  // added.
  Poke32(member, RecordAt(0) + 69, static_cast<std::uint32_t>(padding));
  ASSERT_EQ(padding_at + padding, member.size());
  const auto skin = Load(member);
  ASSERT_TRUE(skin->reader->IsLoaded());
  ASSERT_EQ(skin->reader->StringTexts().size(), 1u);
  EXPECT_EQ(skin->reader->StringTexts().begin()->second.size(), padding);
}

class DamagedSkinTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSkinTest, IsNotLoadedAndLeavesNoTemporaryFile) {
  const DamagedCase& c = GetParam();
  std::unique_ptr<LoadedSkin> skin;
  // Damaged inner data must not throw; it only leaves the reader not loaded.
  ASSERT_NO_THROW(skin = Load(c.member())) << c.description;
  EXPECT_FALSE(skin->reader->IsLoaded()) << c.description;
  EXPECT_EQ(skin->reader->GetInteger("A"), -1) << c.description;
  EXPECT_FALSE(FileExists(skin->temporary)) << c.description;
  // Only the skin file remains, so the extracted file was removed.
  EXPECT_EQ(skin->folder.FileCount(), 1u) << c.description;  // only the skin file itself
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedSkinTest, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           std::string name;
                           for (const char* p = info.param.description; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(TemporaryFilePathTest, IsABracedGuidInTheTemporaryFolder) {
  const std::string first = NewTemporaryFilePath();
  const std::string second = NewTemporaryFilePath();
  EXPECT_NE(first, second);
  const std::string name = std::filesystem::path(first).filename().string();
  // The name has 38 characters: two braces, 32 hex digits and 4 hyphens. The hyphens sit at 9, 14,
  // 19 and 24, giving groups of 8, 4, 4, 4 and 12 after the '{'.
  ASSERT_EQ(name.size(), 38u) << first;
  EXPECT_EQ(name.front(), '{');
  EXPECT_EQ(name.back(), '}');
  for (std::size_t i : {9u, 14u, 19u, 24u}) EXPECT_EQ(name[i], '-') << first;
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(first).parent_path())) << first;
}

TEST(TemporaryFilePathTest, ReaderWithTheSystemTemporaryFileLoads) {
  SkinFolder folder;
  const std::string path = folder.Write("theme.skn", MakeSkinFile(BuildSkinDataFile({IntegerEntry("X", 3)}), {}));
  // The two-argument constructor picks its own temporary path, not one given by the test.
  Tsk2SkinFileReader reader(path, "");
  EXPECT_TRUE(reader.IsLoaded());
  EXPECT_EQ(reader.GetInteger("x"), 3);
}

}  // namespace
