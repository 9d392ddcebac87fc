/*
 * Fills one arena card from its arena's data and animates its progress bars and its lock.
 * SetAreana is the way in: it writes the texts, restarts the XP bar and then leaves the card open,
 * opening with an animation, or locked with its bars hidden. The bars and the unlocking run as
 * named routines, and each is stopped by name before it starts again, so that two never drive the
 * same widget. A tutorial bar that fills up also changes the player's profile before it gives way
 * to the normal bar. The template builder creates the widgets these methods use.
 */
#include "games/lane/menu/HC_AreanaItemScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_CardScreenScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// A float as the menu prints it: whole values without a decimal point.
std::string FloatText(float value) {
  // 120 prints as "120", while 12.5 goes through the stream. The bound keeps the cast to an
  // integer within range, and it also sends infinity to the stream.
  if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
  std::ostringstream text;
  text << value;
  return text.str();
}

void Fade(GameObject& object, float alpha) {
  // TutorialBarDone waits the same half second before it hides the faded container; a longer fade
  // here would be cut off there.
  auto fade = engine::ui::AlphaTween::begin(object, 0.5f, alpha);
  fade->method = engine::ease::Method::EaseOut;
  fade->ignoreTimeScale = false;
}

void SetAlpha(const Handle<GameObject>& object, float alpha) {
  if (!object) return;
  if (auto widget = object->getComponent<engine::ui::Sprite>()) widget->setAlpha(alpha);
}

}  // namespace

int GetIndexForAreana(const std::string& cardName) {
  if (cardName == "Areana_2") return 1;
  if (cardName == "Areana_3") return 2;
  // Any name other than the two above, the first arena's included, maps to index 0.
  return 0;
}

void HC_AreanaItemScript::SetAreana(std::shared_ptr<AreanaItem> item) {
  areanaItem = std::move(item);
  // A null item is stored but leaves the card's old texts in place; the later steps test
  // areanaItem again before they read it.
  if (!areanaItem) return;
  ShowObject(lbl_CannotGainMoreTrophy, false);
  ShowObject(lbl_UnlockDetails, false);
  if (lbl_AreanaIndex) lbl_AreanaIndex->setText(areanaItem->AreanaIndexName().value_or(""));
  if (lbl_AreanaName) lbl_AreanaName->setText(areanaItem->Name().value_or(""));
  if (spr_AreanaiConBg) {
    spr_AreanaiConBg->setSpriteName(areanaItem->Image().value_or(""));
    Hornclash::HC_Util::SetObjectBySize(kPictureSide, spr_AreanaiConBg->gameObject());
  }
  if (lbl_WinTrophyReward) lbl_WinTrophyReward->setText("+" + std::to_string(areanaItem->TrophyWin()));
  if (lbl_LoseTrophyReward) lbl_LoseTrophyReward->setText("-" + std::to_string(areanaItem->TrophyLose()));
  ShowObject(mTrophyProgression, false);
  ShowObject(mXpProgression, true);
  UpdateBarProg();

  auto& reporting = HC_MatchEndAPI::Instance();
  if (!areanaItem->IsComingSoon()) {
    // The tutorial bar appears only when all three conditions fail: no game invite, the default
    // arena, and tutorial progress not yet done.
    const bool normalBar = MyGameManager::IsLoadedFromGameInvite() ||
                           areanaItem->AreanaId() != HC_AreanaManager::kDefaultAreanaId ||
                           PlayerProfile::isTutorailProgDone();
    ShowObject(m_NoramalProgressionContainer, normalBar);
    ShowObject(m_TutorialProgressionContainer, !normalBar);
    if (!normalBar) UpdateTutorialProg();
    if (reporting.IsArenaUnlocked(areanaItem->AreanaId())) {
      if (reporting.IsLastMatchUnlockedItems()) {
        // The flag is shared by all cards and cleared by the first unlocked one that reads it, so
        // cards set up after it take the plain path below and the unlocking is not played twice.
        reporting.IsLastMatchUnlockedItems(false);
        if (!PlayerProfile::isTutorailMode()) {
          stopRoutine("UnlockAnimation");
          startRoutine(UnlockAnimation(), "UnlockAnimation");
          areanaItem->isUnLocked(true);
        }
        return;
      }
      ShowObject(m_LockIcon, false);
      ShowObject(lbl_UnlockDetails, false);
      return;
    }
  }
  // Both a locked arena and one that is coming soon end here; the latter skips the unlock check
  // altogether.
  ShowObject(m_LockIcon, true);
  // UnlockAnimation leaves the lock shrunk to nothing, so without this reset a card used again
  // would show no lock.
  if (m_LockIcon) m_LockIcon->transform().setLocalScale({1, 1, 1});
  ShowObject(lbl_UnlockDetails, true);
  if (lbl_UnlockDetails) lbl_UnlockDetails->setText(areanaItem->UnlockDetails().value_or(""));
  ShowObject(m_NoramalProgressionContainer, false);
  ShowObject(m_TutorialProgressionContainer, false);
}

void HC_AreanaItemScript::UpdateBarProg() {
  if (!areanaItem) return;
  const float xp = float(PlayerProfile::XP());
  const float min = float(HC_LevelManager::GetMinXpFor(areanaItem->SortOrder()));
  const float range = float(HC_LevelManager::GetMaxXpFor(areanaItem->SortOrder())) - min;
  // With a level from 100 to 300, 150 XP reads "50/200", and 350 XP is capped to read "200/200".
  if (lbl_XpPool) lbl_XpPool->setText(FloatText(std::min(xp - min, range)) + "/" + FloatText(range));
  if (!spr_ProgressBarFiller) return;
  spr_ProgressBarFiller->setFillAmount(0);
  stopRoutine("XpBar");
  // The same 150 XP gives a target of 0.25. Testing the range first avoids a division by zero, and
  // a target above 1 is harmless because FillBar stops at a full bar.
  startRoutine(FillBar(spr_ProgressBarFiller, xp - min < 1 || range <= 0 ? 0 : (xp - min) / range, false), "XpBar");
}

void HC_AreanaItemScript::UpdateTutorialProg() {
  if (PlayerProfile::isTutorailProgDone() || !spr_TutorialProgressBarFiller) return;
  spr_TutorialProgressBarFiller->setFillAmount(0);
  stopRoutine("TutorialBar");
  // Each game played is worth half the bar: one game stops it at 0.5, two fill it and set off
  // TutorialBarDone.
  startRoutine(FillBar(spr_TutorialProgressBarFiller, float(PlayerProfile::iGameCount()) * 0.5f, true), "TutorialBar");
}

engine::Routine HC_AreanaItemScript::FillBar(Handle<engine::ui::Sprite> bar, float target, bool tutorial) {
  co_await engine::waitSeconds(kFillStep);
  while (bar) {
    // One constant is both the step in fill and the wait in seconds, so the bar grows by about its
    // full length per second whatever the step. The test for a full bar comes before the target
    // test, since only that branch runs the tutorial's ending.
    const float fill = bar->fillAmount() + kFillStep;
    if (fill >= 1) {
      bar->setFillAmount(1);
      if (tutorial) co_await TutorialBarDone();
      co_return;
    }
    if (fill >= target) {
      bar->setFillAmount(target);
      co_return;
    }
    bar->setFillAmount(fill);
    co_await engine::waitSeconds(kFillStep);
  }
}

engine::Routine HC_AreanaItemScript::TutorialBarDone() {
  // The profile is marked before the waits, so a card set up during the fade already chooses the
  // normal bar.
  PlayerProfile::isTutorailProgDone(true);
  auto arena = PlayerProfile::CurrentAreana();
  auto entry = HC_ArenaUnlockItemManager::GetUnlockItemByArenId(arena ? arena->AreanaId()
                                                                      : HC_AreanaManager::kDefaultAreanaId);
  // Clearing first means that an arena with no entry, or an empty one, leaves no earlier list
  // behind.
  PlayerProfile::ReadyToUnLockedItems(PlayerProfile::Names{});
  if (entry && !entry->unLockedAtOpenCSV().empty()) {
    if (auto menu = HC_MainMenuScript::Instance(); menu && menu->cardScreen) ShowObject(menu->cardScreen->blueDot, true);
    PlayerProfile::ReadyToUnLockedItems(entry->unLockedAtOpenCSV());
  }
  co_await engine::waitSeconds(1);
  if (m_TutorialProgressionContainer) Fade(*m_TutorialProgressionContainer, 0);
  co_await engine::waitSeconds(0.5);
  ShowObject(m_TutorialProgressionContainer, false);
  if (m_NoramalProgressionContainer) {
    m_NoramalProgressionContainer->setActive(true);
    // The container is active again but made transparent before its fade, so it does not flash at
    // full strength.
    SetAlpha(m_NoramalProgressionContainer, 0);
    Fade(*m_NoramalProgressionContainer, 1);
  }
  co_await engine::waitSeconds(0.5);
}

engine::Routine HC_AreanaItemScript::UnlockAnimation() {
  if (auto menu = HC_MainMenuScript::Instance()) menu->UnlocknewArenaNotTutorial();
  co_await engine::waitSeconds(0.5);
  ShowObject(m_TutorialProgressionContainer, false);
  // SetAreana may already have switched the normal bar on; at zero alpha it stays unseen until the
  // fade at the end.
  SetAlpha(m_NoramalProgressionContainer, 0);
  ShowObject(m_LockIcon, true);
  ShowObject(lbl_UnlockDetails, true);
  if (lbl_UnlockDetails && areanaItem) lbl_UnlockDetails->setText(areanaItem->UnlockDetails().value_or(""));
  co_await engine::waitSeconds(0.5);
  if (m_LockIcon) {
    auto shrink = engine::ui::ScaleTween::begin(*m_LockIcon, 0.5f, {0, 0, 1});
    shrink->ignoreTimeScale = false;
    // The lock spins about the axis facing the viewer while it shrinks.
    for (double spun = 0; spun < 0.5 && m_LockIcon; spun += engine::Time::deltaTime()) {
      // The spin lasts as long as the shrinking, half a second for one turn: after 0.25 s the
      // angle is 180. The lock is tested on each pass because it may be gone after a frame's wait.
      m_LockIcon->transform().setLocalRotation(engine::Quaternion::angleAxis(float(spun / 0.5 * 360), {0, 0, 1}));
      co_await engine::nextFrame();
    }
    // The last frame rarely lands on exactly 360 degrees, so the rotation is set straight for the
    // lock's next use.
    if (m_LockIcon) m_LockIcon->transform().setLocalRotation(engine::Quaternion::identity());
  }
  ShowObject(lbl_UnlockDetails, false);
  if (m_NoramalProgressionContainer) Fade(*m_NoramalProgressionContainer, 1);
  co_await engine::nextFrame();
}

Handle<GameObject> BuildAreanaItemTemplate(GameObject& parent, int depth) {
  Handle<GameObject> card = LaneObject("AreanaItem", parent);
  auto script = card->addComponent<HC_AreanaItemScript>();
  script->spr_AreanaBg = LaneSprite("Bg", *card, "HC_ArenaCard", 460, 420, true, {}, depth);
  script->spr_AreanaBg->type = engine::ui::Sprite::Type::Sliced;
  // A drag that starts on a card drags the carousel it sits in.
  script->spr_AreanaBg->gameObject().addComponent<engine::ui::DragScrollView>();
  script->lbl_AreanaIndex = LaneLabel("Index", *card, "", {0, 182, 0}, depth + 3, 26);
  script->lbl_AreanaName = LaneLabel("Name", *card, "", {0, 150, 0}, depth + 3, 32);
  script->spr_AreanaiConBg = LaneSprite("Picture", *card, "Arena_01", 400, 250, false, {0, 0, 0}, depth + 1);
  script->m_LockIcon = ObjectOf(LaneSprite("Lock", *card, "HC_ArenaLock", 110, 110, false, {0, 0, 0}, depth + 2));
  LaneSprite("WinTrophy", *card, "HC_Trophy", 40, 40, false, {-150, -150, 0}, depth + 2);
  script->lbl_WinTrophyReward = LaneLabel("Win", *card, "", {-100, -150, 0}, depth + 3, 28);
  LaneSprite("LoseTrophy", *card, "HC_Trophy", 40, 40, false, {90, -150, 0}, depth + 2);
  script->lbl_LoseTrophyReward = LaneLabel("Lose", *card, "", {140, -150, 0}, depth + 3, 28);
  // The unlock text, the notice below it and both bars share y -190. SetAreana's switching keeps
  // them from being drawn over each other.
  script->lbl_UnlockDetails = LaneLabel("UnlockDetails", *card, "", {0, -190, 0}, depth + 3, 24);
  script->lbl_CannotGainMoreTrophy = LaneLabel("CannotGainMore", *card, "", {0, -190, 0}, depth + 3, 24);

  // Each bar's container carries a clear picture, whose alpha fades what it holds.
  const auto bar = [&](const char* name, Handle<engine::ui::Sprite>& fill, const char* fillSprite) {
    Handle<GameObject> holder = ObjectOf(LaneSprite(name, *card, "HC_Clear", 8, 8, false, {0, -190, 0}, depth + 1));
    LaneSprite("Bar", *holder, "HC_BarBg", 360, 26, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
    // `fill` refers to the script's own field, so this assignment hands the sprite to the script,
    // while the holder is returned for the caller to store.
    fill = LaneSprite("Fill", *holder, fillSprite, 352, 18, false, {}, depth + 2);
    fill->type = engine::ui::Sprite::Type::Filled;
    fill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
    fill->setFillAmount(0);
    return holder;
  };
  script->m_NoramalProgressionContainer = bar("NormalProgress", script->spr_ProgressBarFiller, "HC_XpFill");
  // The XP and trophy texts overlap inside the normal bar; SetAreana shows the first group and
  // hides the second.
  script->mXpProgression = LaneObject("Xp", *script->m_NoramalProgressionContainer);
  script->lbl_XpPool = LaneLabel("XpPool", *script->mXpProgression, "", {}, depth + 3, 20);
  script->mTrophyProgression = LaneObject("Trophies", *script->m_NoramalProgressionContainer);
  script->lbl_TrophyPool = LaneLabel("TrophyPool", *script->mTrophyProgression, "", {}, depth + 3, 20);
  script->m_TutorialProgressionContainer = bar("TutorialProgress", script->spr_TutorialProgressBarFiller, "HC_ManaFill");
  card->setActive(false);
  return card;
}

}  // namespace jollivo::lane
