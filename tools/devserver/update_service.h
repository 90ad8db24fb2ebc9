// What the development update server answers to one request target: the caller's
// address for a good login, a short text for a good quit, an empty body otherwise.
//
//   UpdateAnswer answer = AnswerUpdateRequest("/lo.php?user=demo&...", "10.1.2.3", accounts);
#pragma once

#include <string>
#include <string_view>

#include "tools/devserver/account_list.h"

struct UpdateAnswer {
  unsigned status;   // 200, or 404 for anything but the script
  std::string body;  // empty when the request is refused
  std::string note;  // why, for the log
};

// A caller on this machine would be told 127.0.0.1, the very text the window shows when
// it is not connected; it is told this address instead, from the range that RFC 5737
// keeps for documentation, unless the server is given another.
inline constexpr char kExampleAddress[] = "203.0.113.7";

UpdateAnswer AnswerUpdateRequest(std::string_view target, std::string_view caller_address,
                                 const AccountList& accounts, std::string_view local_caller_answer = kExampleAddress);
