/*
 * Runs the program's message loop around the one process-wide TApplication that Application()
 * returns. Every TForm registers itself in live_forms_ through FormCreated and FormDestroyed,
 * while forms made by CreateForm also sit in forms_, which Run frees newest first once the loop
 * ends. Each message passes first through the hooks, then through each live form's dialog
 * handling, and only then to TranslateMessage and DispatchMessageW. An exception thrown along that
 * path is shown in an error box, and the loop carries on. MessageHook ties a hook's registration
 * to the lifetime of an object.
 */
#include "toolkit/forms/application.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/forms/form.h"
#include "toolkit/forms/system_dialog_look.h"
#include "toolkit/graphics/gbk_text.h"
#include "toolkit/windows/uncaught_exception.h"

namespace {

// Strips the directory, then only the last extension. For example, a path ending in
// \tools\toolkit_demo.exe gives toolkit_demo, a.b.exe gives a.b, and a name without a dot is kept
// whole.
std::string ProgramFileTitle() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string name = GbkFromWideLossy(std::wstring_view(path, length));
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

TApplication::TApplication() : title_(ProgramFileTitle()) {}

TApplication& Application() {
  static TApplication application;
  return application;
}

void TApplication::Initialize() { terminated_ = false; }

void TApplication::AddForm(TForm* form) {
  forms_.push_back(form);
  // Only the first form added becomes the main form; later forms leave it as it is.
  if (!main_form_) main_form_ = form;
  form->DoCreate();
}

void TApplication::Run() {
  if (main_form_) main_form_->Show();
  // The loop ends once Terminate has set terminated_ or once GetMessageW reports WM_QUIT or an
  // error.
  while (!terminated_ && HandleMessage()) {
  }
  // Forms go in reverse order of creation, as they may refer to earlier ones.
  while (!forms_.empty()) {
    TForm* form = forms_.back();
    // The form is popped before delete because its destructor calls FormDestroyed, which also
    // removes it from forms_; this loop therefore never reads a freed pointer.
    forms_.pop_back();
    if (form == main_form_) main_form_ = nullptr;
    delete form;
  }
}

bool TApplication::HandleMessage() {
  MSG message;
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; both stop the loop as if Terminate had been
  // called.
  if (got == 0 || got == -1) {
    terminated_ = true;
    return false;
  }
  Dispatch(message);
  return true;
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    Dispatch(message);
  }
}

bool TApplication::Dispatch(MSG& message) {
  try {
    bool handled = false;
    // A hook may remove itself (its form is being freed) while it runs.
    for (auto it = hooks_.begin(); it != hooks_.end() && !handled;) {
      // The iterator moves on and the hook is copied before the call. A hook that erases its own
      // list node therefore leaves both the loop and the running function intact.
      auto current = it++;
      TMessageHook hook = *current;
      hook(message, handled);
    }
    if (handled) return true;
    // This copy guards against a form's dialog handling creating or destroying forms, which would
    // change live_forms_ while it is being walked.
    const std::vector<TForm*> forms = live_forms_;
    for (TForm* form : forms) {
      if (form->HandleAllocated() && form->HandleDialogMessage(message)) return true;
    }
  } catch (...) {
    // The failing message counts as handled and is not dispatched.
    HandleException(std::current_exception());
    return true;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void TApplication::FormCreated(TForm* form) { live_forms_.push_back(form); }

void TApplication::FormDestroyed(TForm* form) {
  live_forms_.erase(std::remove(live_forms_.begin(), live_forms_.end(), form), live_forms_.end());
  forms_.remove(form);
  if (main_form_ == form) main_form_ = nullptr;
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::Minimize() {
  if (main_form_ && main_form_->HandleAllocated()) ShowWindow(main_form_->Handle(), SW_MINIMIZE);
}

HWND TApplication::BoxOwner() const {
  if (main_form_ && main_form_->HandleAllocated() && IsWindowVisible(main_form_->Handle())) {
    return main_form_->Handle();
  }
  return nullptr;
}

int TApplication::MessageBox(const std::string& text) {
  const SystemDialogLook look;
  return ::MessageBoxW(BoxOwner(), WideFromGbk(text).c_str(), WideFromGbk(title_).c_str(), MB_OK);
}

std::string ErrorBoxText(const std::string& message) {
  // For example, "Disk full" becomes "Disk full.", while "Done." and an empty message are left
  // unchanged.
  if (!message.empty() && message.back() != '.') return message + ".";
  return message;
}

void TApplication::ShowException(const std::string& message) {
  const SystemDialogLook look;
  ::MessageBoxW(BoxOwner(), WideFromGbk(ErrorBoxText(message)).c_str(), WideFromGbk(title_).c_str(),
                MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    ShowException(caught.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

std::list<TMessageHook>::iterator TApplication::AddHook(TMessageHook hook) {
  return hooks_.insert(hooks_.end(), std::move(hook));
}

void TApplication::RemoveHook(std::list<TMessageHook>::iterator hook) { hooks_.erase(hook); }

// Registers the hook at the end of the list and keeps its iterator. Iterators into a std::list
// stay valid while other hooks are added or removed, so the destructor erases exactly this entry.
MessageHook::MessageHook(TMessageHook hook) : hook_(Application().AddHook(std::move(hook))) {}

MessageHook::~MessageHook() { Application().RemoveHook(hook_); }

// Exceptions raised outside Dispatch reach the same error box.
void HandleUncaughtException(std::exception_ptr error) { Application().HandleException(error); }
