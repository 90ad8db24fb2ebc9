#include "service/folder_trust.h"

#include <array>
#include <cstddef>

namespace {

// Rights that change what the object is or holds, or who may change it. Writing the
// attributes alone is left out: timestamps and the read-only, hidden or archive flags
// change neither the program's bytes nor which files the folder holds.
constexpr ACCESS_MASK kChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD |
                                      DELETE | WRITE_DAC | WRITE_OWNER;
static_assert(FILE_ADD_FILE == FILE_WRITE_DATA && FILE_ADD_SUBDIRECTORY == FILE_APPEND_DATA,
              "a folder's rights to add files and folders are the file's write and append rights");

// NT SERVICE\TrustedInstaller, the owner of the system's own program files.
constexpr std::array<DWORD, 6> kTrustedInstallerSubAuthorities = {80, 956008885, 3418522649, 1831038044,
                                                                  1853292631, 2271478464};

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) {
  BYTE known[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof known;
  return CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known);
}

bool IsTrustedInstaller(PSID sid) {
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID trusted_installer = nullptr;
  const auto& parts = kTrustedInstallerSubAuthorities;
  if (!AllocateAndInitializeSid(&nt_authority, static_cast<BYTE>(parts.size()), parts[0], parts[1], parts[2], parts[3], parts[4],
                                parts[5], 0, 0, &trusted_installer))
    return false;
  const bool same = EqualSid(sid, trusted_installer);
  FreeSid(trusted_installer);
  return same;
}

bool IsTrusted(PSID sid, PSID installing_user) {
  return IsWellKnown(sid, WinLocalSystemSid) || IsWellKnown(sid, WinBuiltinAdministratorsSid) ||
         IsTrustedInstaller(sid) || (installing_user && EqualSid(sid, installing_user));
}

bool IsDenial(BYTE type) {
  return type == ACCESS_DENIED_ACE_TYPE || type == ACCESS_DENIED_OBJECT_ACE_TYPE ||
         type == ACCESS_DENIED_CALLBACK_ACE_TYPE || type == ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE;
}

// The SID of an entry laid out as ACCESS_ALLOWED_ACE (the callback variant only adds data
// after the SID), checked to lie wholly inside the entry; null for any other layout.
PSID PlainEntrySid(void* entry) {
  const auto* header = static_cast<const ACE_HEADER*>(entry);
  if (header->AceType != ACCESS_ALLOWED_ACE_TYPE && header->AceType != ACCESS_ALLOWED_CALLBACK_ACE_TYPE) return nullptr;
  constexpr std::size_t kSidOffset = offsetof(ACCESS_ALLOWED_ACE, SidStart);
  if (header->AceSize < kSidOffset + offsetof(SID, SubAuthority)) return nullptr;
  auto* sid = reinterpret_cast<SID*>(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart);
  const std::size_t sid_size = offsetof(SID, SubAuthority) + sid->SubAuthorityCount * sizeof(DWORD);
  if (header->AceSize < kSidOffset + sid_size || !IsValidSid(sid)) return nullptr;
  return sid;
}

ChangeTrust JudgeEntries(PACL dacl, PSID installing_user) {
  ACL_SIZE_INFORMATION size{};
  if (!GetAclInformation(dacl, &size, sizeof size, AclSizeInformation)) return ChangeTrust::Unreadable;
  GENERIC_MAPPING file_mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  for (DWORD i = 0; i < size.AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) return ChangeTrust::Unreadable;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    // An inherit-only entry speaks for the children the object will get, not for itself.
    if (IsDenial(header->AceType) || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
    // Every allow entry's layout, object and compound ones too, starts with the mask.
    if (header->AceSize < sizeof(ACE_HEADER) + sizeof(ACCESS_MASK)) return ChangeTrust::Unreadable;
    ACCESS_MASK rights = static_cast<const ACCESS_ALLOWED_ACE*>(entry)->Mask;
    MapGenericMask(&rights, &file_mapping);
    if (!(rights & kChangeRights)) continue;
    // An entry whose SID cannot be read surely is nobody trusted.
    const PSID grantee = PlainEntrySid(entry);
    if (!grantee || !IsTrusted(grantee, installing_user)) return ChangeTrust::OthersMayWrite;
  }
  return ChangeTrust::OnlyTrusted;
}

}  // namespace

ChangeTrust JudgeWhoMayChange(PSECURITY_DESCRIPTOR descriptor, PSID installing_user) {
  if (!descriptor || !IsValidSecurityDescriptor(descriptor)) return ChangeTrust::Unreadable;
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (!GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || !owner) return ChangeTrust::Unreadable;
  if (!IsTrusted(owner, installing_user)) return ChangeTrust::OwnerUntrusted;
  BOOL present = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return ChangeTrust::Unreadable;
  if (!present || !dacl) return ChangeTrust::NoAccessList;
  return JudgeEntries(dacl, installing_user);
}
