/*
 * Prepares the match scene for the current arena by switching decorations and starting one routine
 * for the late objects and one per tower figure. The routines run independently, so a tower whose
 * skeleton fails to load holds up neither the others nor the reveal.
 */
#include "games/lane/match/HC_AreanaManagerScript.h"

#include <iterator>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/PlayerProfile.h"

namespace jollivo::lane {

using engine::anim::SkeletonAnimation;
using engine::Handle;

void HC_AreanaManagerScript::Start() {
  using Hornclash::PlayerProfile;
  // Everything is hidden before one set is shown, so an object listed under several arenas still
  // ends up visible.
  for (const auto& objects : listAreanaObjects)
    for (const auto& object : objects)
      if (object) object->setActive(false);
  const int arena = PlayerProfile::iCurrentAreana();
  const bool known = arena >= 0 && arena < kAreanaCount;
  if (known)
    for (const auto& object : listAreanaObjects[size_t(arena)])
      if (object) object->setActive(true);
  // Started before the return below, so late objects appear even for an unknown arena.
  startRoutine(RevealLateObjects(PlayerProfile::isLiveMode ? kLateRevealOnlineSeconds : kLateRevealSeconds));
  if (!known) return;
  // Names count from 1: arena 0 loads "a1_red_tower_SkeletonData".
  const std::string prefix = "a" + std::to_string(arena + 1) + "_";
  const std::string red = prefix + "red_tower_SkeletonData", blue = prefix + "blue_tower_SkeletonData";
  const std::pair<Handle<SkeletonAnimation>, const std::string*> figures[] = {
      {m_RedTowerLeft, &red},    {m_BlueTowerLeft, &blue},   {m_RedTowerCenter, &red},
      {m_BlueTowerCenter, &blue}, {m_RedTowerRight, &red},   {m_BlueTowerRight, &blue}};
  // Matched to `figures` by index, so both lists must keep the same order.
  const std::string* idles[] = {&sIdleLeft, &sIdleLeft, &sIdleCenter, &sIdleCenter, &sIdleRight, &sIdleRight};
  for (size_t i = 0; i < std::size(figures); ++i)
    startRoutine(DressTower(figures[i].first, *figures[i].second, *idles[i]));
}

engine::Routine HC_AreanaManagerScript::RevealLateObjects(double seconds) {
  co_await engine::waitSeconds(seconds);
  for (const auto& object : listLateObjects)
    if (object) object->transform().setLocalScale({1, 1, 1});
}

// The strings are taken by value because `Start` and its locals are gone when this resumes.
engine::Routine HC_AreanaManagerScript::DressTower(Handle<SkeletonAnimation> figure, std::string dataId,
                                                   std::string idle) {
  co_await engine::nextFrame();
  CardManager::SkeletonPtr data;
  co_await CardManager::GetSkeletonDataFromResourceOrAssetBundle(
      dataId, [&data](const CardManager::SkeletonPtr& loaded) { data = loaded; });
  if (!data || !figure) co_return;
  // The skeleton goes in first, since the idle animation is looked up in it.
  figure->setSkeletonData(data);
  figure->setAnimation(0, idle, true);
  // The dressed figure draws the tower from now on: its picture, which holds the tower's health
  // bar and crown, shows nothing more.
  if (auto* tower = figure->transform().parent())
    if (auto picture = tower->gameObject().getComponent<engine::ui::Sprite>()) picture->setSpriteName(kUndrawnTower);
}

}  // namespace jollivo::lane
