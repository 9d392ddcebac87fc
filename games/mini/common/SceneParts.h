#pragma once
// The pieces every mini-game's code-built scene is made of: a sprite, a sprite that takes taps,
// and the match shell's part of the screen. Main thread only.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::common {

// Registers a mini-game's scene under its name, drawing from the game's own atlas first, then
// the match shell's (the shell's sprites are the same in every game).
void RegisterGameScene(const std::string& sceneName, const std::string& gameAtlas, std::function<void()> build);

// The scene's top object: a portrait UI root, its camera (under the popup layer's, so the
// match overlays cover the game) and the UI camera that takes taps.
engine::Handle<engine::GameObject> BuildSceneTop(const std::string& sceneName);

engine::Handle<engine::ui::Sprite> MakeSprite(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, int w, int h, engine::Vector3 at = {},
                                              int depth = 0);

// A sprite that takes taps: its box collider follows its size.
engine::Handle<engine::ui::Sprite> MakeTappable(const std::string& name, engine::GameObject& parent,
                                                const std::string& spriteName, int w, int h, engine::Vector3 at,
                                                int depth = 0);
// The sprite's box collider takes its size now, widened round its middle to at least `least`
// (in its own pixels), and no longer follows its size: a finger covers more than a small piece.
void WidenHitArea(engine::ui::Sprite& sprite, engine::Vector2 least);
// The least side of a hit area, in UI pixels: 44 pixels of the smallest window a desktop gives.
inline constexpr float kFingerSize = 60;

// A label that prints a match's score (or a price) at kScoreFontSize, its rectangle the
// printed text's.
engine::Handle<engine::ui::Label> MakeScoreLabel(const std::string& name, engine::GameObject& parent, engine::Vector3 at,
                                                 int depth = 0);
// A score's font size in UI pixels: 30 pixels high in the smallest window a desktop gives, read
// from across the table.
inline constexpr int kScoreFontSize = 48;

// The shell's pieces on a game's screen, under `top`: the session timer, the GO banners (off
// screen until a round opens), the pause button and the pause menu with home, replay, resume
// and the music and effects switches, and the call button's twin for the engine-UI games.
void BuildMatchShell(engine::GameObject& top);

}  // namespace jollivo::common
