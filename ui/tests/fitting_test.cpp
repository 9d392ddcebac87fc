// Safe-area fitting, the resize for tall screens, the camera viewport and the render queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/ui/WorldRenderer.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/SafeAreaAdjust.h"
#include "ui/widgets/ScreenFitting.h"

namespace quenbrook::ui {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Handle;
using engine::Rect;
using engine::ScreenOrientation;
using engine::Vector3;

// Sets the application's screen size, safe area and orientation by hand, builds objects under a
// headless UI root, and checks what the fitting components write to widgets, transforms, the
// camera viewport and materials. The device is set first, then the object is built inactive,
// configured and switched on, because the components read their settings when they start. Later
// changes to the device are seen only once a frame runs. Root height and screen height are kept
// equal in the shared setup, so expected sizes can be read directly as pixels.
class Fitting : public engine::ui::testing::UiTest {
 protected:
  // A device of that screen and safe area; the root's height is the screen's (adjustment 1).
  void device(int width, int height, Rect safe, ScreenOrientation orientation) {
    Application::setScreenSize(width, height);
    Application::setSafeArea(safe);
    Application::setOrientation(orientation);
    root->setManualHeight(height);
  }
  Handle<SafeAreaAdjust> fitter(bool withRoot = true) {
    Handle<GameObject> object = GameObject::create("SafeArea", *rootObject);
    // Inactive until the root is assigned, so the first measurement already sees it. Activation
    // measures at once, which is why tests read the size without running a frame.
    object->setActive(false);
    object->addComponent<engine::ui::Sprite>();
    Handle<SafeAreaAdjust> safe = object->addComponent<SafeAreaAdjust>();
    if (withRoot) safe->root = root;
    object->setActive(true);
    return safe;
  }
  static std::string sizeOf(SafeAreaAdjust& safe) {
    auto widget = safe.getComponent<engine::ui::Widget>();
    return std::to_string(widget->width()) + "x" + std::to_string(widget->height());
  }
};

TEST_F(Fitting, TheWidgetTakesTheSafeAreaAndMovesUpInLandscape) {
  device(1080, 2340, {0, 60, 1080, 2200}, ScreenOrientation::Portrait);
  Handle<SafeAreaAdjust> safe = fitter();
  EXPECT_EQ(sizeOf(*safe), "1080x2200");
  EXPECT_EQ(safe->transform().localPosition(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(safe->IsSafeAreaApplied());

  // In portrait the y of 60 left the position at 0, while in landscape the y of 40 becomes the
  // widget's local y.
  device(2340, 1080, {70, 40, 2200, 1000}, ScreenOrientation::LandscapeRight);
  engine.runFrames(1);
  EXPECT_EQ(sizeOf(*safe), "2200x1000");
  EXPECT_EQ(safe->transform().localPosition(), (Vector3{0, 40, 0}));
  EXPECT_TRUE(safe->IsSafeAreaApplied()) << "landscape right compares heights";
  Application::setOrientation(ScreenOrientation::LandscapeLeft);
  engine.runFrames(1);
  EXPECT_TRUE(safe->IsSafeAreaApplied()) << "landscape left compares widths";
  // The height of 1000 is still less than the screen's 1080, so a false answer here shows that
  // landscape left ignores heights.
  Application::setSafeArea({0, 40, 2340, 1000});
  engine.runFrames(1);
  EXPECT_FALSE(safe->IsSafeAreaApplied()) << "the whole width is not a narrower safe area";
}

TEST_F(Fitting, AnUnchangedFrameLeavesTheWidgetAloneAndConformXOffTakesTheWholeWidth) {
  device(1080, 2340, {40, 60, 1000, 2200}, ScreenOrientation::Portrait);
  Handle<SafeAreaAdjust> safe = fitter();
  EXPECT_EQ(sizeOf(*safe), "1000x2200");
  // A marker size no safe area would give. If the fitter wrote every frame, it would be back at
  // 1000x2200 after the two frames.
  safe->getComponent<engine::ui::Widget>()->setSize(10, 10);
  engine.runFrames(2);
  EXPECT_EQ(sizeOf(*safe), "10x10");
  safe->ConformX = false;
  // The height drops from 2200 to 2100, so the fitter sees a new safe area and measures again. The
  // width then comes from the 1080 screen, not from the safe area's 1000.
  Application::setSafeArea({40, 60, 1000, 2100});
  engine.runFrames(1);
  EXPECT_EQ(sizeOf(*safe), "1080x2100");
  EXPECT_EQ(safe->LastSafeArea, (Rect{40, 60, 1000, 2100})) << "what was measured, before the axis is dropped";
}

TEST_F(Fitting, WithoutARootTheAdjustmentIsOne) {
  device(1080, 1920, {0, 0, 1080, 1800}, ScreenOrientation::Portrait);
  // Differs from the screen's 1920, so an adjustment taken from this root could not be 1. The
  // fitter is given no root, and the expected size stays the safe area's own 1080x1800.
  root->setManualHeight(1280);
  Handle<SafeAreaAdjust> safe = fitter(false);
  EXPECT_EQ(sizeOf(*safe), "1080x1800");
  EXPECT_FLOAT_EQ(safe->ActualScreenHeight(), 1920);
}

TEST_F(Fitting, ThePopupManagerTakesItsSafeSizesFromTheFitter) {
  device(1080, 2340, {0, 60, 1080, 2200}, ScreenOrientation::Portrait);
  Handle<GameObject> layer = GameObject::create("Popups", *rootObject);
  Handle<PopupManager> popups = layer->addComponent<PopupManager>();
  EXPECT_FALSE(popups->IsSafeAreaApplied());
  // With no fitter assigned the height falls back to the full screen, 2340.
  EXPECT_FLOAT_EQ(popups->SafeAreaHeight(), 2340);
  popups->m_SafeArea = fitter();
  EXPECT_FLOAT_EQ(popups->SafeAreaHeight(), 2200);
  EXPECT_FLOAT_EQ(popups->SafeAreaWidth(), 1080);
  EXPECT_TRUE(popups->IsSafeAreaApplied());
  engine::destroyImmediate(*layer);
}

TEST_F(Fitting, OnlyAVeryTallScreenScalesAWidgetAndOnlyWithAFactor) {
  struct Case {
    int width, height;
    float factor, scale;
  };
  // The first case is tall and has a factor, the second has the factor but an ordinary screen, and
  // the third is tall with a factor of -1, which counts as none.
  for (const Case& c : std::vector<Case>{{1080, 2400, 0.9f, 0.9f}, {1080, 1920, 0.9f, 1}, {1080, 2400, -1, 1}}) {
    Application::setScreenSize(c.width, c.height);
    Handle<GameObject> object = GameObject::create("Scaled", *rootObject);
    // Kept inactive so that the factor is in place before the handler starts and does its first
    // check.
    object->setActive(false);
    Handle<WidgetResizeHandler> handler = object->addComponent<WidgetResizeHandler>();
    handler->ScalingFactor = c.factor;
    object->setActive(true);
    engine.runFrames(1);  // it scales when it starts
    EXPECT_FLOAT_EQ(object->transform().localScale().x, c.scale) << c.height << " " << c.factor;
    int called = 0;
    // A second check by hand takes 0.9 to 0.81 and leaves 1 at 1. The callback runs once in each
    // case, also where nothing was scaled.
    handler->CheckAndResize([&] { ++called; });
    EXPECT_FLOAT_EQ(object->transform().localScale().y, c.scale * c.scale) << "each check multiplies again";
    EXPECT_EQ(called, 1);
    engine::destroyImmediate(*object);
  }
}

TEST_F(Fitting, TheCameraKeepsToTheSafeArea) {
  device(1000, 2000, {0, 100, 1000, 1800}, ScreenOrientation::Portrait);
  Handle<GameObject> object = GameObject::create("GameCamera");
  object->setActive(false);
  Handle<engine::Camera> game = object->addComponent<engine::Camera>();
  object->addComponent<ResizeCameraViewPort>();
  // Camera and resizer are both on the object before it wakes; the viewport is then expected with
  // no frame run.
  object->setActive(true);
  EXPECT_EQ(game->pixelRect(), (Rect{0, 100, 1000, 1800}));
}

// The smallest concrete renderer: it draws nothing, since only its material is examined.
class Sparks : public engine::ui::WorldRenderer {
  void draw(engine::ui::WorldCanvas&) const override {}
};

TEST_F(Fitting, ARenderQueueGoesOnTheRenderersOwnCopyOfItsMaterial) {
  Handle<GameObject> object = GameObject::create("Effect");
  Handle<Sparks> sparks = object->addComponent<Sparks>();
  auto shared = std::make_shared<engine::ui::Material>();
  sparks->sharedMaterial = shared;
  Handle<SetRenderQueue> queue = object->addComponent<SetRenderQueue>();
  queue->renderQueue = 3100;
  engine.runFrames(1);
  // Stops the test here if no copy was made, because the next lines dereference it.
  ASSERT_TRUE(sparks->material);
  EXPECT_EQ(sparks->material->renderQueue, 3100);
  EXPECT_EQ(shared->renderQueue, 2000) << "the shared material is not touched";
  queue->renderQueue = 3200;
  // Called directly, so the new queue value reaches the existing copy without waiting for time to
  // pass.
  queue->ChangeEverysec();
  EXPECT_EQ(sparks->material->renderQueue, 3200);
  EXPECT_EQ(sparks->material, queue->mMat);
  // Destroying the component also takes its copy off the renderer, leaving no material of its own
  // behind.
  engine::destroyImmediate(*queue);
  EXPECT_FALSE(sparks->material);

  // With no renderer on the object there is nothing to copy, and the component must get through
  // its start with a null material.
  Handle<GameObject> bare = GameObject::create("Bare");
  Handle<SetRenderQueue> none = bare->addComponent<SetRenderQueue>();
  engine.runFrames(1);
  EXPECT_FALSE(none->mMat);
}

}  // namespace
}  // namespace quenbrook::ui
