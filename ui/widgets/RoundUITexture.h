#pragma once
// A texture widget with round corners: the rounded widgets' rules are in RoundUISprite.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/math/Vector4.h"
#include "engine/ui/TextureWidget.h"

namespace quenbrook::widgets {

class RoundUITexture : public engine::ui::TextureWidget {
 public:
  static constexpr const char* kPremultipliedShader = "Premultiplied";
  static constexpr const char* kDefaultShader = "Unlit/Transparent Colored";

  float round() const { return mRound; }
  void setRound(float radius) { mRound = radius; }
  bool fixedAspect() const { return mFixedAspect; }
  void setFixedAspect(bool value);
  engine::Vector4 drawRegion() const { return drawRegion_; }
  // Left, bottom, right, top in texture pixels.
  engine::Drawn<engine::Vector4> border;

  const std::shared_ptr<engine::Texture>& mainTexture() const { return texture(); }
  void setMainTexture(std::shared_ptr<engine::Texture> texture);
  // The material and the shader it draws with; each change forgets the premultiplied state.
  void setMaterial(std::string material, std::string materialShader);
  // A shader without a material (the material is cleared).
  void setShader(std::string shader);
  // The shader set, else the default one, which it then keeps.
  const std::string& shader();
  // Worked out once (the material's shader names "Premultiplied"), kept until the texture,
  // material or shader changes.
  bool premultipliedAlpha() const;
  engine::Vector4 drawingDimensions() const;

  void makePixelPerfect() override;
  void fill(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector2>& uvs,
            std::vector<engine::Color>& colors) const override;

 protected:
  void Update() override;

 private:
  engine::Drawn<float> mRound = 0.0f;
  bool mFixedAspect = false;
  engine::Drawn<engine::Vector4> drawRegion_ = engine::Vector4{0, 0, 1, 1};
  mutable int mPMA = -1;  // premultiplied: -1 not known yet, 0 no, 1 yes
};

}  // namespace quenbrook::widgets
