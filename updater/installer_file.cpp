#include "updater/installer_file.h"

#include <sddl.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <vector>

#include "updater/cng_crypto.h"

namespace {

constexpr DWORD kReadPiece = 64 * 1024;
// Two random names in a row already taken means someone is guessing along; give up.
constexpr int kNameAttempts = 2;

std::string Describe(const char* step) { return std::string(step) + " failed (error " + std::to_string(GetLastError()) + ")"; }

std::wstring RandomName() {
  std::array<std::uint8_t, kDownloadFolderRandomDigits / 2> random{};
  if (BCryptGenRandom(nullptr, random.data(), static_cast<ULONG>(random.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG) < 0)
    throw InstallerFileError("drawing a random folder name failed");
  std::wstring name = kDownloadFolderPrefix;
  constexpr wchar_t kHex[] = L"0123456789abcdef";
  for (std::uint8_t byte : random) {
    name += kHex[byte >> 4];
    name += kHex[byte & 0xF];
  }
  return name;
}

class LocalSecurityDescriptor {
 public:
  explicit LocalSecurityDescriptor(const wchar_t* sddl) {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor_, nullptr))
      throw InstallerFileError(Describe("making the folder's access list"));
  }
  ~LocalSecurityDescriptor() { LocalFree(descriptor_); }
  LocalSecurityDescriptor(const LocalSecurityDescriptor&) = delete;
  LocalSecurityDescriptor& operator=(const LocalSecurityDescriptor&) = delete;
  PSECURITY_DESCRIPTOR get() const { return descriptor_; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

class ProcessHandles {
 public:
  explicit ProcessHandles(const PROCESS_INFORMATION& info) : info_(info) {}
  ~ProcessHandles() {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  ProcessHandles(const ProcessHandles&) = delete;
  ProcessHandles& operator=(const ProcessHandles&) = delete;
  HANDLE process() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_;
};

}  // namespace

bool IsDownloadFolderName(std::wstring_view name) {
  const std::wstring_view prefix = kDownloadFolderPrefix;
  if (name.size() != prefix.size() + kDownloadFolderRandomDigits || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); });
}

std::wstring ProgramDataFolder() {
  PWSTR program_data = nullptr;
  // The known folder from the machine's settings, not the %ProgramData% a user may set.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &program_data)))
    throw InstallerFileError("finding the program data folder failed");
  std::wstring parent(program_data);
  CoTaskMemFree(program_data);
  return parent;
}

AdminOnlyFolder AdminOnlyFolder::CreateFresh() { return CreateFreshIn(ProgramDataFolder()); }

AdminOnlyFolder AdminOnlyFolder::CreateFreshIn(const std::wstring& parent) {
  LocalSecurityDescriptor descriptor(kAdminOnlySddl);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::wstring path = parent + L"\\" + RandomName();
    // Fails when the name exists: a folder someone else made is never used.
    if (CreateDirectoryW(path.c_str(), &attributes)) return AdminOnlyFolder(std::move(path));
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw InstallerFileError(Describe("making the download folder"));
}

AdminOnlyFolder::~AdminOnlyFolder() {
  if (!path_.empty()) RemoveDirectoryW(path_.c_str());
}

InstallerFile::InstallerFile(std::wstring path) : path_(std::move(path)) {
  handle_ = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw InstallerFileError(Describe("making the installer's file"));
}

InstallerFile::~InstallerFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  DeleteFileW(path_.c_str());
}

void InstallerFile::Write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kReadPiece));
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), length, &written, nullptr) || written == 0)
      throw InstallerFileError(Describe("writing the installer"));
    bytes = bytes.subspan(written);
    size_ += written;
  }
}

Sha256Digest InstallerFile::Seal() {
  // A handle that may write would keep the installer from starting; the one that replaces
  // it lets others read, and nobody write, until this object goes. The folder is closed
  // to everyone but administrators, so nothing comes between the two handles.
  CloseHandle(handle_);
  handle_ = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw InstallerFileError(Describe("opening the installer again"));

  Sha256Hasher hasher;
  std::vector<std::uint8_t> piece(kReadPiece);
  std::uint64_t total = 0;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(handle_, piece.data(), kReadPiece, &read, nullptr))
      throw InstallerFileError(Describe("reading the installer"));
    if (read == 0) break;
    hasher.Update(std::span<const std::uint8_t>(piece.data(), read));
    total += read;
  }
  size_ = total;
  return hasher.Finish();
}

DWORD RunInstallerAndWait(const std::wstring& installer, const std::wstring& program_folder) {
  // NSIS takes the folder as the last argument, unquoted, spaces and all.
  std::wstring command_line = L"\"" + installer + L"\" /S /D=" + program_folder;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Started in its own folder, which only administrators can write, like the folder
  // Windows looks in first for the libraries it loads.
  const std::wstring installer_folder = installer.substr(0, installer.find_last_of(L'\\'));
  if (!CreateProcessW(installer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      installer_folder.c_str(), &startup, &info))
    throw InstallerFileError(Describe("starting the installer"));
  ProcessHandles process(info);
  WaitForSingleObject(process.process(), INFINITE);
  DWORD exit_code = 0;
  if (!GetExitCodeProcess(process.process(), &exit_code)) throw InstallerFileError(Describe("reading the installer's outcome"));
  return exit_code;
}
