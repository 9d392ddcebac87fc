#pragma once
// The content manager's configuration tables as the quiz ships them ("Bekora/contenttables"):
//   {"alerts": [{"header", "alert" (AlertType's number), "text", "bgColor", "buttonColor"}],
//    "toasts": [{"message", "errorCode"}], "deckColors": [{"name", "color"}],
//    "modeThemes": [{"mode" (RoundMode's number), "bgColor", "bgCubeColor", "loadingColor"}],
//    "deckMasks": [{"material", "mask"}],
//    "onboarding": {"themeId", "questions": [{"question": a question object, "botsToKill"}],
//                   "switchBotsTime": {"min", "max"}, "bots": [avatar parts' JSON text],
//                   "helpTextPositive", "helpTextNegative"}}
// Colours are HTML colours ("#RRGGBB" or "#RRGGBBAA"). A missing table is empty; an entry
// that is not an object, or a colour that does not read, is left out and logged.
//
//   ContentTablesData tables = ReadContentTables(vintor::ParseJson(text).object());
// Main thread only.
#include <string>
#include <vector>

#include "framework/Json.h"
#include "games/quiz/content/ContentData.h"
#include "games/quiz/content/ContentTables.h"

namespace jollivo::bekora {

inline constexpr const char* kContentTablesResource = "Bekora/contenttables";

struct ContentTablesData {
  std::vector<AlertScreenMessages> Alerts;
  std::vector<ToastMessages> Toasts;
  std::vector<DeckColor> DeckColors;
  std::vector<RoundModeColorTheme> ModeThemes;
  std::vector<DeckMask> DeckMasks;
  OnBoardingData OnBoarding;
};

ContentTablesData ReadContentTables(const vintor::JsonObjectPtr& document);
// The shipped document's tables; empty ones, logged, when it does not read.
ContentTablesData LoadContentTables();

}  // namespace jollivo::bekora
