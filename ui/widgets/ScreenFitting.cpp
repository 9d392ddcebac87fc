/*
 * Adjusts scale, camera viewport and material once per component start or wake, with
 * CheckAndResize and ChangeEverysec as ways to repeat the first and last. The components share no
 * state with each other.
 */
#include "ui/widgets/ScreenFitting.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "framework/QBDebug.h"

namespace quenbrook::ui {

using engine::Application;

void WidgetResizeHandler::CheckAndResize(vintor::OnceCallback<void()> callback) {
  // 1080 x 2400 gives 0.45 / 1.3333 = 0.3375 and is scaled; 1080 x 1920 gives 0.42 and is not.
  const float ratio = (static_cast<float>(Application::screenWidth()) / static_cast<float>(Application::screenHeight())) /
                      1.3333334f;
  // Multiplies the current scale, so calls add up: a factor of 0.9 gives 0.9, then 0.81.
  if (ratio < kTallRatio) transform().setLocalScale(transform().localScale() * GetReScaleFactor());
  std::move(callback).Run();
}

void ResizeCameraViewPort::Awake() {
  engine::Rect safe = Application::safeArea();
  vintor::QBDebug::LogError("safe area (x:" + std::to_string(safe.x) + ", y:" + std::to_string(safe.y) +
                            ", width:" + std::to_string(safe.width) + ", height:" + std::to_string(safe.height) + ")");
  engine::Camera* camera = getComponent<engine::Camera>().get();
  const float width = static_cast<float>(Application::screenWidth());
  const float height = static_cast<float>(Application::screenHeight());
  if (!camera || width <= 0 || height <= 0) return;
  camera->rect = {safe.x / width, safe.y / height, safe.width / width, safe.height / height};
}

// Each call copies the shared material anew, leaving that one's queue unchanged for its other
// users.
void SetRenderQueue::Apply() {
  engine::ui::WorldRenderer* renderer = getComponent<engine::ui::WorldRenderer>().get();
  if (!renderer) return;
  // The copy held before goes with the new one.
  mMat = renderer->sharedMaterial ? std::make_shared<engine::ui::Material>(*renderer->sharedMaterial)
                                  : std::make_shared<engine::ui::Material>();
  mMat->renderQueue = renderQueue;
  renderer->material = mMat;
}

void SetRenderQueue::OnDestroy() {
  engine::ui::WorldRenderer* renderer = getComponent<engine::ui::WorldRenderer>().get();
  // Clears only this component's own copy; a material set by someone else since then stays.
  if (renderer && mMat && renderer->material == mMat) renderer->material = nullptr;
  mMat = nullptr;
}

}  // namespace quenbrook::ui
