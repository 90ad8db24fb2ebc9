// The service program in folders of the test's own whose access lists let only the trusted,
// or also everybody, change the folder or the program file: what the check judges, and what
// the real tarnsvc.exe /install does there.
#include "service/program_location.h"

#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/owned_handle.h"
#include "service/service_handle.h"
#include "service/service_identity.h"

namespace {

struct LocalMemoryRelease {
  void operator()(void* memory) const { LocalFree(memory); }
};

std::wstring CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const OwnedHandle owned_token(token);
  std::vector<BYTE> buffer(SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER));
  DWORD size = 0;
  wchar_t* text = nullptr;
  if (!GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
    return {};
  const std::unique_ptr<void, LocalMemoryRelease> owned_text(text);
  return text;
}

// Full control for the system, the administrators and whoever runs the test; with
// `everybody_writes`, everybody may also modify. Protected, so nothing is inherited.
std::wstring AccessList(bool everybody_writes) {
  const std::wstring me = CurrentUserSid();
  return L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + me + L")" +
         (everybody_writes ? L"(A;OICI;0x1301bf;;;WD)" : L"");
}

DWORD SetAccessList(const std::wstring& path, const std::wstring& sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return GetLastError();
  const std::unique_ptr<void, LocalMemoryRelease> owned(descriptor);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
  return SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, dacl,
                               nullptr);
}

bool ServiceRegistered() {
  const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return false;
  return ServiceHandle(OpenServiceW(manager.get(), kServiceName, SERVICE_QUERY_STATUS)).operator bool();
}

// The exit status of the program with the arguments, or ~0 when it did not end in a minute.
DWORD RunToEnd(const std::wstring& program, const std::wstring& arguments) {
  std::wstring line = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return ~DWORD{0};
  const OwnedHandle owned_process(process.hProcess);
  const OwnedHandle owned_thread(process.hThread);
  if (WaitForSingleObject(process.hProcess, 60'000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    return ~DWORD{0};
  }
  DWORD status = ~DWORD{0};
  GetExitCodeProcess(process.hProcess, &status);
  return status;
}

// A fresh folder holding a copy of tarnsvc.exe, each with the access list asked for.
class ProgramLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int made = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"program_location_test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++made);
    program_ = folder_ + L"\\tarnsvc.exe";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(TARNWICK_SERVICE_PROGRAM, program_.c_str(), TRUE)) << "error " << GetLastError();
  }

  void TearDown() override {
    DeleteFileW(program_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  // The program's list first: Wine gives a file the inheritable entries of its folder even
  // when the file's list is protected against them.
  void Protect(bool folder_open, bool program_open) {
    ASSERT_EQ(SetAccessList(program_, AccessList(program_open)), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_EQ(SetAccessList(folder_, AccessList(folder_open)), static_cast<DWORD>(ERROR_SUCCESS));
  }

  std::wstring folder_;
  std::wstring program_;
};

TEST_F(ProgramLocationTest, AFolderAndProgramOnlyTheTrustedMayChangeAreSafe) {
  Protect(false, false);
  const ProgramLocation location = JudgeProgramLocation(program_);
  EXPECT_EQ(location.error, static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(location.unsafe, ProgramLocation::Unsafe::Neither);
}

TEST_F(ProgramLocationTest, AFolderEverybodyMayWriteIsRefused) {
  Protect(true, false);
  const ProgramLocation location = JudgeProgramLocation(program_);
  EXPECT_EQ(location.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(location.unsafe, ProgramLocation::Unsafe::Folder);
}

TEST_F(ProgramLocationTest, AProgramFileEverybodyMayWriteIsRefused) {
  Protect(false, true);
  const ProgramLocation location = JudgeProgramLocation(program_);
  EXPECT_EQ(location.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(location.unsafe, ProgramLocation::Unsafe::ProgramFile);
}

TEST_F(ProgramLocationTest, TheProgramRefusesToInstallItselfFromAFolderEverybodyMayWrite) {
  ASSERT_FALSE(ServiceRegistered()) << "the service must not be registered before the test";
  Protect(true, false);
  EXPECT_EQ(RunToEnd(program_, L"/install /silent"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  const bool registered = ServiceRegistered();
  EXPECT_FALSE(registered) << "nothing may be registered";
  // Removing is never refused, and leaves the test bed as it was should the refusal fail.
  EXPECT_EQ(RunToEnd(program_, L"/uninstall /silent"), static_cast<DWORD>(NO_ERROR));
}

}  // namespace
