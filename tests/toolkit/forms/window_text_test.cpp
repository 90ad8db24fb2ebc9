// Texts cross to Windows as wide characters decoded from GBK, whatever the system's code
// page: what Windows holds is read back with the wide functions and compared with the
// characters the GBK bytes stand for.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/forms/form.h"
#include "toolkit/forms/menu.h"
#include "toolkit/windows/edit.h"

namespace {

// One row of the table: the GBK bytes the toolkit is given and the wide text Windows must end up
// holding; description names the generated test.
struct TextCase {
  const char* description;
  std::string gbk;
  std::wstring wide;
};

// Second bytes 0x5C, 0x5B, 0x5D, 0x7B and 0x7D are ASCII "\", "[", "]", "{" and "}".
const std::vector<TextCase>& TextCases() {
  // Built once on the first call; the instantiation reads it through ValuesIn.
  static const std::vector<TextCase> cases = {
      {"caption", "Tarnwick\xb6\xaf\xcc\xac\xd3\xf2\xc3\xfb", L"Tarnwick\u52a8\u6001\u57df\u540d"},
      {"second_byte_backslash", "\x81\x5c\xd5\xc5", L"\u4e57\u5f20"},
      {"second_byte_brackets", "[\x81\x5b\x81\x5d]", L"[\u4e55\u4e5a]"},
      {"second_byte_braces", "{\x81\x7b\x81\x7d}", L"{\u4e84\u4e87}"},
  };
  return cases;
}

// Reads through the wide function so no code page stands between the window and the comparison;
// 255 leaves room for the terminator.
std::wstring WideWindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 255);
  return text;
}

class WindowTextTest : public testing::TestWithParam<TextCase> {
 protected:
  // The form is never shown, and tests that need a live window ask for a handle first.
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(80, 80, 300, 200);
    edit_ = new TEdit(form_.get());
    edit_->SetParent(form_.get());
  }
  std::unique_ptr<TForm> form_;
  TEdit* edit_ = nullptr;
};

// No handle has been asked for yet, so the caption is set before the form's window exists.
TEST_P(WindowTextTest, AFormCaptionGivenBeforeTheWindowIsMadeReachesWindowsAsItsCharacters) {
  form_->SetCaption(GetParam().gbk);
  EXPECT_EQ(WideWindowText(form_->Handle()), GetParam().wide);
}

TEST_P(WindowTextTest, AFormCaptionChangedOnTheWindowReachesWindowsAsItsCharacters) {
  const HWND window = form_->Handle();
  form_->SetCaption(GetParam().gbk);
  EXPECT_EQ(WideWindowText(window), GetParam().wide);
}

TEST_P(WindowTextTest, AnEditBoxShowsTheCharactersAndGivesBackTheSameBytes) {
  // The handle is asked for first so the text is set on a live window.
  edit_->Handle();
  edit_->SetText(GetParam().gbk);
  EXPECT_EQ(WideWindowText(edit_->Handle()), GetParam().wide);
  EXPECT_EQ(edit_->Text(), GetParam().gbk);
  EXPECT_EQ(edit_->GbkText(), GetParam().gbk);
}

TEST_P(WindowTextTest, TypedCharactersAreReadAsGbk) {
  // Set through the wide function, as typed text would arrive, without going through the toolkit.
  SetWindowTextW(edit_->Handle(), GetParam().wide.c_str());
  EXPECT_EQ(edit_->GbkText(), GetParam().gbk);
}

TEST_P(WindowTextTest, AMenuItemReachesWindowsAsItsCharacters) {
  auto* menu = new TMainMenu(form_.get());
  menu->SetAutoHotkeys(false);  // the caption as given, without a picked "&"
  auto* item = new TMenuItem(form_.get());
  item->SetCaption(GetParam().gbk);
  menu->Items().Add(item);
  wchar_t text[256] = {};
  // Position 0 is the only item on the bar.
  GetMenuStringW(menu->Handle(), 0, text, 255, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowTextTest, testing::ValuesIn(TextCases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.description; });

TEST(EditGbkTextTest, ATypedCharacterOutsideGbkIsRefusedNotTurnedIntoAQuestionMark) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  SetWindowTextW(edit->Handle(), L"kim\ud55c");
  // The last character has no GBK form, so the result is empty instead of lossy bytes.
  EXPECT_FALSE(edit->GbkText().has_value());
}

}  // namespace
