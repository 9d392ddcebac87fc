/*
 * Checks what the arena manager makes of a match scene: which decorations are active, which
 * skeleton and animation the six tower figures carry, and whether the figure or the picture behind
 * it draws the tower. Most tests go through LoadArena, which picks the arena and runs the match's
 * first frames; Figures then lists one side's towers for ExpectDressed and ExpectUndressed, which
 * check opposite outcomes. The last test skips the match scene and times a manager on a bare
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Sprite.h"
#include "games/lane/match/HC_AreanaManagerScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using engine::anim::SkeletonAnimation;

class Arena : public MatchTest {
 protected:
  Handle<HC_AreanaManagerScript> LoadArena(int index) {
    // The index is set before the match loads so that the scene comes up with it, and the short
    // run of frames lets the manager do its work before anything is checked.
    PlayerProfile::iCurrentAreana(index);
    LoadMatch();
    Frames(0.1);
    auto arena = engine::GameObject::findObjectOfType<HC_AreanaManagerScript>();
    EXPECT_TRUE(arena);
    return arena;
  }
  // Left to right, with the idle each position plays.
  static std::vector<std::pair<Handle<SkeletonAnimation>, std::string>> Figures(const HC_AreanaManagerScript& arena,
                                                                                bool blue) {
    return {{blue ? arena.m_BlueTowerLeft : arena.m_RedTowerLeft, "tower_idle_l"},
            {blue ? arena.m_BlueTowerCenter : arena.m_RedTowerCenter, "tower_idle_m"},
            {blue ? arena.m_BlueTowerRight : arena.m_RedTowerRight, "tower_idle_r"}};
  }
  void ExpectDressed(const HC_AreanaManagerScript& arena, bool blue, const std::string& dataId) {
    for (const auto& figure : Figures(arena, blue)) {
      ASSERT_TRUE(figure.first);
      // The lookup throws when no skeleton is cached under this id, which also fails the test.
      EXPECT_EQ(figure.first->skeletonData(), CardManager::BullSkeletons().at(dataId)) << dataId;
      EXPECT_EQ(figure.first->currentAnimationName(0), figure.second) << dataId;
      EXPECT_TRUE(figure.first->current(0).loop()) << dataId;
      EXPECT_EQ(TowerPicture(figure.first), HC_AreanaManagerScript::kUndrawnTower) << "the figure draws the tower";
    }
  }
  static std::string TowerPicture(const Handle<SkeletonAnimation>& figure) {
    // The picture is the sprite on the figure's parent object.
    return figure->transform().parent()->gameObject().getComponent<engine::ui::Sprite>()->spriteName();
  }
  void ExpectUndressed(const HC_AreanaManagerScript& arena, bool blue) {
    for (const auto& figure : Figures(arena, blue)) {
      // The figure object still exists here but has no usable skeleton, so it plays nothing and
      // its parent's sprite must still show the tower.
      EXPECT_FALSE(figure.first->valid());
      EXPECT_EQ(figure.first->currentAnimationName(0), "");
      EXPECT_EQ(TowerPicture(figure.first), blue ? "HC_TowerBlue" : "HC_TowerRed") << "the picture draws it";
    }
  }
};

TEST_F(Arena, EachArenaShowsOnlyItsOwnDecorationsAndDressesTheSixTowersWithItsSkeletons) {
  // The last index, -1, matches no set, so every decoration must be off and both sides undressed.
  for (int index : {1, 0, 2, 3, -1}) {
    SCOPED_TRACE(index);
    auto arena = LoadArena(index);
    ASSERT_TRUE(arena);
    for (int set = 0; set < HC_AreanaManagerScript::kAreanaCount; ++set)
      for (const auto& object : arena->listAreanaObjects[size_t(set)]) EXPECT_EQ(object->activeSelf(), set == index);
    const bool known = index >= 0 && index < HC_AreanaManagerScript::kAreanaCount;
    if (known) {
      // Skeleton names count arenas from 1: index 0 looks for a1_blue_tower_SkeletonData.
      const std::string prefix = "a" + std::to_string(index + 1) + "_";
      ExpectDressed(*arena, true, prefix + "blue_tower_SkeletonData");
      ExpectDressed(*arena, false, prefix + "red_tower_SkeletonData");
    } else {
      ExpectUndressed(*arena, true);
      ExpectUndressed(*arena, false);
    }
    // Clears the match away between passes, so the next search by type cannot find the previous
    // arena's manager.
    engine::SceneManager::loadScene("Empty");
    engine.step(kFrame);
  }
}

// A falling tower's figure plays its fall once, then lies in its fallen loop; the others stand.
TEST_F(Arena, AFallenTowersFigurePlaysItsFallOnceThenItsFallenLoop) {
  auto arena = LoadArena(0);
  ASSERT_TRUE(arena);
  // This blow brings down red's right tower.
  red->ReduceHealthBarBy(5000, 5);
  Frames(0.2);
  const Handle<SkeletonAnimation> right = arena->m_RedTowerRight, middle = arena->m_RedTowerCenter;
  EXPECT_EQ(right->currentAnimationName(0), "tower_r");
  EXPECT_FALSE(right->current(0).loop());
  EXPECT_EQ(middle->currentAnimationName(0), "tower_idle_m") << "the other towers stand";
  // Together with the 0.2 seconds above, 3.8 seconds have passed since the blow, enough for the
  // fall to end and the loop to take over.
  Frames(3.6);
  EXPECT_EQ(right->currentAnimationName(0), "tower_loop_r");
  EXPECT_TRUE(right->current(0).loop());
}

TEST_F(Arena, AMissingTowerSkeletonLeavesOnlyItsFiguresAsTheSceneMadeThem) {
  // Index 1 uses the a2_ names, so this takes away red's skeleton alone, and it has to go before
  // the arena loads.
  std::filesystem::remove(folders.resources / "Hornclash/Bull_SkeletonData/a2_red_tower_SkeletonData.json");
  auto arena = LoadArena(1);
  ASSERT_TRUE(arena);
  ExpectUndressed(*arena, false);
  ExpectDressed(*arena, true, "a2_blue_tower_SkeletonData");
}

TEST_F(Arena, TheLateObjectsComeInAtOnceFiveSecondsIntoAnOnlineMatchAndEightOtherwise) {
  for (const auto& [live, seconds] : {std::pair{true, 5.0}, std::pair{false, 8.0}}) {
    SCOPED_TRACE(live);
    PlayerProfile::isLiveMode = live;
    auto late = engine::GameObject::create("Late");
    late->transform().setLocalScale({0, 0, 0});
    auto object = engine::GameObject::create("Arena");
    object->addComponent<HC_AreanaManagerScript>()->listLateObjects = {late};
    engine.step(kFrame);
    // One frame has already run, so this stops about two frames short of the moment: for 5
    // seconds, at 5 seconds less two frames. The three frames after the check then carry the clock
    // one frame past it.
    Frames(seconds - 3 * kFrame);
    EXPECT_EQ(late->transform().localScale().x, 0);
    Frames(3 * kFrame);
    EXPECT_EQ(late->transform().localScale(), (engine::Vector3{1, 1, 1}));
    // Both objects go at once, so the second pass times a new manager and a new late object.
    engine::destroyImmediate(*object);
    engine::destroyImmediate(*late);
  }
  PlayerProfile::isLiveMode = false;
}

}  // namespace
}  // namespace jollivo::lane::testing
