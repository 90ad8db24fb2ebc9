/*
 * Runs the drop-down menus of the menu bar. TrackMenus opens a button's sub-menu and installs a
 * thread message-filter hook for the length of the menu loop. The hook passes menu-loop messages
 * to FilterMenuMessage on g_tracking_bar, which stores the wanted button in next_ and ends the
 * menu; TrackMenus then loops and opens that button's menu. WndProc records WM_MENUSELECT state
 * for the Left and Right keys, and starts tracking on a button press or on a dialog character that
 * matches an accelerator.
 */
#include "frame/menu_bar.h"

#include "frame/form.h"
#include "toolkit/forms/menu.h"
#include "toolkit/windows/accelerator.h"
#include "toolkit/windows/menu_owner_draw.h"

namespace {

// The bar whose menu is open now; the system's menu loop runs on this thread only.
TsuiMenuBar* g_tracking_bar = nullptr;

}  // namespace

TsuiMenuBar::TsuiMenuBar(TsuiForm* form) : TToolBar(form), form_(form) {}

TsuiMenuBar::~TsuiMenuBar() {
  // Clearing the pointer keeps the hook from reaching a bar that has been destroyed.
  if (g_tracking_bar == this) g_tracking_bar = nullptr;
}

int TsuiMenuBar::ButtonAt(POINT point) const {
  for (int i = 0; i < ButtonCount(); ++i) {
    const RECT bounds = Button(i)->BoundsRect();
    if (PtInRect(&bounds, point)) return i;
  }
  return -1;
}

bool TsuiMenuBar::AnyButtonMarked() const {
  for (int i = 0; i < ButtonCount(); ++i) {
    // The mark is read from the button's Tag.
    if (Button(i)->Tag() == kHotOrPressedMark) return true;
  }
  return false;
}

bool TsuiMenuBar::HasDropDown(int index) const {
  if (index < 0 || index >= ButtonCount()) return false;
  const TToolButton* button = Button(index);
  // A button drops a menu only if it is enabled and its menu item has sub-items. Any out-of-range
  // index, including -1, fails.
  return button->Enabled() && button->MenuItem() && button->MenuItem()->Count() > 0;
}

int TsuiMenuBar::NeighbourWithMenu(int from, int step) const {
  const int count = ButtonCount();
  for (int i = 1; i < count; ++i) {
    // The double modulo wraps negative steps. With count 4, from 0 and step -1, the first
    // candidate is ((−1 % 4) + 4) % 4 = 3. Because i stays below count, the starting button itself
    // is never returned, and a bar with one button yields -1.
    const int candidate = ((from + step * i) % count + count) % count;
    if (HasDropDown(candidate)) return candidate;
  }
  return -1;
}

void TsuiMenuBar::TrackMenus(int index) {
  // The loop ends when next_ names no button with a drop-down, for example when it is -1.
  while (HasDropDown(index) && HandleAllocated()) {
    TMenuItem* item = Button(index)->MenuItem();
    if (TMenu* menu = item->OwningMenu()) menu->Handle();  // builds the sub-menus
    const HMENU sub_menu = item->SubMenuHandle();
    // Without a sub-menu handle nothing is tracked.
    if (!sub_menu) return;
    tracked_ = index;
    next_ = -1;
    // The selected menu starts at the top menu, so Left works at once.
    top_menu_ = selected_menu_ = sub_menu;
    selected_item_opens_menu_ = false;
    g_tracking_bar = this;
    const HHOOK filter = SetWindowsHookExA(WH_MSGFILTER, MenuMessageFilter, nullptr, GetCurrentThreadId());
    // A nonzero result is taken as the chosen command's id, and 0 as a menu closed without a
    // choice.
    const int chosen = TrackButtonMenu(index, sub_menu);
    if (filter) UnhookWindowsHookEx(filter);
    // The hook and tracking state are cleared before the command runs.
    g_tracking_bar = nullptr;
    tracked_ = -1;
    if (chosen != 0) {
      DispatchMenuCommand(static_cast<WORD>(chosen));
      return;
    }
    // next_ is still -1 unless the filter asked for another button.
    index = next_;
  }
}

void TsuiMenuBar::DropDown(TToolButton& button) { TrackMenus(button.Index()); }

LRESULT CALLBACK TsuiMenuBar::MenuMessageFilter(int code, WPARAM wparam, LPARAM lparam) {
  // Only messages from within menus are looked at; returning 1 swallows a message the filter took.
  if (code == MSGF_MENU && g_tracking_bar && g_tracking_bar->FilterMenuMessage(*reinterpret_cast<MSG*>(lparam))) {
    return 1;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

bool TsuiMenuBar::FilterMenuMessage(const MSG& message) {
  // Setting next_ and ending the menu hands control back to TrackMenus's loop. An index of -1 ends
  // the loop.
  const auto switch_to = [this](int index) {
    next_ = index;
    EndMenu();
    return true;
  };
  switch (message.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
      POINT point = message.pt;
      ScreenToClient(Handle(), &point);
      const int over = ButtonAt(point);
      // Messages over anything other than a button are left to the menu.
      if (over < 0) return false;
      if (message.message == WM_LBUTTONDOWN) {
        // A press on the open menu's own button closes it, as on any menu bar.
        return switch_to(over != tracked_ && HasDropDown(over) ? over : -1);
      }
      if (over != tracked_ && HasDropDown(over)) return switch_to(over);
      return false;
    }
    case WM_KEYDOWN:
      // Left leaves the drop-down itself only; Right only where no sub-menu opens.
      if (message.wParam == VK_LEFT && selected_menu_ == top_menu_) return switch_to(NeighbourWithMenu(tracked_, -1));
      if (message.wParam == VK_RIGHT && !selected_item_opens_menu_) return switch_to(NeighbourWithMenu(tracked_, 1));
      return false;
    default:
      return false;
  }
}

bool TsuiMenuBar::HandleAccelerator(TMessage& message) {
  // Alt counts as held when the key data flags it or when its key state is down.
  const bool alt = (HIWORD(message.lParam) & KF_ALTDOWN) != 0 || GetKeyState(VK_MENU) < 0;
  // Without Alt, accelerators work only while some button carries the hot-or-pressed mark.
  if (!alt && !AnyButtonMarked()) return false;
  const char key = static_cast<char>(message.wParam);
  for (int i = 0; i < ButtonCount(); ++i) {
    if (!Button(i)->Enabled() || !IsAccelerator(key, Button(i)->Caption())) continue;
    // A result of 1 marks the character as handled.
    message.result = 1;
    if (HasDropDown(i)) {
      TrackMenus(i);
    } else {
      Button(i)->Click();
    }
    return true;
  }
  return false;
}

void TsuiMenuBar::WndProc(TMessage& message) {
  switch (message.msg) {
    case CM_DIALOG_CHAR:
      HandleAccelerator(message);
      return;
    case WM_LBUTTONDOWN: {
      // The coordinates are cast to short so that negative client positions keep their sign.
      const POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
      const int index = ButtonAt(point);
      if (HasDropDown(index)) {
        TrackMenus(index);
        return;
      }
      break;
    }
    case WM_MENUSELECT:
      selected_menu_ = reinterpret_cast<HMENU>(message.lParam);
      // The MF_POPUP flag in the high word tells whether the selected item opens a sub-menu, which
      // the Right key checks.
      selected_item_opens_menu_ = (HIWORD(message.wParam) & MF_POPUP) != 0;
      break;
    default:
      break;
  }
  // Every message except CM_DIALOG_CHAR and presses that start tracking also reaches the tool
  // bar's own handling.
  TToolBar::WndProc(message);
}
