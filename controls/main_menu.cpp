/*
 * Implements the skinned main menu. It keeps a private image list holding the check mark and
 * attaches it as the menu's images, forces owner drawing, and hooks measure and draw handlers onto
 * every item after loading and after each rebuild. The look values live in style_, which
 * SetUIStyle derives again. The linked menu form is told about font changes and item changes.
 * Drop-down items are measured and painted by the shared skin_menu_item functions, with the user's
 * images and the internal check mark list.
 */
#include "controls/main_menu.h"

#include "controls/menu_form.h"
#include "controls/skin_menu_hooks.h"
#include "controls/skin_menu_item.h"
#include "controls/skin_menu_properties.h"
#include "skin/style_resolution.h"
#include "toolkit/forms/form.h"
#include "toolkit/windows/system_locale.h"

TsuiMainMenu::TsuiMainMenu(TComponent* owner) : TMainMenu(owner) {
  // The check mark goes into the menu's own list, and that list is attached, so checked items have
  // a mark even before the user sets images.
  AddMenuCheckMark(internal_images_);
  TMenu::SetImages(&internal_images_);
  // Items of a menu with pictures are drawn by their handlers.
  TMenu::SetOwnerDraw(true);
  SetUIStyle(GetFormUIStyle(owner));
  // The skinned form shows the menu in its own bar; the system's would be a second one.
  if (auto* form = dynamic_cast<TForm*>(owner)) form->SetMenu(nullptr);
}

const ClassInfo& TsuiMainMenu::ClassInfo() const {
  static const ::ClassInfo info("TsuiMainMenu", &TMainMenu::ClassInfo(), SkinMenuProperties<TsuiMainMenu>());
  return info;
}

void TsuiMainMenu::SetUIStyle(TsuiUIStyle style) { style_.ApplyUIStyle(style); }

void TsuiMainMenu::SetFileTheme(TsuiFileTheme* theme) {
  // Same subscription rule as the edit box: only a different old theme is unsubscribed.
  if (style_.file_theme && style_.file_theme != theme) style_.file_theme->RemoveFreeNotification(this);
  style_.file_theme = theme;
  if (theme) theme->FreeNotification(this);
  SetUIStyle(style_.ui_style);
}

void TsuiMainMenu::SetSeparatorHeight(int height) {
  // Under MacOS the call is ignored, and the height the style set stays.
  if (style_.ui_style != TsuiUIStyle::MacOS) style_.separator_height = height;
}

void TsuiMainMenu::SetUseSystemFont(bool on) {
  style_.use_system_font = on;
  // There is no menu form until a skinned form links itself, so there is no bar to update before
  // then.
  if (menu_form_) menu_form_->UpdateMenuBarFont();
}

const ImageList* TsuiMainMenu::Images() const {
  const ImageList* attached = TMenu::Images();
  // The internal list is hidden from callers, who see null when no user images are attached.
  return attached == &internal_images_ ? nullptr : attached;
}

// Null puts the internal list back, so TMenu always has a list holding the check mark.
void TsuiMainMenu::SetImages(const ImageList* images) { TMenu::SetImages(images ? images : &internal_images_); }

// The handlers hold only a weak copy of self_, which dies with this menu.
void TsuiMainMenu::HookAllItems() { HookSkinMenuItems(Items(), self_); }

void TsuiMainMenu::MeasureSkinMenuItem(TComponent* sender, Canvas& canvas, int& width, int& height) {
  // For a sender that is not a menu item, width and height are left as they came in.
  if (const auto* item = dynamic_cast<const TMenuItem*>(sender)) {
    ::MeasureSkinMenuItem(style_, *item, canvas, width, height);
  }
}

void TsuiMainMenu::DrawSkinMenuItem(TComponent* sender, Canvas& canvas, RECT rect, bool selected) {
  const auto* item = dynamic_cast<const TMenuItem*>(sender);
  if (!item) return;
  // The order runs right to left only when both the control and the system locale read right to
  // left.
  const bool left_to_right = !(RightToLeft() && SystemLocaleReadsRightToLeft());
  ::DrawSkinMenuItem(style_, {Images(), &internal_images_}, *item, canvas, rect, selected, left_to_right);
}

void TsuiMainMenu::Loaded() {
  // Hooking waits for the base Loaded, so the items read from the description already exist; the
  // form's bar is then rebuilt from them.
  TMainMenu::Loaded();
  HookAllItems();
  if (menu_form_) menu_form_->RebuildMenuBar();
}

void TsuiMainMenu::Notification(TComponent* component, Operation operation) {
  // The null check keeps a null component from matching an unset theme.
  if (operation == Operation::Remove && component && component == style_.file_theme) {
    style_.file_theme = nullptr;
    SetUIStyle(TsuiUIStyle::DeepBlue);
  }
  // Unlike the edit box, the base is told after the theme is dropped.
  TMainMenu::Notification(component, operation);
}

void TsuiMainMenu::MenuChanged(TMenuItem* source, bool rebuild) {
  TMainMenu::MenuChanged(source, rebuild);
  // Items added at run time draw like the ones the menu was loaded with.
  if (rebuild) HookAllItems();
  // The bar is synced only when the owner is a form.
  if (menu_form_ && dynamic_cast<TForm*>(Owner())) menu_form_->SyncMenuBarItems();
}
