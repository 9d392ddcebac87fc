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
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/cards/shell/GameSplitter.h"

namespace jollivo::cards {

class GameController;

inline constexpr const char* kMainSceneName = "TL_Main";
inline constexpr const char* kScreenTag = "Screen_panel";
inline constexpr const char* kAtlas = "Atlases/Tullimo";

void BuildCardScene(const char* sceneName, Variant variant);

// Pieces the scenes are built of: a picture of the art sheet, and a screen tagged kScreenTag.
engine::Handle<engine::ui::Sprite> ScenePicture(const std::string& name, engine::GameObject& parent, const char* sprite,
                                                int w, int h, engine::Vector3 at, int depth);
engine::Handle<engine::GameObject> ScreenPanel(const char* name, engine::GameObject& screens, bool shown);
// A label that grows with its text.
engine::Handle<engine::ui::Label> SceneText(const std::string& name, engine::GameObject& parent, const std::string& text,
                                            engine::Vector3 at, int depth, int size = 32);
// A picture of a bordered sprite, its border kept whatever its size.
engine::Handle<engine::ui::Sprite> FramedPicture(const std::string& name, engine::GameObject& parent, const char* sprite,
                                                 int w, int h, engine::Vector3 at, int depth);
// A tappable sprite with its caption: tinted by its state, its box the sprite's.
engine::Handle<engine::GameObject> SceneButton(const std::string& name, engine::GameObject& parent, const char* sprite,
                                               const std::string& caption, int w, int h, engine::Vector3 at, int depth,
                                               int size = 36);
// A player's widget of the card game's screens (inactive): its frame, picture and name.
engine::Handle<engine::GameObject> PlayerTemplate(engine::GameObject& screen, int depth);
// The friends-mode game's menu, opened by a "Menu" button on each of `gameScreens`.
void BuildInGameMenu(engine::GameObject& top, const std::vector<engine::Handle<engine::GameObject>>& gameScreens);
// The friends-mode screens' sound player among the managers, with the card game's clips.
void BuildSoundPlayer(engine::GameObject& managers);
// The banner of the server's notices, waiting above the screen.
void BuildToast(engine::GameObject& top);
// A player of the review's rows and scoreboard: picture, name, score and ready tick.
engine::Handle<engine::GameObject> SmallAvatar(engine::GameObject& screen, int depth);
// A screen-wide shade that takes the taps meant for what lies under it.
engine::Handle<engine::ui::Sprite> Shade(const std::string& name, engine::GameObject& parent, int depth);
void RegisterCardScenes();
// The end of a friends-mode game: the winner screen, then the variant's end screen
// (EndScreens.cpp).
void BuildEndScreens(engine::GameObject& managers, engine::GameObject& screens, GameController& controller,
                     Variant variant);

}  // namespace jollivo::cards
