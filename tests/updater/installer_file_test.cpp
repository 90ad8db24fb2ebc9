// The downloaded installer's file and folder: who may write them, that the hashed bytes
// cannot change before the start, and that nothing is left behind.
#include "updater/installer_file.h"

#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "updater/cng_crypto.h"

namespace {

// Creates the shared parent folder in the user's temp folder on each call and ignores the failure
// when it already exists, so every test and every call gets the same path; GetTempPathW's result
// already ends in a backslash.
std::wstring TestParent() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring parent = std::wstring(temp) + L"installer_file_test";
  CreateDirectoryW(parent.c_str(), nullptr);
  return parent;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Views the string's bytes without copying, so the span is only good while the string lives; a
// temporary string, as in Bytes("tampered installer"), lasts until the end of the full expression
// that passes the span to Write.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads the whole stub program named by the build. A file that cannot be opened only records a
// failure and yields an empty string, so the caller still goes on.
std::string ReadStub() {
  std::ifstream file(TARNWICK_INSTALLER_STUB, std::ios::binary);
  EXPECT_TRUE(file);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Wine keeps no access lists on its files: it makes one up from the Unix permissions.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Builds the well-known SID in a buffer of the largest SID size; if building fails, the && stops
// before EqualSid and the answer is false.
bool SidIs(PSID sid, WELL_KNOWN_SID_TYPE type) {
  BYTE known[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof known;
  return CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known);
}

// Checks only the parsed constant, with no file on disk. SE_DACL_PROTECTED keeps the parent's
// inheritable entries out, and expected[] follows the entry order: the system first, then the
// administrators.
TEST(AdminOnlyFolder, TheAccessListGrantsTheSystemAndAdministratorsAloneAndInheritsNothing) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdminOnlySddl, SDDL_REVISION_1, &descriptor,
                                                                   nullptr));
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
  EXPECT_TRUE(control & SE_DACL_PROTECTED);
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  ASSERT_TRUE(GetSecurityDescriptorOwner(descriptor, &owner, &defaulted));
  EXPECT_TRUE(SidIs(owner, WinBuiltinAdministratorsSid));
  BOOL present = FALSE;
  PACL dacl = nullptr;
  ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
  ASSERT_TRUE(present && dacl);
  // An assertion, not an expectation, so the loop below can never index expected[] past its two
  // entries.
  ASSERT_EQ(dacl->AceCount, 2);
  const WELL_KNOWN_SID_TYPE expected[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid};
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(allowed->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
    // SidStart is the first field of the SID held inside the entry, so its address is that SID.
    EXPECT_TRUE(SidIs(&allowed->SidStart, expected[i])) << "entry " << i;
  }
  LocalFree(descriptor);
}

TEST(AdminOnlyFolder, TheFolderCarriesThatAccessList) {
  if (UnderWine()) GTEST_SKIP() << "Wine keeps no access lists on its files";
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // Reads back exactly the owner and the access list, then renders them as SDDL, so one string
  // comparison checks both against the constant.
  ASSERT_EQ(GetNamedSecurityInfoW(folder.Path().c_str(), SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                  nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  LPWSTR sddl = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
      descriptor, SDDL_REVISION_1, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &sddl, nullptr));
  // Copied before LocalFree releases the buffer that sddl points into.
  const std::wstring text(sddl);
  LocalFree(sddl);
  LocalFree(descriptor);
  EXPECT_EQ(text, kAdminOnlySddl);
}

// Two folders made back to back must differ. Leaving the block destroys both, and the first one's
// path must then be gone.
TEST(AdminOnlyFolder, AFreshNameEachTimeAndGoneAfterwards) {
  std::wstring first_path;
  {
    AdminOnlyFolder first = AdminOnlyFolder::CreateFreshIn(TestParent());
    AdminOnlyFolder second = AdminOnlyFolder::CreateFreshIn(TestParent());
    EXPECT_NE(first.Path(), second.Path());
    first_path = first.Path();
    EXPECT_TRUE(Exists(first_path));
  }
  EXPECT_FALSE(Exists(first_path));
}

// Seal returns the SHA-256 of the written bytes. A write open fails with a sharing violation even
// though it offers every kind of sharing. A read open that shares only reading still succeeds.
// Together these show the sealed file is held open for reading, and writing is shared with nobody.
TEST(InstallerFile, OnceSealedNobodyCanWriteItButEveryoneCanRead) {
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
  InstallerFile installer(folder.Path() + L"\\setup.exe");
  const std::string content = "installer bytes";
  installer.Write(Bytes(content));
  EXPECT_EQ(installer.Seal(), Sha256Of(content));
  EXPECT_EQ(installer.Size(), content.size());

  HANDLE writer = CreateFileW(installer.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  // Read at once, before any other call can overwrite it. A sharing violation, not access denied,
  // shows the refusal comes from the held handle rather than from the access list.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);

  HANDLE reader = CreateFileW(installer.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
}

// Before Seal, even an open that offers full sharing is refused. The test accepts any failure
// code.
TEST(InstallerFile, WhileWrittenNobodyElseCanOpenIt) {
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
  InstallerFile installer(folder.Path() + L"\\setup.exe");
  HANDLE reader = CreateFileW(installer.Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
}

TEST(InstallerFile, AFileAlreadyThereIsNeverTaken) {
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
  InstallerFile first(folder.Path() + L"\\setup.exe");
  // The second constructor must throw rather than open or replace the file that first still holds.
  EXPECT_THROW(InstallerFile(folder.Path() + L"\\setup.exe"), InstallerFileError);
}

// A hash that differs is not kept. Locals are destroyed in reverse order, so the installer goes
// before its folder, and afterwards neither the file nor the folder may exist.
TEST(InstallerFile, AnInstallerWithAnotherHashIsRemovedWithItsFolder) {
  std::wstring folder_path, file_path;
  {
    AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
    InstallerFile installer(folder.Path() + L"\\setup.exe");
    installer.Write(Bytes("tampered installer"));
    EXPECT_NE(installer.Seal(), Sha256Of("installer bytes"));
    folder_path = folder.Path();
    file_path = installer.Path();
  }
  EXPECT_FALSE(Exists(file_path));
  EXPECT_FALSE(Exists(folder_path));
}

TEST(InstallerFile, TheSealedFileStartsSilentlyIntoTheProgramFolder) {
  AdminOnlyFolder folder = AdminOnlyFolder::CreateFreshIn(TestParent());
  InstallerFile installer(folder.Path() + L"\\setup.exe");
  installer.Write(Bytes(ReadStub()));
  installer.Seal();
  const std::wstring record = TestParent() + L"\\stub-record.txt";
  // Removes a record left by an earlier run, so a stale file cannot satisfy the check below.
  DeleteFileW(record.c_str());
  // The stub reads both variables, so the test relies on the child inheriting this process's
  // environment.
  SetEnvironmentVariableW(L"TARNWICK_STUB_RECORD", record.c_str());
  SetEnvironmentVariableW(L"TARNWICK_STUB_EXIT", L"7");

  // The 7 only comes back if the wait returns the child's own exit code.
  EXPECT_EQ(RunInstallerAndWait(installer.Path(), L"C:\\Program Files\\Tarnwick"), 7u);

  std::wstring line;
  std::ifstream raw(std::filesystem::path(record), std::ios::binary);
  std::ostringstream bytes;
  bytes << raw.rdbuf();
  const std::string utf16 = bytes.str();
  // The stub writes raw UTF-16 with no byte-order mark and no line end, so halving the byte count
  // gives the character count: a 100-byte record is 50 characters.
  line.assign(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size() / sizeof(wchar_t));
  // The installer path is quoted, /S follows, and the folder comes last after /D= with no quotes
  // around it, even though it has a space.
  EXPECT_EQ(line, L"\"" + installer.Path() + L"\" /S /D=C:\\Program Files\\Tarnwick");
}

}  // namespace
