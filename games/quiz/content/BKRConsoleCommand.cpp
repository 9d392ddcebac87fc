/*
 * Offers two debug-console handlers from the component's start until its destruction; each reads
 * its one argument as text, changes a static setting when that text is accepted and returns false
 * otherwise.
 */
#include "games/quiz/content/BKRConsoleCommand.h"

#include <charconv>
#include <cstdint>

#include "engine/DebugConsole.h"
#include "framework/QBDebug.h"
#include "games/quiz/results/HighlightsScreen.h"

namespace jollivo::bekora {

void BKRConsoleCommand::Start() {
  engine::DebugConsole::Register(this, "debug", "force the build to show all the  QBDebug logs", &SetDebugBuild);
  engine::DebugConsole::Register(this, "highlights", "force the build to show all available temp highlights",
                                 &SetTempHighlights);
}

void BKRConsoleCommand::OnDestroy() {
  engine::DebugConsole::Unregister(this, "debug");
  engine::DebugConsole::Unregister(this, "highlights");
}

bool BKRConsoleCommand::SetDebugBuild(const std::string& level) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), value);
  // std::from_chars stops at the first character that is not part of the number, so "20" is taken,
  // while "20x" stops short of the end and is refused. A number beyond 32 bits reports an error
  // and is refused too.
  if (error != std::errc() || end != level.data() + level.size() || level.empty()) return false;
  vintor::QBDebug::SetLevel(value);
  return true;
}

bool BKRConsoleCommand::SetTempHighlights(const std::string& show) {
  if (show == "true" || show == "1") HighlightsScreen::pShowTempHighlights = true;
  else if (show == "false" || show == "0") HighlightsScreen::pShowTempHighlights = false;
  else return false;
  return true;
}

}  // namespace jollivo::bekora
