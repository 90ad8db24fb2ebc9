// The window menu of a skinned title bar: Minimize, Maximize/Restore and Close, each
// enabled only while the title bar shows a button for it. Opened from a control box
// without a menu of its own and by Alt+Space.
//
//   TsuiTitleBarPopupMenu& menu = title_bar->PopupMenu();
//   menu.Popup(x, y);                    // screen point; returns once the menu closed
#pragma once

#include <windows.h>

#include "controls/popup_menu.h"

class TsuiTitleBar;

class TsuiTitleBarPopupMenu : public TsuiPopupMenu {
 public:
  explicit TsuiTitleBarPopupMenu(TsuiTitleBar& title_bar);

  std::string_view ClassName() const override { return "TsuiTitleBarPopupMenu"; }

  // Enables the entries by the visible buttons, then shows the menu (176 pixels further
  // right in a right-to-left layout).
  void Popup(int x, int y);

 private:
  void Minimize(TComponent* sender);
  void MaximizeOrRestore(TComponent* sender);
  void Close(TComponent* sender);

  TsuiTitleBar& title_bar_;
};
