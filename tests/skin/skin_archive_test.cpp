// The "SK" archive layer: which archives give success, failure or rejection, and that the
// output file exists afterwards only on success.
#include "skin/skin_archive.h"

#include <gtest/gtest.h>

#include <functional>

#include "skin/skin_data_file.h"
#include "tests/skin/skin_fixture.h"

namespace {

Bytes SampleMember() {
  std::vector<SkinWriterEntry> entries;
  entries.push_back(IntegerEntry("FormColor", 0x123456));
  entries.push_back(StringEntry("Author", std::string(3000, 'w')));
  entries.push_back(BitmapEntry("Face", MakeBmpFile(40, 20, [](int x, int y) { return static_cast<std::uint32_t>(x * y); })));
  return BuildSkinDataFile(entries);
}

// Builds options with the given password; setting data_descriptor also sets the data descriptor
// flag, and for that case the password check byte comes from the file time instead of the CRC.
SkinArchiveOptions WithPassword(std::string password, bool data_descriptor = false) {
  SkinArchiveOptions options;
  options.password = std::move(password);
  options.data_descriptor_flag = data_descriptor;
  return options;
}

// Layout of what BuildSkinArchive writes with the default member name.
constexpr std::size_t kEndRecord = 22;
// The central header has 46 fixed bytes plus the 12-byte default member name. The tests find the
// single central header at kEndRecord + kCentralHeader bytes before the end of the file.
constexpr std::size_t kCentralHeader = 46 + 12;

// make builds the archive bytes again for each test that uses the case. expected is the result for
// both the file form and the in-memory form of ExtractSkinMember.
struct ArchiveCase {
  const char* description;
  std::function<Bytes()> make;
  const char* password;
  ExtractResult expected;
};

// Lets gtest print the description when a case fails, instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ArchiveCase& c) { return out << c.description; }

const ArchiveCase kArchiveCases[] = {
    {"plain member", [] { return MakeSkinFile(SampleMember(), {}); }, "", ExtractResult::kSuccess},
    {"plain member, a password given anyway", [] { return MakeSkinFile(SampleMember(), {}); }, "x", ExtractResult::kSuccess},
    {"member name in lower case", [] {
       // Only the stored name's spelling differs from the default, and the case still expects
       // success.
       SkinArchiveOptions options;
       options.member_name = "skindata.sk2";
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kSuccess},
    {"encrypted, right password", [] { return MakeSkinFile(SampleMember(), WithPassword("s3cret")); }, "s3cret",
     ExtractResult::kSuccess},
    {"encrypted with data descriptor flag, check byte from the time", [] {
       return MakeSkinFile(SampleMember(), WithPassword("s3cret", true));
     }, "s3cret", ExtractResult::kSuccess},
    {"encrypted, wrong password", [] { return MakeSkinFile(SampleMember(), WithPassword("s3cret")); }, "secret",
     ExtractResult::kRejected},
    {"encrypted, empty password", [] { return MakeSkinFile(SampleMember(), WithPassword("s3cret")); }, "",
     ExtractResult::kRejected},
    {"recorded size one more than decoded", [] {
       SkinArchiveOptions options;
       // The recorded size is off by one in either direction, and both cases are rejected, so the
       // decoded length must match the record exactly.
       options.recorded_uncompressed_size = static_cast<std::uint32_t>(SampleMember().size() + 1);
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kRejected},
    {"recorded size one less than decoded", [] {
       SkinArchiveOptions options;
       options.recorded_uncompressed_size = static_cast<std::uint32_t>(SampleMember().size() - 1);
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kRejected},
    {"small stream expanding to 8 MiB, recorded as 100 bytes", [] {
       // 8 << 20 is 8,388,608 bytes of one letter, which compresses to a small stream; recorded as
       // 100 bytes, it gives a rejection like the off-by-one cases.
       const Bytes big(8 << 20, 'a');
       SkinArchiveOptions options;
       options.recorded_uncompressed_size = 100;
       return MakeSkinFile(big, options);
     }, "", ExtractResult::kRejected},
    {"recorded size of 4 GiB, above the bound on members", [] {
       SkinArchiveOptions options;
       // 0xFFFFFFFF is 4,294,967,295 bytes, which is above the bound on members. Unlike a size
       // mismatch, this gives kFailure.
       options.recorded_uncompressed_size = 0xFFFFFFFFu;
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kFailure},
    {"ordinary ZIP marker PK", [] {
       SkinArchiveOptions options;
       // A first byte of 'P' makes the standard "PK" marker, which this reader refuses.
       options.marker_first_byte = 'P';
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kFailure},
    {"archive comment", [] {
       SkinArchiveOptions options;
       options.archive_comment = "made by hand";
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kFailure},
    {"no member of that name", [] {
       SkinArchiveOptions options;
       // This name differs from the default only in its last character, so no member matches.
       options.member_name = "SKINDATA.SK3";
       return MakeSkinFile(SampleMember(), options);
     }, "", ExtractResult::kFailure},
    {"empty member", [] { return MakeSkinFile({}, {}); }, "", ExtractResult::kFailure},
    {"damaged DEFLATE data (block type 3)", [] {
       const Bytes member = SampleMember();
       // 0x07 read low bit first gives BFINAL = 1 and block type bits 11, which is type 3 and
       // reserved, so inflating fails at once.
       return BuildSkinArchive(member, Bytes{0x07, 0, 0, 0}, {});
     }, "", ExtractResult::kFailure},
    {"cut in the middle", [] {
       Bytes file = MakeSkinFile(SampleMember(), {});
       // Halving the file drops the end record and the central directory.
       file.resize(file.size() / 2);
       return file;
     }, "", ExtractResult::kFailure},
    {"only the marker", [] { return Bytes{'S', 'K', 3, 4}; }, "", ExtractResult::kFailure},
    {"directory offset past the end record", [] {
       Bytes file = MakeSkinFile(SampleMember(), {});
       // Offset 16 in the end record holds the start of the central directory. Setting it to the
       // file size points past every byte.
       Poke32(file, file.size() - kEndRecord + 16, static_cast<std::uint32_t>(file.size()));
       return file;
     }, "", ExtractResult::kFailure},
    {"name length running past the end record", [] {
       Bytes file = MakeSkinFile(SampleMember(), {});
       const std::size_t central = file.size() - kEndRecord - kCentralHeader;
       // Bytes 28 and 29 of the central header are the little-endian name length. 0x7FFF is
       // 32,767, which runs far beyond the end record.
       file[central + 28] = 0xFF;
       file[central + 29] = 0x7F;
       return file;
     }, "", ExtractResult::kFailure},
    {"local header offset past the end", [] {
       Bytes file = MakeSkinFile(SampleMember(), {});
       // Offset 42 of the central header holds the local header offset.
       Poke32(file, file.size() - kEndRecord - kCentralHeader + 42, 0xFFFFFF00u);
       return file;
     }, "", ExtractResult::kFailure},
    {"encrypted member shorter than its header", [] {
       // Three bytes of data are fewer than the 12-byte encryption header that an encrypted member
       // must start with.
       Bytes small = BuildSkinArchive(SampleMember(), Bytes{1, 2, 3}, {});
       // Byte 6 of the local header is the low byte of the flags, and bit 0 marks encryption.
       small[6] |= 1;  // local flags
       small[small.size() - kEndRecord - kCentralHeader + 8] |= 1;  // central flags: encrypted
       return small;
     }, "pw", ExtractResult::kFailure},
};

class SkinArchiveTest : public testing::TestWithParam<ArchiveCase> {};

TEST_P(SkinArchiveTest, GivesItsResultAndLeavesOutputOnlyOnSuccess) {
  const ArchiveCase& c = GetParam();
  SkinFolder folder;
  const Bytes file = c.make();
  const std::string archive = folder.Write("theme.skn", file);
  const std::string output = folder.Path("member.out");
  const ExtractResult result = ExtractSkinMember(archive, kSkinMemberName, output, c.password);
  // Comparing as int makes gtest print numbers if the results differ.
  EXPECT_EQ(static_cast<int>(result), static_cast<int>(c.expected)) << c.description;
  // Failure and rejection must both leave no output file behind.
  EXPECT_EQ(FileExists(output), c.expected == ExtractResult::kSuccess) << c.description;
  if (c.expected == ExtractResult::kSuccess) {
    EXPECT_EQ(ReadFileBytes(output), SampleMember()) << c.description;
  }
}

// gtest test names allow only letters, digits and underscores. For example, "plain member, a
// password given anyway" becomes "plain_member__a_password_given_anyway".
INSTANTIATE_TEST_SUITE_P(Archives, SkinArchiveTest, testing::ValuesIn(kArchiveCases),
                         [](const testing::TestParamInfo<ArchiveCase>& info) {
                           std::string name;
                           // The cast to unsigned char keeps std::isalnum defined for bytes above
                           // 127.
                           for (const char* p = info.param.description; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The archive in memory gives the same results, and the member only on success.
TEST_P(SkinArchiveTest, GivesTheSameResultFromMemory) {
  const ArchiveCase& c = GetParam();
  // The member starts with stale bytes, so the test can see that extraction clears it when the
  // result is not success.
  Bytes member = {1, 2, 3};
  // In the memory overload, the password comes before the output vector.
  const ExtractResult result = ExtractSkinMember(c.make(), kSkinMemberName, c.password, member);
  EXPECT_EQ(static_cast<int>(result), static_cast<int>(c.expected)) << c.description;
  EXPECT_EQ(member, c.expected == ExtractResult::kSuccess ? SampleMember() : Bytes{}) << c.description;
}

// A missing archive gives kFailure, and the output file is not created.
TEST(SkinArchiveFileTest, MissingArchiveFailsAndCreatesNothing) {
  SkinFolder folder;
  const std::string output = folder.Path("member.out");
  EXPECT_EQ(ExtractSkinMember(folder.Path("absent.skn"), kSkinMemberName, output, ""), ExtractResult::kFailure);
  EXPECT_FALSE(FileExists(output));
}

}  // namespace
