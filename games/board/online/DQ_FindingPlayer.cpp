/*
 * Drives three independent loops from Start: a repeating invocation for the avatar, an invocation
 * that schedules itself again for the text, and a coroutine for the character's pose. Start makes
 * the widgets first because the loops write to them. Each of the two invoked loops keeps its own
 * index, which wraps at the end of its list.
 */
#include "games/board/online/DQ_FindingPlayer.h"

#include <cstdio>

#include "engine/Random.h"
#include "engine/ui/FigureWidget.h"
#include "framework/UtilLists.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_Util.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

namespace {
std::vector<std::string> AvatarNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "UserIcon_%02d", i);
    names.emplace_back(name);
  }
  return names;
}
}  // namespace

DQ_FindingPlayer::DQ_FindingPlayer() {
  registerOperation("AvatarStep", &DQ_FindingPlayer::AvatarStep);
  registerOperation("TextStep", &DQ_FindingPlayer::TextStep);
}

void DQ_FindingPlayer::Start() {
  common::MakeSprite("Tab", gameObject(), "dq_select_wide", 200, 60, {0, -120, 0}, kDepth + 2);
  m_Label = MenuLabel(gameObject(), "Finding", "", {0, -120, 0}, 30, kDepth + 3);
  m_Avatar = common::MakeSprite("Avatar", gameObject(), "UserIcon_01", 90, 90, {-100, 90, 0}, kDepth + 3);
  // Hidden until the first AvatarStep, 0.2 s later, so the fixed picture it was made with does not
  // show before the shuffled ones.
  m_Avatar->gameObject().setActive(false);
  auto character = engine::GameObject::create("Character", gameObject());
  character->transform().setLocalPosition({0, -60, 0});
  character->transform().setLocalScale({1.8f, 1.8f, 1});
  m_Skeleton = character->addComponent<engine::anim::SkeletonAnimation>();
  character->addComponent<engine::ui::FigureWidget>()->setDepth(kDepth);
  startRoutine(PoseLoop(), "pose");
  // Has to be filled before AvatarStep runs, which indexes the list and divides by its size.
  listAvatarName = vintor::Util::Shuffle(AvatarNames());
  iCount = 0;
  invokeRepeating("AvatarStep", kAvatarStep, kAvatarStep);
  lbl_Finging = listFinding[static_cast<size_t>(iWaitingIndex)];
  m_Label->setText(lbl_Finging);
  invoke("TextStep", kTextStep);
}

// Without the pack's skeleton the character stays empty and the rest goes on.
engine::Routine DQ_FindingPlayer::PoseLoop() {
  packItem = DQ_PackManager::GetPackById(PlayerProfile::CurrentPackId().value_or(PackItem::kDefaultPackId));
  if (!packItem) co_return;
  DQ_PackManager::SkeletonPtr data;
  // The callback writes to a local that lives in the coroutine's frame across the wait; it stays
  // null if no skeleton is handed over.
  co_await DQ_PackManager::GetSkeletonDataFromResourceOrAssetBundle(
      packItem->SkeletonData(), [&data](const DQ_PackManager::SkeletonPtr& loaded) { data = loaded; });
  if (!data || !m_Skeleton) co_return;
  m_Skeleton->setSkeletonData(data);
  const std::vector<std::string> skins = packItem->Skins(), animations = packItem->SkinsAnim();
  for (;;) {
    // Each round waits a frame and then a second, so poses change slightly less often than once a
    // second.
    auto frame = engine::nextFrame();
    co_await frame;
    // A skin and, independently, an animation of the pack, looping from the set-up pose.
    const auto any = [](const std::vector<std::string>& names) {
      return names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))];
    };
    // An empty list has no name to pick, so it is tested before the draw and the character keeps
    // what it had.
    if (!skins.empty()) m_Skeleton->setSkin(any(skins));
    if (!animations.empty()) m_Skeleton->setAnimation(0, any(animations), true);
    m_Skeleton->timeScale = 1;
    m_Skeleton->setToSetupPose();
    auto second = engine::waitSeconds(1);
    co_await second;
  }
}

// Shows the entry at iCount and then advances, so after the tenth picture the same shuffled order
// starts again.
void DQ_FindingPlayer::AvatarStep() {
  spr_Avatar = listAvatarName[static_cast<size_t>(iCount)];
  m_Avatar->gameObject().setActive(true);
  m_Avatar->setSpriteName(spr_Avatar);
  DQ_Util::SetObjectBySizeHeight(90, m_Avatar->gameObject());
  iCount = (iCount + 1) % static_cast<int>(listAvatarName.size());
}

// Advances before showing, because Start has already shown the current entry: index 0 goes to 1,
// and 3 wraps to 0.
void DQ_FindingPlayer::TextStep() {
  iWaitingIndex = (iWaitingIndex + 1) % static_cast<int>(listFinding.size());
  lbl_Finging = listFinding[static_cast<size_t>(iWaitingIndex)];
  m_Label->setText(lbl_Finging);
  invoke("TextStep", kTextStep);
}

}  // namespace jollivo::dicequest
