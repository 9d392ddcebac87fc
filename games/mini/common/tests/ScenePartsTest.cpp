// The match shell's own parts in a game's scene: the session timer and the pause button stay
// inside the screen, whichever way the scene's root is turned.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::common {
namespace {

TEST(SceneParts, TheTimerAndThePauseButtonSitInsideAPortraitOrALandscapeScreen) {
  struct Case {
    int rootHeight;
    float halfWidth, halfHeight;  // the screen in UI pixels round the root's middle
  } cases[] = {{engine::ui::Root::kPortraitHeight, 360, 640}, {engine::ui::Root::kLandscapeHeight, 640, 360}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootHeight);
    engine::Engine engine{engine::Engine::Mode::Test};
    engine::Handle<engine::GameObject> top = BuildSceneTop("Probe");
    top->getComponent<engine::ui::Root>()->setManualHeight(c.rootHeight);
    top->setActive(false);  // built asleep, as the games build theirs
    BuildMatchShell(*top);
    for (const char* path : {"Shell/SessionTimer", "Shell/Pause"}) {
      engine::Transform* part = top->transform().find(path);
      ASSERT_TRUE(part) << path;
      const auto widget = part->gameObject().getComponent<engine::ui::Widget>();
      ASSERT_TRUE(widget) << path;
      for (const engine::Vector3& corner : widget->worldCorners()) {
        const engine::Vector3 p = top->transform().inverseTransformPoint(corner);
        EXPECT_LE(std::abs(p.x), c.halfWidth) << path;
        EXPECT_LE(std::abs(p.y), c.halfHeight) << path;
      }
    }
    engine::destroyImmediate(*top);
  }
}

}  // namespace
}  // namespace jollivo::common
