// How the development server answers, so that each outcome a user may meet can be seen
// in the window without stopping the server: a good login, an empty body, a server error,
// a redirect, no answer at all, or an answer that comes a byte a second.
#pragma once

#include <optional>
#include <string_view>

enum class AnswerMode {
  Normal,    // the accounts decide (update_service.h)
  Empty,     // 200 with an empty body: "未连接"
  Error,     // 500: "未连接", and "请求失败" for a quit
  Redirect,  // 302 with a Location: a failure, never followed
  Silence,   // the request is read and never answered: the client's time limit ends it
  Drip,      // the normal answer, its body a byte a second
};

// "normal", "empty", "500", "redirect", "silence", "drip".
std::optional<AnswerMode> ParseAnswerMode(std::string_view name);
