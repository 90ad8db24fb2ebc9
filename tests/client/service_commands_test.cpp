#include "client/service_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "client/ui_texts.h"

namespace {

// Records each call in the format "run[show,limit in ms] line", "start[show] line", "open
// address", "message text", "error text" or "close" instead of acting.
class RecordingPlatform : public CommandPlatform {
 public:
  std::vector<std::string> calls;
  std::map<std::string, CommandOutcome> outcomes;  // by command line; others exit with 0
  // Returned by Start; false makes OnlineUpgrade see an updater that could not be started.
  bool can_start = true;
  std::function<void()> during_run;  // what the user does while a command line runs


  CommandOutcome RunAndWait(const std::string& line, int show, std::chrono::milliseconds limit) override {
    calls.push_back("run[" + std::to_string(show) + "," + std::to_string(limit.count()) + "] " + line);
    // std::exchange clears during_run before calling it, so the callback fires once, on the first
    // run line, and a nested RunAndWait made from inside it does not fire it again.
    if (during_run) std::exchange(during_run, nullptr)();
    const auto outcome = outcomes.find(line);
    // Lines without a scripted outcome exit with status 0.
    return outcome == outcomes.end() ? CommandOutcome{CommandOutcome::Kind::Exited, 0} : outcome->second;
  }
  bool Start(const std::string& line, int show) override {
    calls.push_back("start[" + std::to_string(show) + "] " + line);
    return can_start;
  }
  void OpenPage(const std::string& address) override { calls.push_back("open " + address); }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
  void ShowError(const std::string& text) override { calls.push_back("error " + text); }
  void CloseMainWindow() override { calls.push_back("close"); }
};

// Every install line runs hidden (show 0) with a 60000 ms limit, in this order; the failure tests
// reuse it because a failing install program still leads to the other four lines.
const std::vector<std::string> kInstallRuns = {
    "run[0,60000] cmd /c tarnsvc.exe /install /silent", "run[0,60000] cmd /c net start tarnwick",
    "run[0,60000] cmd /c net stop tarnwick",           "run[0,60000] cmd /c net start tarnwick",
    "run[0,60000] cmd /c net start tarnwick"};
const std::vector<std::string> kUninstallRuns = {"run[0,60000] cmd /c net stop tarnwick",
                                                 "run[0,60000] cmd /c tarnsvc.exe /uninstall /silent"};

// Takes the runs by value, so the shared constants stay unchanged.
std::vector<std::string> Then(std::vector<std::string> runs, const std::string& last) {
  runs.push_back(last);
  return runs;
}

TEST(ServiceCommandsTest, InstallRunsTheFiveLinesHiddenThenReportsCompletion) {
  RecordingPlatform platform;
  // A net start exit status of 2 still ends in the completion message, so it is not reported as a
  // failure.
  platform.outcomes["cmd /c net start tarnwick"] = {CommandOutcome::Kind::Exited, 2};  // already running
  ServiceCommands(platform).InstallService();
  EXPECT_EQ(platform.calls, Then(kInstallRuns, std::string("message ") + ui_text::kInstallDone));
}

TEST(ServiceCommandsTest, UninstallRunsTheTwoLinesHiddenThenReportsCompletion) {
  RecordingPlatform platform;
  // Likewise a net stop status of 2 during uninstall does not count as a failure.
  platform.outcomes["cmd /c net stop tarnwick"] = {CommandOutcome::Kind::Exited, 2};
  ServiceCommands(platform).UninstallService();
  EXPECT_EQ(platform.calls, Then(kUninstallRuns, std::string("message ") + ui_text::kUninstallDone));
}

// install selects both the sequence and which tarnsvc line gets the scripted outcome; message is
// the text expected after "message ".
struct FailureCase {
  const char* description;
  bool install;
  CommandOutcome outcome;
  std::string message;
};

// Lets the test framework print the case by its description in failure output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.description; }

class ServiceFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Only the tarnsvc line fails, yet every later line is still expected, so a failure never cuts the
// sequence short and is reported as a message after the last line.
TEST_P(ServiceFailureTest, NamesTheCauseAfterTheWholeSequence) {
  const FailureCase& c = GetParam();
  RecordingPlatform platform;
  platform.outcomes[c.install ? "cmd /c tarnsvc.exe /install /silent" : "cmd /c tarnsvc.exe /uninstall /silent"] =
      c.outcome;
  ServiceCommands commands(platform);
  c.install ? commands.InstallService() : commands.UninstallService();
  EXPECT_EQ(platform.calls, Then(c.install ? kInstallRuns : kUninstallRuns, "message " + c.message));
}

// A failure message is its headline, a CRLF, then the cause.
const std::string kInstallFailed = std::string(ui_text::kInstallFailed) + "\r\n";
const std::string kUninstallFailed = std::string(ui_text::kUninstallFailed) + "\r\n";

// For example, Exited with 5 expects kInstallFailed, "\r\n", kServiceProgramExitStatus and "5";
// NotStarted is reported like the not-found exit code, and TimedOut has a text of its own. The
// lambda names each instance by its description.
INSTANTIATE_TEST_SUITE_P(Outcomes, ServiceFailureTest, ::testing::Values(
    FailureCase{"install_program_missing", true, {CommandOutcome::Kind::Exited, kCommandNotFoundExitCode},
                kInstallFailed + ui_text::kServiceProgramNotFound},
    FailureCase{"install_exit_status", true, {CommandOutcome::Kind::Exited, 5},
                kInstallFailed + ui_text::kServiceProgramExitStatus + "5"},
    FailureCase{"install_time_out", true, {CommandOutcome::Kind::TimedOut, 0},
                kInstallFailed + ui_text::kServiceProgramTimedOut},
    FailureCase{"install_cmd_not_started", true, {CommandOutcome::Kind::NotStarted, 0},
                kInstallFailed + ui_text::kServiceProgramNotFound},
    FailureCase{"uninstall_program_missing", false, {CommandOutcome::Kind::Exited, kCommandNotFoundExitCode},
                kUninstallFailed + ui_text::kServiceProgramNotFound},
    FailureCase{"uninstall_exit_status", false, {CommandOutcome::Kind::Exited, 1060},
                kUninstallFailed + ui_text::kServiceProgramExitStatus + "1060"}),
    [](const auto& info) { return std::string(info.param.description); });

// The nested command issued during the first install line must add no calls at all, so the record
// equals one plain install, whichever kind the second command is.
TEST(ServiceCommandsTest, ASecondCommandDuringARunningOneStartsNothing) {
  for (const bool second_is_install : {true, false}) {
    RecordingPlatform platform;
    ServiceCommands commands(platform);
    platform.during_run = [&] { second_is_install ? commands.InstallService() : commands.UninstallService(); };
    commands.InstallService();
    EXPECT_EQ(platform.calls, Then(kInstallRuns, std::string("message ") + ui_text::kInstallDone))
        << "second command an install: " << second_is_install;
  }
}

// Two uninstalls one after the other both run completely, so a finished command no longer blocks
// the next.
TEST(ServiceCommandsTest, AfterARunningCommandEndsTheNextOneRuns) {
  RecordingPlatform platform;
  ServiceCommands commands(platform);
  commands.UninstallService();
  commands.UninstallService();
  std::vector<std::string> twice = Then(kUninstallRuns, std::string("message ") + ui_text::kUninstallDone);
  const std::vector<std::string> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(platform.calls, twice);
}

TEST(ServiceCommandsTest, AWindowClosedDuringALineEndsTheSequenceWithoutABox) {
  RecordingPlatform platform;
  // An Abandoned net stop ends install after its first three lines and uninstall after its first
  // line, with no box; the uninstall running at all shows the abandoned install no longer blocks.
  platform.outcomes["cmd /c net stop tarnwick"] = {CommandOutcome::Kind::Abandoned, 0};
  ServiceCommands commands(platform);
  commands.InstallService();
  EXPECT_EQ(platform.calls, std::vector<std::string>(kInstallRuns.begin(), kInstallRuns.begin() + 3));
  platform.calls.clear();
  commands.UninstallService();
  EXPECT_EQ(platform.calls, std::vector<std::string>{kUninstallRuns[0]});
}

// The updater starts with show 1, unlike the hidden service lines, and the window closes only
// after the start succeeded.
TEST(ServiceCommandsTest, OnlineUpgradeStartsTheUpdaterThenCloses) {
  RecordingPlatform platform;
  ServiceCommands(platform).OnlineUpgrade();
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"start[1] tarnupd.exe", "close"}));
}

// When Start returns false, an error is shown and the window is not closed.
TEST(ServiceCommandsTest, OnlineUpgradeWithoutAnUpdaterKeepsTheWindowOpen) {
  RecordingPlatform platform;
  platform.can_start = false;
  ServiceCommands(platform).OnlineUpgrade();
  EXPECT_EQ(platform.calls,
            (std::vector<std::string>{"start[1] tarnupd.exe", std::string("error ") + ui_text::kUpdaterNotStarted}));
}

// Help and open source pages use http on the www host; registration and password recovery use
// https on the bare domain.
TEST(ServiceCommandsTest, PagesOpenOnTheWebSiteAndTheServiceDomain) {
  RecordingPlatform platform;
  ServiceCommands commands(platform);
  commands.OpenHelpPage();
  commands.OpenOpenSourcePage();
  commands.OpenHomePage();
  commands.OpenRegistrationPage();
  commands.OpenPasswordRecoveryPage();
  EXPECT_EQ(platform.calls, (std::vector<std::string>{
                                "open http://www.tarn.cn/help.html", "open http://www.tarn.cn/ym.html",
                                "open http://www.tarn.cn/", "open https://tarn.cn/reg.php",
                                "open https://tarn.cn/findpass.php"}));
}

}  // namespace
