/*
 * Tests the skinned popup and main menus as components. It covers how UIStyle sets heights, bar
 * and colours, which properties the style leaves alone, and reading and writing by published name.
 * It also covers file themes and their removal, hooking of items at any depth, the main menu's
 * calls into its form, measuring in the system menu font, and loading from a stored description.
 * Components are created on one suite-wide form and destroyed after each test. Drawing is checked
 * through the items' own handlers into ItemPicture, and measuring through MeasureItem or the
 * owner-draw message path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/main_menu.h"
#include "controls/menu_classes.h"
#include "controls/menu_form.h"
#include "controls/popup_menu.h"
#include "skin/builtin_style_table.h"
#include "skin/file_theme.h"
#include "skin/menu_setup.h"
#include "tests/controls/menu_pictures.h"
#include "tests/skin/skin_fixture.h"
#include "toolkit/components/description_reader.h"
#include "toolkit/components/published_properties.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/standard_classes.h"
#include "toolkit/windows/menu_owner_draw.h"

namespace {

// One form for every test: Wine takes its time over each top-level window.
class SkinMenusTest : public ::testing::Test {
 protected:
  // Registers the classes that description reading and property lookup need, then creates the
  // single form once for the whole suite.
  static void SetUpTestSuite() {
    RegisterStandardClasses();
    RegisterMenuClasses();
    RegisterFileThemeClass();
    form_ = new TForm(nullptr);
  }
  static void TearDownTestSuite() {
    delete form_;
    form_ = nullptr;
  }
  // Deletes the form's components from the back so each test starts with an empty form. The count
  // is reread on every pass, so the loop still ends if one deletion removes more than one entry.
  void TearDown() override {
    while (form_->ComponentCount() > 0) delete form_->Components().back();
  }
  // The item is owned by the form but placed under parent, so it joins whatever menu parent
  // belongs to.
  TMenuItem* AddItem(TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(form_);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
  }
  // The item's own handler draws it on a fresh picture.
  static ItemPicture DrawnByItem(TMenuItem& item, bool selected = false) {
    // 120 x 21 matches the non-MacOS item height, and anything the handler leaves unpainted stays
    // kUntouched.
    ItemPicture picture(120, 21);
    item.DrawItem(picture.GetCanvas(), {0, 0, 120, 21}, selected);
    return picture;
  }

  static TForm* form_;
};

TForm* SkinMenusTest::form_ = nullptr;

// The look each built-in style gives both menu kinds: a 26-pixel bar, heights of 20 and 12 for
// MacOS and 21 and 5 otherwise, and separator colour 0 for MacOS. Bar start and end both take the
// style's left-bar colour, so the bar is flat.
template <typename Menu>
void ExpectStyleLook(const Menu& menu, TsuiUIStyle style) {
  const bool mac = style == TsuiUIStyle::MacOS;
  EXPECT_EQ(menu.UIStyle(), style);
  EXPECT_EQ(menu.BarWidth(), 26);
  EXPECT_EQ(menu.MenuItemHeight(), mac ? 20 : 21);
  EXPECT_EQ(menu.SeparatorHeight(), mac ? 12 : 5);
  EXPECT_EQ(menu.SeparatorColor(), mac ? 0u : 0x848284u);
  EXPECT_EQ(menu.BarColor(), GetBuiltInColor(style, kMenuLeftBarColor));
  EXPECT_EQ(menu.BarToColor(), GetBuiltInColor(style, kMenuLeftBarColor));
  EXPECT_EQ(menu.Color(), GetBuiltInColor(style, kMenuItemColor));
  EXPECT_EQ(menu.FontColor(), GetBuiltInColor(style, kMenuFontColor));
  EXPECT_EQ(menu.SelectedBorderColor(), GetBuiltInColor(style, kMenuSelectedBorderColor));
  EXPECT_EQ(menu.SelectedColor(), GetBuiltInColor(style, kMenuSelectedColor));
  EXPECT_EQ(menu.SelectedFontColor(), GetBuiltInColor(style, kMenuSelectedFontColor));
}

TEST_F(SkinMenusTest, StyleSetterDerivesHeightsBarAndColoursInBothMenus) {
  auto* popup = new TsuiPopupMenu(form_);
  auto* main = new TsuiMainMenu(form_);
  // Without a skinned form on the owner, both start in DeepBlue.
  ExpectStyleLook(*popup, TsuiUIStyle::DeepBlue);
  ExpectStyleLook(*main, TsuiUIStyle::DeepBlue);
  // DeepBlue comes last, so each menu must also return to it after the other styles.
  for (const TsuiUIStyle style : {TsuiUIStyle::MacOS, TsuiUIStyle::WinXP, TsuiUIStyle::Protein,
                                  TsuiUIStyle::BlueGlass, TsuiUIStyle::DeepBlue}) {
    SCOPED_TRACE(std::string(UIStyleIdentifier(style)));
    popup->SetUIStyle(style);
    main->SetUIStyle(style);
    ExpectStyleLook(*popup, style);
    ExpectStyleLook(*main, style);
  }
}

TEST_F(SkinMenusTest, StyleLeavesBorderFrameAndFontAlone) {
  auto* popup = new TsuiPopupMenu(form_);
  EXPECT_EQ(popup->BorderColor(), clBlack);
  EXPECT_FALSE(popup->FlatMenu());
  EXPECT_EQ(popup->FontName(), "MS Sans Serif");
  EXPECT_EQ(popup->FontSize(), 8);
  EXPECT_EQ(popup->FontCharset(), DEFAULT_CHARSET);
  EXPECT_TRUE(popup->UseSystemFont());
  // These four are changed before the style is set, so the checks below show that the style setter
  // keeps them.
  popup->SetBorderColor(clRed);
  popup->SetFlatMenu(true);
  popup->SetFontName("Arial");
  popup->SetUseSystemFont(false);
  popup->SetUIStyle(TsuiUIStyle::WinXP);
  EXPECT_EQ(popup->BorderColor(), clRed);
  EXPECT_TRUE(popup->FlatMenu());
  EXPECT_EQ(popup->FontName(), "Arial");
  EXPECT_FALSE(popup->UseSystemFont());
}

// Under MacOS, both separator setters and the popup's item-height setter are ignored, while the
// main menu keeps 30. Under WinXP, all of them take effect.
TEST_F(SkinMenusTest, MacOSKeepsItsHeightsExceptTheMainMenuItemHeight) {
  auto* popup = new TsuiPopupMenu(form_);
  auto* main = new TsuiMainMenu(form_);
  popup->SetUIStyle(TsuiUIStyle::MacOS);
  main->SetUIStyle(TsuiUIStyle::MacOS);
  popup->SetSeparatorHeight(20);
  main->SetSeparatorHeight(20);
  popup->SetMenuItemHeight(30);
  main->SetMenuItemHeight(30);
  EXPECT_EQ(popup->SeparatorHeight(), 12);
  EXPECT_EQ(main->SeparatorHeight(), 12);
  EXPECT_EQ(popup->MenuItemHeight(), 20);
  EXPECT_EQ(main->MenuItemHeight(), 30);

  popup->SetUIStyle(TsuiUIStyle::WinXP);
  main->SetUIStyle(TsuiUIStyle::WinXP);
  popup->SetSeparatorHeight(20);
  main->SetSeparatorHeight(20);
  popup->SetMenuItemHeight(30);
  EXPECT_EQ(popup->SeparatorHeight(), 20);
  EXPECT_EQ(main->SeparatorHeight(), 20);
  EXPECT_EQ(popup->MenuItemHeight(), 30);
}

// Writing False through the published property has no effect: both the published value and the
// base-class accessor report True.
TEST_F(SkinMenusTest, OwnerDrawAlwaysReadsTrue) {
  auto* popup = new TsuiPopupMenu(form_);
  auto* main = new TsuiMainMenu(form_);
  SetPublishedProperty(*popup, "OwnerDraw", "False");
  SetPublishedProperty(*main, "OwnerDraw", "False");
  EXPECT_EQ(GetPublishedProperty(*popup, "OwnerDraw"), "True");
  EXPECT_EQ(GetPublishedProperty(*main, "OwnerDraw"), "True");
  EXPECT_TRUE(static_cast<TMenu*>(popup)->OwnerDraw());
  EXPECT_TRUE(static_cast<TMenu*>(main)->OwnerDraw());
}

TEST_F(SkinMenusTest, PropertiesAreSetAndReadByName) {
  auto* popup = new TsuiPopupMenu(form_);
  SetPublishedProperty(*popup, "UIStyle", "MacOS");
  SetPublishedProperty(*popup, "BarWidth", "10");
  SetPublishedProperty(*popup, "BarColor", "clBlack");
  // The decimal string is stored as the colour 0xC47339, which is the same number in hexadecimal.
  SetPublishedProperty(*popup, "SelectedColor", "12874553");
  SetPublishedProperty(*popup, "FontCharset", "GB2312_CHARSET");
  EXPECT_EQ(popup->UIStyle(), TsuiUIStyle::MacOS);
  EXPECT_EQ(popup->BarWidth(), 10);
  EXPECT_EQ(popup->BarColor(), clBlack);
  EXPECT_EQ(popup->SelectedColor(), 0xC47339u);
  EXPECT_EQ(popup->FontCharset(), GB2312_CHARSET);
  EXPECT_EQ(GetPublishedProperty(*popup, "UIStyle"), "MacOS");
  EXPECT_EQ(GetPublishedProperty(*popup, "FontCharset"), "GB2312_CHARSET");
  // An unknown style name throws PropertyValueError and leaves the previous style in place.
  EXPECT_THROW(SetPublishedProperty(*popup, "UIStyle", "Aqua"), PropertyValueError);
  EXPECT_EQ(popup->UIStyle(), TsuiUIStyle::MacOS);
}

// A skin file whose menu entries hold the small values 9 to 15, so each colour read back shows
// which entry supplied it.
Bytes MenuSkin() {
  return MakeSkinFile(BuildSkinDataFile({IntegerEntry("SKIN2_LEFTBARSTARTCOLOR", 0x000009),
                                         IntegerEntry("SKIN2_LEFTBARENDCOLOR", 0x00000A),
                                         IntegerEntry("SKIN2_MENUITEMCOLOR", 0x00000B),
                                         IntegerEntry("SKIN2_MENUITEMFONTCOLOR", 0x00000C),
                                         IntegerEntry("SKIN2_SELECTEDMENUCOLOR", 0x00000D),
                                         IntegerEntry("SKIN2_SELECTEDMENUBORDERCOLOR", 0x00000E),
                                         IntegerEntry("SKIN2_SELECTEDMENUFONTCOLOR", 0x00000F)}),
                      {});
}

TEST_F(SkinMenusTest, FileThemeGivesTheColoursAndItsLossFallsBackToDeepBlue) {
  SkinFolder folder;
  auto* theme = new TsuiFileTheme(form_);
  theme->SetThemeFile(folder.Write("menu.skn", MenuSkin()));
  ASSERT_TRUE(theme->Ready());
  auto* popup = new TsuiPopupMenu(form_);
  auto* main = new TsuiMainMenu(form_);
  // The style is set to FromThemeFile before the theme is assigned, and the colours are read only
  // after both are in place.
  popup->SetUIStyle(TsuiUIStyle::FromThemeFile);
  main->SetUIStyle(TsuiUIStyle::FromThemeFile);
  popup->SetFileTheme(theme);
  main->SetFileTheme(theme);
  // The values are captured into the tuples before the loop, so both menus are checked against the
  // same expectations.
  for (const auto& [name, bar, bar_to, color, font, selected, border, selected_font] :
       {std::tuple{"popup", popup->BarColor(), popup->BarToColor(), popup->Color(), popup->FontColor(),
                   popup->SelectedColor(), popup->SelectedBorderColor(), popup->SelectedFontColor()},
        std::tuple{"main", main->BarColor(), main->BarToColor(), main->Color(), main->FontColor(),
                   main->SelectedColor(), main->SelectedBorderColor(), main->SelectedFontColor()}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(bar, 9u);
    EXPECT_EQ(bar_to, 10u);
    EXPECT_EQ(color, 11u);
    EXPECT_EQ(font, 12u);
    EXPECT_EQ(selected, 13u);
    EXPECT_EQ(border, 14u);
    EXPECT_EQ(selected_font, 15u);
  }

  // Deleting the theme clears both menus' references and drops them back to the DeepBlue look.
  delete theme;
  EXPECT_EQ(popup->FileTheme(), nullptr);
  EXPECT_EQ(main->FileTheme(), nullptr);
  ExpectStyleLook(*popup, TsuiUIStyle::DeepBlue);
  ExpectStyleLook(*main, TsuiUIStyle::DeepBlue);
}

// The theme's owner is a local component, not the form. Deleting the theme still clears the
// popup's reference and resets its style from WinXP to DeepBlue.
TEST_F(SkinMenusTest, ThemeOwnedElsewhereIsForgottenToo) {
  TComponent elsewhere(nullptr);
  auto* theme = new TsuiFileTheme(&elsewhere);
  auto* popup = new TsuiPopupMenu(form_);
  popup->SetUIStyle(TsuiUIStyle::WinXP);
  popup->SetFileTheme(theme);
  delete theme;
  EXPECT_EQ(popup->FileTheme(), nullptr);
  EXPECT_EQ(popup->UIStyle(), TsuiUIStyle::DeepBlue);
}

TEST_F(SkinMenusTest, ItemsAddedAfterCreationAreHookedAtAnyDepth) {
  auto* popup = new TsuiPopupMenu(form_);
  popup->SetBarWidth(26);
  popup->SetBarColor(RGBColor(0, 0, 200));
  popup->SetBarToColor(RGBColor(0, 0, 200));
  // The branch loose, with inner under it, is built outside the menu and then attached, and deeper
  // is added after that. All four items must end up with both handlers.
  TMenuItem* top = AddItem(popup->Items(), "Top");
  auto* loose = new TMenuItem(form_);
  loose->SetCaption("Loose");
  TMenuItem* inner = AddItem(*loose, "Inner");
  top->Add(loose);  // a whole branch joins the menu
  TMenuItem* deeper = AddItem(*inner, "Deeper");
  for (TMenuItem* item : {top, loose, inner, deeper}) {
    SCOPED_TRACE(item->Caption());
    ASSERT_TRUE(item->OnDrawItem);
    ASSERT_TRUE(item->OnMeasureItem);
    // (3, 10) lies in the bar, so its colour shows that the menu's own settings drew the item.
    EXPECT_EQ(DrawnByItem(*item).At(3, 10), RGBColor(0, 0, 200)) << "the menu's bar";
    ItemPicture screen(1, 1);
    int width = 0, height = 0;
    item->MeasureItem(screen.GetCanvas(), width, height);
    EXPECT_EQ(height, 21);
    // The width is the caption in the canvas font, plus the 26-pixel bar, plus 40.
    EXPECT_EQ(width, screen.GetCanvas().TextWidth(item->Caption()) + 26 + 40);
  }
}

// The item belongs to a local owner, so it outlives the popup. After the popup is deleted, the
// item's handlers are still set but must neither draw nor change a measured size.
TEST_F(SkinMenusTest, HandlersOfAGoneMenuDoNothing) {
  TComponent elsewhere(nullptr);
  auto* popup = new TsuiPopupMenu(form_);
  auto* item = new TMenuItem(&elsewhere);
  item->SetCaption("Outlives");
  popup->Items().Add(item);
  ASSERT_TRUE(item->OnDrawItem);
  delete popup;
  ItemPicture picture = DrawnByItem(*item);
  EXPECT_EQ(picture.Count(kUntouched, 0, 0, 120, 21), 120 * 21);
  ItemPicture screen(1, 1);
  // Non-zero starting values show that measuring leaves them as they were.
  int width = 7, height = 9;
  item->OnMeasureItem(item, screen.GetCanvas(), width, height);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 9);
}

TEST_F(SkinMenusTest, MainMenuImagesReadNoneWhileItsOwnListStandsIn) {
  auto* main = new TsuiMainMenu(form_);
  // Images reports only a list the user set, while the base-class accessor falls back to
  // InternalImages, which holds one image.
  EXPECT_EQ(main->Images(), nullptr);
  EXPECT_EQ(static_cast<TMenu*>(main)->Images(), &main->InternalImages());
  EXPECT_EQ(main->InternalImages().Count(), 1);
  ImageList mine(16, 16);
  main->SetImages(&mine);
  EXPECT_EQ(main->Images(), &mine);
  main->SetImages(nullptr);
  EXPECT_EQ(main->Images(), nullptr);
  EXPECT_EQ(static_cast<TMenu*>(main)->Images(), &main->InternalImages());

  main->SetBarColor(clWhite);
  main->SetBarToColor(clWhite);
  TMenuItem* file = AddItem(main->Items(), "File");
  TMenuItem* checked = AddItem(*file, "");
  checked->SetChecked(true);
  // With no user list, a checked item draws its mark from InternalImages. The white bar keeps
  // black ink easy to tell apart.
  const ItemPicture picture = DrawnByItem(*checked);
  EXPECT_GT(picture.Count(clBlack, 4, 3, 20, 19), 0) << "the check mark from InternalImages";
}

// Creating a skinned main menu on the form clears the form's own menu, and the skinned menu stays
// owned by the form.
TEST_F(SkinMenusTest, MainMenuTakesTheFormsSystemMenuBarAway) {
  auto* plain = new TMainMenu(form_);
  form_->SetMenu(plain);
  auto* main = new TsuiMainMenu(form_);
  EXPECT_EQ(form_->Menu(), nullptr);
  EXPECT_EQ(main->Owner(), form_);
}

// Counts the calls the main menu makes into its form, and does nothing else.
class RecordingMenuForm : public TsuiMenuForm {
 public:
  void RebuildMenuBar() override { ++rebuilds; }
  void SyncMenuBarItems() override { ++syncs; }
  void UpdateMenuBarFont() override { ++font_updates; }
  int rebuilds = 0, syncs = 0, font_updates = 0;
};

TEST_F(SkinMenusTest, MainMenuCallsBackIntoItsForm) {
  auto* main = new TsuiMainMenu(form_);
  RecordingMenuForm bar;
  main->SetMenuForm(&bar);
  TMenuItem* file = AddItem(main->Items(), "File");
  // Adding an item and changing its enabled state each sync the bar once, the font setter updates
  // the font once, and Loaded rebuilds the bar.
  EXPECT_EQ(bar.syncs, 1);
  file->SetEnabled(false);
  EXPECT_EQ(bar.syncs, 2);
  main->SetUseSystemFont(false);
  EXPECT_EQ(bar.font_updates, 1);
  EXPECT_FALSE(main->UseSystemFont());
  main->Loaded();
  EXPECT_EQ(bar.rebuilds, 1);
  // Once the form is detached, later changes make no calls, so every count stays where it was.
  main->SetMenuForm(nullptr);
  file->SetCaption("Program");
  main->SetUseSystemFont(true);
  EXPECT_EQ(bar.syncs, 2);
  EXPECT_EQ(bar.font_updates, 1);
}

// Sets the system menu font's height for as long as it lives.
class MenuFontHeight {
 public:
  // Reads the current non-client metrics and writes them back with only the menu font height
  // changed. The destructor writes the saved copy back.
  explicit MenuFontHeight(LONG height) {
    saved_.cbSize = kSize;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kSize, &saved_, 0);
    NONCLIENTMETRICSA changed = saved_;
    changed.lfMenuFont.lfHeight = height;
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, kSize, &changed, 0);
  }
  ~MenuFontHeight() { SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, kSize, &saved_, 0); }
  MenuFontHeight(const MenuFontHeight&) = delete;
  MenuFontHeight& operator=(const MenuFontHeight&) = delete;

 private:
  static constexpr UINT kSize = 340;
  NONCLIENTMETRICSA saved_{};
};

TEST_F(SkinMenusTest, ALongCaptionWithAShortcutIsMeasuredInTheFontItIsDrawnIn) {
  // A negative height asks for a character height of 24 pixels, so a measure taken in another font
  // would not match.
  const MenuFontHeight large(-24);
  auto* menu = new TsuiMainMenu(form_);
  menu->SetUIStyle(TsuiUIStyle::MacOS);
  TMenuItem* top = AddItem(menu->Items(), "&Service");
  TMenuItem* item = AddItem(*top, "Install the service and start it at once");
  item->SetShortCut(ShortCut('I', scCtrl | scShift));

  // The item pointer travels in itemData, and HandleMenuOwnerDraw must report that it handled the
  // message.
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_MENU;
  measure.itemData = reinterpret_cast<ULONG_PTR>(item);
  TMessage message{WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure), 0};
  ASSERT_TRUE(HandleMenuOwnerDraw(message));

  // What the drawing shows: caption and shortcut in the system menu font.
  ItemPicture screen(1, 1);
  Canvas& canvas = screen.GetCanvas();
  // The canvas gets the system menu font, the same font the drawing uses.
  CreateMenuFont(canvas.Font());
  ASSERT_EQ(canvas.Font().Height(), -24) << "the system took the larger menu font";
  const int caption = canvas.TextWidth(item->Caption());
  const int shortcut = canvas.TextWidth(ShortCutToText(item->ShortCut()));
  // The measured width is caption plus shortcut text width, plus the bar, plus 40, all in that
  // font, and the height must at least hold the caption.
  EXPECT_EQ(static_cast<int>(measure.itemWidth), caption + shortcut + menu->BarWidth() + 40);
  EXPECT_GE(static_cast<int>(measure.itemHeight), canvas.TextHeight(item->Caption()));
}

// Menu2 refers to Theme1, which is declared before it. Menu1 sets MacOS before heights that MacOS
// ignores. Main1 keeps its item height.
TEST_F(SkinMenusTest, StoredDescriptionAppliesStyleFirstAndHooksItemsOnLoad) {
  TForm host(nullptr);
  const char* text =
      "object Host: TForm\n"
      "  object Theme1: TsuiFileTheme\n"
      "  end\n"
      "  object Menu2: TsuiPopupMenu\n"
      "    UIStyle = WinXP\n"
      "    FileTheme = Theme1\n"
      "  end\n"
      "  object Menu1: TsuiPopupMenu\n"
      "    UIStyle = MacOS\n"
      "    SeparatorHeight = 20\n"
      "    MenuItemHeight = 30\n"
      "    BarWidth = 10\n"
      "    SelectedColor = 12874553\n"
      "    object Open1: TMenuItem\n"
      "      Caption = \"&Open\"\n"
      "    end\n"
      "  end\n"
      "  object Main1: TsuiMainMenu\n"
      "    UIStyle = MacOS\n"
      "    MenuItemHeight = 30\n"
      "    object File1: TMenuItem\n"
      "      Caption = \"&File\"\n"
      "      object Quit1: TMenuItem\n"
      "        Caption = \"&Quit\"\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "end\n";
  // The menu's own handlers replace whatever the items carry when loading ends.
  ReadDescription(host, text, "menus.dfm", HandlerTable());
  // Components are found by the names given in the description.
  auto* popup = dynamic_cast<TsuiPopupMenu*>(host.FindComponent("Menu1"));
  auto* main = dynamic_cast<TsuiMainMenu*>(host.FindComponent("Main1"));
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(popup->UIStyle(), TsuiUIStyle::MacOS);
  auto* themed = dynamic_cast<TsuiPopupMenu*>(host.FindComponent("Menu2"));
  ASSERT_NE(themed, nullptr);
  EXPECT_EQ(themed->FileTheme(), host.FindComponent("Theme1"));
  EXPECT_EQ(GetPublishedProperty(*themed, "FileTheme"), "Theme1");
  EXPECT_EQ(themed->UIStyle(), TsuiUIStyle::WinXP);
  // MacOS gives 12 and 20 in place of the stored 20 and 30. BarWidth and SelectedColor are set
  // after the style, so they keep their stored values.
  EXPECT_EQ(popup->SeparatorHeight(), 12);
  EXPECT_EQ(popup->MenuItemHeight(), 20);
  EXPECT_EQ(popup->BarWidth(), 10);
  EXPECT_EQ(popup->SelectedColor(), 0xC47339u);
  EXPECT_EQ(main->MenuItemHeight(), 30);
  // Measuring each loaded item gives its menu's height, 20 for the MacOS popup item and 30 for the
  // main menu items, which shows the handlers were hooked on load.
  for (const char* name : {"Open1", "File1", "Quit1"}) {
    auto* item = dynamic_cast<TMenuItem*>(host.FindComponent(name));
    ASSERT_NE(item, nullptr) << name;
    ItemPicture screen(1, 1);
    int width = 0, height = 0;
    item->MeasureItem(screen.GetCanvas(), width, height);
    EXPECT_EQ(height, std::string(name) == "Open1" ? 20 : 30) << name;
  }
}

}  // namespace
