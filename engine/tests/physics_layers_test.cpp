/*
 * Checks the layer names and the 2D layer collision pairs, both static state that outlives a test.
 * The fixture's destructor resets both, so no test sees what another left behind.
 */
#include <gtest/gtest.h>

#include "engine/Physics.h"

namespace engine {
namespace {

struct PhysicsLayers : ::testing::Test {
  ~PhysicsLayers() override {
    LayerMask::resetNames();
    Physics2D::resetLayerCollisions();
  }
};

TEST_F(PhysicsLayers, NamesResolveToTheirLayerAndUnknownOnesToMinusOne) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_TRUE(LayerMask::setLayerName(8, "Ball"));
  EXPECT_FALSE(LayerMask::setLayerName(32, "Far"));
  EXPECT_EQ(LayerMask::NameToLayer("Ball"), 8);
  EXPECT_EQ(LayerMask::LayerToName(8), "Ball");
  // Names match by case, so "ball" misses "Ball", and "Far" stays unknown because its layer, 32,
  // was refused.
  for (const char* unknown : {"", "ball", "Far", "Nothing"}) EXPECT_EQ(LayerMask::NameToLayer(unknown), -1) << unknown;
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(PhysicsLayers, IgnoringAPairIgnoresItBothWaysAndLeavesOthersColliding) {
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
  EXPECT_TRUE(Physics2D::IgnoreLayerCollision(3, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 4));
  EXPECT_FALSE(Physics2D::IgnoreLayerCollision(-1, 3));
  EXPECT_FALSE(Physics2D::IgnoreLayerCollision(3, 32));
  // Given in the opposite order from the call that set it, so undoing must not depend on order
  // either.
  Physics2D::IgnoreLayerCollision(9, 3, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
}

}  // namespace
}  // namespace engine
