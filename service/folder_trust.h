// Whether only the trusted may change a file or folder, judged from its security
// descriptor. The service runs as LocalSystem from its program's folder, so whoever may
// replace the program or put a DLL beside it may run code as LocalSystem:
//
//   if (JudgeWhoMayChange(descriptor, installing_user) != ChangeTrust::OnlyTrusted) refuse;
#pragma once

#include <windows.h>

enum class ChangeTrust {
  OnlyTrusted,
  NoAccessList,     // no DACL at all: everybody has every right
  OwnerUntrusted,   // the owner may always rewrite the DACL
  OthersMayWrite,   // an allow entry grants a write-type right to somebody untrusted
  Unreadable,       // the descriptor or one of its entries is malformed
};

// Trusted are LocalSystem, the Administrators group, TrustedInstaller and the installing
// user (an administrator; the danger is another user). Deny entries are disregarded: the
// judgement stays sound whatever order or shape they have, at the price of refusing some
// descriptors whose denials would in fact protect the object.
ChangeTrust JudgeWhoMayChange(PSECURITY_DESCRIPTOR descriptor, PSID installing_user);
