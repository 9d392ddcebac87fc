/*
 * Plays the final ranking with two routines that OnEnable starts side by side and that never wait
 * for each other. Timer empties the bar and then switches screens; Ranking orders the room's
 * players and brings in one widget at a time. A widget can vanish during a wait, so Ranking tests
 * its handle again before going on. Without a room manager the list stays empty and only the timer
 * runs its course.
 */
#include "games/cards/quickplay/QPResultScreen.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QuickPlayJoinUI.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/ProfileManager.h"

namespace jollivo::cards {

using engine::GameObject;
using engine::Handle;

void QPResultScreen::OnEnable() {
  if (pProfileSet) pProfileSet->ResetProfiles();
  startRoutine(Ranking(), "ranking");
  startRoutine(Timer(), "timer");
}

engine::Routine QPResultScreen::Timer() {
  if (TimerBar) {
    // An earlier showing leaves the bar at zero width, so it goes back to full first. Linear
    // easing keeps it true to the time left: 2 of the 8 seconds in, its x scale is 0.75.
    if (TimerBar->transform().localScale().x < 1) TimerBar->transform().setLocalScale({1, 1, 1});
    engine::ui::ScaleTween::begin(*TimerBar, kShownFor, {0, 1, 1})->method = engine::ease::Method::Linear;
  }
  co_await engine::waitSeconds(kShownFor);
  if (GameController::instance) GameController::instance->SwitchToDancecreen(Handle<GameObject>(&gameObject()));
}

engine::Routine QPResultScreen::Ranking() {
  const float offset = mSafeArea ? (mSafeArea->ActualScreenHeight() - mSafeArea->SafeAreaHeight()) * 0.5f : 0;
  // Shared pointers keep the records alive across the waits, even if the room drops a player
  // meanwhile. The order is settled once, while rank and score are read when the player's turn
  // comes.
  std::vector<std::shared_ptr<QPUserInfo>> players;
  if (QPRoomManager::Exists())
    for (const auto& [id, user] : QPRoomManager::Instance().pRoomData.pUsersInfo) players.push_back(user);
  std::stable_sort(players.begin(), players.end(),
                   [](const auto& a, const auto& b) { return a->pGameData->pRank < b->pGameData->pRank; });
  float y = 0;
  // A player takes about 0.81 seconds, a crowned winner 1.01, so even six winners finish within
  // the time Timer allows.
  for (size_t i = 0; i < players.size() && pProfileSet && i < pProfileSet->Profiles.size(); ++i) {
    co_await engine::waitSeconds(0.2f);
    Handle<QPProfile> widget = pProfileSet ? pProfileSet->Profiles[i] : Handle<QPProfile>();
    if (!widget) continue;
    const QPUserInfo& player = *players[i];
    const bool winner = player.pGameData->pRank == 1;
    if (widget->background)
      if (auto frame = widget->background->getComponent<engine::ui::Sprite>()) frame->setAlpha(winner ? 1 : 0.8f);
    const float gap = winner ? 150 : 90;
    // With no offset, ranks 1, 2 and 3 stand at 360, 270 and 180, and two winners at 360 and 210.
    // With an offset of 20, ranks 1 and 2 stand at 340 and 230.
    y = i == 0 ? (winner ? 360 : 270) - offset : y - gap - offset;
    GameObject& object = widget->gameObject();
    object.transform().setLocalPosition({1000, y, 0});
    object.setActive(true);
    if (widget->picture) widget->picture->gameObject().transform().setLocalScale({0, 0, 0});
    if (winner && widget->pCrownObj) {
      const engine::Vector3 at = widget->pCrownObj->transform().localPosition();
      // Lifted by 50 here and lowered by 50 in the drop below, the crown ends where the layout put
      // it.
      widget->pCrownObj->transform().setLocalPosition(at + engine::Vector3{0, 50, 0});
    }
    if (widget->pRankLabel) {
      widget->pRankLabel->gameObject().setActive(true);
      widget->pRankLabel->setText(std::to_string(player.pGameData->pRank));
    }
    const QPUserInfo::ProfileData& profile = *player.pProfileData;
    if (widget->name_lbl && !profile.pDisplayName.empty()) {
      widget->name_lbl->setSupportEncoding(false);  // another player's name is text, never markup
      widget->name_lbl->setText(QuickPlayJoinUI::ShownName(profile.pDisplayName));
    }
    if (!profile.pPhoto.empty() && profile.pPhoto != "undefined")
      if (auto pictures = Tullimo::ProfileManager::Instance()) pictures->SetImage(profile.pPhoto, widget->picture, false, {});
    co_await engine::waitSeconds(0.01f);
    if (!widget) continue;
    engine::ui::PositionTween::begin(widget->gameObject(), 0.5f, {0, y, 0});
    co_await engine::waitSeconds(0.5f);
    if (!widget) continue;
    if (widget->picture) engine::ui::ScaleTween::begin(widget->picture->gameObject(), 0.5f, {1, 1, 1});
    if (auto sounds = QPSoundManager::Instance()) sounds->PlayResultScreenAvatarSound();
    widget->UpdateToFinalScore(player.pGameData->pScore, 100);
    if (winner && widget->pCrownObj) {
      co_await engine::waitSeconds(0.2f);
      if (!widget || !widget->pCrownObj) continue;
      widget->pCrownObj->setActive(true);
      const engine::Vector3 at = widget->pCrownObj->transform().localPosition();
      engine::ui::PositionTween::begin(*widget->pCrownObj, 0.1f, at - engine::Vector3{0, 50, 0})->method =
          engine::ease::Method::BounceIn;
    } else if (widget->pCrownObj) {
      widget->pCrownObj->setActive(false);
    }
    co_await engine::waitSeconds(0.1f);
  }
}

}  // namespace jollivo::cards
