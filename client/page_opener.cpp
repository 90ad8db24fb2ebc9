#include "client/page_opener.h"

#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlobj.h>
#include <shlguid.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "client/com_apartment.h"
#include "client/owned_handle.h"
#include "toolkit/graphics/gbk_text.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr char kOpenVerb[] = "Open";

// A string for automation calls, freed with the object.
class AutomationText {
 public:
  explicit AutomationText(const std::string& gbk) {
    const std::wstring wide = WideFromGbk(gbk);
    text_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  }
  AutomationText(const AutomationText&) = delete;
  AutomationText& operator=(const AutomationText&) = delete;
  ~AutomationText() { SysFreeString(text_); }
  BSTR get() const { return text_; }
  // A variant that borrows the text; it lives no longer than this object.
  VARIANT AsVariant() const {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text_;
    return value;
  }

 private:
  BSTR text_ = nullptr;
};

VARIANT IntegerVariant(int number) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}

struct DesktopShell {
  ComPtr<IShellDispatch2> dispatch;
  HWND window = nullptr;
};

// The automation object of the desktop shell: the shell window's browser, its view of the
// desktop folder, that view's dispatch object and, from it, the shell application.
DesktopShell FindDesktopShell() {
  ComPtr<IShellWindows> shell_windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&shell_windows))))
    return {};
  VARIANT desktop_location = IntegerVariant(CSIDL_DESKTOP);
  VARIANT no_root;
  VariantInit(&no_root);
  long desktop_window = 0;
  ComPtr<IDispatch> desktop;
  // S_FALSE means that no desktop window is there.
  if (shell_windows->FindWindowSW(&desktop_location, &no_root, SWC_DESKTOP, &desktop_window, SWFO_NEEDDISPATCH,
                                  &desktop) != S_OK ||
      !desktop)
    return {};
  ComPtr<IServiceProvider> services;
  ComPtr<IShellBrowser> browser;
  if (FAILED(desktop.As(&services)) ||
      FAILED(services->QueryService(SID_STopLevelBrowser, IID_PPV_ARGS(&browser))))
    return {};
  ComPtr<IShellView> view;
  if (FAILED(browser->QueryActiveShellView(&view)) || !view) return {};
  ComPtr<IDispatch> view_background;
  ComPtr<IShellFolderViewDual> folder_view;
  if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_PPV_ARGS(&view_background))) ||
      FAILED(view_background.As(&folder_view)))
    return {};
  ComPtr<IDispatch> application;
  ComPtr<IShellDispatch2> shell;
  if (FAILED(folder_view->get_Application(&application)) || !application || FAILED(application.As(&shell)))
    return {};
  return {shell, reinterpret_cast<HWND>(static_cast<LONG_PTR>(desktop_window))};
}

}  // namespace

bool ProcessIsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const OwnedHandle owned_token(token);
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
         elevation.TokenIsElevated != 0;
}

bool OpenThroughDesktopShell(const std::string& address) {
  const DesktopShell shell = FindDesktopShell();
  if (!shell.dispatch) return false;
  const AutomationText file(address);
  const AutomationText nothing("");
  const AutomationText verb(kOpenVerb);
  if (!file.get() || !nothing.get() || !verb.get()) return false;
  // The browser is the shell's child now; without leave to take the foreground from this
  // program, Windows would open it behind the window whose menu asked for it.
  DWORD shell_process = 0;
  if (GetWindowThreadProcessId(shell.window, &shell_process)) AllowSetForegroundWindow(shell_process);
  return SUCCEEDED(shell.dispatch->ShellExecute(file.get(), nothing.AsVariant(), nothing.AsVariant(),
                                                verb.AsVariant(), IntegerVariant(SW_SHOWNORMAL)));
}

void OpenPageInUsersBrowser(HWND owner, const std::string& address) {
  // The shell's functions, ShellExecuteA among them, want a single-threaded apartment.
  const ComApartment apartment;
  if (apartment.Entered() && ProcessIsElevated() && OpenThroughDesktopShell(address)) return;
  ShellExecuteA(owner, kOpenVerb, address.c_str(), "", "", SW_SHOWNORMAL);
}
