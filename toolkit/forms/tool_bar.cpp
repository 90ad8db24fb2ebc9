/*
 * Draws a tool bar itself, with buttons as components owned by the bar and laid out in rows. Every
 * button setter calls back into the bar: changes that affect size go through ButtonChanged, which
 * drops the cached layout, refits the height and repaints, while state changes repaint only that
 * button's rectangle. EnsureLayout computes the layout lazily and caches it until a change or a
 * new width. The mouse code tracks one hot and one pressed button and clicks on release over the
 * same button; a button linked to a menu item with children drops that item's sub-menu on
 * mouse-down instead.
 */
#include "toolkit/forms/tool_bar.h"

#include <algorithm>

#include "toolkit/forms/menu.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/menu_owner_draw.h"

namespace {

// Room on each side of a caption, so that a hot button's edge keeps clear of the text.
constexpr int kCaptionPadding = 8;
// Captions go on one line, centred both ways in the button's whole rectangle.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

}  // namespace

TToolButton::TToolButton(TToolBar& bar) : TComponent(&bar), bar_(bar) {}

TToolButton::~TToolButton() {
  // Stops the menu item from notifying a button that is going away, then removes the button from
  // the bar's list.
  if (menu_item_) menu_item_->RemoveFreeNotification(this);
  bar_.ButtonGone(*this);
}

int TToolButton::Index() const { return bar_.IndexOf(this); }

void TToolButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  bar_.ButtonChanged();
}

void TToolButton::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A disabled button cannot stay hot; SetHotIndex enforces the same rule.
  if (!enabled && bar_.hot_index_ == Index()) bar_.hot_index_ = -1;
  bar_.InvalidateButton(this);
}

void TToolButton::SetGrouped(bool grouped) { grouped_ = grouped; }

void TToolButton::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  bar_.ButtonChanged();
}

void TToolButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  bar_.InvalidateButton(this);
}

void TToolButton::SetMenuItem(TMenuItem* item) {
  if (item == menu_item_) return;
  if (menu_item_) menu_item_->RemoveFreeNotification(this);
  menu_item_ = item;
  if (!item) return;
  // FreeNotification makes the item report its destruction through Notification, which clears
  // menu_item_. The caption and enabled state are copied directly, bypassing their setters, so one
  // ButtonChanged covers both.
  item->FreeNotification(this);
  caption_ = item->Caption();
  enabled_ = item->Enabled();
  bar_.ButtonChanged();
}

void TToolButton::Notification(TComponent* component, Operation operation) {
  if (operation == Operation::Remove && component == menu_item_) menu_item_ = nullptr;
  TComponent::Notification(component, operation);
}

RECT TToolButton::BoundsRect() const {
  const int index = Index();
  // A button that is no longer in the bar gets an empty rectangle.
  if (index < 0) return {0, 0, 0, 0};
  bar_.EnsureLayout();
  return bar_.layout_[static_cast<std::size_t>(index)];
}

void TToolButton::Click() {
  if (!enabled_) return;
  // An item with children opens its sub-menu instead, and OnClick is not raised.
  if (menu_item_ && menu_item_->Count() > 0) {
    bar_.DropDown(*this);
    return;
  }
  // Otherwise the linked item is clicked first, then the button's own handler runs.
  if (menu_item_) menu_item_->Click();
  if (OnClick) OnClick(this);
}

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 150, 29);
  SetAlign(TAlign::alTop);
}

TToolBar::~TToolBar() {
  // With auto-size off, the ButtonChanged that each deletion triggers never resizes the bar being
  // destroyed.
  auto_size_ = false;  // no resizing of a bar on its way out
  ClearButtons();
}

void TToolBar::SetFlat(bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  Invalidate();
}

void TToolBar::SetShowCaptions(bool show) {
  if (show == show_captions_) return;
  show_captions_ = show;
  ButtonChanged();
}

void TToolBar::SetWrapable(bool wrapable) {
  if (wrapable == wrapable_) return;
  wrapable_ = wrapable;
  ButtonChanged();
}

void TToolBar::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  auto_size_ = auto_size;
  FitHeight();
}

void TToolBar::SetButtonHeight(int height) {
  // The value is clamped before the equality check, so 0 becomes 1 and 5000 becomes 1000.
  height = std::clamp(height, 1, 1000);
  if (height == button_height_) return;
  button_height_ = height;
  ButtonChanged();
}

TToolButton* TToolBar::AddButton(int index) {
  // Any index outside 0..ButtonCount appends; with three buttons, -1 inserts at 3.
  if (index < 0 || index > ButtonCount()) index = ButtonCount();
  auto* button = new TToolButton(*this);
  buttons_.insert(buttons_.begin() + index, button);
  ButtonChanged();
  return button;
}

void TToolBar::DeleteButton(TToolButton* button) {
  // The button's destructor calls ButtonGone, which takes it out of buttons_; a pointer not in the
  // bar is ignored.
  if (IndexOf(button) >= 0) delete button;
}

void TToolBar::ButtonGone(TToolButton& button) {
  const int index = IndexOf(&button);
  if (index < 0) return;
  buttons_.erase(buttons_.begin() + index);
  if (mouse_pressed_ == &button) mouse_pressed_ = nullptr;
  // Positions shift after the erase, so the hot index is reset instead of adjusted.
  hot_index_ = -1;
  ButtonChanged();
}

// Each deletion shrinks buttons_ through ButtonGone, which is what makes the loop end.
void TToolBar::ClearButtons() {
  while (!buttons_.empty()) DeleteButton(buttons_.back());
}

int TToolBar::IndexOf(const TToolButton* button) const {
  const auto found = std::find(buttons_.begin(), buttons_.end(), button);
  return found == buttons_.end() ? -1 : static_cast<int>(found - buttons_.begin());
}

int TToolBar::RowCount() const {
  EnsureLayout();
  return layout_rows_;
}

void TToolBar::SetHotIndex(int index) {
  // A negative, out-of-range or disabled index becomes -1, so only an enabled button can ever be
  // hot.
  if (index < 0 || index >= ButtonCount() || !buttons_[static_cast<std::size_t>(index)]->Enabled()) index = -1;
  if (index == hot_index_) return;
  // Both the old and the new hot button are repainted so that the highlight moves.
  if (hot_index_ >= 0) InvalidateButton(buttons_[static_cast<std::size_t>(hot_index_)]);
  hot_index_ = index;
  if (index >= 0) InvalidateButton(buttons_[static_cast<std::size_t>(index)]);
}

void TToolBar::ButtonChanged() {
  layout_valid_ = false;
  FitHeight();
  Invalidate();
}

void TToolBar::InvalidateButton(const TToolButton* button) {
  // Without a window there is nothing to repaint; BoundsRect may run the layout again.
  if (!HandleAllocated() || IndexOf(button) < 0) return;
  const RECT rect = button->BoundsRect();
  InvalidateRect(Handle(), &rect, FALSE);
}

void TToolBar::EnsureLayout() const {
  // The cache holds while no change has been reported and the width is unchanged, since wrapping
  // depends on the width.
  if (layout_valid_ && layout_width_ == Width()) return;
  // Captions are measured as they are drawn: "&" marks the underlined letter and takes no room.
  std::vector<int> caption_widths;
  caption_widths.reserve(buttons_.size());
  {
    MemoryDC dc;
    ::Canvas measure(dc.Get());
    measure.Font().Assign(Font());
    for (const TToolButton* button : buttons_) {
      RECT text{0, 0, 0, 0};
      if (show_captions_ && !button->Caption().empty()) {
        measure.DrawText(button->Caption(), text, DT_SINGLELINE | DT_CALCRECT);
      }
      caption_widths.push_back(text.right - text.left);
    }
  }
  // Buttons that do not size themselves all take the widest caption's width.
  const int widest = caption_widths.empty() ? 0 : *std::max_element(caption_widths.begin(), caption_widths.end());
  layout_.clear();
  // An empty bar has zero rows, and FitHeight then leaves its height alone.
  layout_rows_ = buttons_.empty() ? 0 : 1;
  int x = 0;
  int y = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int width = (buttons_[i]->AutoSize() ? caption_widths[i] : widest) + 2 * kCaptionPadding;
    // The x > 0 test keeps a button wider than the bar on its row instead of leaving an empty row.
    // For a bar 150 wide with 66-pixel buttons, the third starts at 132, 132 + 66 > 150, so it
    // moves to the next row.
    if (wrapable_ && x > 0 && x + width > Width()) {
      x = 0;
      y += button_height_;
      ++layout_rows_;
    }
    layout_.push_back({x, y, x + width, y + button_height_});
    x += width;
  }
  layout_width_ = Width();
  layout_valid_ = true;
}

void TToolBar::FitHeight() {
  if (!auto_size_ || buttons_.empty()) return;
  // The height becomes rows times button height; two rows of 22 give 44.
  const int bottom = RowCount() * button_height_;
  if (bottom != Height()) SetBounds(Left(), Top(), Width(), bottom);
}

int TToolBar::IndexAt(int x, int y) const {
  EnsureLayout();
  const POINT point{x, y};
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    if (PtInRect(&layout_[i], point)) return static_cast<int>(i);
  }
  return -1;
}

void TToolBar::DropDown(TToolButton& button) {
  TMenuItem* item = button.MenuItem();
  if (!item) return;
  // Handle builds the menu, so the item's sub-menu handle can be read afterwards.
  if (TMenu* menu = item->OwningMenu()) menu->Handle();  // builds the sub-menus
  const HMENU sub_menu = item->SubMenuHandle();
  if (!sub_menu) return;
  const int command = TrackButtonMenu(button.Index(), sub_menu);
  // TPM_RETURNCMD returns the chosen command (0 when nothing was chosen) instead of posting it, so
  // it is dispatched here.
  if (command != 0) DispatchMenuCommand(static_cast<WORD>(command));
}

int TToolBar::TrackButtonMenu(int index, HMENU menu) {
  if (index < 0 || index >= ButtonCount()) return 0;
  RECT rect = Button(index)->BoundsRect();
  // Converts the rectangle's two corners to screen coordinates; the menu opens under the button's
  // left edge.
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  Button(index)->SetPressed(true);
  Update();  // pressed on the screen before the menu's loop takes over
  const int command = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON,
                                     rect.left, rect.bottom, 0, Handle(), nullptr);
  // Timers run in the menu's loop; by now the buttons may have been made anew.
  if (index < ButtonCount()) Button(index)->SetPressed(false);
  return command;
}

void TToolBar::Paint() {
  ::Canvas& canvas = Canvas();
  const RECT strip = ClientRect();
  bool draw_default = true;
  // The handler paints the background and may clear draw_default, which is each button's starting
  // draw_button; otherwise the strip is filled with the bar's colour.
  if (OnCustomDraw) {
    OnCustomDraw(this, canvas, strip, draw_default);
  } else {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(strip);
  }
  EnsureLayout();
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    TToolButton& button = *buttons_[i];
    const RECT& rect = layout_[i];
    // Buttons outside the clipping region are skipped.
    if (!RectVisible(canvas.Handle(), &rect)) continue;
    TToolButtonDrawState state;
    state.disabled = !button.Enabled();
    state.hot = !state.disabled && static_cast<int>(i) == hot_index_;
    // A button held by the mouse looks pressed only while the pointer is over it, so dragging off
    // pops it back up.
    state.pressed = button.Pressed() || (mouse_pressed_ == &button && state.hot);
    bool draw_button = draw_default;
    if (OnCustomDrawButton) OnCustomDrawButton(this, &button, canvas, rect, state, draw_button);
    if (draw_button) DrawButton(button, rect, state);
  }
}

void TToolBar::DrawButton(TToolButton& button, const RECT& rect, TToolButtonDrawState state) {
  ::Canvas& canvas = Canvas();
  RECT edge = rect;
  if (state.pressed) {
    DrawEdge(canvas.Handle(), &edge, BDR_SUNKENOUTER, BF_RECT);
  } else if (state.hot || !flat_) {
    DrawEdge(canvas.Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
  }
  if (!show_captions_) return;
  canvas.Brush().SetStyle(BrushStyle::bsClear);
  canvas.Font().SetColor(state.disabled ? clGrayText : Font().Color());
  RECT text = rect;
  // Pressed text moves one pixel down and to the right, so the button looks pushed in.
  if (state.pressed) OffsetRect(&text, 1, 1);
  canvas.DrawText(button.Caption(), text, kCaptionFormat);
}

void TToolBar::MouseDown(TMouseButton mouse_button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(mouse_button, shift, x, y);
  const int index = IndexAt(x, y);
  // The base handler runs for every press; only a left press on a button goes further.
  if (mouse_button != TMouseButton::mbLeft || index < 0) return;
  TToolButton* button = buttons_[static_cast<std::size_t>(index)];
  if (!button->Enabled()) return;
  // A menu drops down as the button goes down, as a menu bar's does.
  if (button->MenuItem() && button->MenuItem()->Count() > 0) {
    button->Click();
    return;
  }
  mouse_pressed_ = button;
  SetHotIndex(index);
  InvalidateButton(button);
}

void TToolBar::MouseMove(TShiftState shift, int x, int y) {
  SetHotIndex(IndexAt(x, y));
  TCustomControl::MouseMove(shift, x, y);
}

void TToolBar::MouseLeave() {
  SetHotIndex(-1);
  TCustomControl::MouseLeave();
}

void TToolBar::Resize() {
  // A wrapping bar finds its rows again for the new width.
  if (wrapable_) FitHeight();
  TCustomControl::Resize();
}

void TToolBar::FontChanged() {
  // A font change alters caption widths and therefore the layout.
  ButtonChanged();
  TCustomControl::FontChanged();
}

void TToolBar::WndProc(TMessage& message) {
  switch (message.msg) {
    case WM_LBUTTONUP: {
      // Taken first: letting go of the mouse capture below reports a lost capture.
      TToolButton* pressed = std::exchange(mouse_pressed_, nullptr);
      TCustomControl::WndProc(message);
      if (!pressed) return;
      InvalidateButton(pressed);
      // The words are cast to short so that points left of or above the bar come out negative and
      // match no button.
      const int x = static_cast<short>(LOWORD(message.lParam));
      const int y = static_cast<short>(HIWORD(message.lParam));
      // Clicks only when the mouse is released over the same button it went down on.
      if (IndexAt(x, y) == IndexOf(pressed)) pressed->Click();
      return;
    }
    case WM_CAPTURECHANGED:
    case CM_CANCEL_MODE:
      // A lost capture or a cancel drops the pressed state without a click and repaints that
      // button.
      if (TToolButton* pressed = std::exchange(mouse_pressed_, nullptr)) InvalidateButton(pressed);
      break;
    default:
      break;
  }
  TCustomControl::WndProc(message);
}
