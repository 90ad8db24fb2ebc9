// The published style properties that both skinned menus share, in their declaration
// order, over the class's own accessors.
//
//   static const ::ClassInfo info("TsuiPopupMenu", &TPopupMenu::ClassInfo(),
//                                 SkinMenuProperties<TsuiPopupMenu>());
#pragma once

#include <optional>
#include <vector>

#include "skin/file_theme.h"
#include "skin/ui_style_property.h"
#include "toolkit/components/color_property.h"
#include "toolkit/components/published_properties.h"

// Builds a charset property whose reader accepts either a charset name or a plain number, and
// whose writer gives the charset back as text.
template <typename C>
PropertyInfo CharsetProperty(std::string name, TFontCharset (C::*get)() const, void (C::*set)(TFontCharset)) {
  // The name is captured by value, because the reader needs it later for the error message.
  return {name,
          [name, set](TPersistent& object, const DescriptionValue& value, PropertyReadContext&) {
            std::optional<TFontCharset> known;
            // An identifier is looked up as a charset name and stays unset if the name is not
            // known.
            if (value.kind == ValueKind::Identifier) known = CharsetFromName(value.text);
            // Numbers are accepted only in the byte range 0 to 255, so 300 or −1 are refused.
            if (value.kind == ValueKind::Integer && value.integer >= 0 && value.integer <= 255) {
              known = static_cast<TFontCharset>(value.integer);
            }
            // Other kinds of value, unknown names and numbers out of range are all reported
            // through FailPropertyValue, along with the forms that are accepted.
            if (!known) FailPropertyValue(name, value, "a charset name or a number from 0 to 255");
            (PropertyTarget<C>(object).*set)(*known);
          },
          [get](const TPersistent& object) { return CharsetToText((static_cast<const C&>(object).*get)()); }};
}

// Here C must provide every getter and setter named below, with the types each property helper
// expects.
template <typename C>
std::vector<PropertyInfo> SkinMenuProperties() {
  // The list order is the order in which the properties are published and written out.
  return {EnumProperty<C>("UIStyle", kUIStyleNames, &C::UIStyle, &C::SetUIStyle),
          IntegerProperty<C>("MenuItemHeight", &C::MenuItemHeight, &C::SetMenuItemHeight),
          IntegerProperty<C>("SeparatorHeight", &C::SeparatorHeight, &C::SetSeparatorHeight),
          ColorProperty<C>("BarColor", &C::BarColor, &C::SetBarColor),
          ColorProperty<C>("BarToColor", &C::BarToColor, &C::SetBarToColor),
          IntegerProperty<C>("BarWidth", &C::BarWidth, &C::SetBarWidth),
          ColorProperty<C>("Color", &C::Color, &C::SetColor),
          ColorProperty<C>("SeparatorColor", &C::SeparatorColor, &C::SetSeparatorColor),
          ColorProperty<C>("SelectedBorderColor", &C::SelectedBorderColor, &C::SetSelectedBorderColor),
          ColorProperty<C>("SelectedColor", &C::SelectedColor, &C::SetSelectedColor),
          ColorProperty<C>("SelectedFontColor", &C::SelectedFontColor, &C::SetSelectedFontColor),
          ColorProperty<C>("FontColor", &C::FontColor, &C::SetFontColor),
          ColorProperty<C>("BorderColor", &C::BorderColor, &C::SetBorderColor),
          BooleanProperty<C>("FlatMenu", &C::FlatMenu, &C::SetFlatMenu),
          StringProperty<C>("FontName", &C::FontName, &C::SetFontName),
          IntegerProperty<C>("FontSize", &C::FontSize, &C::SetFontSize),
          CharsetProperty<C>("FontCharset", &C::FontCharset, &C::SetFontCharset),
          BooleanProperty<C>("UseSystemFont", &C::UseSystemFont, &C::SetUseSystemFont),
          ReferenceProperty<C, TsuiFileTheme>("FileTheme", &C::FileTheme, &C::SetFileTheme),
          BooleanProperty<C>("OwnerDraw", &C::OwnerDraw, &C::SetOwnerDraw)};
}
