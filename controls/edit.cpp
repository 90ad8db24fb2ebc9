/*
 * Implements the skinned edit box. The constructor drops the system's sunken edge and takes the
 * form's style, and the style and file-theme setters work out the border colour again. The removal
 * notice for a destroyed theme falls back to DeepBlue, and the window procedure draws the border
 * after the system control has painted. SetFileTheme and Notification both end in SetUIStyle, so
 * any change of theme gives a freshly derived border colour.
 */
#include "controls/edit.h"

#include "skin/builtin_style_table.h"
#include "skin/style_resolution.h"
#include "skin/ui_style_property.h"
#include "skin/window_drawing.h"
#include "toolkit/components/class_registry.h"
#include "toolkit/components/color_property.h"
#include "toolkit/components/published_properties.h"

namespace {

constexpr int kThemeControlBorderColor = 22;  // "SKIN2_CONTROLBORDERCOLOR"

}  // namespace

TsuiEdit::TsuiEdit(TComponent* owner) : TEdit(owner) {
  SetEditBorderStyle(TEditBorderStyle::bsNone);
  // Exactly the two lines that the border draws.
  SetBorderWidth(2);
  // Taking the owner's style also sets the first border colour through SetUIStyle.
  SetUIStyle(GetFormUIStyle(owner));
}

const ClassInfo& TsuiEdit::ClassInfo() const {
  static const ::ClassInfo info(
      "TsuiEdit", &TEdit::ClassInfo(),
      {ReferenceProperty<TsuiEdit, TsuiFileTheme>("FileTheme", &TsuiEdit::FileTheme, &TsuiEdit::SetFileTheme),
       EnumProperty<TsuiEdit>("UIStyle", kUIStyleNames, &TsuiEdit::UIStyle, &TsuiEdit::SetUIStyle),
       ColorProperty<TsuiEdit>("BorderColor", &TsuiEdit::BorderColor, &TsuiEdit::SetBorderColor)});
  return info;
}

void TsuiEdit::SetFileTheme(TsuiFileTheme* theme) {
  // Setting the same theme again keeps its subscription; only a different old theme is
  // unsubscribed.
  if (file_theme_ && file_theme_ != theme) file_theme_->RemoveFreeNotification(this);
  file_theme_ = theme;
  // Subscribing means Notification hears when the theme is destroyed, so the pointer can be
  // cleared.
  if (theme) theme->FreeNotification(this);
  // Re-applies the stored style so the border colour now comes from the new theme, or from the
  // built-in table when the theme is cleared.
  SetUIStyle(ui_style_);
}

void TsuiEdit::SetUIStyle(TsuiUIStyle style) {
  ui_style_ = style;
  TsuiUIStyle effective = TsuiUIStyle::DeepBlue;
  // ResolveUIStyle chooses between the theme's colour and the built-in table; on the built-in
  // path, the style left in `effective` picks the row.
  if (ResolveUIStyle(file_theme_, style, effective)) {
    border_color_ = file_theme_->GetColor(kThemeControlBorderColor);
  } else {
    border_color_ = GetBuiltInColor(effective, kControlBorderColor);
  }
  // The hook runs before the repaint request, so a subclass's changes show in the same paint.
  UIStyleChanged();
  Invalidate();
}

void TsuiEdit::SetBorderColor(TColor color) {
  border_color_ = color;
  Invalidate();
}

void TsuiEdit::Notification(TComponent* component, Operation operation) {
  TEdit::Notification(component, operation);
  if (operation == Operation::Remove && component == file_theme_) {
    // The pointer is cleared before SetUIStyle, so the re-derivation does not read the dying
    // theme; the user's style is replaced by DeepBlue.
    file_theme_ = nullptr;
    SetUIStyle(TsuiUIStyle::DeepBlue);
  }
}

// The system control paints its text and background; the border goes on top, over the
// non-client frame that no one else draws.
void TsuiEdit::WndProc(TMessage& message) {
  // The base runs first, so the border lands over whatever the system control has just painted.
  TEdit::WndProc(message);
  // Drawing needs a window handle, so messages that arrive before one exists are skipped.
  if ((message.msg == WM_PAINT || message.msg == WM_ERASEBKGND) && HandleAllocated()) {
    DrawControlBorder(*this, border_color_, Color(), true);
  }
}

void RegisterEditClass() { RegisterComponentClass<TsuiEdit>("TsuiEdit"); }
