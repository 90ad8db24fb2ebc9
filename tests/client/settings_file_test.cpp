/*
 * Exercises the settings file functions on real files in a per-process folder under the temp
 * directory. LoadSettings creates a missing file with default lines, SaveSettings replaces the
 * file with five CRLF-terminated lines, and ReloadSettings reads into an existing ClientSettings.
 * The tests check the access list the file ends up with and that a save waits out a foreign handle
 * only for a bounded time. They also check that failures throw InOutError while keeping the old
 * content, and that no second file is left beside the settings file. The expected access list
 * differs under Wine, which is detected at run time.
 */
#include "client/settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "client/io_error.h"

namespace {

// Reads in binary so CRLF line ends are compared exactly as written.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next step.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The file's access list in the security descriptor language, "" when it has none.
std::string AccessListText(const std::string& path) {
  // The descriptor is allocated by the system and released with LocalFree below.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return "";
  char* text = nullptr;
  std::string result;
  // Only the access list is converted, so the text starts with "D:", and "P" right after it marks
  // a list that does not inherit.
  if (ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr)) {
    result = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return result;
}

// Wine exports wine_get_version from ntdll; Windows does not.
bool RunningUnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// The process user's SID as text, or "" when the token cannot be opened or queried; the 256-byte
// buffer, aligned for TOKEN_USER, also holds the SID it points to.
std::string OwnUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  alignas(TOKEN_USER) char buffer[256];
  DWORD size = 0;
  std::string result;
  char* text = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
      ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
    result = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return result;
}

// Full control for the system and administrators only, not inherited. Wine keeps the list
// a file is created with only as Unix permission bits and reads them back as full control
// for the system and the file's owner, plus read access for everyone when the file is
// readable by all (as a file written without a list of its own is).
std::string ExpectedSettingsFileAccess() {
  // Under Wine the list is not protected and names the own user instead of administrators.
  if (RunningUnderWine()) return "D:(A;;FA;;;SY)(A;;FA;;;" + OwnUserSid() + ")";
  return "D:P(A;;FA;;;SY)(A;;FA;;;BA)";
}

// Another program's handle on the file that does not share deletion, as a virus scanner's
// or a backup program's may be.
class ForeignHandle {
 public:
  // The default sharing allows reading and writing but not deletion, so replacing the file is held
  // off while this handle is open; sharing 0 blocks any other open.
  explicit ForeignHandle(const std::string& path, DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ForeignHandle(const ForeignHandle&) = delete;
  ForeignHandle& operator=(const ForeignHandle&) = delete;
  ~ForeignHandle() { Close(); }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // std::exchange makes a second Close, such as the destructor's after an explicit one, do
  // nothing.
  void Close() {
    if (valid()) CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_;
};

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temp path ends in a backslash, so the folder name appends directly; the process id keeps
    // concurrent test processes apart.
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    directory_ = std::string(temp) + "tarnwick-settings-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(directory_.c_str(), nullptr);
    path_ = directory_ + "\\tarnwick.ini";
  }
  void TearDown() override {
    // Clears a read-only attribute a test may have set, so the deletion succeeds.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Deletes every file present, including any a failed save left, before the folder can be
    // removed.
    for (const std::string& name : FilesInDirectory()) DeleteFileA((directory_ + "\\" + name).c_str());
    RemoveDirectoryA(directory_.c_str());
  }

  std::vector<std::string> FilesInDirectory() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((directory_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      // Skips directories, which also drops the "." and ".." entries.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }
  // Nothing beside the settings file: no pending file of a save is left behind.
  void ExpectOnlyTheSettingsFile() const {
    EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"tarnwick.ini"});
  }

  std::string directory_;
  std::string path_;
};

// Uses the real path, not the fixture's.
TEST_F(SettingsFileTest, PathIsTheSystemDirectoryPlusTheFileName) {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(SettingsFilePath(), std::string(system) + "\\tarnwick.ini");
}

TEST_F(SettingsFileTest, FirstStartCreatesTheFileWithTheDefaultLines) {
  const ClientSettings loaded = LoadSettings(path_);
  EXPECT_EQ(loaded, (ClientSettings{"", "", "1", "0", "127.0.0.1"}));
  EXPECT_EQ(ReadBytes(path_), "\r\n\r\n1\r\n0\r\n127.0.0.1\r\n");
}

TEST_F(SettingsFileTest, AnExistingFileIsReadAndLeftAlone) {
  WriteBytes(path_, "alice\npw\n");
  // Missing lines read as empty fields, LF line ends are accepted, and loading does not rewrite
  // the file.
  EXPECT_EQ(LoadSettings(path_), (ClientSettings{"alice", "pw", "", "", ""}));
  EXPECT_EQ(ReadBytes(path_), "alice\npw\n");
}

TEST_F(SettingsFileTest, SaveWritesFiveLinesAndReloadReadsThemBack) {
  // Seven lines beforehand show that a save writes exactly five and drops the rest.
  WriteBytes(path_, "a\nb\nc\nd\ne\nf\ng\n");
  // Non-ASCII bytes must be stored and read back byte for byte.
  const ClientSettings values{"\xd5\xc5\xc8\xfd", "\xc3\xdc\xc2\xeb", "1", "1", "10.1.2.3"};
  SaveSettings(path_, values);
  EXPECT_EQ(ReadBytes(path_), "\xd5\xc5\xc8\xfd\r\n\xc3\xdc\xc2\xeb\r\n1\r\n1\r\n10.1.2.3\r\n");

  ClientSettings reloaded;
  ReloadSettings(path_, reloaded);
  EXPECT_EQ(reloaded, values);
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, TheCreatedFileIsForTheSystemAndAdministratorsOnly) {
  // Loading a missing file creates it, and this new file's list is what gets checked.
  LoadSettings(path_);
  EXPECT_EQ(AccessListText(path_), ExpectedSettingsFileAccess());
}

TEST_F(SettingsFileTest, ASaveLeavesTheSameAccessListWhateverTheFolderGrants) {
  // A folder that hands every user full control down to its files, as a written file inherits it.
  ASSERT_EQ(SetNamedSecurityInfoA(directory_.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  nullptr, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
  PSECURITY_DESCRIPTOR open_to_all = nullptr;
  // WD is everyone, OICI passes each entry down to files and subfolders, and FA is full access.
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(A;OICI;FA;;;WD)(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)",
                                                                   SDDL_REVISION_1, &open_to_all, nullptr));
  ASSERT_TRUE(SetFileSecurityA(directory_.c_str(), DACL_SECURITY_INFORMATION, open_to_all));
  LocalFree(open_to_all);
  WriteBytes(path_, "alice\r\npw\r\n1\r\n0\r\n127.0.0.1\r\n");
  // Kept only to report in the failure message.
  const std::string inherited = AccessListText(path_);

  // The first save changes values and the second restores them; each must leave the same list
  // whatever the file inherited.
  SaveSettings(path_, {"alice", "pw", "1", "1", "10.0.0.1"});
  EXPECT_EQ(AccessListText(path_), ExpectedSettingsFileAccess()) << "written with " << inherited;
  SaveSettings(path_, {"alice", "pw", "1", "0", "127.0.0.1"});
  EXPECT_EQ(AccessListText(path_), ExpectedSettingsFileAccess());
}

TEST_F(SettingsFileTest, AReplaceHeldOffForAMomentSucceeds) {
  WriteBytes(path_, "alice\r\nsecret\r\n1\r\n1\r\n1.2.3.4\r\n");
  // The handle is released after 300 ms by the thread below, so the save must retry until then
  // instead of failing.
  ForeignHandle scanner(path_);
  ASSERT_TRUE(scanner.valid());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    scanner.Close();
  });
  EXPECT_NO_THROW(SaveSettings(path_, {"bob", "other", "1", "0", "127.0.0.1"}));
  // Joined before reading, so the handle is surely closed by then.
  release.join();
  EXPECT_EQ(ReadBytes(path_), "bob\r\nother\r\n1\r\n0\r\n127.0.0.1\r\n");
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, AReplaceHeldOffForLongFailsAndKeepsTheOldFile) {
  const std::string old_content = "alice\r\nsecret\r\n1\r\n1\r\n1.2.3.4\r\n";
  WriteBytes(path_, old_content);
  ForeignHandle scanner(path_);
  ASSERT_TRUE(scanner.valid());

  const auto started = std::chrono::steady_clock::now();
  // The handle stays open throughout, so the save must give up with InOutError, after at least 1.5
  // s and under 10 s.
  EXPECT_THROW(SaveSettings(path_, {"bob", "other", "1", "0", "127.0.0.1"}), InOutError);
  const auto waited = std::chrono::steady_clock::now() - started;
  // Closed before the checks, so the content can be read and TearDown can delete the file.
  scanner.Close();
  EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "gave up without waiting";
  EXPECT_LT(waited, std::chrono::seconds(10)) << "waited without bound";
  EXPECT_EQ(ReadBytes(path_), old_content);
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, AFileThatCannotBeOpenedIsNotOverwritten) {
  const std::string old_content = "alice\r\nsecret\r\n1\r\n1\r\n1.2.3.4\r\n";
  WriteBytes(path_, old_content);
  {
    // With sharing 0, loading must throw with the sharing violation code rather than treat the
    // file as missing and write the defaults.
    ForeignHandle exclusive(path_, 0);
    ASSERT_TRUE(exclusive.valid());
    try {
      LoadSettings(path_);
      FAIL() << "loading a file that cannot be opened did not fail";
    } catch (const InOutError& error) {
      EXPECT_EQ(error.Code(), ERROR_SHARING_VIOLATION);
    }
  }
  // The handle is closed when the block ends, before this check.
  EXPECT_EQ(ReadBytes(path_), old_content);
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, TwoWritersSavingAtOnceNeverCollide) {
  // Creates the file first, so both threads replace an existing file.
  LoadSettings(path_);
  const ClientSettings first{"alice", "one", "1", "1", "10.0.0.1"};
  const ClientSettings second{"bob", "two", "1", "0", "127.0.0.1"};
  const auto save_often = [&](const ClientSettings& values, int& failures) {
    for (int i = 0; i < 40; ++i) {
      try {
        SaveSettings(path_, values);
      } catch (const InOutError&) {
        ++failures;
      }
    }
  };
  int first_failures = 0;
  int second_failures = 0;
  std::thread other([&] { save_often(second, second_failures); });
  save_often(first, first_failures);
  other.join();

  // Neither thread may see a failure, and the last content must be one whole set, never a mix of
  // both.
  EXPECT_EQ(first_failures, 0);
  EXPECT_EQ(second_failures, 0);
  ClientSettings last;
  ReloadSettings(path_, last);
  EXPECT_TRUE(last == first || last == second);
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, AReadOnlyFileRefusesTheSaveAndKeepsItsContent) {
  const std::string old_content = "alice\r\nsecret\r\n1\r\n1\r\n1.2.3.4\r\n";
  WriteBytes(path_, old_content);
  // The read-only attribute makes the replace fail; TearDown clears it again.
  ASSERT_TRUE(SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_THROW(SaveSettings(path_, {"bob", "", "1", "0", "127.0.0.1"}), InOutError);
  EXPECT_EQ(ReadBytes(path_), old_content);
  ExpectOnlyTheSettingsFile();
}

TEST_F(SettingsFileTest, AMissingDirectoryIsReportedWithItsCode) {
  // The parent folder does not exist, so not even the default file can be created.
  const std::string nowhere = directory_ + "\\missing\\tarnwick.ini";
  try {
    LoadSettings(nowhere);
    FAIL() << "loading from a missing directory did not fail";
  } catch (const InOutError& error) {
    EXPECT_EQ(error.Code(), 3);
    EXPECT_STREQ(error.what(), "Invalid filename");
  }
  // A missing file in an existing folder still throws from ReloadSettings, unlike LoadSettings,
  // which creates it.
  EXPECT_THROW(ReloadSettings(directory_ + "\\absent.ini", *std::make_unique<ClientSettings>()), InOutError);
}

}  // namespace
