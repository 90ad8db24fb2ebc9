// The installed version is read from the client's own file, and anything short of
// well-formed version information reads as unknown.
#include "updater/installed_version.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// GetTempPathW's result ends in a backslash, so the name is appended directly.
std::wstring TempFile(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + name;
}

std::vector<char> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::wstring& path, const std::vector<char>& bytes) {
  std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH];
  // A null module handle names the running test executable.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

TEST(ReadFileVersion, ReadsTheReleasedClientsOwnVersion) {
  ProgramVersion expected;
  // The expected version is parsed from the build's version text, so the test fails when the
  // program's version resource disagrees with it.
  ASSERT_TRUE(ParseProgramVersion(TARNWICK_VERSION, expected));
  const std::optional<ProgramVersion> version = ReadFileVersion(TARNWICK_PROGRAM);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(*version, expected);
}

TEST(ReadFileVersion, ReadsNothingWithoutWellFormedVersionInformation) {
  const std::vector<char> program = ReadFile(TARNWICK_PROGRAM);
  // The client must be larger than 4096 bytes, so that the cut copy is a true truncation and not
  // the whole file.
  ASSERT_GT(program.size(), 4096u);
  const std::wstring cut = TempFile(L"installed_version_test-cut.exe");
  WriteFile(cut, std::vector<char>(program.begin(), program.begin() + 4096));
  const std::wstring text = TempFile(L"installed_version_test-text.exe");
  // Begins with the MZ bytes of an executable header but is otherwise plain text.
  WriteFile(text, std::vector<char>{'M', 'Z', 'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'});

  const std::wstring cases[] = {
      TempFile(L"installed_version_test-missing.exe"),  // no such file
      ThisProgram(),                                    // a program without version information
      cut,                                              // the client's first pages only
      text,                                             // not a program at all
  };
  // Deleting first makes sure no file from an earlier run is left where the missing case must find
  // nothing.
  DeleteFileW(cases[0].c_str());
  for (const std::wstring& path : cases)
    EXPECT_FALSE(ReadFileVersion(path).has_value()) << std::filesystem::path(path).string();
  // Only the two written files need removing, since the missing case never creates one.
  DeleteFileW(cut.c_str());
  DeleteFileW(text.c_str());
}

}  // namespace
