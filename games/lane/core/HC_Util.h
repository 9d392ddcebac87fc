#pragma once
// What the lane battle's screens share: the card grant, fitting a picture widget to a size
// while keeping its proportions, and cropping the transparent border off a rendered avatar
// (the last two as every game does them, games/mini/common/PictureFit.h).
//
// Guarantees: the fits leave an object without the widget they size alone. The crop returns
// a new texture of the opaque bounds without their last column and row (the source is not
// changed); a texture without any opaque pixel is returned as it is, never an empty one.
// Main thread.
//
//   Hornclash::HC_Util::SetObjectBySizeHeight(100, *icon);
//   texture->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(rendered));
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "framework/Json.h"

namespace engine {
class GameObject;
class Texture;
namespace ui {
class TextureWidget;
}
}  // namespace engine

namespace jollivo::lane::Hornclash {

struct HC_Util {
  // Owned once; appended to the deck while it holds at most 7 cards.
  static void GiveCardToPlayer(const std::string& cardId);
  // The sprite's natural size with its longer side made `iSize` (a square by its height).
  static void SetObjectBySize(int iSize, engine::GameObject& object);
  // The sprite's and the texture widget's natural size at height `iSize`.
  static void SetObjectBySizeHeight(int iSize, engine::GameObject& object);
  static std::shared_ptr<engine::Texture> EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture);
  // Asks the avatar display for the local player's rendered picture; when one comes (and the
  // widget still lives) it shows cropped to its opaque pixels at `height`. None leaves the
  // widget as it was.
  static void ShowOwnRenderedAvatar(const engine::Handle<engine::ui::TextureWidget>& target, int height);
  // The nickname document "Hornclash/NickNames" as the resources hold it (its "Names" list);
  // none when it is missing or not valid JSON.
  static vintor::JsonObjectPtr NickNamesJson();
};

}  // namespace jollivo::lane::Hornclash
