#pragma once
// The two helpers of a runner's skeletal avatar. SkeletalMaterialModier fades the runner
// between its colours and a grey look, one step a frame, on the renderer's own copy of its
// material: the grey shader and its blend value "_GrayPhase" (0 colour, 1 grey), so the
// shared material stays as it was. SkeletalFitter scales the avatar to the screen's aspect
// ratio, clamped per axis.
//
// Guarantees: a new fade stops the old one; a fade of step 1 ends in one frame, of 0.01 in
// 100; a fade on an inactive object, or without an owner or a renderer, ends at once and
// changes nothing. With the defaults a 1080 x 1920 screen fits to about 89.08 on both axes, a
// 1080 x 2400 one to 75 and 85.
//
//   runner->pMaterialModifier->SetToGrayScale(true, 1);
// Main thread only.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/WorldRenderer.h"

namespace jollivo::bekora {

class GameCharacter;

class SkeletalMaterialModier : public engine::Behaviour {
 public:
  static constexpr const char* kNormalShaderName = "Skeleton/Standard";
  static constexpr const char* kGrayShaderName = "Skeleton/Grayscale";
  static constexpr const char* kGrayPhase = "_GrayPhase";

  engine::Handle<GameCharacter> _GameCharacter;
  bool mIsGrayScale = false;
  std::shared_ptr<engine::ui::Material> _AvatarMaterial;  // optional, from the scene
  std::string _NormalShader, _ShaderToApply;              // empty: looked up by name at start
  engine::Handle<engine::ui::WorldRenderer> mRenderer;

  void Start() override;
  void OnDestroy() override;
  void SetRenderer(engine::Handle<engine::ui::WorldRenderer> renderer) {
    if (renderer) mRenderer = renderer;
  }
  void SetToGrayScale(bool isGrayScale, float addSpeed);
  // The renderer's own material, made from the shared one at the first need.
  engine::ui::Material* OwnMaterial();

 private:
  engine::Routine Fade(bool isGrayScale, float addSpeed);
};

class SkeletalFitter : public engine::Behaviour {
 public:
  bool _RefreshResolution = false;
  float _DefaultAspect = 0.562f;
  engine::Vector2 _DefaultScale{89, 89};
  engine::Vector2 _XMinMaxValue{75, 93};
  engine::Vector2 _YMinMaxValue{85, 93};
  float mDefaultWidth = 0, mDefaultHeight = 0, mMultiplier = 0;
  bool _UniformScaleForPanelClipping = false;

  void Start() override;
  void LateUpdate() override;
  void Fit();
};

}  // namespace jollivo::bekora
