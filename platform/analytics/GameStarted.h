#pragma once
// The shared tracker's game-start event: a game of the product has started, so a product other
// than the platform joins the app's games-played list (once; the list keeps the order games
// were first played in). Main thread only.
//
//   quenbrook::LogGameStarted(GameAnalyticsEventTracker::Instance(), "Bekora");
#include <string>

namespace quenbrook {

class GameAnalyticsEventTracker;

void LogGameStarted(GameAnalyticsEventTracker& tracker, const std::string& productName);

}  // namespace quenbrook
