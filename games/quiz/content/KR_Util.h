#pragma once
// The quiz's small shared routines: tinting a sprite and its subtree, epoch times, sizing a
// sprite or picture by one side, a random player name, whether the quiz runs inside the main
// app, and the visible part of a picture.
//
// Guarantees:
// - RandomNickname is a name of the resource "Bekora/NickNames" ("Names") followed at once by
//   a number from 0 to 997, both drawn from the engine's seeded random source (number first).
// - GetDateFromEpochTimestamp adds no time zone: 1500 ms is 00:00:01.500 of 1970-01-01.
// - EmptySpacesRemovalFromTexture keeps every visible column and row, the last ones included;
//   a picture without a visible pixel, or none, gives none.
//
//   KR_Util::SetSpriteColor(*button, deck.Color);
// Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"

namespace jollivo::bekora {

class KR_Util {
 public:
  static constexpr const char* kNickNamesResource = "Bekora/NickNames";
  static constexpr const char* kPlatformIdentifier = "com.quenbrook.play";
  static constexpr int kNicknameNumbers = 998;

  static void SetSpriteColor(engine::ui::Sprite& sprite, engine::Color colour);
  static void SetSpriteColor(engine::GameObject& object, engine::Color colour);
  // A themed button: its sprites and every state of its button tint in `colour`, so a press or
  // a disable does not put the layout's colour back.
  static void SetButtonColor(engine::GameObject& button, engine::Color colour);
  // `share` of the way from `from` to `to`, keeping `from`'s alpha.
  static engine::Color Towards(engine::Color from, engine::Color to, float share);
  static std::chrono::sys_time<std::chrono::milliseconds> GetDateFromEpochTimestamp(int64_t timestamp, bool addMilliseconds);
  static void SetObjectBySize(int size, engine::GameObject& object);
  static void SetObjectBySizeHeight(int size, engine::GameObject& object);
  static std::string RandomNickname();
  static vintor::JsonObjectPtr NickNamesJson();
  static bool IsQuenbrookPlatform();
  static std::shared_ptr<engine::Texture> EmptySpacesRemovalFromTexture(const std::shared_ptr<const engine::Texture>& texture);
  // Every `key` of `text` as `value`, left to right; a value holding the key is not looked into.
  static std::string ReplaceAll(std::string text, std::string_view key, const std::string& value);
  // The names document is read again on its next use (a test's own resources).
  static void DropNickNames() { _Nicknames.reset(); }

 private:
  static inline vintor::JsonObjectPtr _Nicknames;
};

}  // namespace jollivo::bekora
