/*
 * Fades a skeletal avatar to grey or back with a routine on its renderer, and sizes it from the
 * screen's aspect ratio.
 */
#include "games/quiz/gameplay/SkeletalAvatar.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "games/quiz/gameplay/GameCharacter.h"

namespace jollivo::bekora {

void SkeletalMaterialModier::Start() {
  if (_NormalShader.empty()) _NormalShader = kNormalShaderName;
  if (_ShaderToApply.empty()) _ShaderToApply = kGrayShaderName;
  if (!mRenderer) mRenderer = gameObject().getComponent<engine::ui::WorldRenderer>();
}

void SkeletalMaterialModier::OnDestroy() {
  // Both fallbacks are repeated here because Start, which fills these fields, may not have run.
  const std::string normal = _NormalShader.empty() ? kNormalShaderName : _NormalShader;
  engine::Handle<engine::ui::WorldRenderer> renderer = mRenderer ? mRenderer : gameObject().getComponent<engine::ui::WorldRenderer>();
  if (renderer && renderer->material) renderer->material->shader = normal;
  if (_AvatarMaterial) _AvatarMaterial->shader = normal;
}

engine::ui::Material* SkeletalMaterialModier::OwnMaterial() {
  if (!mRenderer) return nullptr;
  if (!mRenderer->material)
    mRenderer->material = mRenderer->sharedMaterial ? std::make_shared<engine::ui::Material>(*mRenderer->sharedMaterial)
                                                    : std::make_shared<engine::ui::Material>();
  return mRenderer->material.get();
}

void SkeletalMaterialModier::SetToGrayScale(bool isGrayScale, float addSpeed) {
  // A stopped fade never reaches its last line, so the flag is cleared here. It marks a fade
  // running in either direction, not the grey look.
  stopAllRoutines();
  mIsGrayScale = false;
  if (!_GameCharacter || !mRenderer || !gameObject().activeInHierarchy()) return;
  startRoutine(Fade(isGrayScale, addSpeed), "Fade");
}

engine::Routine SkeletalMaterialModier::Fade(bool isGrayScale, float addSpeed) {
  mIsGrayScale = true;
  const std::string gray = _ShaderToApply.empty() ? kGrayShaderName : _ShaderToApply;
  float amount = 0;
  // A small margin, so a hundred steps of 0.01 end at the hundredth.
  while (amount < 1 - 1e-4f) {
    amount += addSpeed;
    // Asked for at each step, so a renderer swapped in through SetRenderer takes over the fade.
    if (engine::ui::Material* material = OwnMaterial()) {
      material->shader = gray;
      // With a step of 0.25 the way back writes 0.75, 0.5, 0.25 and 0. The grey shader then stays
      // on at phase 0; OnDestroy puts the normal one back.
      material->SetFloat(kGrayPhase, isGrayScale ? amount : 1 - amount);
    }
    co_await engine::nextFrame();
  }
  mIsGrayScale = false;
}

void SkeletalFitter::Start() { Fit(); }

void SkeletalFitter::LateUpdate() {
  if (!_RefreshResolution) return;
  _RefreshResolution = false;
  Fit();
}

void SkeletalFitter::Fit() {
  mDefaultWidth = _DefaultScale.x;
  mDefaultHeight = _DefaultScale.y;
  const int height = engine::Application::screenHeight();
  // A screen height of 0 falls back to the default aspect, which makes the multiplier 1. At 1440 x
  // 1920 it is 0.75 / 0.562, about 1.33, so 89 grows to about 118.8 and both axes clamp to 93.
  const float aspect = height > 0 ? float(engine::Application::screenWidth()) / float(height) : _DefaultAspect;
  mMultiplier = aspect / _DefaultAspect;
  const float sx = std::clamp(mDefaultWidth * mMultiplier, _XMinMaxValue.x, _XMinMaxValue.y);
  const float sy = std::clamp(mDefaultHeight * mMultiplier, _YMinMaxValue.x, _YMinMaxValue.y);
  const float z = transform().localScale().z;
  // The uniform scale needs the flag and equal clamped values, and then overrides z too; otherwise
  // z keeps its present value.
  transform().setLocalScale(sx == sy && _UniformScaleForPanelClipping ? engine::Vector3{sx, sx, sx}
                                                                      : engine::Vector3{sx, sy, z});
}

}  // namespace jollivo::bekora
