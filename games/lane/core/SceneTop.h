#pragma once
// The top of each of the game's scenes, built by code: a portrait UI root with its camera and
// the UI camera that takes taps, and its pictures, each a sprite of the game's atlas.
// Main thread.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

engine::Handle<engine::GameObject> BuildLaneSceneTop(const std::string& sceneName);
// A picture of `w` by `h` at `at`; a tappable one has a box collider that follows its size.
engine::Handle<engine::ui::Sprite> LaneSprite(const std::string& name, engine::GameObject& parent,
                                              const std::string& spriteName, int w, int h, bool tappable,
                                              engine::Vector3 at = {}, int depth = 0);
// The scene under its name, drawn from the game's atlas.
void RegisterLaneScene(const std::string& sceneName, std::function<void()> build);

}  // namespace jollivo::lane
