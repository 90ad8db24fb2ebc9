// One whole run of the updater against a scripted update host: the release description,
// then the installer (a stub that records how it was started), and every refusal on the way.
#include "updater/update_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "test_public_key.h"
#include "tests/support/scripted_server.h"
#include "updater/update_window.h"
#include "updater/updater_texts.h"

namespace {

using namespace std::chrono_literals;

constexpr ProgramVersion kInstalled{1, 7, 1};
constexpr DownloadLimits kQuickLimits{5000ms, 1000ms, 1000};
const std::wstring kProgramFolder = L"C:\\Program Files\\Tarnwick";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string Release(const char* name) { return ReadFile(std::string(TARNWICK_STUB_RELEASE) + "/" + name); }

ScriptedAnswer Answer(const std::string& body) {
  return ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

// The download folders left in the machine's program data folder.
std::set<std::wstring> DownloadFolders() {
  std::set<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(L"C:\\ProgramData"))
    if (entry.path().filename().wstring().rfind(L"tarnupd-", 0) == 0) names.insert(entry.path().filename().wstring());
  return names;
}

class UpdateRun : public testing::Test {
 protected:
  void SetUp() override {
    record_ = TempFolder() + L"update_run_test-record.txt";
    DeleteFileW(record_.c_str());
    SetEnvironmentVariableW(L"TARNWICK_STUB_RECORD", record_.c_str());
    SetEnvironmentVariableW(L"TARNWICK_STUB_EXIT", nullptr);
    folders_before_ = DownloadFolders();
  }
  void TearDown() override { EXPECT_EQ(DownloadFolders(), folders_before_) << "a download folder was left"; }

  UpdateOutcome Run(ScriptedServer& server, const std::optional<ProgramVersion>& installed = kInstalled) {
    const UpdateSource source{server.Address(""), kTestPublicKey, installed, kProgramFolder, kQuickLimits};
    return RunUpdate(source, progress_, cancel_);
  }

  bool InstallerRan() const { return GetFileAttributesW(record_.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::wstring InstallerCommandLine() const {
    const std::string utf16 = ReadFile(record_);
    return std::wstring(reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size() / sizeof(wchar_t));
  }

  std::wstring record_;
  std::set<std::wstring> folders_before_;
  UpdateProgress progress_;
  std::atomic<bool> cancel_{false};
};

TEST_F(UpdateRun, InstallsTheGenuineNewerReleaseSilentlyIntoTheProgramFolder) {
  const std::string installer = ReadFile(TARNWICK_INSTALLER_STUB);
  ScriptedServer server({Answer(Release("genuine.txt")), Answer(installer)});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Installed) << outcome.detail;
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0].rfind("GET /tarnupd/tarnwick-release.txt HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(server.Requests()[1].rfind("GET /tarnupd/tarnwick-1.8.0-setup.exe HTTP/1.1\r\n", 0), 0u);
  ASSERT_TRUE(InstallerRan());
  const std::wstring line = InstallerCommandLine();
  EXPECT_EQ(line.substr(line.find(L"\" ") + 2), L"/S /D=" + kProgramFolder);
  const UpdateProgress::Snapshot state = progress_.Read();
  EXPECT_EQ(state.version, "1.8.0");
  EXPECT_EQ(state.bytes_so_far, installer.size());
  EXPECT_EQ(state.bytes_total, installer.size());
}

TEST_F(UpdateRun, AnInstallerThatFailsFailsTheRun) {
  SetEnvironmentVariableW(L"TARNWICK_STUB_EXIT", L"3");
  ScriptedServer server({Answer(Release("genuine.txt")), Answer(ReadFile(TARNWICK_INSTALLER_STUB))});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Failed);
  EXPECT_EQ(outcome.installer_exit_code, 3u);
  EXPECT_TRUE(InstallerRan());
}

TEST_F(UpdateRun, ATamperedInstallerIsRefusedAndNeverStarted) {
  std::string installer = ReadFile(TARNWICK_INSTALLER_STUB);
  installer[installer.size() / 2] ^= 0x01;
  ScriptedServer server({Answer(Release("genuine.txt")), Answer(installer)});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Refused);
  EXPECT_EQ(outcome.installer_refusal, InstallerRefusal::SizeOrHash);
  EXPECT_FALSE(InstallerRan());
}

TEST_F(UpdateRun, AnInstallerPastTheSignedSizeIsRefusedAndNeverStarted) {
  const std::string installer = ReadFile(TARNWICK_INSTALLER_STUB);
  ScriptedServer server({Answer(Release("genuine.txt")),
                         ScriptedAnswer::Reply("HTTP/1.1 200 OK\r\n\r\n" + installer + "more")});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Refused);
  EXPECT_EQ(outcome.installer_refusal, InstallerRefusal::TooLarge);
  EXPECT_FALSE(InstallerRan());
}

TEST_F(UpdateRun, ADescriptionSignedByAnotherKeyIsRefusedBeforeAnyDownload) {
  ScriptedServer server({Answer(Release("other-key.txt")), Answer(ReadFile(TARNWICK_INSTALLER_STUB))});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Refused);
  EXPECT_EQ(outcome.refusal, Refusal::BadSignature);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_FALSE(InstallerRan());
}

TEST_F(UpdateRun, TheInstalledVersionIsAlreadyTheNewest) {
  ScriptedServer server({Answer(Release("genuine.txt"))});
  const UpdateOutcome outcome = Run(server, ProgramVersion{1, 8, 0});
  EXPECT_EQ(outcome.result, UpdateResult::AlreadyNewest);
  EXPECT_FALSE(InstallerRan());
}

// Without the installed version, any genuine release, an older one too, would pass as newer.
TEST_F(UpdateRun, AnUnknownInstalledVersionIsRefusedBeforeAnythingIsFetched) {
  ScriptedServer server({Answer(Release("genuine.txt")), Answer(ReadFile(TARNWICK_INSTALLER_STUB))});
  const UpdateOutcome outcome = Run(server, std::nullopt);
  EXPECT_EQ(outcome.result, UpdateResult::Refused);
  EXPECT_TRUE(outcome.installed_unknown);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(InstallerRan());
}

TEST_F(UpdateRun, ASilentHostFailsTheRunWithinTheRateWindow) {
  ScriptedServer server({ScriptedAnswer::Silence()});
  const UpdateOutcome outcome = Run(server);
  EXPECT_EQ(outcome.result, UpdateResult::Failed);
  EXPECT_EQ(outcome.download_failure, DownloadFailure::TooSlow);
}

TEST_F(UpdateRun, ACancelDuringTheInstallersDownloadEndsTheRunUninstalled) {
  ScriptedServer server({Answer(Release("genuine.txt")),
                         ScriptedAnswer::Endless("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n",
                                                         std::string(4096, 'x'), 50ms)});
  std::thread canceller([&] {
    while (progress_.Read().bytes_so_far == 0) std::this_thread::sleep_for(10ms);
    cancel_ = true;
  });
  const UpdateOutcome outcome = Run(server);
  canceller.join();
  EXPECT_EQ(outcome.result, UpdateResult::Cancelled);
  EXPECT_FALSE(InstallerRan());
}

// Every result the user must know has words of its own; an install or a cancel needs none.
TEST(UpdateOutcomeText, SaysEachResultTheUserMustKnowInItsOwnWords) {
  auto with = [](UpdateResult result, auto&& change) {
    UpdateOutcome outcome;
    outcome.result = result;
    change(outcome);
    return OutcomeText(outcome);
  };
  EXPECT_EQ(with(UpdateResult::Installed, [](UpdateOutcome&) {}), "");
  EXPECT_EQ(with(UpdateResult::Cancelled, [](UpdateOutcome&) {}), "");
  const std::string texts[] = {
      with(UpdateResult::AlreadyNewest, [](UpdateOutcome& o) { o.refusal = Refusal::NotNewer; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.refusal = Refusal::BadSignature; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.refusal = Refusal::Expired; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.refusal = Refusal::OtherProduct; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.refusal = Refusal::Malformed; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.refusal = Refusal::Oversized; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.installer_refusal = InstallerRefusal::SizeOrHash; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.installer_refusal = InstallerRefusal::TooLarge; }),
      with(UpdateResult::Refused, [](UpdateOutcome& o) { o.installed_unknown = true; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.download_failure = DownloadFailure::Network; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.download_failure = DownloadFailure::Refused; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.download_failure = DownloadFailure::TooSlow; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.download_failure = DownloadFailure::TooLong; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.incomplete = true; }),
      with(UpdateResult::Failed, [](UpdateOutcome& o) { o.installer_exit_code = 2; }),
      with(UpdateResult::Failed, [](UpdateOutcome&) {}),
  };
  const std::set<std::string> distinct(std::begin(texts), std::end(texts));
  EXPECT_EQ(distinct.size(), std::size(texts));
  EXPECT_EQ(texts[0], updater_text::kAlreadyNewest);
  EXPECT_EQ(texts[1], std::string(updater_text::kRefused) + updater_text::kBadSignature);
  EXPECT_EQ(texts[8], std::string(updater_text::kRefused) + updater_text::kInstalledUnknown);
  EXPECT_EQ(texts[14], std::string(updater_text::kFailed) + updater_text::kInstallerFailed + "2");
}

}  // namespace
