// Leftover download folders are removed at the next start, and nothing else: not folders
// of other names, not what a link points at, not a file still in use.
#include "updater/leftover_downloads.h"

#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "updater/installer_file.h"

namespace {

constexpr wchar_t kLeftover[] = L"tarnupd-0123456789abcdef";
constexpr wchar_t kOtherLeftover[] = L"tarnupd-fedcba9876543210";

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteFile(const std::wstring& path, const char* text) {
  std::ofstream file(path.c_str(), std::ios::binary);
  file << text;
}

bool IsLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The mount-point form of a reparse point's data, as FSCTL_SET_REPARSE_POINT takes it.
struct MountPointData {
  DWORD tag;
  WORD data_length;
  WORD reserved;
  WORD substitute_offset;
  WORD substitute_length;
  WORD print_offset;
  WORD print_length;
  wchar_t names[1];
};

// A junction at `link` (a new empty folder) to the folder `target`.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
  if (!CreateDirectoryW(link.c_str(), nullptr)) return false;
  const std::wstring substitute = L"\\??\\" + target;
  const std::size_t names_bytes = (substitute.size() + 2) * sizeof(wchar_t);  // with the print name's and its own end
  std::vector<std::byte> buffer(offsetof(MountPointData, names) + names_bytes);
  auto* data = reinterpret_cast<MountPointData*>(buffer.data());
  data->tag = IO_REPARSE_TAG_MOUNT_POINT;
  data->data_length = static_cast<WORD>(buffer.size() - 8);
  data->substitute_offset = 0;
  data->substitute_length = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  data->print_offset = static_cast<WORD>(data->substitute_length + sizeof(wchar_t));
  data->print_length = 0;
  substitute.copy(data->names, substitute.size());
  HANDLE handle = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const bool made = DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    nullptr, 0, &returned, nullptr);
  CloseHandle(handle);
  if (made) return IsLink(link);
  // Where junctions cannot be made, a symbolic link to a folder is the same kind of trap.
  RemoveDirectoryW(link.c_str());
  return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
         IsLink(link);
}

class LeftoverDownloads : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    parent_ = std::wstring(temp) + L"leftover_downloads_test";
    Clear(parent_);
    ASSERT_TRUE(CreateDirectoryW(parent_.c_str(), nullptr));
  }
  void TearDown() override { Clear(parent_); }

  std::wstring In(const std::wstring& name) const { return parent_ + L"\\" + name; }

  // A link is removed as a link (RemoveDirectory), never through what it points at.
  static void Clear(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
          Clear(path);
        else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveDirectoryW(path.c_str());
        else
          DeleteFileW(path.c_str());
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
  }

  std::wstring parent_;
};

TEST(DownloadFolderName, IsThePrefixAndSixteenLowerCaseHexDigits) {
  EXPECT_TRUE(IsDownloadFolderName(kLeftover));
  for (const wchar_t* name : {L"tarnupd-0123456789abcde", L"tarnupd-0123456789abcdef0", L"tarnupd-0123456789ABCDEF",
                              L"tarnupd-0123456789abcdeg", L"tarnupd-", L"Tarnupd-0123456789abcdef",
                              L"xtarnupd-0123456789abcde", L"tarnupd-0123456789abcdef\\.."})
    EXPECT_FALSE(IsDownloadFolderName(name)) << std::wstring(name).size();
}

TEST_F(LeftoverDownloads, RemovesTheUpdatersOwnFoldersWithTheirInstallersAndNothingElse) {
  for (const wchar_t* name : {kLeftover, kOtherLeftover, L"tarnupd-keep", L"tarnupd-0123456789abcdeg", L"other"}) {
    ASSERT_TRUE(CreateDirectoryW(In(name).c_str(), nullptr));
    WriteFile(In(name) + L"\\tarnwick-setup.exe", "MZ");
  }
  WriteFile(In(L"tarnupd-00112233445566ff"), "a file, not a folder");

  EXPECT_EQ(RemoveLeftoverDownloads(parent_), 2u);
  EXPECT_FALSE(Exists(In(kLeftover)));
  EXPECT_FALSE(Exists(In(kOtherLeftover)));
  for (const wchar_t* kept : {L"tarnupd-keep", L"tarnupd-0123456789abcdeg", L"other"})
    EXPECT_TRUE(Exists(In(kept) + L"\\tarnwick-setup.exe"));
  EXPECT_TRUE(Exists(In(L"tarnupd-00112233445566ff")));
  EXPECT_EQ(RemoveLeftoverDownloads(parent_), 0u);
}

TEST_F(LeftoverDownloads, AFileStillInUseKeepsItsFolderForALaterStart) {
  ASSERT_TRUE(CreateDirectoryW(In(kLeftover).c_str(), nullptr));
  const std::wstring installer = In(kLeftover) + L"\\tarnwick-setup.exe";
  WriteFile(installer, "MZ");
  // As a running updater holds its installer: read sharing only.
  HANDLE open = CreateFileW(installer.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RemoveLeftoverDownloads(parent_), 0u);
  EXPECT_TRUE(Exists(installer));
  CloseHandle(open);
  EXPECT_EQ(RemoveLeftoverDownloads(parent_), 1u);
  EXPECT_FALSE(Exists(In(kLeftover)));
}

TEST_F(LeftoverDownloads, NeverFollowsALinkOrJunction) {
  const std::wstring target = In(L"target");
  ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
  WriteFile(target + L"\\precious.txt", "not the updater's");
  // A junction named like a download folder, and one inside a genuine leftover. Wine 8
  // makes neither junctions nor symbolic links; Windows makes junctions for any user.
  if (!MakeJunction(In(kOtherLeftover), target)) GTEST_SKIP() << "this system makes no junctions or links";
  ASSERT_TRUE(CreateDirectoryW(In(kLeftover).c_str(), nullptr));
  ASSERT_TRUE(MakeJunction(In(kLeftover) + L"\\inside", target));
  ASSERT_TRUE(Exists(In(kOtherLeftover) + L"\\precious.txt"));

  EXPECT_EQ(RemoveLeftoverDownloads(parent_), 1u);
  EXPECT_FALSE(Exists(In(kLeftover)));
  EXPECT_TRUE(IsLink(In(kOtherLeftover)));
  EXPECT_TRUE(Exists(target + L"\\precious.txt"));
}

}  // namespace
