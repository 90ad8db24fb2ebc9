/*
 * Builds Win32 menu handles from a tree of TMenuItem objects and routes the system's menu messages
 * back to those items. Each item takes a command number when constructed and registers in a
 * process-wide table. Command numbers, owner-draw item data and menu characters are turned back
 * into items only through that table. TMenu builds its handle lazily in Handle(), appending
 * visible items recursively, and every change reported to it drops the handle so the next Handle()
 * rebuilds it. TMainMenu takes the bar off its form's window around that rebuild; TPopupMenu
 * tracks a popup and dispatches the chosen command.
 */
#include "toolkit/forms/menu.h"

#include <algorithm>
#include <map>
#include <set>

#include "toolkit/components/published_properties.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/utility_window.h"
#include "toolkit/graphics/gbk_text.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/menu_owner_draw.h"
#include "toolkit/windows/user_handles.h"

namespace {

// Menu handles created here and not yet destroyed: each menu's own handle plus each submenu,
// reported by LiveMenuHandleCount.
int live_menu_handles = 0;

// Item data that comes back from the system is only trusted if it names a live item.
std::map<WORD, TMenuItem*>& LiveItems() {
  // Keyed by command number; each item adds itself in its constructor and erases itself in its
  // destructor.
  static std::map<WORD, TMenuItem*> items;
  return items;
}

WORD NextFreeCommand() {
  static WORD next = 0x100;
  // At most one pass over the whole 16-bit range, so when every number from 0x100 up is taken it
  // throws instead of looping forever.
  for (int tries = 0; tries < 0x10000; ++tries) {
    const WORD candidate = next++;
    if (next < 0x100) next = 0x100;  // keep clear of the dialog button numbers
    if (!LiveItems().count(candidate)) return candidate;
  }
  throw std::runtime_error("No free menu command numbers");
}

TMenuItem* LiveItem(ULONG_PTR data) {
  // Compares the raw data against each live item's address, so the data becomes an item only when
  // it matches one.
  for (const auto& [command, item] : LiveItems()) {
    if (reinterpret_cast<ULONG_PTR>(item) == data) return item;
  }
  return nullptr;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The access key of a caption: the character after a single "&" ("&&" is a plain "&").
char AccessKey(const std::string& caption) {
  // Stops one short of the end, so a trailing "&" gives no key. Example: "Save && E&xit" skips the
  // doubled pair and returns 'X'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return UpperAscii(caption[i + 1]);
  }
  return 0;
}

std::string WithoutAccessMarks(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Each "&" with a character after it is dropped and that character kept, so "&&" becomes "&"
    // and "E&xit" becomes "Exit"; a final lone "&" stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// Gives a caption without an access key the first ASCII letter or digit not yet taken.
std::string AutoHotkeyCaption(const std::string& caption, std::set<char>& used) {
  // Separators keep their caption; an explicit access key is recorded in `used` and the caption
  // returned unchanged.
  if (caption == "-") return caption;
  if (const char key = AccessKey(caption)) {
    used.insert(key);
    return caption;
  }
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const auto byte = static_cast<unsigned char>(caption[i]);
    if (byte >= 0x80) {
      ++i;  // a GBK lead byte and its trail byte are one character
      continue;
    }
    const char upper = UpperAscii(caption[i]);
    const bool usable = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
    if (usable && !used.count(upper)) {
      used.insert(upper);
      // Example: with 'F' already used, "File" becomes "F&ile".
      return caption.substr(0, i) + "&" + caption.substr(i);
    }
  }
  return caption;
}

const char* FixedKeyName(WORD key) {
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_ESCAPE: return "Esc";
    case VK_RETURN: return "Enter";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return nullptr;
  }
}

}  // namespace

int LiveMenuHandleCount() { return live_menu_handles; }

// Only the low byte of the key is kept before the modifier bits are ORed in.
TShortCut ShortCut(WORD key, TShortCut modifiers) { return static_cast<TShortCut>((key & 0xFF) | modifiers); }

std::string ShortCutToText(TShortCut shortcut) {
  const WORD key = shortcut & 0xFF;
  std::string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = std::string(1, static_cast<char>(key));
  } else if (key >= VK_F1 && key <= VK_F24) {
    // The F-key codes are consecutive, so VK_F1 gives "F1" and VK_F24 gives "F24".
    name = "F" + std::to_string(key - VK_F1 + 1);
  } else if (const char* fixed = FixedKeyName(key)) {
    name = fixed;
  } else if (key != 0) {
    wchar_t buffer[64] = {};
    // Other keys ask the keyboard layout for a name, with the scan code placed in bits 16 to 23 as
    // GetKeyNameTextW expects; the wide name is converted to GBK, losing characters GBK cannot
    // hold.
    const LONG scan = static_cast<LONG>(MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */)) << 16;
    if (GetKeyNameTextW(scan, buffer, 63) > 0) name = GbkFromWideLossy(buffer);
  }
  // A key without a name gives empty text with no modifiers either.
  if (name.empty()) return "";
  std::string text;
  // Modifiers are always written in this order, e.g. Ctrl and Shift with 'S' read "Shift+Ctrl+S".
  if (shortcut & scShift) text += "Shift+";
  if (shortcut & scCtrl) text += "Ctrl+";
  if (shortcut & scAlt) text += "Alt+";
  return text + name;
}

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextFreeCommand()) {
  // Registered at once, so DispatchMenuCommand and FindItem can reach the item as soon as it
  // exists.
  LiveItems()[command_] = this;
}

TMenuItem::~TMenuItem() {
  LiveItems().erase(command_);
  // Children survive this item, but they no longer point at it, so their own later removal does
  // not reach a destroyed parent.
  for (TMenuItem* child : items_) child->parent_item_ = nullptr;
  // Owned children go with their owner; items owned elsewhere just lose this parent.
  if (parent_item_) parent_item_->Remove(this);
}

const ClassInfo& TMenuItem::ClassInfo() const {
  static const ::ClassInfo info(
      "TMenuItem", &TComponent::ClassInfo(),
      {StringProperty<TMenuItem>("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
       BooleanProperty<TMenuItem>("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled),
       BooleanProperty<TMenuItem>("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked),
       BooleanProperty<TMenuItem>("Default", &TMenuItem::Default, &TMenuItem::SetDefault),
       BooleanProperty<TMenuItem>("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible),
       IntegerProperty<TMenuItem>("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex),
       IntegerProperty<TMenuItem>("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut),
       EventMember<TMenuItem, TNotifyEvent>("OnClick", &TMenuItem::OnClick),
       EventMember<TMenuItem, TMenuMeasureItemEvent>("OnMeasureItem", &TMenuItem::OnMeasureItem),
       EventMember<TMenuItem, TMenuDrawItemEvent>("OnDrawItem", &TMenuItem::OnDrawItem)});
  return info;
}

void TMenuItem::SetCaption(const std::string& caption) {
  // Each setter returns early on an unchanged value, so nothing is rebuilt. Caption, visibility
  // and shortcut pass true, state flags false, yet TMenu rebuilds either way.
  if (caption == caption_) return;
  caption_ = caption;
  Changed(true);
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(false);
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed(false);
}

void TMenuItem::SetDefault(bool is_default) {
  if (is_default == default_) return;
  default_ = is_default;
  Changed(false);
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(true);
}

void TMenuItem::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  Changed(false);
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
  if (shortcut == shortcut_) return;
  shortcut_ = shortcut;
  Changed(true);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) throw std::invalid_argument("A menu item cannot hold itself");
  // Walks up from this item and refuses any ancestor, which would make the tree a cycle.
  for (const TMenuItem* up = this; up; up = up->parent_item_) {
    if (up == item) throw std::invalid_argument("A menu item cannot hold its own parent");
  }
  // An item has one parent: it leaves the old one first, which also makes that menu rebuild.
  if (item->parent_item_) item->parent_item_->Remove(item);
  // Out-of-range positions are clamped, so -1 inserts first and a large index appends.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_item_ = this;
  Changed(true);
}

void TMenuItem::Remove(TMenuItem* item) {
  const auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return;
  items_.erase(found);
  item->parent_item_ = nullptr;
  Changed(true);
}

int TMenuItem::MenuIndex() const {
  if (!parent_item_) return -1;
  const auto& siblings = parent_item_->items_;
  // The position among all children, hidden ones included, so it can differ from the item's
  // position in the built handle.
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

TMenu* TMenuItem::OwningMenu() const {
  const TMenuItem* top = this;
  // Climbs to the root item, whose root_of_ is set by TMenu's constructor; the depth cap bounds
  // the walk.
  for (int depth = 0; top->parent_item_ && depth < 1000; ++depth) top = top->parent_item_;
  return top->root_of_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  // Attaches the item under a menu's root item or under another item; any other kind of parent is
  // ignored.
  if (auto* menu = dynamic_cast<TMenu*>(parent)) {
    menu->Items().Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
  }
}

void TMenuItem::Click() {
  // A disabled item ignores clicks from every route: command, shortcut or code.
  if (enabled_ && OnClick) OnClick(this);
}

void TMenuItem::MeasureItem(Canvas& canvas, int& width, int& height) {
  // Separators get a fixed 10x8. Text items get 24 pixels beyond the caption's width without
  // access marks and at least 18 pixels of height, and OnMeasureItem may then change either.
  if (IsLine()) {
    width = 10;
    height = 8;
  } else {
    const SIZE text = canvas.TextExtent(WithoutAccessMarks(caption_));
    width = text.cx + 24;
    height = std::max<int>(text.cy + 4, 18);
  }
  if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

void TMenuItem::DrawItem(Canvas& canvas, RECT rect, bool selected) {
  // A handler replaces the default drawing entirely.
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, selected);
    return;
  }
  canvas.Brush().SetColor(selected ? clHighlight : clMenu);
  canvas.FillRect(rect);
  if (IsLine()) {
    const int middle = (rect.top + rect.bottom) / 2;
    canvas.Pen().SetColor(clGrayText);
    canvas.MoveTo(rect.left + 2, middle);
    canvas.LineTo(rect.right - 2, middle);
    return;
  }
  // Disabled text is grey whether selected or not.
  canvas.Font().SetColor(!enabled_ ? clGrayText : selected ? clHighlightText : clMenuText);
  canvas.Brush().SetStyle(BrushStyle::bsClear);
  RECT text = rect;
  text.left += 12;
  canvas.DrawText(caption_, text, DT_SINGLELINE | DT_VCENTER);
}

void TMenuItem::Changed(bool rebuild) {
  if (TMenu* menu = OwningMenu()) menu->MenuChanged(this, rebuild);
}

void TMenuItem::AppendTo(HMENU menu, bool owner_draw, bool right_to_left) {
  // Hidden items get no entry, so positions in the handle skip them.
  if (!visible_) return;
  std::set<char> used;
  std::string text = caption_;
  const TMenu* owning = OwningMenu();
  // Automatic keys apply only to items under a parent, and the explicit keys of all siblings are
  // collected first, so an automatic key does not take one a sibling declares.
  if (owning && owning->AutoHotkeys() && parent_item_) {
    for (const TMenuItem* sibling : parent_item_->items_) {
      if (sibling != this) {
        if (const char key = AccessKey(sibling->caption_)) used.insert(key);
      }
    }
    text = AutoHotkeyCaption(caption_, used);
  }
  // The system draws text after a tab as the right-aligned shortcut column.
  if (shortcut_) text += "\t" + ShortCutToText(shortcut_);

  std::wstring wide_text = WideFromGbk(text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
  // Owner-draw overrides the separator type, so an owner-drawn line still carries a string and is
  // drawn by DrawItem.
  info.fType = owner_draw ? MFT_OWNERDRAW : IsLine() ? MFT_SEPARATOR : MFT_STRING;
  if (right_to_left) info.fType |= MFT_RIGHTORDER;
  info.fState = (enabled_ ? 0 : MFS_DISABLED) | (checked_ ? MFS_CHECKED : 0) | (default_ ? MFS_DEFAULT : 0);
  info.wID = command_;
  // The item's address goes in as item data; on the way back it is matched through LiveItem rather
  // than cast.
  info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  if (!IsLine() || owner_draw) {
    info.fMask |= MIIM_STRING;
    info.dwTypeData = wide_text.data();
  }
  // Items with children get a submenu handle, filled recursively and counted; it is inserted into,
  // and destroyed with, the menu it hangs in.
  if (!items_.empty()) {
    sub_menu_ = CreatePopupMenu();
    if (sub_menu_) ++live_menu_handles;
    for (TMenuItem* child : items_) child->AppendTo(sub_menu_, owner_draw, right_to_left);
    info.fMask |= MIIM_SUBMENU;
    info.hSubMenu = sub_menu_;
  }
  // Appends at the end, so the handle keeps the order in which AppendTo is called.
  InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
}

void TMenuItem::DestroySubMenu() {
  // Only the count and the field are reset here; DestroyHandle has already destroyed the submenus
  // with their parent through DestroyMenu.
  if (sub_menu_) --live_menu_handles;
  sub_menu_ = nullptr;  // destroyed with the menu it hangs in
  for (TMenuItem* child : items_) child->DestroySubMenu();
}

// ---- TMenu ----

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
  // Marks the root item, so OwningMenu on any descendant finds this menu.
  items_->root_of_ = this;
}

TMenu::~TMenu() {
  DestroyHandle();
  // Items that outlive the menu then report no owning menu, so their changes reach nothing.
  items_->root_of_ = nullptr;
}

const ClassInfo& TMenu::ClassInfo() const {
  static const ::ClassInfo info("TMenu", &TComponent::ClassInfo(),
                                {BooleanProperty<TMenu>("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw),
                                 BooleanProperty<TMenu>("AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys),
                                 BooleanProperty<TMenu>("RightToLeft", &TMenu::RightToLeft, &TMenu::SetRightToLeft),
                                 EventMember<TMenu, TMenuChangeEvent>("OnChange", &TMenu::OnChange)});
  return info;
}

HMENU TMenu::Handle() {
  if (!handle_) {
    // Built on demand: after DestroyHandle the next call rebuilds from the current items.
    handle_ = CreateMenuHandle();
    if (handle_) ++live_menu_handles;
    for (TMenuItem* item : items_->items_) item->AppendTo(handle_, owner_draw_, right_to_left_);
  }
  return handle_;
}

void TMenu::DestroyHandle() {
  if (!handle_) return;
  DestroyMenu(handle_);
  --live_menu_handles;
  handle_ = nullptr;
  // DestroyMenu takes every submenu with it, so the items need only forget those handles and fix
  // the count.
  items_->DestroySubMenu();
}

// Rebuilding is lazy: dropping the handle is enough.
void TMenu::Rebuild() { DestroyHandle(); }

void TMenu::SetOwnerDraw(bool owner_draw) {
  if (owner_draw == owner_draw_) return;
  owner_draw_ = owner_draw;
  MenuChanged(nullptr, true);
}

void TMenu::SetImages(const ImageList* images) {
  images_ = images;
  MenuChanged(nullptr, false);
}

void TMenu::SetAutoHotkeys(bool on) {
  if (on == auto_hotkeys_) return;
  auto_hotkeys_ = on;
  MenuChanged(nullptr, true);
}

void TMenu::SetRightToLeft(bool on) {
  if (on == right_to_left_) return;
  right_to_left_ = on;
  MenuChanged(nullptr, true);
}

void TMenu::MenuChanged(TMenuItem* source, bool) {
  // Even a state change is rebuilt, so the handle never disagrees with the items.
  Rebuild();
  // OnChange is always told a rebuild happened, because one did, whatever the caller asked for.
  if (OnChange) OnChange(this, source, true);
}

TMenuItem* TMenu::FindItem(WORD command) const {
  const auto found = LiveItems().find(command);
  // A command that belongs to another menu's item is refused.
  if (found == LiveItems().end() || found->second->OwningMenu() != this) return nullptr;
  return found->second;
}

namespace {

// The non-client metrics as every system version answers them (without the padded-border
// field that later ones add).
constexpr UINT kClassicNonClientMetricsSize = 340;
// The structure must be at least the classic size, so the system never writes past it.
static_assert(sizeof(NONCLIENTMETRICSA) >= kClassicNonClientMetricsSize);

TMenuItem* FindShortCut(const TMenuItem& parent, TShortCut wanted) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Item(i);
    // Disabled or hidden items are skipped along with everything under them. The search is
    // depth-first, so the first match in item order wins.
    if (!item->Enabled() || !item->Visible()) continue;
    if (item->ShortCut() == wanted) return item;
    if (TMenuItem* inner = FindShortCut(*item, wanted)) return inner;
  }
  return nullptr;
}

}  // namespace

bool TMenu::DispatchShortCut(WORD key, TShortCut shift_and_ctrl, bool alt) {
  TShortCut modifiers = 0;
  // The modifiers arrive as MK_ mouse-key flags and are translated into this unit's sc flags.
  if (shift_and_ctrl & MK_SHIFT) modifiers |= scShift;
  if (shift_and_ctrl & MK_CONTROL) modifiers |= scCtrl;
  if (alt) modifiers |= scAlt;
  TMenuItem* item = FindShortCut(*items_, ShortCut(key, modifiers));
  // A key of 0 is refused even when an item matches, so modifiers alone never fire a shortcut.
  if (!item || key == 0) return false;
  item->Click();
  return true;
}

const ClassInfo& TMainMenu::ClassInfo() const {
  static const ::ClassInfo info("TMainMenu", &TMenu::ClassInfo(), {});
  return info;
}

void TMainMenu::MenuChanged(TMenuItem* source, bool rebuild) {
  // The form's menu bar holds the old handle: let go of it before it is destroyed.
  auto* form = dynamic_cast<TForm*>(Owner());
  // The bar is taken off only when this menu is the one shown by the form's existing window.
  const bool shown = form && form->Menu() == this && form->HandleAllocated();
  if (shown) ::SetMenu(form->Handle(), nullptr);
  TMenu::MenuChanged(source, rebuild);
  // After the rebuild the form brings its bar up to date with the new handle.
  if (shown) form->MenuChanged();
}

const ClassInfo& TPopupMenu::ClassInfo() const {
  static const ::ClassInfo info("TPopupMenu", &TMenu::ClassInfo(),
                                {EventMember<TPopupMenu, TNotifyEvent>("OnPopup", &TPopupMenu::OnPopup)});
  return info;
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs before Handle() is taken, so items it changes appear in this popup.
  if (OnPopup) OnPopup(this);
  TForm* main = Application().MainForm();
  const HWND owner = main && main->HandleAllocated() ? main->Handle() : MenuOwnerWindow();
  // TPM_RETURNCMD makes TrackPopupMenuEx return the chosen command instead of posting WM_COMMAND,
  // and TPM_NONOTIFY suppresses the notifications. Zero means nothing was chosen.
  UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY;
  if (RightToLeft()) flags |= TPM_RIGHTALIGN | TPM_LAYOUTRTL;
  const auto command = static_cast<WORD>(TrackPopupMenuEx(Handle(), flags, x, y, owner, nullptr));
  if (command != 0) DispatchMenuCommand(command);
}

// ---- routes from window messages ----

bool HandleMenuOwnerDraw(TMessage& message) {
  // Measure requests come direct or reflected with kReflectedOffset added; any other message is
  // taken as a draw request.
  if (message.msg == WM_MEASUREITEM || message.msg == WM_MEASUREITEM + kReflectedOffset) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
    // Unknown item data leaves the message unhandled for the window's own processing.
    TMenuItem* item = LiveItem(measure->itemData);
    if (!item) return false;
    ClientDC screen(nullptr);
    Canvas canvas(screen.Get());
    // The request comes with the font the system draws menus in, so that an item is not
    // measured smaller than it is drawn.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = kClassicNonClientMetricsSize;
    // If the call fails, the canvas keeps its own font.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kClassicNonClientMetricsSize, &metrics, 0)) {
      canvas.Font().SetFromLogFont(metrics.lfMenuFont);
    }
    int width = 0, height = 0;
    item->MeasureItem(canvas, width, height);
    // Negative sizes from OnMeasureItem are clamped to 0.
    measure->itemWidth = static_cast<UINT>(std::max(width, 0));
    measure->itemHeight = static_cast<UINT>(std::max(height, 0));
    message.result = TRUE;
    return true;
  }
  auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam);
  TMenuItem* item = LiveItem(draw->itemData);
  if (!item) return false;
  Canvas canvas(draw->hDC);
  // Only the selected state is passed on; DrawItem reads enabled from the item itself.
  item->DrawItem(canvas, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
  message.result = TRUE;
  return true;
}

bool DispatchMenuCommand(WORD command) {
  // Any live item answers, whichever menu holds it.
  const auto found = LiveItems().find(command);
  if (found == LiveItems().end()) return false;
  found->second->Click();
  return true;
}

bool HandleMenuChar(TMessage& message) {
  const auto menu = reinterpret_cast<HMENU>(message.lParam);
  // The character is in the low word and is uppercased as ASCII, so it compares with AccessKey's
  // uppercase result.
  const char wanted = UpperAscii(static_cast<char>(LOWORD(message.wParam)));
  const int count = GetMenuItemCount(menu);
  for (int index = 0; index < count; ++index) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(index), TRUE, &info)) continue;
    const TMenuItem* item = LiveItem(info.dwItemData);
    if (item && item->Enabled() && AccessKey(item->Caption()) == wanted) {
      // MNC_EXECUTE with the position tells the system to close the menu and choose the item at
      // that position.
      message.result = MAKELRESULT(index, MNC_EXECUTE);
      return true;
    }
  }
  return false;
}
