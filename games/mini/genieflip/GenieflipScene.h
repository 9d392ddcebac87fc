#pragma once
// The game's scene, built by code under its catalogue address (GFGamePlayManager::kSceneName):
// a portrait UI root holding the background, Tobble with his wish bubble between the two
// walk spots and the centre point, the wave points from the centre toward each end, the two
// halves and end areas, the two rows of four wish buttons (the far one turned 180 degrees)
// with their holders and blockers, the hint glows, the bot's hand, the too-late text, the
// flying item, the hearts, the avatar slots, the game's managers; and the match shell with its
// session timer, which the tests of the rules leave out to play its part through the hub.
//
//   RegisterGenieflipScene();
//   engine::SceneManager::loadScene(GFGamePlayManager::kSceneName);
// Main thread only.

namespace jollivo::genieflip {

inline constexpr const char* kTobbleData = "Genieflip/Tobble";
inline constexpr float kSpotX = 220;      // the walk spots, left and right of the centre
inline constexpr float kWaveStep = 110;   // between wave points, from the centre toward an end
inline constexpr int kWavePoints = 3;     // per side: the third lies in that side's end area
inline constexpr float kHalfFrom = 40;    // the halves start this far from the centre line
inline constexpr float kEndFrom = 280;    // the end areas run from this far from it
inline constexpr float kEndTo = 400;      // to this far
inline constexpr float kRowY = 440;       // the button rows, the far one clear of the shell's pause button
inline constexpr float kButtonSpacing = 170;

void BuildGenieflipScene(bool withShell = true);
void RegisterGenieflipScene();

}  // namespace jollivo::genieflip
