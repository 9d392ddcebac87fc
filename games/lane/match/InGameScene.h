#pragma once
// The match scene "HC_InGame", built by code: the arena, five lanes with their tap areas
// ("MyCollider-n", "OppCollider-n"), both sides' towers, mana bars and hands, the clock, the
// countdown and the result anchors, and the match manager, which sets the match up from the
// profile's mode flags when the scene loads. Every picture is a sprite of the game's atlas.
// Main thread.
//
//   RegisterLaneScene(kInGameSceneName, BuildInGameScene);
namespace jollivo::lane {

inline constexpr const char* kInGameSceneName = "HC_InGame";
inline constexpr const char* kInGameManagerName = "HC_InGameManager";
inline constexpr int kLaneCount = 5;
// Lane-local y of the blue and red markers; each colour's spawn place is twice its marker's.
inline constexpr float kMarkerY = 190;

void BuildInGameScene();

}  // namespace jollivo::lane
