/*
 * Wraps the system BUTTON class and routes every way of pressing it into Click: a BN_CLICKED
 * notification reflected back as CN_COMMAND, Enter or Escape offered as CM_DIALOG_KEY, and an
 * accelerator character offered as CM_DIALOG_CHAR. Click hands a non-zero ModalResult to the
 * top-level form, then raises the inherited click.
 */
#include "toolkit/forms/push_button.h"

#include "toolkit/components/published_properties.h"
#include "toolkit/windows/accelerator.h"

namespace {

// Climbs the Parent links to the outermost control and returns it only if it is a TForm; otherwise
// the result is null and Click sets no modal result.
TForm* FormOf(TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return dynamic_cast<TForm*>(control);
}

}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

const ClassInfo& TButton::ClassInfo() const {
  static const ::ClassInfo info(
      "TButton", &TWinControl::ClassInfo(),
      {BooleanProperty<TButton>("Default", &TButton::Default, &TButton::SetDefault),
       BooleanProperty<TButton>("Cancel", &TButton::Cancel, &TButton::SetCancel),
       IntegerProperty<TButton>("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)});
  return info;
}

void TButton::SetDefault(bool is_default) {
  if (is_default == default_) return;
  default_ = is_default;
  // Without a handle, CreateParams applies the style later; TRUE asks the button to redraw with
  // its new border.
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.system_class = "BUTTON";
  params.window_class = "Tarnwick.TButton";
  params.style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::Click() {
  if (modal_result_ != 0) {
    if (TForm* form = FormOf(this)) form->SetModalResult(modal_result_);
  }
  TWinControl::Click();
}

void TButton::WndProc(TMessage& message) {
  switch (message.msg) {
    case CN_COMMAND:
      if (HIWORD(message.wParam) == BN_CLICKED) Click();
      return;
    case CM_DIALOG_KEY:
      // When the key does not apply or the button cannot take focus, message.result is left alone
      // so the key stays unhandled.
      if ((message.wParam == VK_RETURN && default_) || (message.wParam == VK_ESCAPE && cancel_)) {
        if (CanFocus()) {
          Click();
          message.result = 1;
        }
      }
      return;
    case CM_DIALOG_CHAR: {
      const char key = static_cast<char>(message.wParam);
      // The typed letter is folded to upper case before it is compared with the caption's
      // accelerator; the upper != 0 test keeps a zero character from ever matching.
      const char upper = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
      if (upper != 0 && upper == AcceleratorOf(Caption()) && CanFocus()) {
        SetFocus();
        Click();
        message.result = 1;
      }
      return;
    }
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
      // The system button captures the mouse and reports the click as BN_CLICKED, so our
      // own click tracking stays out of it; only the mouse events are raised.
      DefaultHandler(message);
      return;
    default:
      TWinControl::WndProc(message);
  }
}
