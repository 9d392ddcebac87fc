#pragma once
// Fitting a picture widget to a size while keeping its proportions, and cropping the
// transparent border off a rendered picture: what the games' avatar and tile screens share.
//
// Guarantees: the fits leave an object without the widget they size alone. The crop returns
// a new texture of the opaque bounds without their last column and row (the source is not
// changed); a texture without any opaque pixel is returned as it is, never an empty one.
//
//   common::PictureFit::SetObjectBySize(400, *icon);   // 100 x 50 becomes 400 x 200
// Main thread only.
#include <memory>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace jollivo::common {

struct PictureFit {
  // The sprite's natural size with its longer side made `iSize` (a square by its height).
  static void SetObjectBySize(int iSize, engine::GameObject& object);
  // The sprite's and the texture widget's natural size at height `iSize`.
  static void SetObjectBySizeHeight(int iSize, engine::GameObject& object);
  static std::shared_ptr<engine::Texture> EmptySpacesRemovalFromTexture(const std::shared_ptr<engine::Texture>& texture);
};

}  // namespace jollivo::common
