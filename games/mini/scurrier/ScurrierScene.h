#pragma once
// The game's scene, built by code under its catalogue address (GameManager::kSceneName): a
// portrait UI root holding the ring of kRingArcCount arcs, the two runners, each player's row
// of colour buttons (player 2's across the phone, turned 180 degrees) with its highlighter, the
// avatar slots and the game manager; and the match shell with its session timer, which the
// tests of the rules leave out to play its part through the hub themselves.
//
//   RegisterScurrierScene();
//   engine::SceneManager::loadScene(GameManager::kSceneName);
// Main thread only.

namespace jollivo::scurrier {

inline constexpr int kRingArcCount = 16;
inline constexpr const char* kOrangeRunnerData = "ScurrierRun/Runners/Orange";
inline constexpr const char* kBlueRunnerData = "ScurrierRun/Runners/Blue";

// A ring of another size serves the tests of the rules.
void BuildScurrierScene(int arcCount = kRingArcCount, bool withShell = true);
void RegisterScurrierScene();

}  // namespace jollivo::scurrier
