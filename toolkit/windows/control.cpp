/*
 * Implements the base control: its bounds, alignment, visibility, font, colour and text, its
 * published property list, and mouse handling for a control without a window. The parent link is
 * kept on both sides through the parent's InsertControl and RemoveControl, and changes of bounds,
 * visibility or alignment of an aligned control ask the parent to realign. Messages reach WndProc
 * through the replaceable WindowProc, which Perform also uses; mouse messages become MouseDown,
 * MouseUp, MouseMove and Click, with pressed_ tracking a left press. Font and colour follow the
 * parent while ParentFont or ParentColor is set, and setting either one directly ends that.
 */
#include "toolkit/windows/control.h"

#include <algorithm>

#include "toolkit/components/color_property.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/windows/win_control.h"

namespace {

// Name tables for the enum properties below; each entry pairs the stored name with its value.
const EnumName<TAlign> kAlignNames[] = {{"alNone", TAlign::alNone},     {"alTop", TAlign::alTop},
                                        {"alBottom", TAlign::alBottom}, {"alLeft", TAlign::alLeft},
                                        {"alRight", TAlign::alRight},   {"alClient", TAlign::alClient}};
const EnumName<TBiDiMode> kBiDiNames[] = {{"bdLeftToRight", TBiDiMode::bdLeftToRight},
                                          {"bdRightToLeft", TBiDiMode::bdRightToLeft},
                                          {"bdRightToLeftNoAlign", TBiDiMode::bdRightToLeftNoAlign},
                                          {"bdRightToLeftReadingOnly", TBiDiMode::bdRightToLeftReadingOnly}};

// Any message that is not of the right or middle button counts as left, WM_MOUSEMOVE included.
TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return TMouseButton::mbRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
  }
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // WndProc is reached through WindowProc, so a subclass can put another procedure there and
  // Perform still uses it.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  // A font change that does not come from TakeParentFont (which sets taking_parent_font_) gives
  // the control its own font, so it stops following the parent's.
  font_.OnChange = [this] {
    if (!taking_parent_font_) parent_font_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  font_.OnChange = nullptr;
  // Leaves the parent's list so the parent keeps no pointer to this control.
  if (parent_) parent_->RemoveControl(this);
}

const ClassInfo& TControl::ClassInfo() const {
  // Built once, on the first call; each property pairs its published name with its getter and
  // setter, and the font's properties are added under "Font".
  static const ::ClassInfo info(
      "TControl", &TComponent::ClassInfo(),
      Concatenate(
          {IntegerProperty<TControl>("Left", &TControl::Left, &TControl::SetLeft),
           IntegerProperty<TControl>("Top", &TControl::Top, &TControl::SetTop),
           IntegerProperty<TControl>("Width", &TControl::Width, &TControl::SetWidth),
           IntegerProperty<TControl>("Height", &TControl::Height, &TControl::SetHeight),
           EnumProperty<TControl>("Align", kAlignNames, &TControl::Align, &TControl::SetAlign),
           BooleanProperty<TControl>("Visible", &TControl::Visible, &TControl::SetVisible),
           BooleanProperty<TControl>("Enabled", &TControl::Enabled, &TControl::SetEnabled),
           StringProperty<TControl>("Caption", &TControl::Caption, &TControl::SetCaption),
           StringProperty<TControl>("Text", &TControl::Text, &TControl::SetText),
           ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor),
           BooleanProperty<TControl>("ParentColor", &TControl::ParentColor, &TControl::SetParentColor),
           BooleanProperty<TControl>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont),
           EnumProperty<TControl>("BiDiMode", kBiDiNames, &TControl::BiDiMode, &TControl::SetBiDiMode),
           IntegerProperty<TControl>("Tag", &TControl::Tag, &TControl::SetTag),
           EventMember<TControl, TNotifyEvent>("OnClick", &TControl::OnClick),
           EventMember<TControl, TNotifyEvent>("OnDblClick", &TControl::OnDblClick),
           EventMember<TControl, TMouseEvent>("OnMouseDown", &TControl::OnMouseDown),
           EventMember<TControl, TMouseEvent>("OnMouseUp", &TControl::OnMouseUp),
           EventMember<TControl, TMouseMoveEvent>("OnMouseMove", &TControl::OnMouseMove),
           EventMember<TControl, TNotifyEvent>("OnMouseEnter", &TControl::OnMouseEnter),
           EventMember<TControl, TNotifyEvent>("OnMouseLeave", &TControl::OnMouseLeave),
           EventMember<TControl, TNotifyEvent>("OnResize", &TControl::OnResize)},
          FontProperties<TControl>("Font", &TControl::Font)));
  return info;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw std::invalid_argument("A control cannot be its own parent");
  // The old area is invalidated while parent_ still points to the old parent, because Invalidate
  // needs it to find the window.
  if (parent_) {
    Invalidate();
    parent_->RemoveControl(this);
  }
  parent_ = nullptr;
  if (parent) {
    parent->InsertControl(this);
    parent_ = parent;
    // Font and colour are taken only after parent_ is set, because TakeParentFont and
    // TakeParentColor read them from parent_.
    if (parent_font_) TakeParentFont();
    if (parent_color_) TakeParentColor();
    // Sent through Perform, so the message passes through WindowProc as any other would.
    Perform(CM_PARENT_CHANGED);
    parent_->Realign();
    Invalidate();
  }
}

void TControl::SetParentComponent(TComponent* parent) {
  // A component that has no window leaves the parent unchanged.
  if (auto* windowed = dynamic_cast<TWinControl*>(parent)) SetParent(windowed);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped first, so SetBounds(0, 0, -5, 10) stores a width of 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Worked out before the fields are overwritten; a pure move does not count as a resize.
  const bool resized = width != width_ || height != height_;
  // Invalidating before and after the change repaints both the old and the new area on the parent.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  // Only an aligned control asks for realignment, and not while the parent is placing it
  // (aligning_), so alignment does not start again from inside itself.
  if (parent_ && align_ != TAlign::alNone && !aligning_) parent_->Realign();
  // OnResize fires only when the size changed.
  if (resized) Resize();
}

void TControl::SetBoundsByAlignment(int left, int top, int width, int height) {
  aligning_ = true;
  // aligning_ is reset on both paths, so an exception from SetBounds (from OnResize, say) does not
  // leave later changes skipping realignment.
  try {
    SetBounds(left, top, width, height);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TControl::SetClientSize(int width, int height) {
  const RECT client = ClientRect();
  // The border is the difference between the bounds and the client area: with width_ 100 and a
  // client width of 96, a client width of 50 gives a bounds width of 100 + 50 - 96 = 54.
  SetBounds(left_, top_, width_ + width - client.right, height_ + height - client.bottom);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

bool TControl::Showing() const {
  // An invisible control never shows; otherwise its parents decide in turn, and a visible control
  // with no parent counts as showing.
  if (!visible_) return false;
  return parent_ ? parent_->Showing() : true;
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Invalidate does nothing unless the control is showing, so it runs while the control is
  // visible: before hiding it and after showing it.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  if (parent_ && align_ != TAlign::alNone) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetText(const std::string& text) {
  // Compares with caption_, which holds both Caption and Text here.
  if (text == caption_) return;
  caption_ = text;
  TextChanged();
}

void TControl::SetParentFont(bool parent_font) {
  if (parent_font == parent_font_) return;
  parent_font_ = parent_font;
  if (parent_font && parent_) TakeParentFont();
}

void TControl::SetColor(TColor color) {
  // The same colour still counts when the control followed its parent, because setting it must end
  // that.
  if (color == color_ && !parent_color_) return;
  color_ = color;
  parent_color_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool parent_color) {
  if (parent_color == parent_color_) return;
  parent_color_ = parent_color;
  if (parent_color && parent_) TakeParentColor();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
  if (mode == bidi_mode_) return;
  bidi_mode_ = mode;
  Invalidate();
}

void TControl::TakeParentFont() {
  // The flag keeps font_'s OnChange from turning ParentFont off during Assign; FontChanged still
  // runs.
  taking_parent_font_ = true;
  font_.Assign(parent_->Font());
  taking_parent_font_ = false;
  parent_font_ = true;
}

void TControl::TakeParentColor() {
  // Writes color_ directly, since SetColor would turn ParentColor off.
  color_ = parent_->Color();
  ColorChanged();
  parent_color_ = true;
}

void TControl::Invalidate() {
  // The control's area is marked on the parent's window, which paints the control; nothing happens
  // without a parent whose window exists, or while not showing.
  if (!parent_ || !parent_->HandleAllocated() || !Showing()) return;
  const RECT bounds = BoundsRect();
  InvalidateRect(parent_->Handle(), &bounds, TRUE);
}

void TControl::Update() {
  // Without a window of its own, painting now means updating the parent's window.
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  // The result starts at 0, so a message that nobody handles answers 0.
  TMessage message{msg, wparam, lparam, 0};
  WindowProc(message);
  return message.result;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::WndProc(TMessage& message) {
  switch (message.msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE:
      HandleMouseMessage(message);
      break;
    case CM_MOUSE_ENTER:
      MouseEnter();
      break;
    case CM_MOUSE_LEAVE:
      MouseLeave();
      break;
    case CM_CANCEL_MODE:
      // A pending left press is dropped, so the next button-up makes no click.
      pressed_ = false;
      break;
    default:
      break;
  }
}

void TControl::HandleMouseMessage(TMessage& message) {
  // Coordinates are signed 16-bit values; going through short keeps a position left of or above
  // the control negative, so 0xFFFF reads as -1, not 65535.
  const int x = static_cast<short>(LOWORD(message.lParam));
  const int y = static_cast<short>(HIWORD(message.lParam));
  // The message's key flags are passed on as the shift state unchanged.
  const auto shift = static_cast<TShiftState>(message.wParam);
  switch (message.msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      // OnDblClick fires before MouseDown, and the double click counts as a left press, so its
      // button-up can also make a Click.
      if (OnDblClick) OnDblClick(this);
      MouseDown(TMouseButton::mbLeft, shift, x, y);
      pressed_ = true;
      break;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      // Only the left button arms a click.
      if (message.msg == WM_LBUTTONDOWN) pressed_ = true;
      MouseDown(ButtonOf(message.msg), shift, x, y);
      break;
    default: {  // a button went up
      // A click needs a left press and a left release inside the control: with width_ 40, a
      // release at x = 40 lies outside and makes no click, while pressed_ is cleared either way.
      const bool click = message.msg == WM_LBUTTONUP && pressed_ && x >= 0 && y >= 0 && x < width_ && y < height_;
      if (message.msg == WM_LBUTTONUP) pressed_ = false;
      // Click fires before MouseUp.
      if (click) Click();
      MouseUp(ButtonOf(message.msg), shift, x, y);
      break;
    }
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
  // The flag is set before the event, so handlers see MouseInControl already true.
  mouse_inside_ = true;
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  mouse_inside_ = false;
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// Each change is shown by repainting the control's area; subclasses override these hooks to do
// more.
void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
