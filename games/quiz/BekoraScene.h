#pragma once
// The quiz's scene, built by code under its catalogue address "BKR_Main": the content manager
// (BKRContentComponent.h) with the debug console's commands (BKRConsoleCommand.h), and a
// portrait UI root holding the track with its two answer sides (yes on the left, no on the
// right), the grid origins of the play field (cells of 75 x 75), and the round's components:
// Game, QuestionLoader, ItemManager, TrackManager and the room state. The score map pays by the
// question's number in the round: 1-5 score 10, 6-10 score 20, 11-15 score 30, 16-20 score 40.
// The field holds the runner roster with its template and panel (RunnerTemplates.h) and the
// obstacles (ObstacleTemplates.h). The round holds the game-server connection (MMOConnector.h),
// set to the configured server (GameServerConfig.h). Over them all stand the quiz's screens and
// their hub (ScreensLayout.h), the room's hosted game: splash, sign-in, registration with the
// platform and the first screen (the onboarding for a new player, home for one who has played).
//
//   RegisterBekoraScene();
//   engine::SceneManager::loadScene(kBekoraSceneName);
// Main thread only.

namespace jollivo::bekora {

inline constexpr const char* kBekoraSceneName = "BKR_Main";
inline constexpr float kLeftGridX = -260, kRightGridX = 110, kGridY = -300;

// The tests of the round leave the hub out to play its part themselves.
void BuildBekoraScene(bool withHub = true);
void RegisterBekoraScene();

}  // namespace jollivo::bekora
