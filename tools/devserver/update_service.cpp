/*
 * Decides the answer to one request target. Only "/lo.php" is served, and its query must give
 * method md5, a 12-digit time stamp, and a user and password the accounts accept before the body
 * holds anything. A good quit is told "bye". A good login is told the caller's own address, or the
 * configured one when the caller is on this machine, since a loopback address would read as not
 * connected. Every refusal under the script still has status 200, with the reason only in the
 * note.
 */
#include "tools/devserver/update_service.h"

#include <map>

namespace {

constexpr std::string_view kScriptPath = "/lo.php";
constexpr std::string_view kQuitAnswer = "bye";

// The client sends the query raw, so a value runs up to the next "&".
std::map<std::string, std::string, std::less<>> SplitQuery(std::string_view query) {
  std::map<std::string, std::string, std::less<>> values;
  // Values are not percent-decoded, and a pair without "=" is dropped. For a repeated key, emplace
  // keeps the first value, so "user=a&x&user=b" gives only user=a.
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    values.emplace(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
  }
  return values;
}

bool IsTimeStamp(std::string_view text) {
  if (text.size() != 12) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsLoopback(std::string_view address) { return address.starts_with("127.") || address == "::1"; }

}  // namespace

UpdateAnswer AnswerUpdateRequest(std::string_view target, std::string_view caller_address,
                                 const AccountList& accounts, std::string_view local_caller_answer) {
  const std::size_t question = target.find('?');
  // With no "?", question is npos and the whole target is compared. "/lo.php/x" and "/LO.PHP" both
  // get 404.
  if (target.substr(0, question) != kScriptPath) return {404, "", "not the update script"};
  const auto query = SplitQuery(question == std::string_view::npos ? "" : target.substr(question + 1));

  const auto value = [&](std::string_view key) -> std::string_view {
    const auto found = query.find(key);
    return found == query.end() ? std::string_view() : std::string_view(found->second);
  };
  if (value("c") != "md5") return {200, "", "method is not md5"};
  if (!IsTimeStamp(value("str"))) return {200, "", "time stamp is not 12 digits"};
  if (!accounts.Accepts(value("user"), value("pass"))) return {200, "", "unknown user or wrong password"};
  if (value("q") == "quit") return {200, std::string(kQuitAnswer), "quit"};
  return {200, std::string(IsLoopback(caller_address) ? local_caller_answer : caller_address), "login"};
}
