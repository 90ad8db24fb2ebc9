/*
 * Tests ParseDescription and ParseDescriptionValue, which turn form description text into a tree
 * of DescriptionObject holding named, typed property values, child objects and line numbers. One
 * sample holds every value kind and checks the stored order and the lines kept. A table of bad
 * texts checks that each failure throws DescriptionError carrying the file name, the line of the
 * fault, a message fragment, and a what() text that begins "file(line): ". The integer bounds and
 * the nesting limit are probed at their edges and just past them.
 */
#include "toolkit/components/description_parser.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(DescriptionParserTest, ReadsEveryKindOfValueInStoredOrder) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Left = -12\n"
      "  Tag = $7F\n"
      "  Caption = \"Tarnwick\xB6\xAF\xCC\xAC \\\"q\\\" \\x41\"\n"
      "  Visible = True\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n"
      "  Empty = []\n"
      "  Glyph = { 424D\n 00ff }\n"
      "  Font.Height = -11 // comment\n"
      "  Sections = <\n"
      "    item\n"
      "      Width = 48\n"
      "    end\n"
      "    item\n"
      "    end>\n"
      "  object Label1: TLabel\n"
      "    Caption = \"\"\n"
      "  end\n"
      "end\n";
  const DescriptionObject root = ParseDescription(text, "form.dfm");
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.class_name, "TForm1");
  // Nine, because Label1 goes into children rather than properties, and the items of Sections stay
  // inside that one property's value.
  ASSERT_EQ(root.properties.size(), 9u);
  const auto& p = root.properties;
  EXPECT_EQ(p[0].name, "Left");
  EXPECT_EQ(p[0].value.kind, ValueKind::Integer);
  EXPECT_EQ(p[0].value.integer, -12);
  // $7F is hexadecimal: 7 * 16 + 15 = 127.
  EXPECT_EQ(p[1].value.integer, 127);
  EXPECT_EQ(p[2].value.kind, ValueKind::String);
  // \" becomes a quote and \x41 becomes 'A', while the high bytes are kept as they are.
  EXPECT_EQ(p[2].value.text, "Tarnwick\xB6\xAF\xCC\xAC \"q\" A");
  EXPECT_EQ(p[3].value.kind, ValueKind::Identifier);
  EXPECT_EQ(p[3].value.text, "True");
  EXPECT_EQ(p[4].value.identifiers, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
  EXPECT_TRUE(p[5].value.identifiers.empty());
  EXPECT_EQ(p[5].value.kind, ValueKind::Set);
  // Hex digits are read in pairs with whitespace and line breaks between them skipped, and either
  // letter case is taken, so "424D" and "00ff" give four bytes.
  EXPECT_EQ(p[6].value.bytes, (std::vector<std::uint8_t>{0x42, 0x4D, 0x00, 0xFF}));
  // The trailing // comment is skipped, and the dotted name is kept whole as one property name.
  EXPECT_EQ(p[7].name, "Font.Height");
  EXPECT_EQ(p[7].line, 10);  // the binary value spans lines 8 and 9
  ASSERT_EQ(p[8].value.items.size(), 2u);
  EXPECT_EQ(p[8].value.items[0].line, 12);
  ASSERT_EQ(p[8].value.items[0].properties.size(), 1u);
  EXPECT_EQ(p[8].value.items[0].properties[0].value.integer, 48);
  EXPECT_TRUE(p[8].value.items[1].properties.empty());
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].name, "Label1");
  EXPECT_EQ(root.children[0].line, 17);
  // An empty quoted string gives empty text, not an error.
  EXPECT_EQ(root.children[0].properties[0].value.text, "");
}

TEST(DescriptionParserTest, IntegerLimitsAreExact) {
  // Both ends of the 64-bit range are accepted even though the minimum's magnitude is one more
  // than the maximum; one step past either end throws.
  EXPECT_EQ(ParseDescriptionValue("9223372036854775807", "v").integer, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ParseDescriptionValue("-9223372036854775808", "v").integer, std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(ParseDescriptionValue("9223372036854775808", "v"), DescriptionError);
  EXPECT_THROW(ParseDescriptionValue("-9223372036854775809", "v"), DescriptionError);
}

struct BadText {
  const char* description;
  std::string text;
  // The line the error must report, counting the first line of text as 1.
  int line;
  // A fragment that must appear somewhere in Message().
  const char* message_part;
};

// Lets gtest show the case name and the text in its failure output.
void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.description << ": " << bad.text; }

class DescriptionParserErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(DescriptionParserErrorTest, FailsWithFileAndLine) {
  const BadText& bad = GetParam();
  try {
    ParseDescription(bad.text, "bad.dfm");
    FAIL() << "no error for: " << bad.text;
  } catch (const DescriptionError& error) {
    EXPECT_EQ(error.File(), "bad.dfm");
    EXPECT_EQ(error.Line(), bad.line) << error.what();
    EXPECT_NE(error.Message().find(bad.message_part), std::string::npos) << error.what();
    // rfind at position 0 matches only at the start, so this checks that what() begins with
    // "bad.dfm(LINE): ".
    EXPECT_EQ(std::string(error.what()).rfind("bad.dfm(" + std::to_string(bad.line) + "): ", 0), 0u);
  }
}

// Writes all the opening lines first and then as many "end" lines, so object i opens on line i +
// 1; with kMaxDescriptionNesting + 1 levels, the last opening line is kMaxDescriptionNesting + 1,
// where the error is expected.
std::string DeeplyNested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "object A" + std::to_string(i) + ": T\n";
  for (int i = 0; i < levels; ++i) text += "end\n";
  return text;
}

const BadText kBadTexts[] = {
    {"empty", "", 1, "\"object\" expected"},
    {"no_end", "object A: T\n  X = 1\n", 3, "\"end\" expected"},
    {"missing_colon", "object A T\nend", 1, "':' expected"},
    {"missing_equals", "object A: T\n X 1\nend", 2, "'=' expected"},
    {"missing_value", "object A: T\n X = ]\nend", 2, "a value is expected"},
    {"unterminated_string", "object A: T\n X = \"abc\nend", 2, "unterminated string"},
    {"bad_escape", "object A: T\n X = \"\\q\"\nend", 2, "unknown escape"},
    {"short_hex_escape", "object A: T\n X = \"\\x4\"\nend", 2, "two hex digits"},
    {"odd_binary", "object A: T\n X = { 424 }\nend", 2, "odd number"},
    {"bad_binary", "object A: T\n X = {\n 42zz }\nend", 3, "non-hex"},
    {"unterminated_binary", "object A: T\n X = { 42", 2, "unterminated binary"},
    {"bad_set", "object A: T\n X = [a b]\nend", 2, "',' expected"},
    {"bad_collection", "object A: T\n X = < Y = 1 >\nend", 2, "\"item\" or '>' expected"},
    {"open_item", "object A: T\n X = < item\n", 3, "\"end\" expected for a collection item"},
    {"trailing_text", "object A: T\nend\nend", 3, "text after the end"},
    {"stray_character", "object A: T\n X = 1\n # \nend", 3, "unexpected character '#'"},
    {"control_byte", std::string("object A: T\n\x01\nend"), 2, "unexpected character 0x01"},
    {"number_glued_to_name", "object A: T\n X = 12ab\nend", 2, "malformed number"},
    {"bare_minus", "object A: T\n X = -\nend", 2, "a number is expected"},
    {"too_large", "object A: T\n X = 99999999999999999999\nend", 2, "out of range"},
    {"dotted_class", "object A: T.U\nend", 1, "class name expected"},
    {"malformed_dotted_name", "object A: T\n Font..Height = 1\nend", 2, "malformed name"},
    {"too_deep", DeeplyNested(kMaxDescriptionNesting + 1), kMaxDescriptionNesting + 1, "nested too deeply"},
};

INSTANTIATE_TEST_SUITE_P(Table, DescriptionParserErrorTest, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.description); });

// Exactly kMaxDescriptionNesting levels still parse, so the bound is inclusive.
TEST(DescriptionParserTest, NestingJustWithinTheBoundIsRead) {
  EXPECT_NO_THROW(ParseDescription(DeeplyNested(kMaxDescriptionNesting), "deep.dfm"));
}

}  // namespace
