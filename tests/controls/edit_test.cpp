// TsuiEdit on a shown form under Wine: its two border rings read back from the screen for
// each style, file theme and stored description, and text typed through the message loop
// into the system control, masked when a password character is set.
#include "controls/edit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "skin/file_theme.h"
#include "tests/controls/shared_form.h"
#include "tests/skin/skin_fixture.h"
#include "tests/skin/skinned_probe.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/handler_table.h"
#include "toolkit/forms/standard_classes.h"
#include "toolkit/graphics/gdi_handles.h"
#include "toolkit/windows/panel.h"

namespace {

// Registers the shared form's environment during static initialization, before any test runs.
// gtest owns the environment, and the pointer is kept only so that the call happens.
const auto* const kForm = ::testing::AddGlobalTestEnvironment(new SharedFormEnvironment(520, 60));

// TColor and COLORREF values here are laid out as 0x00BBGGRR, so kRed is 0x0000FF.
constexpr TColor kMacOSBorder = 0x7F7F7F;
constexpr TColor kWinXPBorder = 0x686868;
constexpr TColor kBlack = 0x000000;
constexpr TColor kThemeBorder = 0x00336699;
constexpr TColor kRed = 0x0000FF;
// Every edit box here gets these bounds, and HasBorder and ClientPixels walk exactly this size.
constexpr int kWidth = 110;
constexpr int kHeight = 19;

// Builds a skin file whose only entry is the control border colour, set to kThemeBorder.
Bytes SkinWithBorderColour() {
  return MakeSkinFile(BuildSkinDataFile({IntegerEntry("SKIN2_CONTROLBORDERCOLOR", kThemeBorder)}), {});
}

// Every pixel of the outer ring in the border colour and of the ring inside it in the
// edit box's own colour, read from its window on the screen.
::testing::AssertionResult HasBorder(TsuiEdit& edit, TColor border) {
  // The frame lies outside the client area, as the client-rect test below shows, so pixels are
  // read through the window's device context, with (0,0) at the window's corner.
  const WindowDC dc(edit.Handle());
  // ColorToRGB turns the edit box's colour into a plain RGB value so it can be compared with what
  // GetPixel returns.
  const COLORREF inner = ColorToRGB(edit.Color());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // ring is the distance to the nearest edge. At (0,7) it is 0, the outer ring; at (1,7) it is
      // 1, the inner ring; at (5,7) it is 5, and the pixel is skipped as text area.
      const int ring = std::min(std::min(x, kWidth - 1 - x), std::min(y, kHeight - 1 - y));
      if (ring > 1) continue;
      const COLORREF expected = ring == 0 ? border : inner;
      const COLORREF seen = GetPixel(dc.Get(), x, y);
      // Stops at the first wrong pixel and names it, with both colours in hex.
      if (seen != expected) {
        std::ostringstream text;
        text << (ring == 0 ? "outer" : "inner") << " ring pixel " << x << "," << y << " is 0x" << std::hex << seen
             << ", expected 0x" << expected;
        return ::testing::AssertionFailure() << text.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Fixture for every suite below. It makes the themes and skin folder once per suite, and after
// each test it deletes that test's components and gives the focus back to the form.
class EditTest : public ::testing::Test {
 protected:
  // Runs once before each suite built on this fixture. ready_ gets a theme file carrying
  // kThemeBorder, while not_ready_ is given no file at all.
  static void SetUpTestSuite() {
    RegisterStandardClasses();
    RegisterEditClass();
    folder_ = new SkinFolder;
    ready_ = new TsuiFileTheme(nullptr);
    ready_->SetThemeFile(folder_->Write("border.skn", SkinWithBorderColour()));
    not_ready_ = new TsuiFileTheme(nullptr);
  }
  // The themes are deleted before the folder that holds their file.
  static void TearDownTestSuite() {
    delete ready_;
    delete not_ready_;
    delete folder_;
  }
  void TearDown() override {
    // Deletes in reverse order of creation, so a component made later goes before one made earlier
    // on the same form.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) delete *it;
    ::SetFocus(SharedForm().Handle());
    // With the focus back on the form and the queue pumped, no edit box is focused and no posted
    // message waits for the next test.
    PumpMessages();
  }

  // Records a component for TearDown and returns it, so creating and recording fit in one
  // expression.
  template <typename T>
  T* Own(T* component) {
    owned_.push_back(component);
    return component;
  }

  TsuiEdit* NewEdit(int row = 0) {
    auto* edit = Own(new TsuiEdit(&SharedForm()));
    edit->SetParent(&SharedForm());
    // Rows are 30 pixels apart, more than the 19-pixel height, so boxes in different rows never
    // overlap; row 1 sits at top 50.
    edit->SetBounds(20, 20 + 30 * row, kWidth, kHeight);
    return edit;
  }

  // Static, so the themes and the folder last across all tests of a suite.
  static inline SkinFolder* folder_ = nullptr;
  static inline TsuiFileTheme* ready_ = nullptr;
  static inline TsuiFileTheme* not_ready_ = nullptr;
  std::vector<TComponent*> owned_;
};

// The two-pixel frame takes the place of the system edge. The client area is 106x15 inside a
// 110x19 window and starts 2 pixels in from the top-left corner.
TEST_F(EditTest, IsTheSystemControlWithATwoPixelFrameInsteadOfItsEdge) {
  TsuiEdit* edit = NewEdit();
  EXPECT_GT(SendMessageA(edit->Handle(), EM_GETLIMITTEXT, 0, 0), 0) << "only the system's edit control answers";
  EXPECT_EQ(GetWindowLongA(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(GetWindowLongA(edit->Handle(), GWL_STYLE) & WS_BORDER, 0);
  RECT client{};
  GetClientRect(edit->Handle(), &client);
  EXPECT_EQ(client.right, kWidth - 4);
  EXPECT_EQ(client.bottom, kHeight - 4);
  POINT origin{0, 0};
  ClientToScreen(edit->Handle(), &origin);
  RECT window{};
  GetWindowRect(edit->Handle(), &window);
  EXPECT_EQ(origin.x - window.left, 2);
  EXPECT_EQ(origin.y - window.top, 2);
}

struct InitialCase {
  const char* description;
  const char* skinned_form_style;  // null: no skinned form on the owner
  TsuiUIStyle expected_style;
  TColor expected_border;
};

void PrintTo(const InitialCase& c, std::ostream* os) { *os << c.description; }

class EditInitialStyleTest : public EditTest, public ::testing::WithParamInterface<InitialCase> {};

// A skinned form placed on the shared form before the edit box exists sets the style the box
// starts with. Without one, the box starts as DeepBlue with a black border.
TEST_P(EditInitialStyleTest, StartsInTheStyleOfTheOwnersSkinnedForm) {
  const InitialCase& c = GetParam();
  if (c.skinned_form_style) {
    // Created under the class name TsuiForm, with 4x4 bounds at 300,200 that keep it clear of the
    // edit box.
    auto* skinned_form = Own(new SkinnedProbe(&SharedForm(), "TsuiForm"));
    skinned_form->SetParent(&SharedForm());
    skinned_form->SetBounds(300, 200, 4, 4);
    SetPublishedProperty(*skinned_form, "UIStyle", c.skinned_form_style);
  }
  TsuiEdit* edit = NewEdit();
  // Pumps so the edit box is painted before its border is read from the screen.
  PumpMessages();
  EXPECT_EQ(edit->UIStyle(), c.expected_style);
  EXPECT_EQ(edit->BorderColor(), c.expected_border);
  EXPECT_TRUE(HasBorder(*edit, c.expected_border));
}

INSTANTIATE_TEST_SUITE_P(Owners, EditInitialStyleTest, ::testing::Values(
    InitialCase{"on_a_macos_skinned_form", "MacOS", TsuiUIStyle::MacOS, kMacOSBorder},
    InitialCase{"on_a_winxp_skinned_form", "WinXP", TsuiUIStyle::WinXP, kWinXPBorder},
    InitialCase{"on_a_form_without_one", nullptr, TsuiUIStyle::DeepBlue, kBlack}),
    [](const auto& info) { return std::string(info.param.description); });

// None passes no theme, NotReady passes a theme with no file set, and Ready passes the theme whose
// file holds the border colour.
enum class ThemeState { None, NotReady, Ready };

struct StyleCase {
  const char* description;
  TsuiUIStyle style;
  ThemeState theme;
  TColor expected_border;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.description; }

class EditStyleTest : public EditTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EditStyleTest, TakesTheBorderColourOfTheStyleOrTheReadyTheme) {
  const StyleCase& c = GetParam();
  TsuiEdit* edit = NewEdit();
  // A red border is set first, so each case shows the style replacing a colour set by code.
  edit->SetBorderColor(kRed);
  // The theme is assigned before the style, so the FromThemeFile cases find it already in place.
  edit->SetFileTheme(c.theme == ThemeState::Ready ? ready_ : c.theme == ThemeState::NotReady ? not_ready_ : nullptr);
  edit->SetUIStyle(c.style);
  PumpMessages();
  EXPECT_EQ(edit->BorderColor(), c.expected_border);
  EXPECT_TRUE(HasBorder(*edit, c.expected_border));
}

// FromThemeFile falls back to black unless the theme is ready, and a built-in style ignores even a
// ready theme.
INSTANTIATE_TEST_SUITE_P(Styles, EditStyleTest, ::testing::Values(
    StyleCase{"macos", TsuiUIStyle::MacOS, ThemeState::None, kMacOSBorder},
    StyleCase{"winxp", TsuiUIStyle::WinXP, ThemeState::None, kWinXPBorder},
    StyleCase{"deepblue", TsuiUIStyle::DeepBlue, ThemeState::None, kBlack},
    StyleCase{"protein", TsuiUIStyle::Protein, ThemeState::None, kBlack},
    StyleCase{"blueglass", TsuiUIStyle::BlueGlass, ThemeState::None, kBlack},
    StyleCase{"from_theme_file_without_theme", TsuiUIStyle::FromThemeFile, ThemeState::None, kBlack},
    StyleCase{"from_theme_file_not_ready", TsuiUIStyle::FromThemeFile, ThemeState::NotReady, kBlack},
    StyleCase{"from_theme_file_ready", TsuiUIStyle::FromThemeFile, ThemeState::Ready, kThemeBorder},
    StyleCase{"builtin_style_beside_a_ready_theme", TsuiUIStyle::MacOS, ThemeState::Ready, kMacOSBorder}),
    [](const auto& info) { return std::string(info.param.description); });

// FromThemeFile without a theme gives black. Assigning a ready theme afterwards applies the style
// again and picks up kThemeBorder without another SetUIStyle.
TEST_F(EditTest, AssigningTheThemeAppliesTheStyleAgain) {
  TsuiEdit* edit = NewEdit();
  edit->SetUIStyle(TsuiUIStyle::FromThemeFile);
  ASSERT_EQ(edit->BorderColor(), kBlack);
  edit->SetFileTheme(ready_);
  PumpMessages();
  EXPECT_EQ(edit->BorderColor(), kThemeBorder);
  EXPECT_TRUE(HasBorder(*edit, kThemeBorder));
}

TEST_F(EditTest, DestroyingItsThemeSwitchesToDeepBlue) {
  auto theme = std::make_unique<TsuiFileTheme>(nullptr);
  theme->SetThemeFile(folder_->Write("gone.skn", SkinWithBorderColour()));
  TsuiEdit* edit = NewEdit();
  // MacOS comes before FromThemeFile so the test can show that losing the theme does not return to
  // the earlier style.
  edit->SetUIStyle(TsuiUIStyle::MacOS);
  edit->SetFileTheme(theme.get());
  edit->SetUIStyle(TsuiUIStyle::FromThemeFile);
  PumpMessages();
  ASSERT_TRUE(HasBorder(*edit, kThemeBorder));

  // Destroying the theme clears the edit box's reference to it and switches the box to DeepBlue.
  theme.reset();
  PumpMessages();

  EXPECT_EQ(edit->FileTheme(), nullptr);
  EXPECT_EQ(edit->UIStyle(), TsuiUIStyle::DeepBlue) << "not back to MacOS";
  EXPECT_TRUE(HasBorder(*edit, kBlack));
}

struct StoredCase {
  const char* description;
  const char* properties;  // stored lines of the edit box
  TColor expected_border;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.description; }

class EditStoredTest : public EditTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(EditStoredTest, AStoredBorderColourOverridesTheStyleUntilTheStyleChanges) {
  const StoredCase& c = GetParam();
  auto* host = Own(new TPanel(&SharedForm()));
  host->SetParent(&SharedForm());
  host->SetBounds(0, 0, 200, 100);
  // Wraps the case's lines in a panel and an edit box sized kWidth by kHeight. For example,
  // colour_after_the_style adds UIStyle = MacOS and then BorderColor = clRed inside the edit box's
  // object.
  const std::string text = std::string("object Host1: TPanel\n  object suiEdit1: TsuiEdit\n") +
                           "    Left = 20\n    Top = 20\n    Width = 110\n    Height = 19\n" + c.properties +
                           "  end\nend\n";
  // No events are stored, so an empty handler table is enough.
  ReadDescription(*host, text, "stored.dfm", HandlerTable());
  auto* edit = dynamic_cast<TsuiEdit*>(host->FindComponent("suiEdit1"));
  ASSERT_NE(edit, nullptr);
  PumpMessages();
  EXPECT_EQ(edit->BorderColor(), c.expected_border);
  EXPECT_TRUE(HasBorder(*edit, c.expected_border));

  // Setting the style at run time replaces any stored colour with the style's own.
  edit->SetUIStyle(TsuiUIStyle::WinXP);
  PumpMessages();
  EXPECT_EQ(edit->BorderColor(), kWinXPBorder) << "a change of style at run time replaces it";
  EXPECT_TRUE(HasBorder(*edit, kWinXPBorder));
}

// A BorderColor stored after the style wins over it, whether given by name or as a number.
INSTANTIATE_TEST_SUITE_P(Descriptions, EditStoredTest, ::testing::Values(
    StoredCase{"style_alone", "    UIStyle = MacOS\n", kMacOSBorder},
    StoredCase{"colour_after_the_style", "    UIStyle = MacOS\n    BorderColor = clRed\n", kRed},
    StoredCase{"numeric_colour_among_other_edit_properties",
               "    UIStyle = MacOS\n    BorderColor = 13158\n    PasswordChar = \"*\"\n    TabOrder = 6\n", 13158}),
    [](const auto& info) { return std::string(info.param.description); });

// Posts each byte as a WM_CHAR with repeat count 1, cast through unsigned char so bytes above 127
// stay positive, then pumps them through the message loop.
void Type(HWND window, const std::string& text) {
  for (const char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
  PumpMessages();
}

TEST_F(EditTest, TypedTextReachesTheSystemControl) {
  TsuiEdit* edit = NewEdit();
  int changes = 0;
  edit->OnChange = [&](TComponent*) { ++changes; };
  edit->SetFocus();
  // The two backspaces remove "rn", leaving "ta" followed by "wick". All ten posted characters
  // change the text, so OnChange fires ten times.
  Type(edit->Handle(), "tarn\b\bwick");
  EXPECT_EQ(edit->Text(), "tawick");
  char window_text[32] = {};
  GetWindowTextA(edit->Handle(), window_text, sizeof window_text);
  EXPECT_STREQ(window_text, "tawick");
  EXPECT_EQ(changes, 10);
  EXPECT_TRUE(HasBorder(*edit, edit->BorderColor())) << "typing leaves the border";
}

// The client area as the screen shows it.
std::vector<COLORREF> ClientPixels(TsuiEdit& edit) {
  const ClientDC dc(edit.Handle());
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kHeight - 4; ++y)
    for (int x = 0; x < kWidth - 4; ++x) pixels.push_back(GetPixel(dc.Get(), x, y));
  return pixels;
}

// The masked box is compared with a box showing three real asterisks and a box showing the plain
// text. Pixels equal to the first and different from the second show that the mask is what appears
// on screen.
TEST_F(EditTest, APasswordShowsOneMaskPerCharacterAndKeepsTheText) {
  TsuiEdit* password = NewEdit(0);
  TsuiEdit* stars = NewEdit(1);
  TsuiEdit* plain = NewEdit(2);
  password->SetPasswordChar('*');
  password->SetFocus();
  Type(password->Handle(), "pw1");
  stars->SetText("***");
  plain->SetText("pw1");
  ::SetFocus(SharedForm().Handle());  // no caret in any of them
  PumpMessages();

  EXPECT_EQ(password->Text(), "pw1");
  // The system control itself holds the mask character.
  EXPECT_EQ(SendMessageA(password->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_EQ(ClientPixels(*password), ClientPixels(*stars)) << "shows ***";
  EXPECT_NE(ClientPixels(*password), ClientPixels(*plain)) << "never the characters";
}

// The mask is set while the box has no parent. Once its window exists, it shows one '#' per
// character, the same as a box holding "##".
TEST_F(EditTest, AMaskCharacterGivenBeforeTheWindowIsMadeIsTheOneShown) {
  auto* hashes = Own(new TsuiEdit(&SharedForm()));
  hashes->SetPasswordChar('#');
  hashes->SetParent(&SharedForm());
  hashes->SetBounds(20, 20, kWidth, kHeight);
  TsuiEdit* shown = NewEdit(1);
  hashes->SetText("pw");
  shown->SetText("##");
  PumpMessages();
  EXPECT_EQ(hashes->Text(), "pw");
  EXPECT_EQ(SendMessageA(hashes->Handle(), EM_GETPASSWORDCHAR, 0, 0), '#');
  EXPECT_EQ(ClientPixels(*hashes), ClientPixels(*shown)) << "shows ##";
}

struct HeldTextCase {
  const char* description;
  int max_length;  // 0: the system's own limit
  std::string text;
  bool before_the_window;
  std::string shown;  // empty: the first characters up to the system's limit
};

void PrintTo(const HeldTextCase& c, std::ostream* os) { *os << c.description; }

class EditHeldTextTest : public EditTest, public ::testing::WithParamInterface<HeldTextCase> {};

// MaxLength is set before the window exists and limits the text whether the text is given before
// or after the window is made; Text reads back only what fits.
TEST_P(EditHeldTextTest, ATextLongerThanTheBoxHoldsIsShownCutAtACharacter) {
  const HeldTextCase& c = GetParam();
  auto* edit = Own(new TsuiEdit(&SharedForm()));
  edit->SetMaxLength(c.max_length);
  if (c.before_the_window) edit->SetText(c.text);
  edit->SetParent(&SharedForm());
  edit->SetBounds(20, 20, kWidth, kHeight);
  ASSERT_NE(edit->Handle(), nullptr) << "the window is made";
  if (!c.before_the_window) edit->SetText(c.text);
  // holds is the limit the system control reports, used when shown is empty.
  const auto holds = static_cast<std::size_t>(SendMessageA(edit->Handle(), EM_GETLIMITTEXT, 0, 0));
  // With a MaxLength of 0 and 100000 'x' characters, the expected text is the first holds
  // characters.
  EXPECT_EQ(edit->Text(), c.shown.empty() ? c.text.substr(0, holds) : c.shown);
}

// "ab你好cd": six characters in eight bytes.
const std::string kMixed = "ab\xc4\xe3\xba\xc3" "cd";

// A double-byte character counts once: 5 keeps everything but the final d, 3 keeps a, b and one
// double-byte character, and 6 keeps the whole six-character string.
INSTANTIATE_TEST_SUITE_P(Texts, EditHeldTextTest, ::testing::Values(
    HeldTextCase{"double_byte_counted_once", 5, kMixed, true, "ab\xc4\xe3\xba\xc3" "c"},
    HeldTextCase{"cut_after_a_double_byte_character", 3, kMixed, false, "ab\xc4\xe3"},
    HeldTextCase{"fits", 6, kMixed, true, kMixed},
    HeldTextCase{"beyond_the_system_limit_before_the_window", 0, std::string(100000, 'x'), true, ""},
    HeldTextCase{"beyond_the_system_limit_after_the_window", 0, std::string(100000, 'x'), false, ""}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace
