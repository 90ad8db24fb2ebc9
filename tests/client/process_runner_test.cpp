#include "client/process_runner.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "client/ui_texts.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder name of its own for each test, so that one whose folder is still held does not
// hand its files to the next.
std::string TempFolder(const char* name) {
  static int made = 0;
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
}

// The service commands run by a copy of the program in a folder of its own, started with
// another folder as its current directory, as from a console or a download folder. Copies
// of the stand-in companion (or of a would-be command interpreter) lie in either folder;
// each records its calls beside itself.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string* folder : {&program_folder_, &elsewhere_})
      ASSERT_TRUE(CreateDirectoryA(folder->c_str(), nullptr));
    Place(SERVICE_COMMAND_PROBE, program_folder_, "service_command_probe.exe");
  }
  void TearDown() override {
    for (const std::string* folder : {&program_folder_, &elsewhere_}) {
      for (const char* name : {"service_command_probe.exe", "tarnsvc.exe", "tarnupd.exe", "cmd.exe",
                               "tarnsvc-calls.txt", "tarnsvc-run-ms.txt"})
        DeleteFileA((*folder + "\\" + name).c_str());
      // The programs that ran there may keep it as their current directory for a moment.
      for (int tries = 0; tries < 40 && !RemoveDirectoryA(folder->c_str()); ++tries) Sleep(50);
    }
  }

  static void Place(const char* source, const std::string& folder, const char* name) {
    ASSERT_TRUE(CopyFileA(source, (folder + "\\" + name).c_str(), FALSE)) << source;
  }

  // The probe's exit status: 0 when the command reported success.
  DWORD RunProbe(const char* command) const {
    const std::string program = program_folder_ + "\\service_command_probe.exe";
    std::string line = std::string("service_command_probe ") + command;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, elsewhere_.c_str(),
                        &startup, &process)) {
      ADD_FAILURE() << "the probe did not start: " << GetLastError();
      return 99;
    }
    DWORD status = 99;
    if (WaitForSingleObject(process.hProcess, 120'000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
  }

  std::string CallsIn(const std::string& folder) const { return ReadText(folder + "\\tarnsvc-calls.txt"); }
  // A hidden command line's program runs without any console window.
  std::string HiddenCallFromProgramFolder(const char* arguments) const {
    return std::string(arguments) + "\t" + program_folder_ + "\tno console window\n";
  }

  const std::string program_folder_ = TempFolder("tarnwick-program-");
  const std::string elsewhere_ = TempFolder("tarnwick-elsewhere-");
};

TEST_F(ProgramFolderTest, TheServiceIsInstalledAndRemovedWithTheServiceProgramOfItsOwnFolder) {
  Place(STUB_TARNSVC, program_folder_, "tarnsvc.exe");
  Place(STUB_TARNSVC, elsewhere_, "tarnsvc.exe");

  EXPECT_EQ(RunProbe("install"), 0u);
  EXPECT_EQ(RunProbe("uninstall"), 0u);

  EXPECT_EQ(CallsIn(program_folder_),
            HiddenCallFromProgramFolder("/install /silent") + HiddenCallFromProgramFolder("/uninstall /silent"));
  EXPECT_FALSE(Exists(elsewhere_ + "\\tarnsvc-calls.txt")) << "the current directory's tarnsvc.exe ran";
}

TEST_F(ProgramFolderTest, OnlyTheSystemsCommandInterpreterRunsTheLines) {
  Place(STUB_TARNSVC, program_folder_, "tarnsvc.exe");
  Place(STUB_TARNSVC, program_folder_, "cmd.exe");
  Place(STUB_TARNSVC, elsewhere_, "cmd.exe");

  EXPECT_EQ(RunProbe("install"), 0u);

  // A cmd.exe from either folder would have recorded its "/c ..." lines.
  EXPECT_EQ(CallsIn(program_folder_), HiddenCallFromProgramFolder("/install /silent"));
  EXPECT_FALSE(Exists(elsewhere_ + "\\tarnsvc-calls.txt")) << "the current directory's cmd.exe ran";
}

TEST_F(ProgramFolderTest, TheUpdaterIsTakenFromTheProgramsFolderOnly) {
  Place(STUB_TARNSVC, elsewhere_, "tarnupd.exe");
  EXPECT_EQ(RunProbe("upgrade"), 1u) << "an updater elsewhere counted as started";
  EXPECT_FALSE(Exists(elsewhere_ + "\\tarnsvc-calls.txt")) << "the current directory's tarnupd.exe ran";

  Place(STUB_TARNSVC, program_folder_, "tarnupd.exe");
  EXPECT_EQ(RunProbe("upgrade"), 0u);
  // Started and left to run: it records its call a moment later.
  for (int waited = 0; waited < 200 && !Exists(program_folder_ + "\\tarnsvc-calls.txt"); ++waited) Sleep(50);
  Sleep(200);
  // Shown normally, the updater may have a console window of its own.
  const std::string calls = CallsIn(program_folder_);
  EXPECT_EQ(calls.substr(0, calls.rfind('\t')), "\t" + program_folder_) << calls;
}

// The real platform calls of the commands, run by this test program itself.
class RealPlatform : public CommandPlatform {
 public:
  std::vector<std::string> messages;
  CommandOutcome RunAndWait(const std::string& line, int show, std::chrono::milliseconds limit) override {
    return ::RunAndWait(line, show, limit);
  }
  bool Start(const std::string& line, int show) override { return StartDetached(line, show); }
  void OpenPage(const std::string&) override {}
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { messages.push_back(text); }
  void CloseMainWindow() override { messages.push_back("closed"); }
};

TEST(ProcessRunnerTest, TheExitStatusComesThroughCmd) {
  const CommandOutcome outcome = RunAndWait("cmd /c exit 7", 0, std::chrono::seconds(60));
  EXPECT_EQ(outcome.kind, CommandOutcome::Kind::Exited);
  EXPECT_EQ(outcome.exit_code, 7u);
}

// This test program's folder holds no tarnsvc.exe and no tarnupd.exe.
TEST(ProcessRunnerTest, InstallWithoutTheServiceProgramFails) {
  RealPlatform platform;
  ServiceCommands(platform).InstallService();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], std::string(ui_text::kInstallFailed) + "\r\n" + ui_text::kServiceProgramNotFound);
}

TEST(ProcessRunnerTest, AProgramThatRunsTooLongTimesOut) {
  const CommandOutcome outcome = RunAndWait("cmd /c ping -n 3 127.0.0.1", 0, std::chrono::milliseconds(300));
  EXPECT_EQ(outcome.kind, CommandOutcome::Kind::TimedOut);
}

// The arguments of each recorded call, without the folder and console columns.
std::string Arguments(const std::string& calls) {
  std::string arguments;
  std::istringstream lines(calls);
  for (std::string line; std::getline(lines, line);) arguments += line.substr(0, line.find('\t')) + "\n";
  return arguments;
}

TEST_F(ProgramFolderTest, AQuitRequestEndsTheWaitWhileTheCommandGoesOn) {
  Place(STUB_TARNSVC, program_folder_, "tarnsvc.exe");
  std::ofstream(program_folder_ + "\\tarnsvc-run-ms.txt") << 1500;
  const DWORD gui_thread = GetCurrentThreadId();
  std::thread closer([gui_thread] {
    Sleep(200);
    PostThreadMessageA(gui_thread, WM_QUIT, 0, 0);
  });
  const ULONGLONG started = GetTickCount64();
  const CommandOutcome outcome = RunAndWait("cmd /c \"" + program_folder_ + "\\tarnsvc.exe\" /install /silent", 0,
                                            std::chrono::seconds(60));
  const ULONGLONG waited = GetTickCount64() - started;
  closer.join();
  EXPECT_EQ(outcome.kind, CommandOutcome::Kind::Abandoned);
  EXPECT_LT(waited, 1200u);
  MSG quit;
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is left for the message loop";
  const ULONGLONG deadline = GetTickCount64() + 10000;
  while (Arguments(CallsIn(program_folder_)) != "/install /silent\nended\n" && GetTickCount64() < deadline) Sleep(50);
  EXPECT_EQ(Arguments(CallsIn(program_folder_)), "/install /silent\nended\n") << "the command ran to its end";
}

TEST(ProcessRunnerTest, AMissingProgramCannotBeStartedDetached) {
  EXPECT_FALSE(StartDetached("tarnupd.exe", 1));
  RealPlatform platform;
  ServiceCommands(platform).OnlineUpgrade();
  EXPECT_EQ(platform.messages, std::vector<std::string>{ui_text::kUpdaterNotStarted});
}

}  // namespace
