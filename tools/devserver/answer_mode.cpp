/*
 * Maps a mode's command-line name to its AnswerMode, matching case exactly; any other text,
 * including "Normal" or "error", gives nothing.
 */
#include "tools/devserver/answer_mode.h"

std::optional<AnswerMode> ParseAnswerMode(std::string_view name) {
  if (name == "normal") return AnswerMode::Normal;
  if (name == "empty") return AnswerMode::Empty;
  if (name == "500") return AnswerMode::Error;
  if (name == "redirect") return AnswerMode::Redirect;
  if (name == "silence") return AnswerMode::Silence;
  if (name == "drip") return AnswerMode::Drip;
  return std::nullopt;
}
