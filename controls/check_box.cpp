/*
 * Gives the skinned check box its properties, its toggling and its keyboard and accelerator
 * handling, while its face is painted elsewhere. Every toggle, whether from a click, the release
 * of Space or Enter, or the accelerator, runs Click, Toggle, BeforeToggle and then SetChecked.
 * SetChecked repaints and calls NotifyClick, which fires OnClick unless a description is being
 * read. Setting the value it already has does nothing, so OnClick never fires without a change.
 * The linked file theme is watched for removal, so the pointer is cleared when that theme goes.
 */
#include "controls/check_box.h"

#include "skin/style_resolution.h"
#include "skin/ui_style_property.h"
#include "toolkit/components/class_registry.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/windows/accelerator.h"

namespace {

const EnumName<TCheckBoxState> kCheckBoxStateNames[] = {{"cbUnchecked", TCheckBoxState::cbUnchecked},
                                                        {"cbChecked", TCheckBoxState::cbChecked},
                                                        {"cbGrayed", TCheckBoxState::cbGrayed}};

}  // namespace

TsuiCheckBox::TsuiCheckBox(TComponent* owner) : TCustomControl(owner) {
  // Starts at 93×17 and takes its first style from the owner's form.
  SetBounds(0, 0, 93, 17);
  SetTabStop(true);
  SetParentColor(true);
  ui_style_ = GetFormUIStyle(owner);
}

const ClassInfo& TsuiCheckBox::ClassInfo() const {
  static const ::ClassInfo info(
      "TsuiCheckBox", &TWinControl::ClassInfo(),
      {BooleanProperty<TsuiCheckBox>("Checked", &TsuiCheckBox::Checked, &TsuiCheckBox::SetChecked),
       EnumProperty<TsuiCheckBox>("UIStyle", kUIStyleNames, &TsuiCheckBox::UIStyle, &TsuiCheckBox::SetUIStyle),
       ReferenceProperty<TsuiCheckBox, TsuiFileTheme>("FileTheme", &TsuiCheckBox::FileTheme,
                                                      &TsuiCheckBox::SetFileTheme),
       BooleanProperty<TsuiCheckBox>("Transparent", &TsuiCheckBox::Transparent, &TsuiCheckBox::SetTransparent),
       BooleanProperty<TsuiCheckBox>("AutoSize", &TsuiCheckBox::AutoSize, &TsuiCheckBox::SetAutoSize),
       EnumProperty<TsuiCheckBox>("State", kCheckBoxStateNames, &TsuiCheckBox::State, &TsuiCheckBox::SetState)});
  return info;
}

void TsuiCheckBox::SetChecked(bool checked) {
  // An unchanged value returns at once, so no repaint and no OnClick.
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
  NotifyClick();
}

void TsuiCheckBox::SetUIStyle(TsuiUIStyle style) {
  ui_style_ = style;
  Invalidate();
}

void TsuiCheckBox::SetFileTheme(TsuiFileTheme* theme) {
  // Stops watching the old theme only when it is actually being replaced.
  if (file_theme_ && file_theme_ != theme) file_theme_->RemoveFreeNotification(this);
  file_theme_ = theme;
  if (theme) theme->FreeNotification(this);
  // Sets the same style again to repaint under the new theme.
  SetUIStyle(ui_style_);
}

void TsuiCheckBox::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TsuiCheckBox::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  Invalidate();
}

void TsuiCheckBox::Notification(TComponent* component, Operation operation) {
  // The removed theme is dropped before it can be used again, and the style falls back to
  // DeepBlue.
  if (operation == Operation::Remove && component == file_theme_) {
    file_theme_ = nullptr;
    SetUIStyle(TsuiUIStyle::DeepBlue);
  }
  TCustomControl::Notification(component, operation);
}

// The focus mark is drawn only for a control that is a tab stop, focused, enabled and visible.
bool TsuiCheckBox::ShowFocusMark() { return TabStop() && Focused() && Enabled() && Visible(); }

void TsuiCheckBox::NotifyClick() {
  if (!Loading() && OnClick) OnClick(this);
}

// BeforeToggle runs before the value flips, so a derived box can act on the old state.
void TsuiCheckBox::Toggle() {
  BeforeToggle();
  SetChecked(!checked_);
}

// There are no actions to run, and the change of Checked has fired OnClick already.
void TsuiCheckBox::Click() { Toggle(); }

// Without double-click messages the system reports the second click of a double click as
// a button-down of its own, so it toggles again.
void TsuiCheckBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.class_style &= ~static_cast<UINT>(CS_DBLCLKS);
}

// A window that the system refuses the focus simply goes without it.
void TsuiCheckBox::TakeFocusIfPossible() {
  if (CanFocus()) SetFocus();
}

void TsuiCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // Only a left press takes the focus.
  if (button == TMouseButton::mbLeft) TakeFocusIfPossible();
}

void TsuiCheckBox::TextChanged() {
  TCustomControl::TextChanged();
  // A new caption repaints, and with AutoSize the paint fits the size to it.
  Invalidate();
}

void TsuiCheckBox::WndProc(TMessage& message) {
  switch (message.msg) {
    case WM_KEYUP: {
      // The key as the ordinary processing leaves it: a key handler may have swallowed it.
      TCustomControl::WndProc(message);
      const WPARAM key = message.wParam;
      // The toggle happens on release, after the focus and enabled checks.
      if (KeyToggles() && (key == VK_SPACE || key == VK_RETURN) && Focused() && Enabled()) {
        Invalidate();
        Click();
      }
      return;
    }
    case CM_DIALOG_CHAR:
      TCustomControl::WndProc(message);
      // An accelerator counts only on an enabled, visible box whose parent is enabled. A result of
      // 1 marks the character as handled, and 0 lets other controls try it.
      if (IsAccelerator(static_cast<char>(message.wParam), Caption()) && Enabled() && Visible() && Parent() &&
          Parent()->Enabled()) {
        TakeFocusIfPossible();
        Click();
        message.result = 1;
      } else {
        message.result = 0;
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_FOCUS_CHANGED:
      TCustomControl::WndProc(message);
      // Repaints so that the focus mark follows the focus.
      Invalidate();
      return;
    default:
      TCustomControl::WndProc(message);
  }
}

// Without this registration a description naming TsuiCheckBox cannot create one.
void RegisterCheckBoxClass() { RegisterComponentClass<TsuiCheckBox>("TsuiCheckBox"); }
