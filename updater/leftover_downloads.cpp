#include "updater/leftover_downloads.h"

#include <windows.h>

#include <cstddef>

#include "client/owned_handle.h"
#include "updater/installer_file.h"

namespace {

class FindHandle {
 public:
  FindHandle(const std::wstring& pattern, WIN32_FIND_DATAW& found)
      : handle_(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0)) {}
  ~FindHandle() {
    if (valid()) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAW& found) { return FindNextFileW(handle_, &found) != FALSE; }

 private:
  HANDLE handle_;
};

// The entry itself, never what a link in its place points at, with the right to delete it.
OwnedHandle OpenItself(const std::wstring& path, DWORD access, DWORD share) {
  return OwnedHandle(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | access, share, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The entry goes when its handle closes; a folder only if it is empty by then.
bool MarkForDeletion(const OwnedHandle& entry) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

bool IsPlainFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Deletes every entry of the open folder, links as links; false when one stays. The
// entries are listed through the folder's own handle, so that they are the pinned folder's.
bool EmptyFolder(const OwnedHandle& folder, const std::wstring& path) {
  alignas(FILE_ID_BOTH_DIR_INFO) std::byte listing[8192];
  bool emptied = true;
  std::size_t entries = 0;
  for (auto kind = FileIdBothDirectoryRestartInfo;; kind = FileIdBothDirectoryInfo) {
    if (!GetFileInformationByHandleEx(folder.get(), kind, listing, sizeof listing))
      return emptied && GetLastError() == ERROR_NO_MORE_FILES;
    for (std::size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(listing + offset);
      const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") {
        if (++entries > kLeftoverEntryLimit) return false;
        // A download folder holds the installer alone: a sub-folder with anything in it
        // is not ours to empty, and refuses the deletion.
        const OwnedHandle item =
            OpenItself(path + L"\\" + name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        if (!item.valid() || !MarkForDeletion(item)) emptied = false;
      }
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
      if (offset >= sizeof listing) return false;
    }
  }
}

}  // namespace

std::size_t RemoveLeftoverDownloads(const std::wstring& parent) noexcept {
  WIN32_FIND_DATAW found;
  FindHandle find(parent + L"\\" + kDownloadFolderPrefix + L"*", found);
  if (!find.valid()) return 0;
  std::size_t removed = 0;
  std::size_t looked_at = 0;
  do {
    if (!IsDownloadFolderName(found.cFileName) || !IsPlainFolder(found.dwFileAttributes)) continue;
    if (++looked_at > kLeftoverFolderLimit) break;
    // Opened without delete sharing, the folder can be neither renamed nor replaced by a
    // link while it is emptied; what the handle holds is checked again, since the name
    // may have changed hands since it was listed.
    const std::wstring path = parent + L"\\" + found.cFileName;
    const OwnedHandle folder = OpenItself(path, FILE_LIST_DIRECTORY | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    BY_HANDLE_FILE_INFORMATION information;
    if (!folder.valid() || !GetFileInformationByHandle(folder.get(), &information) ||
        !IsPlainFolder(information.dwFileAttributes))
      continue;
    if (EmptyFolder(folder, path) && MarkForDeletion(folder)) ++removed;
  } while (find.Next(found));
  return removed;
}
