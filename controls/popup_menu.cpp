/*
 * Implements the skinned pop-up menu. It works like the main menu, but it has no menu form and no
 * image list of its own. Checked items draw with a check mark list that all pop-up menus share.
 * Handlers are attached to every item after loading and after each rebuild, and SetUIStyle derives
 * all look values in style_ again.
 */
#include "controls/popup_menu.h"

#include "controls/skin_menu_hooks.h"
#include "controls/skin_menu_item.h"
#include "controls/skin_menu_properties.h"
#include "skin/style_resolution.h"
#include "toolkit/windows/system_locale.h"

const ImageList& CheckMarkImages() {
  // The function-local static is built once on first call, thread-safe under C++11. If the
  // resource is missing, the list stays empty and checked items show no mark.
  static const ImageList marks = [] {
    ImageList list(16, 16);
    AddMenuCheckMark(list);
    return list;
  }();
  return marks;
}

TsuiPopupMenu::TsuiPopupMenu(TComponent* owner) : TPopupMenu(owner) {
  TMenu::SetOwnerDraw(true);
  SetUIStyle(GetFormUIStyle(owner));
}

const ClassInfo& TsuiPopupMenu::ClassInfo() const {
  static const ::ClassInfo info("TsuiPopupMenu", &TPopupMenu::ClassInfo(), SkinMenuProperties<TsuiPopupMenu>());
  return info;
}

void TsuiPopupMenu::SetUIStyle(TsuiUIStyle style) { style_.ApplyUIStyle(style); }

// Same subscription rule as the main menu: only a different old theme is unsubscribed, and the
// stored style is re-applied.
void TsuiPopupMenu::SetFileTheme(TsuiFileTheme* theme) {
  if (style_.file_theme && style_.file_theme != theme) style_.file_theme->RemoveFreeNotification(this);
  style_.file_theme = theme;
  if (theme) theme->FreeNotification(this);
  SetUIStyle(style_.ui_style);
}

void TsuiPopupMenu::SetMenuItemHeight(int height) {
  // Unlike the main menu, the item height here is also locked to the style's under MacOS.
  if (style_.ui_style != TsuiUIStyle::MacOS) style_.menu_item_height = height;
}

void TsuiPopupMenu::SetSeparatorHeight(int height) {
  if (style_.ui_style != TsuiUIStyle::MacOS) style_.separator_height = height;
}

// The handlers reach this menu through a weak copy of self_, so they go quiet once it is
// destroyed.
void TsuiPopupMenu::HookAllItems() { HookSkinMenuItems(Items(), self_); }

void TsuiPopupMenu::MeasureSkinMenuItem(TComponent* sender, Canvas& canvas, int& width, int& height) {
  if (const auto* item = dynamic_cast<const TMenuItem*>(sender)) {
    ::MeasureSkinMenuItem(style_, *item, canvas, width, height);
  }
}

void TsuiPopupMenu::DrawSkinMenuItem(TComponent* sender, Canvas& canvas, RECT rect, bool selected) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (!item) return;
  // The order runs right to left only when both the control and the system locale read right to
  // left.
  const bool left_to_right = !(RightToLeft() && SystemLocaleReadsRightToLeft());
  ::DrawSkinMenuItem(style_, {Images(), &CheckMarkImages()}, *item, canvas, rect, selected, left_to_right);
}

void TsuiPopupMenu::Loaded() {
  // Hooking waits for the base Loaded, so the items read from the description exist.
  TPopupMenu::Loaded();
  HookAllItems();
}

void TsuiPopupMenu::Notification(TComponent* component, Operation operation) {
  // The pointer is cleared before SetUIStyle, so the re-derivation does not touch the dying theme.
  if (operation == Operation::Remove && component && component == style_.file_theme) {
    style_.file_theme = nullptr;
    SetUIStyle(TsuiUIStyle::DeepBlue);
  }
  TPopupMenu::Notification(component, operation);
}

void TsuiPopupMenu::MenuChanged(TMenuItem* source, bool rebuild) {
  // The base handles the change first; handlers are re-attached only on a rebuild.
  TPopupMenu::MenuChanged(source, rebuild);
  // Items added at run time draw like the ones the menu was loaded with.
  if (rebuild) HookAllItems();
}
