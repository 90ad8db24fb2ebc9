// Who may change the service program or its folder, judged from security descriptors
// written as SDDL: the places Windows' own installers make, and the ways a place may let
// another user in.
#include "service/folder_trust.h"

#include <sddl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The installing administrator and another local user of the same machine.
constexpr wchar_t kInstallingUser[] = L"S-1-5-21-1004336348-1177238915-682003330-1001";
// Macros as well as the constant, because only literals can be joined with the L"..." pieces of
// the SDDL strings below; INSTALLING_USER has the same text as kInstallingUser.
#define OTHER_USER L"S-1-5-21-1004336348-1177238915-682003330-1002"
#define INSTALLING_USER L"S-1-5-21-1004336348-1177238915-682003330-1001"
#define TRUSTED_INSTALLER L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"

// Both conversion calls in the test return memory that the caller releases with LocalFree, and
// this deleter does that when the unique_ptr goes out of scope.
struct LocalMemoryRelease {
  void operator()(void* memory) const { LocalFree(memory); }
};

struct Case {
  const char* description;
  const wchar_t* sddl;
  // The verdict JudgeWhoMayChange must give for the descriptor, with kInstallingUser as the
  // installing user.
  ChangeTrust expected;
};

// Lets gtest print a case by its description.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.description; }

}  // namespace

// kNames is indexed by the enum's value, so its order must match ChangeTrust's declaration.
void PrintTo(ChangeTrust trust, std::ostream* out) {
  constexpr const char* kNames[] = {"OnlyTrusted", "NoAccessList", "OwnerUntrusted", "OthersMayWrite", "Unreadable"};
  *out << kNames[static_cast<int>(trust)];
}

namespace {

class JudgeWhoMayChangeTest : public ::testing::TestWithParam<Case> {};

TEST_P(JudgeWhoMayChangeTest, JudgesTheDescriptor) {
  const Case& c = GetParam();
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // On failure the Windows error code is printed, so a malformed SDDL string shows up as a
  // conversion error and not as a wrong verdict.
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.sddl, SDDL_REVISION_1, &descriptor, nullptr))
      << "error " << GetLastError();
  const std::unique_ptr<void, LocalMemoryRelease> owned_descriptor(descriptor);
  PSID installing_user = nullptr;
  ASSERT_TRUE(ConvertStringSidToSidW(kInstallingUser, &installing_user));
  // The installing user's SID is passed to the judge, so a place owned and fully controlled by
  // that user can still count as trusted.
  const std::unique_ptr<void, LocalMemoryRelease> owned_user(installing_user);
  EXPECT_EQ(JudgeWhoMayChange(descriptor, installing_user), c.expected);
}

// Keeps only letters and digits, so "Program Files itself" becomes "ProgramFilesitself"; two
// descriptions that differ only in other characters would collide.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.description; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

// Every case here must come out OnlyTrusted, including a denial beside trusted grants and
// "O:BAD:", an access list with no entries, which differs from having no list at all.
constexpr Case kTrusted[] = {
    {"Program Files itself",
     L"O:" TRUSTED_INSTALLER L"D:PAI(A;;FA;;;" TRUSTED_INSTALLER L")(A;CIIO;GA;;;" TRUSTED_INSTALLER
     L")(A;;0x1301bf;;;SY)(A;OICIIO;GA;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;BA)(A;;0x1200a9;;;BU)"
     L"(A;OICIIO;GXGR;;;BU)(A;OICIIO;GA;;;CO)(A;;0x1200a9;;;AC)(A;OICIIO;GXGR;;;AC)",
     ChangeTrust::OnlyTrusted},
    {"a folder the installer made under Program Files",
     L"O:BAD:AI(A;ID;FA;;;SY)(A;OICIIOID;GA;;;SY)(A;ID;FA;;;BA)(A;OICIIOID;GA;;;BA)(A;ID;0x1200a9;;;BU)"
     L"(A;OICIIOID;GXGR;;;BU)(A;OICIIOID;GA;;;CO)",
     ChangeTrust::OnlyTrusted},
    {"the program file in it", L"O:BAD:AI(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)", ChangeTrust::OnlyTrusted},
    {"owned by the system", L"O:SYD:(A;;FA;;;SY)(A;;FR;;;WD)", ChangeTrust::OnlyTrusted},
    {"owned and fully controlled by the installing user",
     L"O:" INSTALLING_USER L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;" INSTALLING_USER L")(A;OICI;0x1200a9;;;WD)",
     ChangeTrust::OnlyTrusted},
    {"users may only change the attributes", L"O:BAD:(A;;FA;;;BA)(A;;0x1200a9;;;BU)(A;;0x100;;;BU)",
     ChangeTrust::OnlyTrusted},
    {"authenticated users may modify only what is created inside later",
     L"O:BAD:(A;;FA;;;BA)(A;;0x1200a9;;;AU)(A;OICIIO;SDGWGRGX;;;AU)", ChangeTrust::OnlyTrusted},
    {"a denial beside trusted grants", L"O:BAD:(D;;FW;;;WD)(A;;FA;;;BA)(A;;FR;;;WD)", ChangeTrust::OnlyTrusted},
    {"no entries at all", L"O:BAD:", ChangeTrust::OnlyTrusted},
};
INSTANTIATE_TEST_SUITE_P(Trusted, JudgeWhoMayChangeTest, ::testing::ValuesIn(kTrusted), CaseName);

// Each case names the one grant, owner or missing list that keeps the place from being trusted,
// with the verdict that case must give.
constexpr Case kRefused[] = {
    {"authenticated users may modify the folder",
     L"O:BAD:AI(A;ID;FA;;;BA)(A;OICIIOID;GA;;;BA)(A;ID;FA;;;SY)(A;OICIIOID;GA;;;SY)(A;ID;0x1200a9;;;BU)"
     L"(A;OICIIOID;GXGR;;;BU)(A;ID;0x1301bf;;;AU)(A;OICIIOID;SDGXGWGR;;;AU)",
     ChangeTrust::OthersMayWrite},
    {"everyone may write the file", L"O:BAD:(A;;FA;;;BA)(A;;FW;;;WD)", ChangeTrust::OthersMayWrite},
    {"another user may change the program", L"O:BAD:(A;;FA;;;BA)(A;;0x1301bf;;;" OTHER_USER L")",
     ChangeTrust::OthersMayWrite},
    {"no access list", L"O:BA", ChangeTrust::NoAccessList},
    {"owned by another user", L"O:" OTHER_USER L"D:(A;;FA;;;SY)(A;;FA;;;BA)", ChangeTrust::OwnerUntrusted},
    {"owned by the users group", L"O:BUD:(A;;FA;;;SY)(A;;FA;;;BA)", ChangeTrust::OwnerUntrusted},
    {"users get generic write", L"O:BAD:(A;;FA;;;BA)(A;;GW;;;BU)", ChangeTrust::OthersMayWrite},
    {"users get generic all", L"O:BAD:(A;;FA;;;BA)(A;;GA;;;BU)", ChangeTrust::OthersMayWrite},
    {"users may add files", L"O:BAD:(A;;FA;;;BA)(A;;0x1200a9;;;BU)(A;;0x2;;;BU)",
     ChangeTrust::OthersMayWrite},
    {"users may add folders", L"O:BAD:(A;;FA;;;BA)(A;;0x4;;;BU)", ChangeTrust::OthersMayWrite},
    {"users may write extended attributes", L"O:BAD:(A;;FA;;;BA)(A;;0x10;;;BU)",
     ChangeTrust::OthersMayWrite},
    {"users may delete children", L"O:BAD:(A;;FA;;;BA)(A;;0x40;;;BU)", ChangeTrust::OthersMayWrite},
    {"users may delete", L"O:BAD:(A;;FA;;;BA)(A;;SD;;;BU)", ChangeTrust::OthersMayWrite},
    {"users may rewrite the access list", L"O:BAD:(A;;FA;;;BA)(A;;WD;;;BU)", ChangeTrust::OthersMayWrite},
    {"users may take ownership", L"O:BAD:(A;;FA;;;BA)(A;;WO;;;BU)", ChangeTrust::OthersMayWrite},
    {"creator owner on the folder itself", L"O:BAD:(A;;FA;;;BA)(A;;FA;;;CO)", ChangeTrust::OthersMayWrite},
    {"a denial before the grant counts for nothing", L"O:BAD:(D;;FA;;;AU)(A;;FA;;;BA)(A;;FA;;;AU)",
     ChangeTrust::OthersMayWrite},
};
INSTANTIATE_TEST_SUITE_P(Refused, JudgeWhoMayChangeTest, ::testing::ValuesIn(kRefused), CaseName);

// Built by hand: Wine's SDDL reader makes an empty list of "D:NO_ACCESS_CONTROL", not a null one.
TEST(JudgeWhoMayChange, ANullAccessListLetsEverybodyChangeEverything) {
  // An absolute descriptor built in memory, owned by the administrators group, with an access list
  // that is present but null; no installing user is passed.
  SECURITY_DESCRIPTOR descriptor;
  ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
  BYTE administrators[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof administrators;
  ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size));
  ASSERT_TRUE(SetSecurityDescriptorOwner(&descriptor, administrators, FALSE));
  // Present set to TRUE with a null list is the null-list case, and it must be judged as
  // NoAccessList, the same as "O:BA" with no D: part.
  ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE));
  EXPECT_EQ(JudgeWhoMayChange(&descriptor, nullptr), ChangeTrust::NoAccessList);
}

TEST(JudgeWhoMayChange, WithoutADescriptorNothingIsTrusted) {
  // With no descriptor to read, the judge returns Unreadable, even without an installing user.
  EXPECT_EQ(JudgeWhoMayChange(nullptr, nullptr), ChangeTrust::Unreadable);
}

}  // namespace
