#pragma once
// An engine texture as the player models hold a picture, so a record can carry it as PNG.
//
//   record->UpdateAvatarTexture(TexturePicture(texture));
//
// Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "backend/clients/models/ModelEnvironment.h"
#include "engine/Texture.h"

namespace quenbrook::core {

class TexturePicture final : public models::Picture {
 public:
  explicit TexturePicture(std::shared_ptr<engine::Texture> texture) : texture_(std::move(texture)) {}
  std::string EncodeToPNG() const override { return texture_->encodeToPNG(); }
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<engine::Texture> texture_;
};

}  // namespace quenbrook::core
