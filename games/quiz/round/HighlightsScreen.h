#pragma once
// What the rest of the quiz sets of the highlights screen: whether it shows every temporary
// highlight it has, a debug switch of the console (BKRConsoleCommand.h).
// Main thread only.

namespace jollivo::bekora {

struct HighlightsScreen {
  static inline bool pShowTempHighlights = false;
};

}  // namespace jollivo::bekora
