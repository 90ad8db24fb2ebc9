/*
 * Ties a control object to a system window. CreateWnd gathers TCreateParams, registers the class,
 * creates the window and records it in the handle-to-object map; it then makes the windows of
 * windowed children and realigns. Handle() does this on first use. The object keeps its own
 * bounds, child list and tab list. SetBounds pushes bounds to the window, and WM_WINDOWPOSCHANGED
 * copies them back, with syncing_from_window_ stopping the round trip. WndProc paints own-class
 * windows and their windowless children, routes mouse input to painted children with capture, and
 * reflects a parent's child messages as CN_ messages. Everything else goes to the class's original
 * procedure through DefaultHandler.
 */
#include "toolkit/windows/win_control.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/components/published_properties.h"
#include "toolkit/graphics/gbk_text.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/menu_owner_draw.h"
#include "toolkit/windows/window_class.h"
#include "toolkit/windows/window_objects.h"
#include "toolkit/windows/window_text.h"

// Set around CreateWindowExW so that messages sent during creation can be tied to this control;
// the check after creation attaches it otherwise.
void SetControlBeingCreated(TWinControl* control);

namespace {

int NextChildId() {
  // One counter is shared by every control: child IDs start at 100, rise by one per created window
  // and are not reused. Reflect finds a child by this ID for WM_MEASUREITEM.
  static int next = 100;
  return next++;
}

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Set first, so that RemoveControl and Realign called during teardown skip realigning.
  destroying_ = true;
  DestroyWnd();
  Detach();  // a window that outlives us (another thread's) must not lead back here
  // Children outlive the parent here, but no longer point back to it.
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
  tab_list_.clear();
}

const ClassInfo& TWinControl::ClassInfo() const {
  static const ::ClassInfo info(
      "TWinControl", &TControl::ClassInfo(),
      {IntegerProperty<TWinControl>("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
       BooleanProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop),
       IntegerProperty<TWinControl>("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth),
       EventMember<TWinControl, TKeyEvent>("OnKeyDown", &TWinControl::OnKeyDown),
       EventMember<TWinControl, TKeyEvent>("OnKeyUp", &TWinControl::OnKeyUp),
       EventMember<TWinControl, TKeyPressEvent>("OnKeyPress", &TWinControl::OnKeyPress),
       EventMember<TWinControl, TNotifyEvent>("OnEnter", &TWinControl::OnEnter),
       EventMember<TWinControl, TNotifyEvent>("OnExit", &TWinControl::OnExit)});
  return info;
}

TWinControl* TWinControl::FromHandle(HWND window) {
  // A null handle gives null without a lookup.
  return window ? WindowObject(window) : nullptr;
}

void TWinControl::Attach(HWND window) {
  handle_ = window;
  RememberWindowObject(window, this);
}

void TWinControl::Detach() {
  // The object is passed along, so the map entry is removed only if it still names this control.
  if (handle_) ForgetWindowObject(handle_, this);
  handle_ = nullptr;
  tracking_leave_ = false;
}

HWND TWinControl::Handle() {
  // The window is created lazily, so any call to Handle() can create it and can throw from
  // CreateWnd.
  if (!handle_) CreateWnd();
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.caption = Caption();
  params.x = Left();
  params.y = Top();
  params.width = Width();
  params.height = Height();
  if (Visible()) params.style |= WS_VISIBLE;
  if (!Enabled()) params.style |= WS_DISABLED;
  if (tab_stop_) params.style |= WS_TABSTOP;
  if (UseRightToLeftReading()) params.ex_style |= WS_EX_RTLREADING;
  params.window_class = "Tarnwick." + std::string(ClassName());
  if (Parent()) {
    // Asking the parent's Handle() creates the parent's window first, so creating a child creates
    // its ancestors from the top down. Each creation takes a fresh ID.
    params.parent = Parent()->Handle();
    params.menu_or_id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId()));
  }
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A child style without a parent window is refused before any class is registered.
  if ((params.style & WS_CHILD) && !params.parent) {
    throw std::runtime_error("Control " + Name() + " has no parent window");
  }
  // The returned procedure is what DefaultHandler calls. WndProc treats DefWindowProcW here as a
  // class of our own, which it paints itself.
  default_procedure_ = EnsureWindowClass(params);
  SetControlBeingCreated(this);
  const HWND window = CreateWindowExW(params.ex_style, WideFromGbk(params.window_class).c_str(),
                                      WideFromGbk(params.caption).c_str(), params.style, params.x, params.y,
                                      params.width, params.height, params.parent, params.menu_or_id,
                                      GetModuleHandleW(nullptr), nullptr);
  SetControlBeingCreated(nullptr);
  if (!window) throw std::runtime_error("Cannot create the window of " + Name());
  if (handle_ != window) Attach(window);  // a class that sent nothing during creation
  // Each window starts in the control's font. FALSE asks for no redraw, since nothing has been
  // painted yet.
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  CreateHandleDone();
  // Children come after this window because their parameters need its handle. Handle() leaves
  // alone any child that already has a window.
  for (TControl* child : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->Handle();
  }
  Realign();
}

void TWinControl::DestroyWnd() {
  if (handle_) DestroyWindow(handle_);  // WM_NCDESTROY detaches it and the children
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  // Visibility is read from the screen before destruction, and the new window is shown again if
  // the old one was visible.
  const bool was_visible = IsWindowVisible(handle_) != FALSE;
  DestroyWnd();
  CreateWnd();
  if (was_visible) ShowWindow(handle_, SW_SHOW);
  // Sent after creation, so listeners already see the new handle.
  Perform(CM_RECREATED);
}

void TWinControl::DefaultHandler(TMessage& message) {
  // Without a window the message is dropped and its result left as the caller set it.
  if (!handle_) return;
  message.result = CallWindowProcW(default_procedure_, handle_, message.msg, message.wParam, message.lParam);
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // A windowed child also joins the end of tab_list_, so tab order starts as insertion order.
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) tab_list_.push_back(windowed);
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), control), tab_list_.end());
  // Dropping the hover and capture pointers keeps mouse routing from reaching a removed child.
  if (hovered_child_ == control) hovered_child_ = nullptr;
  if (captured_child_ == control) captured_child_ = nullptr;
  if (!destroying_) Realign();
}

void TWinControl::SetParent(TWinControl* parent) {
  // Taken before TControl::SetParent changes anything, so it reflects the state before the move.
  const bool had_window = handle_ != nullptr;
  TControl::SetParent(parent);
  if (!parent) {
    // Taking a control off its parent destroys its window; a later parent creates a new one.
    if (had_window) DestroyWnd();
    return;
  }
  // An existing window is moved under the new parent's window, creating that window if needed,
  // rather than being recreated.
  if (had_window) {
    ::SetParent(handle_, parent->Handle());
    Perform(CM_RECREATED);
  } else if (parent->HandleAllocated()) {
    // Without a window of its own, the control gets one only if the parent already has one;
    // otherwise the parent's CreateWnd makes it.
    Handle();
  }
}

// A copy is returned, so callers cannot reorder the real list.
std::vector<TWinControl*> TWinControl::TabList() const { return tab_list_; }

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tab_list_;
  const auto found = std::find(list.begin(), list.end(), this);
  // The position in the parent's tab list, or -1 without a parent or when not listed.
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  const auto found = std::find(list.begin(), list.end(), this);
  if (found == list.end()) return;
  list.erase(found);
  // Orders past the end (a description sets them one control at a time) go to the end.
  const int position = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + position, this);
}

void TWinControl::SetBorderWidth(int width) {
  // The width is held in 0 to 1000. SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again,
  // which applies the new inset.
  width = std::clamp(width, 0, 1000);
  if (width == border_width_) return;
  border_width_ = width;
  if (handle_) {
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Realign();
}

bool TWinControl::CanFocus() const {
  // Walks up through every parent; any hidden or disabled ancestor makes focus impossible.
  for (const TControl* control = this; control; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  // Throws rather than failing quietly. Handle() creates the window if none exists yet.
  if (!CanFocus()) throw std::runtime_error("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

// False without a window; this check never creates one.
bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // The old bounds are taken before the record changes, for the comparison below.
  const RECT before = BoundsRect();
  TControl::SetBounds(left, top, width, height);
  // While WM_WINDOWPOSCHANGED copies the window's bounds back, the window is not moved again,
  // which would send another WM_WINDOWPOSCHANGED.
  if (syncing_from_window_) return;
  if (!handle_) {
    // With no window there is no WM_SIZE, so children are laid out against the record here.
    Realign();
    return;
  }
  // Our record follows the window (WM_WINDOWPOSCHANGED), so a window that already has these
  // bounds needs no trip to the window system, which realigning asks for again and again.
  const RECT after = BoundsRect();
  if (!EqualRect(&before, &after)) {
    SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

RECT TWinControl::ClientRect() const {
  // Without a window, the client area is the whole recorded size, with BorderWidth not subtracted.
  RECT client{0, 0, Width(), Height()};
  if (handle_) GetClientRect(handle_, &client);
  return client;
}

void TWinControl::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  // Showing creates the window when there is no parent or the parent already has a window.
  if (visible && !handle_ && (!Parent() || Parent()->HandleAllocated())) Handle();
  if (handle_) ShowWindow(handle_, visible ? ShowCommand() : SW_HIDE);
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (handle_) EnableWindow(handle_, enabled);
}

void TWinControl::Invalidate() {
  // Invalidate, Update and Repaint do nothing while there is no window.
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  if (handle_) RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TWinControl::Realign() {
  if (destroying_) return;
  RECT space = ClientRect();
  // Children are placed by kind in this order, and in list order within a kind; alignments missing
  // from this array are left where they are. Hidden children take no space. Example: a 200 by 100
  // client area with a top child 20 high, a left child 50 wide and a client child gives
  // (0,0,200,20), (0,20,50,80) and (50,20,150,80).
  const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  for (const TAlign align : order) {
    for (TControl* child : controls_) {
      if (child->Align() != align || !child->Visible()) continue;
      const int w = child->Width();
      const int h = child->Height();
      // Widths and heights are clamped at 0, although the space's edges may cross once children
      // overfill it.
      const int space_w = std::max<int>(space.right - space.left, 0);
      const int space_h = std::max<int>(space.bottom - space.top, 0);
      switch (align) {
        case TAlign::alTop:
          child->SetBoundsByAlignment(space.left, space.top, space_w, h);
          space.top += h;
          break;
        case TAlign::alBottom:
          child->SetBoundsByAlignment(space.left, space.bottom - h, space_w, h);
          space.bottom -= h;
          break;
        case TAlign::alLeft:
          child->SetBoundsByAlignment(space.left, space.top, w, space_h);
          space.left += w;
          break;
        case TAlign::alRight:
          child->SetBoundsByAlignment(space.right - w, space.top, w, space_h);
          space.right -= w;
          break;
        default:
          child->SetBoundsByAlignment(space.left, space.top, space_w, space_h);
          break;
      }
    }
  }
}

void TWinControl::ScrollBy(int dx, int dy) {
  for (TControl* child : controls_) {
    // Every child moves, windowed or not, through the same path that alignment uses.
    child->SetBoundsByAlignment(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
  }
  Invalidate();
}

void TWinControl::Broadcast(TMessage& message) {
  // The copy keeps the loop valid when a handler adds or removes children. Windowed children pass
  // the message on to their own children, depth first.
  const std::vector<TControl*> snapshot = controls_;
  for (TControl* child : snapshot) {
    child->WindowProc(message);
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->Broadcast(message);
  }
}

TControl* TWinControl::PaintedControlAt(POINT point) const {
  // The search runs from last to first, so the child painted last, which is on top, wins. Windowed
  // children are skipped because they get their own mouse messages.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* child = *it;
    if (dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
    const RECT bounds = child->BoundsRect();
    if (PtInRect(&bounds, point)) return child;
  }
  return nullptr;
}

void TWinControl::PaintWindow(HDC dc) {
  // A brush is made and released on each paint, in the current colour.
  OwnedBrush brush(CreateSolidBrush(ColorToRGB(Color())));
  const RECT client = ClientRect();
  FillRect(dc, &client, brush.Get());
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* child : controls_) {
    if (dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
    // Each child paints with the origin moved to its top-left corner and clipped to its size.
    // SavedDC restores the context between children, and later children paint over earlier ones.
    SavedDC saved(dc);
    SetViewportOrgEx(dc, child->Left(), child->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
    Canvas canvas(dc);
    child->PaintOnParent(canvas);
  }
}

void TWinControl::FontChanged() {
  if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  for (TControl* child : controls_) {
    // Only children that follow ParentFont take the new font; the others keep their own.
    if (child->ParentFont()) child->TakeParentFont();
  }
  Invalidate();
}

void TWinControl::ColorChanged() {
  for (TControl* child : controls_) {
    if (child->ParentColor()) child->TakeParentColor();
  }
  Invalidate();
}

void TWinControl::TextChanged() {
  // Without a window, the caption waits in the record; CreateParams passes it on at creation.
  if (handle_) SetWindowGbkText(handle_, Caption());
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  // The handler gets the key by reference; WndProc reads it back, and a 0 stops further
  // processing.
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// What a parent gets about a child window (its commands, notifications, owner drawing,
// colours) is the child's business: the child's object receives it as CN_xxx.
bool TWinControl::Reflect(TMessage& message) {
  HWND child = nullptr;
  switch (message.msg) {
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(message.lParam);
      break;
    case WM_NOTIFY:
      // For WM_NOTIFY, lParam points at an NMHDR that names the sending child.
      child = reinterpret_cast<const NMHDR*>(message.lParam)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
      // Owner-drawn menu items belong to menus, not child windows, so they go to the menu handling
      // instead.
      if (item->CtlType == ODT_MENU) return HandleMenuOwnerDraw(message);
      child = item->hwndItem;
      break;
    }
    case WM_MEASUREITEM: {
      const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(message.lParam);
      if (item->CtlType == ODT_MENU) return HandleMenuOwnerDraw(message);
      // WM_MEASUREITEM carries only the control ID, so the child is looked up by the ID given at
      // creation, which needs this window's handle.
      if (handle_) child = GetDlgItem(handle_, static_cast<int>(item->CtlID));
      break;
    }
    case WM_CTLCOLOREDIT: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: case WM_CTLCOLORSCROLLBAR:
      child = reinterpret_cast<HWND>(message.lParam);
      break;
    default:
      return false;
  }
  TWinControl* target = FromHandle(child);
  // A window with no control object, or a message about this control itself, is left to the normal
  // handling.
  if (!target || target == this) return false;
  // The reflected result starts at 0 and is copied back to the parent's message.
  TMessage reflected{message.msg + kReflectedOffset, message.wParam, message.lParam, 0};
  target->WindowProc(reflected);
  message.result = reflected.result;
  return true;
}

bool TWinControl::HasNonClientArea() const {
  // The styles are read from the live window, so this needs a window to exist.
  const auto style = static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongA(handle_, GWL_EXSTYLE));
  constexpr DWORD kFrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
  constexpr DWORD kEdgeStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
  // A top-level window always counts as having a non-client area.
  return !(style & WS_CHILD) || (style & kFrameStyles) || (ex_style & kEdgeStyles) || border_width_ > 0;
}

void TWinControl::TrackMouseLeave() {
  if (tracking_leave_ || !handle_) return;
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
  // Set only when the request succeeds. WM_MOUSELEAVE and Detach clear it, so the next move asks
  // again.
  tracking_leave_ = TrackMouseEvent(&track) != FALSE;
}

void TWinControl::HoverPaintedChild(TControl* child) {
  // The old child hears CM_MOUSE_LEAVE before the new one hears CM_MOUSE_ENTER.
  if (child == hovered_child_) return;
  if (hovered_child_) hovered_child_->Perform(CM_MOUSE_LEAVE);
  hovered_child_ = child;
  if (child) child->Perform(CM_MOUSE_ENTER);
}

void TWinControl::WndProc(TMessage& message) {
  const bool own_class = default_procedure_ == DefWindowProcW;
  switch (message.msg) {
    case WM_PAINT:
      // System classes paint themselves, so their WM_PAINT goes to the default procedure.
      if (!own_class) break;
      // A caller that passes its own device context (a parent drawing this control
      // behind a transparent sibling, say) gets the face there and no validation.
      if (const auto lent = reinterpret_cast<HDC>(message.wParam)) {
        PaintWindow(lent);
        PaintControls(lent);
        return;
      }
      {
        PaintDC paint(handle_);
        PaintWindow(paint.Get());
        PaintControls(paint.Get());
      }
      return;
    case WM_ERASEBKGND:
      if (!own_class) break;
      // A nonzero result tells the system the background is handled, which avoids a fill before
      // the paint.
      message.result = 1;  // PaintWindow covers the whole client area
      return;
    case WM_WINDOWPOSCHANGED: {
      DefaultHandler(message);
      RECT window_rect;
      // The window rectangle is in screen coordinates; for a child it is mapped into the parent's
      // client coordinates to match Left and Top.
      GetWindowRect(handle_, &window_rect);
      if (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD) {
        MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&window_rect), 2);
      }
      // The window is already where it says; only our record of it follows.
      syncing_from_window_ = true;
      SetBoundsByAlignment(window_rect.left, window_rect.top, window_rect.right - window_rect.left,
                           window_rect.bottom - window_rect.top);
      syncing_from_window_ = false;
      return;
    }
    case WM_SIZE:
      DefaultHandler(message);
      Realign();
      return;
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: case WM_LBUTTONDBLCLK: {
      if (message.msg == WM_MOUSEMOVE) {
        TrackMouseLeave();
        // The first move over the control sends CM_MOUSE_ENTER; TrackMouseLeave arranges the
        // matching WM_MOUSELEAVE.
        if (!MouseInControl()) Perform(CM_MOUSE_ENTER);
      }
      // The casts to short keep negative coordinates, which arrive while the mouse is captured
      // outside the window.
      const POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
      // While a child holds the capture, every mouse message goes to it, even outside its bounds.
      TControl* child = captured_child_ ? captured_child_ : PaintedControlAt(point);
      // During a capture, the hovered child stays as it was.
      if (message.msg == WM_MOUSEMOVE) HoverPaintedChild(captured_child_ ? hovered_child_ : child);
      if (child && child->Enabled()) {
        if (message.msg == WM_LBUTTONDOWN || message.msg == WM_LBUTTONDBLCLK) {
          captured_child_ = child;
          SetCapture(handle_);
        }
        TMessage forwarded{message.msg, message.wParam,
                           MAKELPARAM(point.x - child->Left(), point.y - child->Top()), 0};
        // The capture is released before the child handles the button-up, so its click handling
        // runs with the capture already released.
        if (message.msg == WM_LBUTTONUP) {
          captured_child_ = nullptr;
          ReleaseCapture();
        }
        child->WindowProc(forwarded);
        return;
      }
      // Over no painted child, an own-class window captures the mouse itself between the left
      // press and release.
      if (own_class && message.msg == WM_LBUTTONDOWN) SetCapture(handle_);
      if (own_class && message.msg == WM_LBUTTONUP && GetCapture() == handle_) ReleaseCapture();
      TControl::WndProc(message);
      break;
    }
    case WM_NCPAINT:
      // A child of our own class without frame, edges, scroll bars or border has nothing
      // outside its client area; the system's handling would only fetch a window DC.
      if (own_class && !HasNonClientArea()) return;
      break;
    case WM_NCCALCSIZE:
      DefaultHandler(message);
      if (border_width_ > 0) {
        RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.lParam)->rgrc[0];
        InflateRect(&client, -border_width_, -border_width_);
        // The client area is kept from going negative. Example: a window 10 wide with a border of
        // 6 gives right 4 and left 6, so it collapses to zero width.
        if (client.right < client.left) client.right = client.left;
        if (client.bottom < client.top) client.bottom = client.top;
      }
      return;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      HoverPaintedChild(nullptr);
      Perform(CM_MOUSE_LEAVE);
      break;
    case WM_CANCELMODE:
    case CM_CANCEL_MODE:
      if (captured_child_) {
        // The captured child is told first, and then the capture is dropped. CM_CANCEL_MODE stops
        // here, while WM_CANCELMODE also reaches the default procedure.
        captured_child_->Perform(CM_CANCEL_MODE);
        captured_child_ = nullptr;
      }
      if (handle_ && GetCapture() == handle_) ReleaseCapture();
      TControl::WndProc(message);
      if (message.msg == CM_CANCEL_MODE) return;
      break;
    case WM_SETFOCUS: {
      DefaultHandler(message);
      TWinControl* top = this;
      while (top->Parent()) top = top->Parent();
      TMessage changed{CM_FOCUS_CHANGED, 0, reinterpret_cast<LPARAM>(this), 0};
      // The top-level control receives the notice and broadcasts it to every control below it.
      top->WindowProc(changed);
      DoEnter();
      return;
    }
    case WM_KILLFOCUS:
      DefaultHandler(message);
      DoExit();
      return;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(message.wParam);
      KeyDown(key, 0);
      // A handler that swallowed the key leaves 0 for the processing that follows.
      message.wParam = key;
      // A key set to 0 is kept from the default procedure, so the window never sees it.
      if (key == 0) return;
      break;
    }
    case WM_KEYUP: case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(message.wParam);
      if (OnKeyUp) OnKeyUp(this, key, 0);
      message.wParam = key;
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      // The window is wide: a character beyond ASCII is no byte of ours and goes on untouched
      // (cut to a char it would turn a typed Chinese character into another one).
      if (message.wParam >= 0x80) break;
      char key = static_cast<char>(message.wParam);
      KeyPress(key);
      message.wParam = static_cast<unsigned char>(key);
      if (key == 0) return;
      break;
    }
    case CM_FOCUS_CHANGED:
      // Told to every control of the window, so that each can repaint its focus mark.
      if (!Parent()) Broadcast(message);
      return;
    default:
      if (Reflect(message)) return;
      // The toolkit's own notifications go to TControl and never reach the system's procedure.
      if (message.msg >= kControlNotificationBase && message.msg < kControlNotificationBase + 0x1000) {
        TControl::WndProc(message);
        return;
      }
      // Reflected messages no one handled are consumed here rather than passed to the default
      // procedure.
      if (message.msg >= kReflectedOffset && message.msg < kReflectedOffset + 0x400) return;
      break;
  }
  DefaultHandler(message);
}
