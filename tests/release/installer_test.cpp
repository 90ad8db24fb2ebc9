// The release installer, as a user runs it: silently into a folder of our choosing, then
// the installed program is started and closed, then everything is uninstalled again.
// With the service installed and the window open, installing again and uninstalling
// close the window and take care of the service.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr wchar_t kProductName[] = L"Tarnwick动态域名解析客户端";
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick";

std::wstring Widen(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ProcessHandles {
 public:
  ProcessHandles() = default;
  ProcessHandles(const ProcessHandles&) = delete;
  ProcessHandles& operator=(const ProcessHandles&) = delete;
  ~ProcessHandles() {
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
  }
  PROCESS_INFORMATION info{};
};

// Runs the command line and returns its exit status, or -1 when it does not end in time.
long RunToEnd(std::wstring line, DWORD limit_ms) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ProcessHandles process;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process.info))
    return -1;
  if (WaitForSingleObject(process.info.hProcess, limit_ms) != WAIT_OBJECT_0) {
    TerminateProcess(process.info.hProcess, 1);
    return -1;
  }
  DWORD status = 0;
  GetExitCodeProcess(process.info.hProcess, &status);
  return static_cast<long>(status);
}

std::wstring CommonProgramsFolder() {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder);
  return folder;
}

std::wstring ReadUninstallValue(const wchar_t* name) {
  wchar_t value[256] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value,
                   &size) != ERROR_SUCCESS)
    return {};
  return value;
}

struct WindowSearch {
  DWORD process_id;
  const wchar_t* caption;
  HWND found;
};

// The process's own visible window with that caption: other tests may show windows
// with the same caption at the same time.
HWND WaitForWindow(DWORD process_id, const wchar_t* caption, DWORD limit_ms) {
  for (DWORD waited = 0; waited < limit_ms; waited += 100) {
    WindowSearch search{process_id, caption, nullptr};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
          auto& search = *reinterpret_cast<WindowSearch*>(context);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t text[128] = {};
          GetWindowTextW(window, text, 128);
          if (owner != search.process_id || !IsWindowVisible(window) || wcscmp(text, search.caption) != 0) return TRUE;
          search.found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(100);
  }
  return nullptr;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// What the service control manager says of the service "tarnwick": its state, or none
// when no such service is registered.
std::optional<DWORD> ServiceState() {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  if (!manager) return std::nullopt;
  std::optional<DWORD> state;
  if (SC_HANDLE service = OpenServiceW(manager, L"tarnwick", SERVICE_QUERY_STATUS)) {
    SERVICE_STATUS status{};
    if (QueryServiceStatus(service, &status)) state = status.dwCurrentState;
    CloseServiceHandle(service);
  }
  CloseServiceHandle(manager);
  return state;
}

// The command line the service control manager starts the service with.
std::wstring ServiceCommand() {
  std::wstring command;
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  if (!manager) return command;
  if (SC_HANDLE service = OpenServiceW(manager, L"tarnwick", SERVICE_QUERY_CONFIG)) {
    DWORD needed = 0;
    QueryServiceConfigW(service, nullptr, 0, &needed);
    std::string buffer(needed, '\0');
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (needed && QueryServiceConfigW(service, config, needed, &needed) && config->lpBinaryPathName)
      command = config->lpBinaryPathName;
    CloseServiceHandle(service);
  }
  CloseServiceHandle(manager);
  return command;
}

bool WaitForServiceState(std::optional<DWORD> wanted, DWORD limit_ms) {
  for (DWORD waited = 0; waited < limit_ms; waited += 100) {
    if (ServiceState() == wanted) return true;
    Sleep(100);
  }
  return ServiceState() == wanted;
}

std::wstring ShortcutWorkingFolder(const std::wstring& shortcut) {
  std::wstring folder;
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t text[MAX_PATH] = {};
      if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) && SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
        folder = text;
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return folder;
}

// The installed program, started in its folder, with its main window up.
class RunningProgram {
 public:
  RunningProgram(const std::wstring& program, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring line = L"\"" + program + L"\"";
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                       &process_.info))
      window_ = WaitForWindow(process_.info.dwProcessId, kProductName, 60000);
  }
  ~RunningProgram() {
    if (process_.info.hProcess && !Ended(0)) TerminateProcess(process_.info.hProcess, 1);
  }
  HWND window() const { return window_; }
  bool Ended(DWORD limit_ms) const {
    return process_.info.hProcess && WaitForSingleObject(process_.info.hProcess, limit_ms) == WAIT_OBJECT_0;
  }

 private:
  ProcessHandles process_;
  HWND window_ = nullptr;
};

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    install_dir_ = std::wstring(temp) + L"tarnwick-install-" + std::to_wstring(GetCurrentProcessId());
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    settings_file_ = std::wstring(system) + L"\\tarnwick.ini";
    settings_before_ = ReadFileBytes(settings_file_);
  }
  void TearDown() override {
    RemoveLeftoverService();
    // The installed program writes its settings file on its first start, and the
    // uninstaller deletes it: what was there before is put back.
    DeleteFileW(settings_file_.c_str());
    if (settings_before_) std::ofstream(std::filesystem::path(settings_file_), std::ios::binary) << *settings_before_;
  }

  // After a failed check the service may still be registered; the next run must not find it.
  static void RemoveLeftoverService() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return;
    if (SC_HANDLE service = OpenServiceW(manager, L"tarnwick", SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE)) {
      SERVICE_STATUS status{};
      ControlService(service, SERVICE_CONTROL_STOP, &status);
      WaitForServiceState(SERVICE_STOPPED, 30000);
      DeleteService(service);
      CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
  }

  std::wstring install_dir_;
  std::wstring settings_file_;
  std::optional<std::string> settings_before_;
};

TEST_F(InstallerTest, InstallsAProgramThatStartsAndUninstallsIt) {
  const std::wstring installer = Widen(TARNWICK_INSTALLER);
  // NSIS wants /D last and unquoted.
  ASSERT_EQ(RunToEnd(L"\"" + installer + L"\" /S /D=" + install_dir_, 120000), 0);

  const std::wstring program = install_dir_ + L"\\tarnwick.exe";
  const std::wstring uninstaller = install_dir_ + L"\\uninstall.exe";
  const std::wstring shortcut_folder = CommonProgramsFolder() + L"\\Tarnwick";
  const std::wstring shortcut = shortcut_folder + L"\\" + kProductName + L".lnk";
  EXPECT_TRUE(Exists(program));
  EXPECT_TRUE(Exists(install_dir_ + L"\\tarnsvc.exe"));
  EXPECT_TRUE(Exists(install_dir_ + L"\\tarnupd.exe"));
  EXPECT_TRUE(Exists(uninstaller));
  EXPECT_TRUE(Exists(shortcut));
  // Where the window's "cmd /c tarnsvc.exe" finds the service program.
  EXPECT_EQ(ShortcutWorkingFolder(shortcut), install_dir_);
  EXPECT_EQ(ReadUninstallValue(L"DisplayVersion"), Widen(TARNWICK_VERSION));
  EXPECT_EQ(ReadUninstallValue(L"InstallLocation"), install_dir_);

  {
    STARTUPINFOW startup{};
  startup.cb = sizeof startup;
    ProcessHandles process;
    std::wstring line = L"\"" + program + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, install_dir_.c_str(),
                               &startup, &process.info));
    const HWND window = WaitForWindow(process.info.dwProcessId, kProductName, 60000);
    EXPECT_NE(window, nullptr) << "the installed program showed no main window";
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.info.hProcess, 60000) != WAIT_OBJECT_0) {
      TerminateProcess(process.info.hProcess, 1);
      ADD_FAILURE() << "the installed program did not end when its window was closed";
    }
  }

  // "_?=" makes the uninstaller run in place and return only when it is done.
  ASSERT_EQ(RunToEnd(L"\"" + uninstaller + L"\" /S _?=" + install_dir_, 120000), 0);
  EXPECT_FALSE(Exists(program));
  EXPECT_FALSE(Exists(install_dir_ + L"\\tarnsvc.exe"));
  EXPECT_FALSE(Exists(install_dir_ + L"\\tarnupd.exe"));
  EXPECT_FALSE(Exists(settings_file_)) << "the settings file holds the password";
  EXPECT_FALSE(Exists(shortcut));
  EXPECT_FALSE(Exists(shortcut_folder));
  EXPECT_EQ(ReadUninstallValue(L"DisplayVersion"), L"");
  // Run in place, the uninstaller cannot delete itself; that is left to us.
  DeleteFileW(uninstaller.c_str());
  RemoveDirectoryW(install_dir_.c_str());
}

TEST_F(InstallerTest, ClosesTheWindowAndLooksAfterTheServiceWhenInstallingAgainAndUninstalling) {
  const std::wstring installer = L"\"" + Widen(TARNWICK_INSTALLER) + L"\" /S /D=" + install_dir_;
  ASSERT_EQ(RunToEnd(installer, 120000), 0);
  const std::wstring program = install_dir_ + L"\\tarnwick.exe";
  const std::wstring service_program = install_dir_ + L"\\tarnsvc.exe";
  ASSERT_EQ(ServiceState(), std::nullopt) << "a service tarnwick was registered before the test";
  // Registered from another copy of the program, as from an unpacked zip.
  const std::wstring other_folder = install_dir_ + L"-zip";
  const std::wstring other_copy = other_folder + L"\\tarnsvc.exe";
  CreateDirectoryW(other_folder.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(service_program.c_str(), other_copy.c_str(), FALSE));
  ASSERT_EQ(RunToEnd(L"\"" + other_copy + L"\" /install /silent", 60000), 0);
  ASSERT_EQ(ServiceCommand(), L"\"" + other_copy + L"\"");
  ASSERT_EQ(RunToEnd(L"net start tarnwick", 60000), 0);
  ASSERT_TRUE(WaitForServiceState(SERVICE_RUNNING, 10000));

  {
    // Installing over a running window and service: the window is asked to close, the
    // service is stopped while its program is replaced, pointed at the installed copy
    // and started again.
    RunningProgram window(program, install_dir_);
    ASSERT_NE(window.window(), nullptr);
    EXPECT_EQ(RunToEnd(installer, 120000), 0);
    EXPECT_TRUE(window.Ended(1000)) << "the installer left the window open";
    EXPECT_TRUE(WaitForServiceState(SERVICE_RUNNING, 10000)) << "the service was not started again";
    EXPECT_EQ(ServiceCommand(), L"\"" + service_program + L"\"");
  }
  DeleteFileW(other_copy.c_str());
  RemoveDirectoryW(other_folder.c_str());

  {
    RunningProgram window(program, install_dir_);
    ASSERT_NE(window.window(), nullptr);
    ASSERT_EQ(RunToEnd(L"\"" + install_dir_ + L"\\uninstall.exe\" /S _?=" + install_dir_, 120000), 0);
    EXPECT_TRUE(window.Ended(1000)) << "the uninstaller left the window open";
  }
  EXPECT_EQ(ServiceState(), std::nullopt) << "the uninstaller left the service registered";
  EXPECT_FALSE(Exists(program));
  EXPECT_FALSE(Exists(service_program));
  EXPECT_FALSE(Exists(settings_file_));
  DeleteFileW((install_dir_ + L"\\uninstall.exe").c_str());
  RemoveDirectoryW(install_dir_.c_str());
}

}  // namespace
