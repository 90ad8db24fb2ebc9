/*
 * Tests the development update server at two levels: AnswerUpdateRequest, ParseAnswerMode,
 * AccountList and ReleaseFileName are called directly, and the built program is also run as a
 * child process. DevServerProcess spawns the program on port 0 with its standard output piped
 * back. A test reads the first line to learn the chosen port, then talks to the server with the
 * client's HttpClient and FetchText or the updater's DownloadBody. It reads the following lines to
 * see how the server logged each request.
 */
#include "tools/devserver/update_service.h"
#include "tools/devserver/answer_mode.h"
#include "tools/devserver/release_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "client/http_client.h"
#include "client/md5.h"
#include "client/update_request.h"
#include "updater/release_download.h"

namespace {

// A fixed local time keeps the time stamp in every built address the same from run to run; the
// tests that run the program use CurrentLocalTime instead.
constexpr LocalTime kNow{2026, 1, 3, 9, 5, 7};

// Two name:password entries, one plain and one given as escaped bytes, which the gbk_account case
// must also accept.
AccountList DemoAccounts() {
  AccountList accounts;
  accounts.Add("demo:tarnwick");
  accounts.Add("\xd5\xc5\xc8\xfd:\xc3\xdc\xc2\xeb");
  return accounts;
}

// Keeps the request target the server sees, from /lo.php onward; an address without /lo.php makes
// substr throw std::out_of_range.
std::string Target(const std::string& address) { return address.substr(address.find("/lo.php")); }

struct AnswerCase {
  const char* description;
  std::string target;
  std::string body;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.description; }

class DevServerAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Every case answers with status 200, so a refused or malformed login shows only as an empty body.
TEST_P(DevServerAnswerTest, AnswersTheCallerAddressOnlyForAGoodLogin) {
  const AnswerCase& c = GetParam();
  const UpdateAnswer answer = AnswerUpdateRequest(c.target, "10.9.8.7", DemoAccounts());
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.body, c.body) << c.target << " (" << answer.note << ")";
}

const std::string kScript = "http://h/lo.php?";

INSTANTIATE_TEST_SUITE_P(Requests, DevServerAnswerTest, ::testing::Values(
    AnswerCase{"login", Target(BuildLoginAddress(kScript, "demo", "tarnwick", kNow)), "10.9.8.7"},
    AnswerCase{"quit", Target(BuildQuitAddress(kScript, "demo", "tarnwick", kNow)), "bye"},
    AnswerCase{"gbk_account", Target(BuildLoginAddress(kScript, "\xd5\xc5\xc8\xfd", "\xc3\xdc\xc2\xeb", kNow)),
               "10.9.8.7"},
    AnswerCase{"wrong_password", Target(BuildLoginAddress(kScript, "demo", "nope", kNow)), ""},
    AnswerCase{"unknown_user", Target(BuildLoginAddress(kScript, "eve", "tarnwick", kNow)), ""},
    AnswerCase{"short_time_stamp", "/lo.php?user=demo&pass=f1b736610cba519cfcb74a1ab5802728&c=md5&ver=1.7.1&str=2601030905", ""},
    AnswerCase{"letters_in_time_stamp", "/lo.php?user=demo&pass=f1b736610cba519cfcb74a1ab5802728&c=md5&ver=1.7.1&str=26010309050x", ""},
    AnswerCase{"other_method", "/lo.php?user=demo&pass=f1b736610cba519cfcb74a1ab5802728&c=sha&ver=1.7.1&str=260103090507", ""},
    AnswerCase{"cut_at_hash", "/lo.php?user=de", ""}),
    [](const auto& info) { return std::string(info.param.description); });

// Loopback callers, any 127 address and ::1, are told kExampleAddress unless a fourth argument
// names the address to give, while a caller from elsewhere gets its own address even then.
TEST(DevServerAnswerTest, ACallerOnThisMachineIsToldTheExampleAddressNotItsOwn) {
  const std::string login = Target(BuildLoginAddress(kScript, "demo", "tarnwick", kNow));
  EXPECT_EQ(AnswerUpdateRequest(login, "127.0.0.1", DemoAccounts()).body, kExampleAddress);
  EXPECT_EQ(AnswerUpdateRequest(login, "127.0.0.5", DemoAccounts()).body, kExampleAddress);
  EXPECT_EQ(AnswerUpdateRequest(login, "::1", DemoAccounts()).body, kExampleAddress);
  EXPECT_EQ(AnswerUpdateRequest(login, "127.0.0.1", DemoAccounts(), "192.0.2.44").body, "192.0.2.44");
  EXPECT_EQ(AnswerUpdateRequest(login, "10.9.8.7", DemoAccounts(), "192.0.2.44").body, "10.9.8.7");
  // A refused login stays empty whoever asks.
  EXPECT_EQ(AnswerUpdateRequest(Target(BuildLoginAddress(kScript, "demo", "nope", kNow)), "127.0.0.1",
                                DemoAccounts()).body, "");
}

TEST(DevServerAnswerTest, AnswerModesAreNamedAsTheUsageSays) {
  EXPECT_EQ(ParseAnswerMode("normal"), AnswerMode::Normal);
  EXPECT_EQ(ParseAnswerMode("empty"), AnswerMode::Empty);
  // The error mode is picked by the text 500 rather than a word; names match case-sensitively and
  // an empty name is refused.
  EXPECT_EQ(ParseAnswerMode("500"), AnswerMode::Error);
  EXPECT_EQ(ParseAnswerMode("redirect"), AnswerMode::Redirect);
  EXPECT_EQ(ParseAnswerMode("silence"), AnswerMode::Silence);
  EXPECT_EQ(ParseAnswerMode("drip"), AnswerMode::Drip);
  EXPECT_EQ(ParseAnswerMode("Silence"), std::nullopt);
  EXPECT_EQ(ParseAnswerMode(""), std::nullopt);
}

TEST(DevServerAnswerTest, AnythingButTheScriptIsNotFound) {
  EXPECT_EQ(AnswerUpdateRequest("/index.html", "10.9.8.7", DemoAccounts()).status, 404u);
  // Only the exact /lo.php path is served, so a longer path sharing the prefix is not found.
  EXPECT_EQ(AnswerUpdateRequest("/lo.phpx?user=demo", "10.9.8.7", DemoAccounts()).status, 404u);
}

TEST(AccountListTest, ReadsEntriesAndNamesTheFirstBadLine) {
  AccountList accounts;
  // Lines starting with #, CRLF endings and blank lines are skipped, and only the first colon
  // splits name from password, so alice's password is se:cret.
  EXPECT_EQ(accounts.AddFromText("# accounts\r\nalice:se:cret\r\n\r\nbob:pw\n"), std::nullopt);
  // Accepts is given the hex digest of the password, not the password itself.
  EXPECT_TRUE(accounts.Accepts("alice", DigestToHex(DigestOfString("se:cret"))));
  EXPECT_TRUE(accounts.Accepts("bob", DigestToHex(DigestOfString("pw"))));
  EXPECT_EQ(accounts.AddFromText("carol:x\nno colon here\n"), "line 2 is not name:password");
}

// The real program on a free port, spoken to by the client's own HTTP exchange.
class DevServerProcess {
 public:
  // Gives the child the pipe's write end as its standard output and has it close the read end; the
  // parent then closes its own write end, so fgets reaches end of file once the child exits. If
  // pipe fails the object has no output, and ReadLine returns empty.
  explicit DevServerProcess(const char* requests, std::vector<const char*> options = {}) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    // Port 0 lets the server take a free port, which it reports on its first output line.
    std::vector<char*> argv = {const_cast<char*>(DEVSERVER_PROGRAM), const_cast<char*>("--port"),
                               const_cast<char*>("0"), const_cast<char*>("--requests"), const_cast<char*>(requests)};
    for (const char* option : options) argv.push_back(const_cast<char*>(option));
    argv.push_back(nullptr);
    // pid_ is set to -1 on failure, so the destructor signals and waits only for a child that was
    // really started.
    if (posix_spawn(&pid_, DEVSERVER_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    output_ = fdopen(pipe_ends[0], "r");
  }
  // SIGTERM and then waitpid, so the child is reaped before the pipe is closed.
  ~DevServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (output_) fclose(output_);
  }
  // Returns one output line without its newline, or an empty string at end of output or with no
  // pipe; fgets stops at 511 bytes, so a longer line comes back in pieces.
  std::string ReadLine() {
    char line[512] = {};
    if (!output_ || !fgets(line, sizeof line, output_)) return "";
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

TEST(DevServerProgramTest, LogsInAndQuitsTheDemoAccount) {
  DevServerProcess server("2");
  const std::string listening = server.ReadLine();
  // rfind from position 0 tests that the line starts with the prefix; the port is the text after
  // the last colon.
  ASSERT_EQ(listening.rfind("listening on 127.0.0.1:", 0), 0u) << listening;
  const std::string script = "http://127.0.0.1:" + listening.substr(listening.rfind(':') + 1) + "/lo.php?";

  HttpClient login;
  login.Request = {"Text/Html", "TarnWick+"};
  // The request comes from loopback, so the login is told kExampleAddress, as the in-process test
  // above shows.
  EXPECT_EQ(FetchText(login, BuildLoginAddress(script, "demo", "tarnwick", CurrentLocalTime())), kExampleAddress);
  // The server logs each target it receives; the time stamp after str= changes from run to run, so
  // only the part before it is matched.
  EXPECT_NE(server.ReadLine().find("/lo.php?user=demo&pass=f1b736610cba519cfcb74a1ab5802728&c=md5&ver=1.7.1&str="),
            std::string::npos);

  HttpClient quit;
  quit.Request = {"Text/Html", "TarnWick+"};
  EXPECT_EQ(FetchText(quit, BuildQuitAddress(script, "demo", "tarnwick", CurrentLocalTime())), "bye");
  EXPECT_NE(server.ReadLine().find("&q=quit&"), std::string::npos);
}

// Must be the first ReadLine on the server, since it treats the line it reads as the listening
// line.
std::string ScriptOf(DevServerProcess& server) {
  const std::string listening = server.ReadLine();
  return "http://127.0.0.1:" + listening.substr(listening.rfind(':') + 1) + "/lo.php?";
}

struct ModeCase {
  const char* description;
  std::vector<const char*> options;
  std::optional<std::string> body;  // none: the exchange fails
  const char* logged;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.description; }

class DevServerModeTest : public ::testing::TestWithParam<ModeCase> {};

// What the client's own exchange makes of each answer, with its time limit cut short.
TEST_P(DevServerModeTest, TheClientMeetsTheOutcomeTheModeNames) {
  const ModeCase& c = GetParam();
  DevServerProcess server("1", c.options);
  const std::string script = ScriptOf(server);
  HttpClient login;
  login.Request = {"Text/Html", "TarnWick+"};
  // The limit decides between the two drip cases and bounds how long the silence case waits.
  login.TimeLimit = std::chrono::milliseconds(3500);
  std::optional<std::string> body;
  // A FetchError leaves body as std::nullopt, while an answer with no text gives an empty string,
  // so a failed exchange and an empty answer stay distinct.
  try {
    body = FetchText(login, BuildLoginAddress(script, "demo", "tarnwick", CurrentLocalTime()));
  } catch (const FetchError&) {
  }
  EXPECT_EQ(body, c.body);
  // Each mode logs the status it sent, or that it gave no answer, and the case matches that as a
  // substring.
  EXPECT_NE(server.ReadLine().find(c.logged), std::string::npos) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DevServerModeTest,
    ::testing::Values(ModeCase{"normal", {}, kExampleAddress, "-> 200 login (127.0.0.1)"},
                      ModeCase{"chosen_address", {"--address", "192.0.2.44"}, "192.0.2.44", "-> 200 login"},
                      ModeCase{"empty", {"--answer", "empty"}, "", "-> 200 login, answered empty"},
                      ModeCase{"error", {"--answer", "500"}, std::nullopt, "-> 500 login, answered 500"},
                      ModeCase{"redirect", {"--answer", "redirect"}, std::nullopt, "-> 302 login, redirected"},
                      ModeCase{"silence", {"--answer", "silence"}, std::nullopt, "-> no answer, login"},
                      // A byte a second: two arrive well within the limit, six would not.
                      ModeCase{"drip_within_the_limit", {"--answer", "drip", "--address", "ab"}, "ab",
                               "-> 200 login, dripping"},
                      ModeCase{"drip_beyond_the_limit", {"--answer", "drip", "--address", "abcdef"}, std::nullopt,
                               "-> 200 login, dripping"}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(DevServerProgramTest, RefusesAnUnknownAnswerMode) {
  DevServerProcess server("1", {"--answer", "sometimes"});
  // ReadLine gives an empty string at end of output, which is how the refusal shows here.
  EXPECT_EQ(server.ReadLine(), "");  // usage on the error output, nothing listens
}

}  // namespace

// Only a plain file name directly under /tarnupd/ is offered; the bare folder, parent steps, dot
// files, subfolders, an encoded slash, a look-alike prefix and the login script are all refused.
TEST(DevServerReleaseTest, OffersOnlyPlainFilesOfTheReleaseFolder) {
  EXPECT_EQ(ReleaseFileName("/tarnupd/tarnwick-release.txt"), "tarnwick-release.txt");
  EXPECT_EQ(ReleaseFileName("/tarnupd/tarnwick-1.8.0-setup.exe"), "tarnwick-1.8.0-setup.exe");
  for (const char* refused : {"/tarnupd/", "/tarnupd", "/tarnupd/../etc/passwd", "/tarnupd/.hidden",
                              "/tarnupd/sub/file", "/tarnupd/a%2fb", "/tarnupdx/file", "/lo.php?user=a"})
    EXPECT_EQ(ReleaseFileName(refused), std::nullopt) << refused;
}

TEST(DevServerReleaseTest, TheUpdaterDownloadsTheReleaseItOffers) {
  // mkdtemp replaces the XXXXXX in place with a fresh folder, which the server is pointed at with
  // --release.
  char folder_template[] = "/tmp/devserver-release-XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const std::string folder = folder_template;
  const std::string installer(100'000, 'i');
  std::ofstream(folder + "/tarnwick-9.9.9-setup.exe", std::ios::binary) << installer;

  DevServerProcess server("2", {"--release", folder.c_str()});
  const std::string listening = server.ReadLine();
  const std::string host = "http://127.0.0.1:" + listening.substr(listening.rfind(':') + 1);
  std::atomic<bool> cancel{false};
  // The callback appends each chunk it is handed, so body rebuilds the file however the download
  // is split.
  std::string body;
  // DownloadBody is given the expected size and returns the number of bytes it delivered.
  EXPECT_EQ(DownloadBody(host + "/tarnupd/tarnwick-9.9.9-setup.exe", installer.size(), DownloadLimits{}, cancel,
                         [&](std::span<const std::uint8_t> bytes) { body.append(bytes.begin(), bytes.end()); }),
            installer.size());
  EXPECT_EQ(body, installer);
  // A name missing from the folder must make DownloadBody throw DownloadError.
  EXPECT_THROW(DownloadBody(host + "/tarnupd/missing.txt", 10, DownloadLimits{}, cancel,
                            [](std::span<const std::uint8_t>) {}),
               DownloadError);
  // The file goes first because rmdir removes only an empty directory.
  std::remove((folder + "/tarnwick-9.9.9-setup.exe").c_str());
  rmdir(folder.c_str());
}
