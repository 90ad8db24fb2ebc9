/*
 * Decides whether the service program and its folder can be changed only by trusted accounts.
 * JudgeProgramLocation takes this process's user SID as the installing user. For the file and then
 * its folder, it reads the owner and DACL and passes them to JudgeWhoMayChange. The first read
 * error or untrusted object ends the check.
 */
#include "service/program_location.h"

#include <aclapi.h>

#include <memory>
#include <vector>

#include "client/owned_handle.h"
#include "service/folder_trust.h"

namespace {

struct LocalMemoryRelease {
  void operator()(void* memory) const { LocalFree(memory); }
};
using OwnedSecurityDescriptor = std::unique_ptr<void, LocalMemoryRelease>;

// The folder a full path lies in; a drive's root keeps its backslash ("C:\").
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  // A bare file name with no separator lies in the current folder.
  if (separator == std::wstring::npos) return L".";
  std::wstring folder = path.substr(0, separator);
  // "C:\tarnsvc.exe" yields "C:" and gets its backslash back; "\tarnsvc.exe" yields "" and becomes
  // "\".
  if (folder.empty() || folder.back() == L':') folder += L'\\';
  return folder;
}

// The TOKEN_USER of this process, in a buffer that holds its SID as well.
DWORD ReadTokenUser(std::vector<BYTE>& buffer) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return GetLastError();
  const OwnedHandle owned_token(token);
  DWORD size = 0;
  // This call only asks for the size and fails by design.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  // A size too small for TOKEN_USER means the call failed for another reason, and its error is
  // returned.
  if (size < sizeof(TOKEN_USER)) return GetLastError();
  buffer.resize(size);
  return GetTokenInformation(token, TokenUser, buffer.data(), size, &size) ? NO_ERROR : GetLastError();
}

// NO_ERROR with `trusted` set, or the error that kept the descriptor from being read.
DWORD JudgeObject(const std::wstring& path, PSID installing_user, bool& trusted) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                            nullptr, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return error;
  // The descriptor was allocated by GetNamedSecurityInfoW and is released with LocalFree when this
  // goes out of scope.
  const OwnedSecurityDescriptor owned(descriptor);
  trusted = JudgeWhoMayChange(descriptor, installing_user) == ChangeTrust::OnlyTrusted;
  return NO_ERROR;
}

}  // namespace

ProgramLocation JudgeProgramLocation(const std::wstring& program_path) {
  std::vector<BYTE> token_user;
  if (const DWORD error = ReadTokenUser(token_user); error != NO_ERROR) return {error, ProgramLocation::Unsafe::Neither};
  // The SID points into token_user, which must stay alive until the loop is done.
  const PSID installing_user = reinterpret_cast<TOKEN_USER*>(token_user.data())->User.Sid;
  const struct {
    std::wstring path;
    ProgramLocation::Unsafe unsafe;
  } objects[] = {{program_path, ProgramLocation::Unsafe::ProgramFile},
                 {FolderOf(program_path), ProgramLocation::Unsafe::Folder}};
  for (const auto& object : objects) {
    bool trusted = false;
    if (const DWORD error = JudgeObject(object.path, installing_user, trusted); error != NO_ERROR)
      return {error, ProgramLocation::Unsafe::Neither};
    // The file is judged before its folder, so when both are unsafe, ProgramFile is reported.
    if (!trusted) return {static_cast<DWORD>(ERROR_ACCESS_DENIED), object.unsafe};
  }
  return {};
}
