// A kernel object's handle — a process, thread, file or token — closed when its owner
// goes. Both values by which the system says "no handle", null and INVALID_HANDLE_VALUE,
// count as none.
//
//   const OwnedHandle file(CreateFileW(...));
//   if (!file.valid()) return GetLastError();
#pragma once

#include <windows.h>

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};
