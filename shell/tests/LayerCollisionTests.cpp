/*
 * Checks how a game's shipped layer collision document becomes ignored layer pairs in the 2D
 * physics. Each test writes documents into the resource folder, loads them by game name and reads
 * the result back from the engine. Documents that cannot be used must leave both the ignored pairs
 * and the manager's current config as they were.
 */
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "shell/game/LayerCollisionManager.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook::testing {
namespace {

class LayerCollisions : public ShellTest {
 protected:
  LayerCollisions() {
    engine::LayerMask::setLayerName(8, "Runner");
    engine::LayerMask::setLayerName(9, "Obstacle");
    engine::LayerMask::setLayerName(10, "Coin");
  }
  ~LayerCollisions() override {
    // Layer names and ignored pairs are engine-wide and would leak into other tests.
    engine::LayerMask::resetNames();
    engine::Physics2D::resetLayerCollisions();
  }
  void ShipFor(const std::string& game, const std::string& text) { folders.writeResource(game + "/layercollision", text); }
  // Every ignored pair of the named layers, as "a-b" with a < b.
  std::vector<std::string> Ignored() {
    std::vector<std::string> pairs;
    for (int a = 0; a < engine::LayerMask::kLayerCount; ++a)
      for (int b = a; b < engine::LayerMask::kLayerCount; ++b)
        if (engine::Physics2D::GetIgnoreLayerCollision(a, b)) pairs.push_back(std::to_string(a) + "-" + std::to_string(b));
    return pairs;
  }
};

TEST_F(LayerCollisions, APairFromTheDocumentIgnoresCollisionsBothWays) {
  ShipFor("Bekora", R"({"lcoll":[{"layer1":"Obstacle","layer2":"Runner","is2d":false},
                                 {"layer1":"Runner","layer2":"Ghost","is2d":true}]})");
  LayerCollisionManager::Instance().LoadLayerCollisonConfig("Bekora");
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(Ignored(), (std::vector<std::string>{"8-9"}));  // the unknown "Ghost" is skipped
  auto config = LayerCollisionManager::Instance().CollisionConfig();
  EXPECT_EQ(config->GameName(), "Bekora");
  // Both pairs stay in the config; the unknown layer is skipped when the pairs are applied. The
  // first pair was applied to the 2D physics despite is2d being false.
  ASSERT_EQ(config->LayerMapping().size(), 2u);
  EXPECT_FALSE(config->LayerMapping()[0]->Is2d());
}

TEST_F(LayerCollisions, DocumentsThatAreMissingBrokenOrNotAnArrayApplyNothing) {
  ShipFor("Objecty", R"({"lcoll":{"layer1":"Runner","layer2":"Coin"}})");
  ShipFor("Broken", R"({"lcoll":[{"layer1":"Runner","layer2":"Coin"})");
  ShipFor("Other", R"({"pairs":[{"layer1":"Runner","layer2":"Coin"}]})");
  // One entry that is no object rejects the whole document, including the valid pair before it.
  ShipFor("Mixed", R"({"lcoll":[{"layer1":"Runner","layer2":"Coin"}, 7]})");
  // Valid by itself: the last two names below lead to it by a path and must still load nothing.
  ShipFor("Coin", R"({"lcoll":[{"layer1":"Runner","layer2":"Coin"}]})");
  auto before = LayerCollisionManager::Instance().CollisionConfig();
  for (const char* game : {"", "Missing", "Objecty", "Broken", "Other", "Mixed", "../resources/Coin", "x/../Coin"}) {
    LayerCollisionManager::Instance().LoadLayerCollisonConfig(game);
    EXPECT_TRUE(Ignored().empty()) << game;
  }
  EXPECT_EQ(LayerCollisionManager::Instance().CollisionConfig(), before);
}

}  // namespace
}  // namespace quenbrook::testing
