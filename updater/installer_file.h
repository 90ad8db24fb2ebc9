// Where the downloaded installer lies between its check and its start: a fresh folder that
// only the system and administrators can write, and a file that, once written, stays open
// without write sharing, so that what was hashed is what runs.
//
//   AdminOnlyFolder folder = AdminOnlyFolder::CreateFresh();
//   InstallerFile installer(folder.Path() + L"\\setup.exe");
//   installer.Write(bytes); ...
//   if (installer.Seal() != release.installer_sha256) ...   // the file is removed with the object
//   RunInstallerAndWait(installer.Path(), program_folder);
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "updater/release_description.h"

class InstallerFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The download folders' names: this prefix and 16 lower-case hex digits, drawn at random.
inline constexpr wchar_t kDownloadFolderPrefix[] = L"tarnupd-";
inline constexpr std::size_t kDownloadFolderRandomDigits = 16;
bool IsDownloadFolderName(std::wstring_view name);

// The machine's program data folder, where the download folders are made.
std::wstring ProgramDataFolder();

// Owner and access of the folder: the administrators own it, the system and the
// administrators alone may do anything in it, nothing is inherited from the parent.
inline constexpr wchar_t kAdminOnlySddl[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

class AdminOnlyFolder {
 public:
  // A folder of a new random name in the machine's program data folder, whose own
  // access list lets users create folders there but never rename or remove another's.
  static AdminOnlyFolder CreateFresh();
  // The same under another parent, for the tests.
  static AdminOnlyFolder CreateFreshIn(const std::wstring& parent);

  AdminOnlyFolder(AdminOnlyFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  AdminOnlyFolder& operator=(AdminOnlyFolder&&) = delete;
  AdminOnlyFolder(const AdminOnlyFolder&) = delete;
  ~AdminOnlyFolder();  // removes the folder, once it is empty

  const std::wstring& Path() const { return path_; }

 private:
  explicit AdminOnlyFolder(std::wstring path) : path_(std::move(path)) {}
  std::wstring path_;
};

class InstallerFile {
 public:
  // Makes the file, which must not exist yet; nobody else may open it while it is written.
  explicit InstallerFile(std::wstring path);
  ~InstallerFile();  // closes and removes the file
  InstallerFile(const InstallerFile&) = delete;
  InstallerFile& operator=(const InstallerFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes);

  // Ends the writing and keeps the file open for reading only, with read sharing only,
  // until this object goes; returns the SHA-256 of the bytes as read through that handle.
  Sha256Digest Seal();
  std::uint64_t Size() const { return size_; }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::uint64_t size_ = 0;
};

// Starts the installer silently into `program_folder` ("/S /D=folder") and waits for it;
// returns its exit code.
DWORD RunInstallerAndWait(const std::wstring& installer, const std::wstring& program_folder);
