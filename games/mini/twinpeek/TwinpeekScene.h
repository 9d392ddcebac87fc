#pragma once
// The game's scene, built by code under its catalogue address (GameManager::kSceneName): a
// portrait UI root holding the turning panel with both rows of cups (row 1 across the phone,
// turned 180 degrees), their hearts, each player's banner, hints and stars, the timer bar, the
// avatar slots, the bot's hand and the game manager; and the match shell with its session
// timer, which the tests of the rules leave out to play its part through the hub themselves.
//
//   RegisterTwinpeekScene();
//   engine::SceneManager::loadScene(GameManager::kSceneName);
// Main thread only.

namespace jollivo::twinpeek {

inline constexpr float kCupSpacing = 220;  // neighbouring cups' trigger areas touch when one is dragged halfway
inline constexpr float kRowY = 300;

void BuildTwinpeekScene(bool withShell = true);
void RegisterTwinpeekScene();

}  // namespace jollivo::twinpeek
