#include "client/settings_file.h"

#include <windows.h>

#include <sddl.h>

#include <atomic>
#include <memory>
#include <utility>

#include "client/io_error.h"

namespace {

constexpr char kSettingsFileName[] = "\\tarnwick.ini";
constexpr char kPendingSuffix[] = ".new";
// The file holds the password in clear text: full control for the system, which the
// companion service runs as, and for administrators; nobody else. Protected, so that the
// folder's rights (in the system directory: every user may read) are not inherited.
constexpr char kSettingsFileAccess[] = "D:P(A;;FA;;;SY)(A;;FA;;;BA)";
// Virus scanners, indexers and backup programs open a freshly written file for a moment;
// a replace that meets one of them tries again for this long before the save fails.
constexpr DWORD kReplaceRetryMilliseconds = 2000;
constexpr DWORD kReplaceRetryStepMilliseconds = 50;
// Pending names already taken (left behind by a program that died) are skipped this often.
constexpr int kPendingNameAttempts = 100;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closing is checked like every other step; the destructor only cleans up after errors.
  void Close() {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) throw InOutError(LastErrorCode());
  }
  // Closing after a failure, when only the first error counts.
  void Abandon() {
    if (valid()) CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

  static int LastErrorCode() { return ErrorCode(GetLastError()); }
  static int ErrorCode(DWORD error) {
    switch (error) {
      case ERROR_HANDLE_DISK_FULL:
      case ERROR_DISK_FULL: return 101;
      case ERROR_HANDLE_EOF: return 100;
      default: return static_cast<int>(error);
    }
  }

 private:
  HANDLE handle_;
};

[[noreturn]] void RaiseLastError() { throw InOutError(FileHandle::LastErrorCode()); }

struct LocalMemoryRelease {
  void operator()(void* memory) const { LocalFree(memory); }
};
using OwnedSecurityDescriptor = std::unique_ptr<void, LocalMemoryRelease>;

OwnedSecurityDescriptor SettingsFileSecurity() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kSettingsFileAccess, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    RaiseLastError();
  return OwnedSecurityDescriptor(descriptor);
}

// A name beside the file that no other save takes, in this program or another one (the
// window and the companion service both write the file).
std::string NextPendingName(const std::string& path) {
  static std::atomic<unsigned> saves{0};
  return path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++saves) + kPendingSuffix;
}

// Writes the bytes to a file that must not exist yet; false when the name is taken.
bool WriteNewFile(const std::string& name, const std::string& bytes, SECURITY_ATTRIBUTES& attributes) {
  FileHandle file(
      CreateFileA(name.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    if (GetLastError() == ERROR_FILE_EXISTS) return false;
    RaiseLastError();
  }
  try {
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
      RaiseLastError();
    if (written != bytes.size()) throw InOutError(101);
    if (!FlushFileBuffers(file.get())) RaiseLastError();
    file.Close();
  } catch (const InOutError&) {
    file.Abandon();
    DeleteFileA(name.c_str());
    throw;
  }
  return true;
}

// Writes the bytes to a new file of its own beside the path, with the settings file's
// access list, and returns its name.
std::string WritePendingFile(const std::string& path, const std::string& bytes) {
  const OwnedSecurityDescriptor security = SettingsFileSecurity();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
  for (int attempt = 0; attempt < kPendingNameAttempts; ++attempt) {
    const std::string pending = NextPendingName(path);
    if (WriteNewFile(pending, bytes, attributes)) return pending;
  }
  throw InOutError(ERROR_FILE_EXISTS);
}

bool HeldByAnotherHandle(DWORD error) {
  // A file open without delete sharing refuses with a sharing violation; one open with it
  // can still refuse being replaced with "access denied" until its last handle closes.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// The pending file takes the path's place in one step; its own access list goes with it.
void ReplaceWithPendingFile(const std::string& pending, const std::string& path) {
  const ULONGLONG deadline = GetTickCount64() + kReplaceRetryMilliseconds;
  for (;;) {
    if (MoveFileExA(pending.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
    const DWORD error = GetLastError();
    if (!HeldByAnotherHandle(error) || GetTickCount64() >= deadline) throw InOutError(FileHandle::ErrorCode(error));
    Sleep(kReplaceRetryStepMilliseconds);
  }
}

// Puts the default lines at the path unless a file is there already (another program may
// have made it meanwhile): the stored name and password are never replaced by defaults.
void CreateDefaultFile(const std::string& path) {
  const std::string pending = WritePendingFile(path, FormatSettingsText(DefaultClientSettings()));
  if (MoveFileExA(pending.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return;
  const DWORD error = GetLastError();
  DeleteFileA(pending.c_str());
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) throw InOutError(FileHandle::ErrorCode(error));
}

std::string ReadWholeFile(const std::string& path) {
  // Sharing deletion lets another program's save replace the file while it is read.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) RaiseLastError();
  std::string bytes;
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) RaiseLastError();
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  file.Close();
  return bytes;
}

}  // namespace

std::string SettingsFilePath() {
  char directory[257] = {};
  GetSystemDirectoryA(directory, 256);
  return std::string(directory) + kSettingsFileName;
}

ClientSettings LoadSettings(const std::string& path) {
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Only a file that is certainly not there is made anew; a file that could not be looked
    // at (denied, busy, a drive not ready) may hold the user's name and password.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) RaiseLastError();
    CreateDefaultFile(path);
  }
  return ParseSettingsText(ReadWholeFile(path));
}

void SaveSettings(const std::string& path, const ClientSettings& values) {
  // Rewriting in place refuses a read-only file; replacing it must refuse it too.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw InOutError(ERROR_ACCESS_DENIED);
  const std::string pending = WritePendingFile(path, FormatSettingsText(values));
  try {
    ReplaceWithPendingFile(pending, path);
  } catch (const InOutError&) {
    DeleteFileA(pending.c_str());
    throw;
  }
}

void ReloadSettings(const std::string& path, ClientSettings& settings) {
  settings = ParseSettingsText(ReadWholeFile(path));
}
