// The menus' small scene parts: the fit to three tall phones, the shaders found again by
// name, and the content manager found only while its scene holds it.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/ui/Shaders.h"
#include "engine/ui/Sprite.h"
#include "games/lane/menu/HC_ContentManager.h"
#include "games/lane/menu/ReapplyShaders.h"
#include "games/lane/menu/ResizeUIRootManualHeight.h"
#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Screen size and the shader registry are static state that outlives a scene, so this fixture puts
// both back after each test.
class MenuParts : public LaneTest {
 protected:
  // GoogleTest runs this after a failed test too, so a test may return early without leaking its
  // screen size or registered names into the next.
  void TearDown() override {
    engine::Application::setScreenSize(720, 1280);
    engine::ui::Shaders::Clear();
    LaneTest::TearDown();
  }
  // A root with one of each kind of listed part, every group's shift set, woken on a screen
  // of `width` by `height`.
  Handle<ResizeUIRootManualHeight> Fitted(int width, int height, bool rootHeight) {
    engine::Application::setScreenSize(width, height);
    // A second call in one test points `top` and `root` at the new tree and leaves the old one
    // standing, so the test destroys the old one first.
    top = GameObject::create("Top");
    root = top->addComponent<engine::ui::Root>();
    root->setManualHeight(1280);
    // The handle is typed as a Widget because the lists hold widgets; a Sprite is the concrete
    // kind put behind it.
    auto widget = [&](const char* name) { return Handle<engine::ui::Widget>(GameObject::create(name, *top)->addComponent<engine::ui::Sprite>()); };
    // The part is added before its lists and shifts are filled in. That order works because the
    // shifting waits for the engine's step at the end.
    auto resize = top->addComponent<ResizeUIRootManualHeight>();
    resize->uiRoot = root;
    resize->isUpdateUIRootHeight = rootHeight;
    resize->list_top_r180_Widget = {widget("TopTurned")};
    resize->listWidget = {widget("TopWidget")};
    resize->list_center_Widget = {widget("CenterWidget")};
    resize->list_bottom_Widget = {widget("BottomWidget")};
    resize->listObject = {GameObject::create("TopObject", *top)};
    resize->list_center_Object = {GameObject::create("CenterObject", *top)};
    resize->list_bottom_Object = {GameObject::create("BottomObject", *top)};
    // Three different amounts let a test tell which group's shift reached a part: 40 for the top,
    // 20 for the center, -30 for the bottom.
    resize->iYpos = 40;
    resize->iCenterYpos = 20;
    resize->iBottomYpos = -30;
    engine.step(1.0 / 60);
    return resize;
  }

  Handle<GameObject> top;
  Handle<engine::ui::Root> root;
};

TEST_F(MenuParts, OnlyTheThreeTallScreensUprightAreFitted) {
  struct Screen {
    int width, height;
    bool tall;
  };
  // The last three rows guard the match: a listed size on its side, an ordinary 9:16 screen, and a
  // listed size one pixel too tall. The match is therefore exact, not by ratio or least height.
  const Screen screens[] = {{1125, 2436, true}, {1242, 2688, true}, {828, 1792, true},
                            {2436, 1125, false}, {1080, 1920, false}, {1125, 2437, false}};
  for (const Screen& s : screens)
    EXPECT_EQ(ResizeUIRootManualHeight::IsTallScreen(s.width, s.height), s.tall) << s.width << " x " << s.height;
}

TEST_F(MenuParts, OnATallScreenEachGroupShiftsItsWayAndTheRootTakesItsDesignHeightWhenAsked) {
  auto resize = Fitted(1125, 2436, true);
  EXPECT_EQ(root->manualHeight(), 1536);
  // The list a part is in decides the sign: the same 40 becomes +40 for the turned widget and -40
  // for the other top parts.
  EXPECT_EQ(resize->list_top_r180_Widget[0]->topAnchor.absolute, 40);
  EXPECT_EQ(resize->listWidget[0]->topAnchor.absolute, -40);
  EXPECT_EQ(resize->listObject[0]->transform().localPosition().y, -40);
  // A center object takes 20 as its height, while a center widget gets it on both edges with
  // opposite signs, -20 at the top and 20 at the bottom.
  EXPECT_EQ(resize->list_center_Object[0]->transform().localPosition().y, 20);
  EXPECT_EQ(resize->list_center_Widget[0]->topAnchor.absolute, -20);
  EXPECT_EQ(resize->list_center_Widget[0]->bottomAnchor.absolute, 20);
  // The bottom group uses its shift as it stands, -30 for objects and widgets alike.
  EXPECT_EQ(resize->list_bottom_Object[0]->transform().localPosition().y, -30);
  EXPECT_EQ(resize->list_bottom_Widget[0]->topAnchor.absolute, -30);
  // A shift repeated each frame would put the object at -80 after this second step.
  engine.step(1.0 / 60);
  EXPECT_EQ(resize->listObject[0]->transform().localPosition().y, -40) << "once only";
}

TEST_F(MenuParts, WithoutTheRootsHeightOnlyThePartsMoveAndAnOrdinaryScreenMovesNothing) {
  auto kept = Fitted(828, 1792, false);
  EXPECT_EQ(root->manualHeight(), 1280);
  EXPECT_EQ(kept->listObject[0]->transform().localPosition().y, -40);
  // The first tree must go before the next call makes another object named Top.
  engine::destroyImmediate(*top);

  // The root's height is asked for here, yet stays 1280: the screen's size is checked before that
  // flag counts.
  auto still = Fitted(1080, 1920, true);
  EXPECT_EQ(root->manualHeight(), 1280);
  EXPECT_EQ(still->listObject[0]->transform().localPosition().y, 0);
  EXPECT_EQ(still->list_center_Widget[0]->bottomAnchor.absolute, 0);
}

TEST_F(MenuParts, TheContentManagerIsFoundOnlyWhileItsObjectLives) {
  EXPECT_FALSE(HC_ContentManager::Instance());
  auto object = GameObject::create("ContentManager");
  auto manager = object->addComponent<HC_ContentManager>();
  // The manager is found straight after it is added, with no frame run in between.
  EXPECT_EQ(HC_ContentManager::Instance().get(), manager.get());
  engine::destroyImmediate(*object);
  EXPECT_FALSE(HC_ContentManager::Instance());
}

// Two renderers sharing one material and a child with its own copy: each comes back with the
// shader its name finds, the two still sharing one; an unknown name leaves its material be.
TEST_F(MenuParts, ReappliedShadersAreFoundByNameAndSharedMaterialsStayShared) {
  engine::ui::Shaders::Register("Skeleton-Grayscale");
  auto top = GameObject::create("Dressing");
  auto child = GameObject::create("Child", *top);
  auto first = top->addComponent<engine::ui::SpriteRenderer>();
  auto second = child->addComponent<engine::ui::SpriteRenderer>();
  auto third = GameObject::create("Grandchild", *child)->addComponent<engine::ui::SpriteRenderer>();
  auto shared = std::make_shared<engine::ui::Material>();
  shared->shader = "Skeleton-Grayscale";
  shared->SetFloat("_GrayPhase", 0.5f);
  // Both renderers hold the same pointer, and it is this identity, not equal contents, that has to
  // survive the reapplying.
  first->sharedMaterial = second->sharedMaterial = shared;
  // The second renderer also gets a material of its own, so one renderer has both slots to be
  // handled.
  second->material = std::make_shared<engine::ui::Material>(*shared);
  auto unknown = std::make_shared<engine::ui::Material>();
  unknown->shader = "Nowhere/Shader";
  third->sharedMaterial = unknown;

  auto reapply = top->addComponent<ReapplyShaders>();
  reapply->Apply();
  EXPECT_EQ(reapply->renderers.size(), 3u) << "itself and everything under it";
  // The shared material is replaced by a new object. Making one for each renderer would pass here
  // but fail the next check, where the two pointers must be equal.
  EXPECT_NE(first->sharedMaterial, shared) << "given the shader found again";
  EXPECT_EQ(first->sharedMaterial, second->sharedMaterial) << "one material for the renderers that shared one";
  EXPECT_EQ(first->sharedMaterial->shader, "Skeleton-Grayscale");
  EXPECT_EQ(first->sharedMaterial->GetFloat("_GrayPhase"), 0.5f) << "its values kept";
  EXPECT_EQ(second->material->shader, "Skeleton-Grayscale");
  // The pointer itself is compared, so even an equal copy would fail.
  EXPECT_EQ(third->sharedMaterial, unknown) << "an unknown name is left as it was";
  EXPECT_EQ(engine::ui::Shaders::Find(""), std::optional<std::string>("")) << "the default is always found";
  engine::ui::Shaders::Clear();
  EXPECT_FALSE(engine::ui::Shaders::Find("Skeleton-Grayscale"));
}

}  // namespace
}  // namespace jollivo::lane::testing
