// A small form read from its description resource: edit boxes, labels, buttons, a menu
// and a timer, for looking at the toolkit's controls together.
//
//   toolkit_demo.exe [--picture FILE]   (the picture is taken at the third tick of the timer)
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/components/description_reader.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/forms/standard_classes.h"
#include "toolkit/forms/timer.h"
#include "toolkit/windows/label.h"
#include "tools/windowpicture/window_picture.h"

namespace {

// The timer's count is on show: a picture at a fixed tick looks the same every time.
constexpr int kPictureTick = 3;
std::optional<std::string> picture_path;

class TDemoForm : public TForm {
 public:
  explicit TDemoForm(TComponent* owner) : TForm(owner) {
    HandlerTable handlers;
    handlers.Add<TNotifyEvent>("FormCreate", [this](TComponent*) { ticks_ = 0; });
    handlers.Add<TNotifyEvent>("Button1Click", [this](TComponent*) { Status("logged in"); });
    handlers.Add<TNotifyEvent>("Button2Click", [this](TComponent*) { Close(); });
    handlers.Add<TNotifyEvent>("Timer1Timer", [this](TComponent*) {
      Status("tick " + std::to_string(++ticks_));
      if (picture_path && ticks_ == kPictureTick) {
        if (auto* timer = dynamic_cast<TTimer*>(FindComponent("Timer1"))) timer->SetEnabled(false);
        TakePictureWhenIdle(Handle(), *picture_path, 0);
      }
    });
    ReadDescriptionResource(*this, "DEMOFORM", handlers);
  }
  std::string_view ClassName() const override { return "TDemoForm"; }

 private:
  void Status(const std::string& text) {
    if (auto* label = dynamic_cast<TLabel*>(FindComponent("Label4"))) label->SetCaption(text);
  }
  int ticks_ = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int argc = __argc;
  picture_path = TakePictureOption(argc, __argv);
  RegisterStandardClasses();
  Application().Initialize();
  try {
    Application().CreateForm<TDemoForm>();
  } catch (const std::exception& error) {
    Application().ShowException(error.what());
    return 1;
  }
  Application().Run();
  return 0;
}
