/*
 * A windowless text control that its parent paints through PaintOnParent. Text and font changes
 * invalidate it and, when AutoSize is set, resize it to the measured extent. FocusControl is held
 * together with a free notification, so the pointer is cleared when that control goes away. An
 * accelerator character arriving as CM_DIALOG_CHAR moves the focus to that control.
 */
#include "toolkit/windows/label.h"

#include "toolkit/components/published_properties.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/accelerator.h"
#include "toolkit/windows/win_control.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

const ClassInfo& TLabel::ClassInfo() const {
  static const ::ClassInfo info(
      "TLabel", &TControl::ClassInfo(),
      {BooleanProperty<TLabel>("Transparent", &TLabel::Transparent, &TLabel::SetTransparent),
       BooleanProperty<TLabel>("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
       ReferenceProperty<TLabel, TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)});
  return info;
}

void TLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  AdjustSize();
}

void TLabel::SetFocusControl(TWinControl* control) {
  // The old control is unregistered before the pointer is replaced, so only the current target
  // notifies this label.
  if (focus_control_) focus_control_->RemoveFreeNotification(this);
  focus_control_ = control;
  if (control) control->FreeNotification(this);
}

void TLabel::Notification(TComponent* component, Operation operation) {
  // Clearing the pointer on removal keeps WndProc from reaching a destroyed control.
  if (operation == Operation::Remove && component == focus_control_) focus_control_ = nullptr;
  TControl::Notification(component, operation);
}

void TLabel::Loaded() {
  TControl::Loaded();
  AdjustSize();
}

void TLabel::TextChanged() {
  AdjustSize();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

// A stored size is the designer's; the text is measured once the description is read.
void TLabel::AdjustSize() {
  // While loading, the stored size is kept; Loaded calls this again afterwards.
  if (!auto_size_ || Loading()) return;
  ClientDC screen(nullptr);
  Canvas canvas(screen.Get());
  canvas.Font().Assign(Font());
  RECT extent{0, 0, 0, 0};
  // An empty caption is measured as a single space, so the label keeps one line of the font's
  // height while its width becomes 0.
  const std::string measured = Caption().empty() ? std::string(" ") : Caption();
  canvas.DrawText(measured, extent, DT_CALCRECT | DT_SINGLELINE);
  const int width = Caption().empty() ? 0 : extent.right;
  SetBounds(Left(), Top(), width, extent.bottom);
}

void TLabel::PaintOnParent(Canvas& canvas) {
  RECT rect{0, 0, Width(), Height()};
  if (!transparent_) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
  }
  // A clear brush lets the text lie over the fill just drawn, or over the parent's background when
  // transparent.
  canvas.Brush().SetStyle(BrushStyle::bsClear);
  canvas.Font().Assign(Font());
  // A disabled label draws in the system's grey text colour.
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  UINT flags = DT_SINGLELINE;
  if (UseRightToLeftReading()) flags |= DT_RTLREADING | DT_RIGHT;
  canvas.DrawText(Caption(), rect, flags);
}

void TLabel::WndProc(TMessage& message) {
  if (message.msg == CM_DIALOG_CHAR && focus_control_ && Enabled() && Visible()) {
    const char key = static_cast<char>(message.wParam);
    // ASCII lower-case letters are folded to upper case before being compared with AcceleratorOf's
    // result; other bytes are compared unchanged.
    const char upper = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
    if (upper != 0 && upper == AcceleratorOf(Caption()) && focus_control_->CanFocus()) {
      focus_control_->SetFocus();
      // A result of 1 tells the sender the character was taken. Every other case falls through to
      // TControl's handling.
      message.result = 1;
      return;
    }
  }
  TControl::WndProc(message);
}
