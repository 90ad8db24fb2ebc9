/*
 * A single-line box over the system EDIT class. Until its window exists, the text lives in
 * TControl's GBK string; afterwards it lives in the window. CreateParams turns the fields into
 * styles and gives an empty caption. CreateHandleDone then sends the password character and the
 * limit, and ShowHeldText fills in the held text, cut to the window's limit. Most setters update a
 * field and, when a window exists, send the matching message. Case and border changes instead copy
 * the current text back into TControl and recreate the window. WndProc answers the command and
 * colour messages that the parent reflects to it.
 */
#include "toolkit/windows/edit.h"

#include <algorithm>

#include "toolkit/components/published_properties.h"
#include "toolkit/graphics/gbk_text.h"
#include "toolkit/windows/window_text.h"

namespace {
const EnumName<TEditCharCase> kCharCaseNames[] = {{"ecNormal", TEditCharCase::ecNormal},
                                                  {"ecUpperCase", TEditCharCase::ecUpperCase},
                                                  {"ecLowerCase", TEditCharCase::ecLowerCase}};
const EnumName<TEditBorderStyle> kEditBorderNames[] = {{"bsNone", TEditBorderStyle::bsNone},
                                                       {"bsSingle", TEditBorderStyle::bsSingle}};

// The first characters of a text, as the box counts them: a character outside the basic
// plane is two, and is never cut in half.
std::wstring FirstCharacters(std::wstring text, std::size_t count) {
  // Counts are UTF-16 units, as the box's limit counts them, so a text of 5 units with a count of
  // 5 comes back whole.
  if (text.size() <= count) return text;
  // Example: "ab" plus one surrogate pair is 4 units; with count 3, text[2] is the high surrogate,
  // so the result is "ab". A count of 0 gives an empty string.
  const bool splits_a_pair = count > 0 && IS_HIGH_SURROGATE(text[count - 1]);
  text.resize(splits_a_pair ? count - 1 : count);
  return text;
}
}  // namespace

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  // Default size for a new box, 121 by 21.
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

const ClassInfo& TEdit::ClassInfo() const {
  // Built once in a static and chained to TWinControl's info. PasswordChar is published through
  // the string adapters, so a description writes it as text.
  static const ::ClassInfo info(
      "TEdit", &TWinControl::ClassInfo(),
      {StringProperty<TEdit>("PasswordChar", &TEdit::PasswordCharText, &TEdit::SetPasswordCharText),
       IntegerProperty<TEdit>("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength),
       BooleanProperty<TEdit>("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly),
       BooleanProperty<TEdit>("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect),
       EnumProperty<TEdit>("CharCase", kCharCaseNames, &TEdit::CharCase, &TEdit::SetCharCase),
       EnumProperty<TEdit>("BorderStyle", kEditBorderNames, &TEdit::EditBorderStyle, &TEdit::SetEditBorderStyle),
       EventMember<TEdit, TNotifyEvent>("OnChange", &TEdit::OnChange)});
  return info;
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.system_class = "EDIT";
  params.window_class = "Tarnwick.TEdit";
  // Lets typing scroll horizontally past the visible width instead of stopping at the box's edge.
  params.style |= ES_AUTOHSCROLL;
  if (read_only_) params.style |= ES_READONLY;
  // The case styles come from one enum value, so at most one of them is set.
  if (char_case_ == TEditCharCase::ecUpperCase) params.style |= ES_UPPERCASE;
  if (char_case_ == TEditCharCase::ecLowerCase) params.style |= ES_LOWERCASE;
  // A password box from the start masks with "*" already: told that character after it is
  // made, it has nothing to restyle and redraw.
  if (password_char_) params.style |= ES_PASSWORD;
  // bsSingle gives the sunken client edge; bsNone adds no edge style.
  if (border_style_ == TEditBorderStyle::bsSingle) params.ex_style |= WS_EX_CLIENTEDGE;
  params.caption.clear();  // given once the window is made: see ShowHeldText
}

void TEdit::CreateHandleDone() {
  // The cast through unsigned char keeps a byte above 0x7F from being sign-extended into the
  // WPARAM.
  if (password_char_) SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(password_char_), 0);
  // With 0, no message is sent and the window keeps the system's own limit.
  if (max_length_ > 0) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
  // An empty held text needs nothing sent, since the window was created with an empty caption.
  if (!TControl::Text().empty()) ShowHeldText();
}

void TEdit::TextChanged() {
  // Without a window nothing is done here; CreateHandleDone shows the held text once the window is
  // made.
  if (HandleAllocated()) ShowHeldText();
}

void TEdit::ShowHeldText() {
  // The limit is read back from the window, so whichever applies, MaxLength or the system's
  // default, decides the cut.
  const auto limit = static_cast<std::size_t>(SendMessageW(Handle(), EM_GETLIMITTEXT, 0, 0));
  SetWindowTextW(Handle(), FirstCharacters(WideFromGbk(TControl::Text()), limit).c_str());
}

const std::string& TEdit::Text() const {
  if (!HandleAllocated()) return TControl::Text();
  // Each call reads the window again and overwrites text_cache_. A reference from an earlier call
  // therefore changes with the next call. Characters GBK cannot carry are converted lossily here.
  text_cache_ = GbkFromWideLossy(WindowWideText(const_cast<TEdit*>(this)->Handle()));
  return text_cache_;
}

std::optional<std::string> TEdit::GbkText() const {
  if (!HandleAllocated()) return TControl::Text();
  // Unlike Text, this passes on WindowGbkText's optional result as it is, so a caller can tell
  // when the window's text has no exact GBK form.
  return WindowGbkText(const_cast<TEdit*>(this)->Handle());
}

void TEdit::SetText(const std::string& text) {
  TControl::SetText(text);  // TextChanged puts it into the window
}

void TEdit::SetPasswordChar(char character) {
  if (character == password_char_) return;
  password_char_ = character;
  if (HandleAllocated()) {
    SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(character), 0);
    // Invalidate makes text already in the box redraw with the new mask.
    Invalidate();
  }
}

void TEdit::SetPasswordCharText(const std::string& text) {
  // Only a single byte is accepted, so a two-byte GBK character is refused. An empty string
  // becomes '\0', which is stored as no password character.
  if (text.size() > 1) throw PropertyValueError("PasswordChar takes one character");
  SetPasswordChar(text.empty() ? '\0' : text[0]);
}

void TEdit::SetMaxLength(int length) {
  // A negative length is treated as 0, meaning no limit of our own.
  length = std::max(length, 0);
  if (length == max_length_) return;
  max_length_ = length;
  if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TEdit::SetReadOnly(bool read_only) {
  if (read_only == read_only_) return;
  read_only_ = read_only;
  // Read-only can change on a live window by message, without recreating it as the case styles
  // require.
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, read_only, 0);
}

void TEdit::SetCharCase(TEditCharCase char_case) {
  if (char_case == char_case_) return;
  // While the window exists, Text() reads what was typed, so storing it in TControl lets
  // CreateHandleDone put it into the new window.
  TControl::SetText(Text());  // kept across the re-creation
  char_case_ = char_case;
  // Without a window, RecreateWnd does nothing, and the new field takes effect when the window is
  // first created.
  RecreateWnd();
}

void TEdit::SetEditBorderStyle(TEditBorderStyle style) {
  if (style == border_style_) return;
  TControl::SetText(Text());
  border_style_ = style;
  RecreateWnd();
}

void TEdit::SelectAll() {
  // Start 0 and end -1 select the whole text.
  if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TEdit::DoEnter() {
  // Selecting before the base class runs OnEnter means the handler already sees the text selected.
  if (auto_select_) SelectAll();
  TWinControl::DoEnter();
}

void TEdit::ColorChanged() {
  // The cached brush is dropped so the next colour message builds one in the new colour.
  background_.Reset();
  TWinControl::ColorChanged();
}

void TEdit::WndProc(TMessage& message) {
  switch (message.msg) {
    case CN_COMMAND:
      // Only EN_CHANGE raises OnChange. Every reflected command is consumed here and not passed to
      // the default procedure.
      if (HIWORD(message.wParam) == EN_CHANGE && OnChange) OnChange(this);
      return;
    case CN_CTLCOLOREDIT:
    // The system asks with the STATIC variant for read-only or disabled edits, so both get the
    // same colours.
    case CN_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(message.wParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(Color()));
      // The brush is made lazily and kept in background_. The returned brush is what the system
      // paints the box's background with.
      if (!background_) background_.Reset(CreateSolidBrush(ColorToRGB(Color())));
      message.result = reinterpret_cast<LRESULT>(background_.Get());
      return;
    }
    default:
      TWinControl::WndProc(message);
  }
}
