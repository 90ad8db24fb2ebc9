/*
 * Builds a window menu of four items for a title bar: Minimize, Maximize/Restore, a separator and
 * Close, added in that order so that the index constants match. Before each showing, Popup enables
 * every item except the separator by whether a visible button of its type exists. Clicks go back
 * to the title bar: Minimize to MinimizeHost, Maximize/Restore to the max buttons, and Close to
 * the host form.
 */
#include "frame/title_bar_popup_menu.h"

#include "frame/title_bar.h"
#include "toolkit/windows/system_locale.h"

namespace {

constexpr char kMinimizeCaption[] = "Mi&nimize";
constexpr char kMaximizeCaption[] = "Ma&ximize/Restore";
constexpr char kCloseCaption[] = "&Close";
constexpr int kMinimizeItem = 0;
constexpr int kMaximizeItem = 1;
// Index 2 is the separator, which is never enabled or disabled.
constexpr int kCloseItem = 3;
constexpr int kRightToLeftOffset = 176;

bool HasVisibleButton(const TsuiTitleBar& title_bar, TsuiTitleBarBtnType type) {
  const TsuiTitleBarButtons& buttons = title_bar.Buttons();
  for (int i = 0; i < buttons.Count(); ++i) {
    if (buttons.Item(i).ButtonType() == type && buttons.Item(i).Visible()) return true;
  }
  return false;
}

}  // namespace

TsuiTitleBarPopupMenu::TsuiTitleBarPopupMenu(TsuiTitleBar& title_bar) : TsuiPopupMenu(nullptr), title_bar_(title_bar) {
  SetAutoHotkeys(false);
  // Each item is created with the menu as its owner. A null handler, used for the separator,
  // leaves OnClick unset.
  const auto add = [this](const char* caption, void (TsuiTitleBarPopupMenu::*handler)(TComponent*)) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    // The handler is called as a member function through this.
    if (handler) item->OnClick = [this, handler](TComponent* sender) { (this->*handler)(sender); };
    Items().Add(item);
  };
  add(kMinimizeCaption, &TsuiTitleBarPopupMenu::Minimize);
  add(kMaximizeCaption, &TsuiTitleBarPopupMenu::MaximizeOrRestore);
  add("-", nullptr);
  add(kCloseCaption, &TsuiTitleBarPopupMenu::Close);
  HookAllItems();
}

void TsuiTitleBarPopupMenu::Popup(int x, int y) {
  // The shift happens only when both the title bar and the system locale read right to left.
  if (title_bar_.UseRightToLeftReading() && SystemLocaleReadsRightToLeft()) x += kRightToLeftOffset;
  Items().Item(kMinimizeItem)->SetEnabled(HasVisibleButton(title_bar_, TsuiTitleBarBtnType::suiMin));
  Items().Item(kMaximizeItem)->SetEnabled(HasVisibleButton(title_bar_, TsuiTitleBarBtnType::suiMax));
  Items().Item(kCloseItem)->SetEnabled(HasVisibleButton(title_bar_, TsuiTitleBarBtnType::suiClose));
  TsuiPopupMenu::Popup(x, y);
}

void TsuiTitleBarPopupMenu::Minimize(TComponent*) { title_bar_.MinimizeHost(); }

void TsuiTitleBarPopupMenu::MaximizeOrRestore(TComponent*) {
  TsuiTitleBarButtons& buttons = title_bar_.Buttons();
  // Clicks every visible max button, so its own toggle decides between maximize and restore.
  for (int i = 0; i < buttons.Count(); ++i) {
    TsuiTitleBarButton& button = buttons.Item(i);
    if (button.ButtonType() == TsuiTitleBarBtnType::suiMax && button.Visible()) button.Click();
  }
}

void TsuiTitleBarPopupMenu::Close(TComponent*) {
  // Without a host form nothing happens.
  if (TForm* host = title_bar_.HostForm()) host->Close();
}
