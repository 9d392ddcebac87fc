#pragma once
// The card game's three scenes, built by code: "TL_Main" (the meme game, the catalogue's way
// in), "Tullimo" (the bluff game) and "Drollix" (the funniest-answer game). Each is a portrait
// UI root holding the managers (the controller, the state, the splitter with its variant's
// flags, the analytics, the game-server connector) and the screens under stable names
// ("<scene>/Screens/MainScreen", "<scene>/HomeButton"), each screen tagged "Screen_panel".
//
//   RegisterCardScenes();
//   engine::SceneManager::loadScene(kMainSceneName);
//
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "games/cards/shell/GameSplitter.h"

namespace jollivo::cards {

inline constexpr const char* kMainSceneName = "TL_Main";
inline constexpr const char* kScreenTag = "Screen_panel";
inline constexpr const char* kAtlas = "Atlases/Tullimo";

void BuildCardScene(const char* sceneName, Variant variant);

// Pieces the scenes are built of: a picture of the art sheet, and a screen tagged kScreenTag.
engine::Handle<engine::ui::Sprite> ScenePicture(const std::string& name, engine::GameObject& parent, const char* sprite,
                                                int w, int h, engine::Vector3 at, int depth);
engine::Handle<engine::GameObject> ScreenPanel(const char* name, engine::GameObject& screens, bool shown);
void RegisterCardScenes();

}  // namespace jollivo::cards
