/*
 * Tests that RunProgram reports a failing main form in an error box and ends with status 1.
 * UnreadableForm throws from its constructor, before any window exists, and UnmakeableForm throws
 * from CreateWnd when it is shown. WatchMessageBox runs the program and captures the box it shows.
 * Each case expects the box to appear with an icon, to show the exception's text with a period
 * added, and the run to return 1.
 */
#include "client/program_run.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/message_box_watch.h"
#include "toolkit/forms/form.h"

namespace {

// A main form whose window cannot be made when it is shown.
class UnmakeableForm : public TForm {
 public:
  explicit UnmakeableForm(TComponent* owner) : TForm(owner) {}

 protected:
  void CreateWnd() override { throw std::runtime_error("Cannot create the window of Form1"); }
};

// A main form whose making fails before any window exists.
class UnreadableForm : public TForm {
 public:
  explicit UnreadableForm(TComponent* owner) : TForm(owner) {
    throw std::runtime_error("the main window's description lacks suiEdit1");
  }
};

struct FailureCase {
  const char* description;
  int (*run)();
  const char* shown;
};

// Lets gtest print a failing case by its description instead of by its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.description; }

class ProgramRunTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ProgramRunTest, AFailureWhileTheWindowIsMadeOrShownIsSaidInTheErrorBox) {
  int status = 0;
  const SeenMessageBox seen = WatchMessageBox([&] { status = GetParam().run(); });
  ASSERT_TRUE(seen.found) << "no silent end";
  EXPECT_EQ(seen.text, GetParam().shown);
  EXPECT_TRUE(seen.has_icon) << "the error box";
  EXPECT_EQ(status, 1);
}

// The third argument names each instance after its description, so the two cases appear as made
// and shown.
INSTANTIATE_TEST_SUITE_P(Failures, ProgramRunTest, ::testing::Values(
    FailureCase{"made", RunProgram<UnreadableForm>, "the main window's description lacks suiEdit1."},
    FailureCase{"shown", RunProgram<UnmakeableForm>, "Cannot create the window of Form1."}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace
