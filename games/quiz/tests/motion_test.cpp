// Things on the track moving by their move configs, and items taking damage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/JsonText.h"
#include "games/quiz/gameplay/MovingObject.h"
#include "games/quiz/gameplay/MoveConfigManager.h"

namespace jollivo::bekora {
namespace {

MoveConfig Config(const char* json) { return MoveConfig(vintor::ParseJson(json).object()); }

class MotionTest : public ::testing::Test {
 protected:
  // The position is set before Init, and Init is called by hand, so a test can read the item's
  // fields without running a frame.
  engine::Handle<Item> make(const char* json, engine::Vector3 at = {}) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Mover");
    object->transform().setLocalPosition(at);
    engine::Handle<Item> item = object->addComponent<Item>();
    item->Init(Config(json));
    return item;
  }
  // The qualified call bypasses Item's own OnUpdate, which does not move the item, so the base
  // class's movement can be tested on an Item. A step lasts half a second: two steps with "tm" 1
  // make one second.
  void step(MovingObject& object, int frames) {
    for (int i = 0; i < frames; ++i) object.MovingObject::OnUpdate(0.5f, {});
  }
  static engine::Vector3 at(const MovingObject& object) { return object.transform().localPosition(); }

  engine::Engine engine{engine::Engine::Mode::Test};
};

TEST_F(MotionTest, WithoutSpeedBoundsOnlyTheImpulseMoves) {
  // Bounds left out of the config leave the speed of 100 with no effect. The impulse is not held
  // by them: 10 for one second lifts y from 5 to 15, as "imps" 1 keeps it whole between the steps.
  engine::Handle<Item> item = make(R"({"id": "m", "spd": [100, 100], "imp": [0, 10], "imps": [1, 1], "tm": 1})", {5, 5, 0});
  step(*item, 2);
  EXPECT_FLOAT_EQ(at(*item).x, 5);
  EXPECT_FLOAT_EQ(at(*item).y, 15);
}

TEST_F(MotionTest, SpeedIsClampedToItsBoundsAndTheImpulseDecays) {
  engine::Handle<Item> item =
      make(R"({"id": "m", "spd": [100, -3], "spdmin": [-50, -50], "spdmax": [50, 50], "imp": [8, 0], "imps": [0.5, 1], "tm": 2})");
  step(*item, 1);  // t = 1: x moves 50 + 8, y -3
  EXPECT_FLOAT_EQ(at(*item).x, 58);
  EXPECT_FLOAT_EQ(at(*item).y, -3);
  // The step above still moved by the full 8, so the decay comes after the movement.
  EXPECT_FLOAT_EQ(item->m_Impulse.x, 0);  // "imps" 0.5 reads as the whole number 0
  EXPECT_FLOAT_EQ(item->m_TimeAlive, 1);
}

TEST_F(MotionTest, PairsConvertToWholeNumbersHalvesToEven) {
  engine::Handle<Item> item = make(R"({"id": "m", "spd": [0.5, 1.5], "spdmin": [-2.5, -3.5], "tm": 0})");
  EXPECT_FLOAT_EQ(item->m_Speed.x, 0);
  EXPECT_FLOAT_EQ(item->m_Speed.y, 2);
  EXPECT_FLOAT_EQ(item->m_MinSpeed.x, -2);
  EXPECT_FLOAT_EQ(item->m_MinSpeed.y, -4);
}

TEST_F(MotionTest, AMoveAngleOf90TurnsXSpeedToPlusYAndYSpeedToMinusX) {
  engine::Handle<Item> item = make(R"({"id": "m", "spd": [10, 0], "spdmin": [-99, -99], "spdmax": [99, 99], "tm": 1})");
  item->SetMoveAngle(90);
  step(*item, 2);
  EXPECT_NEAR(at(*item).x, 0, 1e-3);
  EXPECT_NEAR(at(*item).y, 10, 1e-3);
  // The angle outlives the new speed and the position carries on from (0, 10). The speed (0, 10)
  // turned by 90 degrees is (-10, 0), so x falls to -10 and y stays.
  item->SetSpeed(0, 10);
  step(*item, 2);
  EXPECT_NEAR(at(*item).x, -10, 1e-3);
  EXPECT_NEAR(at(*item).y, 10, 1e-3);
}

TEST_F(MotionTest, ASecondInitKeepsWhatTheNewConfigLeavesOut) {
  engine::Handle<Item> item = make(R"({"id": "a", "spd": [1, 1], "spdmax": [7, 7], "accel": [2, 2]})");
  // An empty array counts as left out, so "accel" keeps 2. Neither config gives "tm", which leaves
  // m_TimeMul at 0.
  item->Init(Config(R"({"id": "b", "spd": [3, 3], "accel": []})"));
  EXPECT_FLOAT_EQ(item->m_Speed.x, 3);
  EXPECT_FLOAT_EQ(item->m_MaxSpeed.x, 7);
  EXPECT_FLOAT_EQ(item->m_Accel.x, 2);
  EXPECT_FLOAT_EQ(item->m_TimeMul, 0);
}

TEST_F(MotionTest, AnItemAgesWithoutMovingAndDiesAtItsFirstDamage) {
  engine::Handle<Item> item = make(R"({"id": "m", "spd": [10, 10], "spdmax": [10, 10], "accel": [1, 0], "tm": 1})");
  // Acceleration still builds up here, 10 + 1 * 2 = 12, and the stored speed may pass "spdmax" 10.
  item->OnUpdate(2, {});
  EXPECT_FLOAT_EQ(at(*item).x, 0);
  EXPECT_FLOAT_EQ(item->m_Speed.x, 12);
  item->SetHitPoints(1);
  EXPECT_FALSE(item->isDead());
  // The argument does not set the size of the hit: 0 counts as 1 and kills at one hit point, while
  // 5 below does not kill at three.
  EXPECT_TRUE(item->OnDamage(0));
  EXPECT_FLOAT_EQ(item->GetDamageValue(), 1);
  EXPECT_TRUE(item->isDead());
  item->ResetState();
  EXPECT_FALSE(item->isDead());
  item->SetHitPoints(3);
  EXPECT_FALSE(item->OnDamage(5));
}

TEST_F(MotionTest, SpeedWithTheGameSpeedAddsTheMultiplierAtABound) {
  engine::Handle<Item> item = make(R"({"id": "m", "spd": [0, 10], "spdm": [0, 0.25], "spdmin": [0, 0], "spdmax": [0, 20]})");
  EXPECT_FLOAT_EQ(item->GetSpeed(false).y, 10);
  item->SetGameMoveSpeed({0, 4});
  EXPECT_FLOAT_EQ(item->GetSpeed(true).y, 10 + 4 * 1);  // "spdm" 0.25 reads as the whole number 0
  item->SetGameMoveSpeed({0, 40});
  // The sum of 10 and 40 is held at "spdmax" 20.
  EXPECT_FLOAT_EQ(item->GetSpeed(true).y, 20);
}

}  // namespace
}  // namespace jollivo::bekora
