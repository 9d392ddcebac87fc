/*
 * Drives the match as a loop of events. Start loads the configuration and asks for an opponent;
 * the hub's start event then leads to StartTheGame, which builds the sequence and the lockers. The
 * last locker to open raises OnLockerOpen, SpawnTheItem answers by placing an item, and
 * RespawnNextItem closes the row, whose reopening raises the event again. Both subscriptions last
 * from OnEnable to OnDisable.
 */
#include "games/mini/fusecheck/FCGamePlayController.h"

#include "engine/Time.h"
#include "games/mini/fusecheck/FCConfigManager.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCGameManager.h"
#include "games/mini/fusecheck/FCHintManager.h"
#include "games/mini/fusecheck/FCLocker.h"

namespace jollivo::fusecheck {

using C = FCGameConstants;
using common::GamesCommonEventHandler;

void FCGamePlayController::Awake() {
  instance = engine::Handle<FCGamePlayController>(this);
  engine::Time::setTimeScale(1);
}

void FCGamePlayController::OnEnable() {
  started_.Add(GamesCommonEventHandler::Instance().StartTheGameEvent,
               [this](common::JVGamePlayMode mode) { StartTheGame(mode); });
  lockerOpen_.Add(FCGameEventManager::Instance().OnLockerOpen, [this] { SpawnTheItem(); });
}

void FCGamePlayController::OnDisable() {
  started_.Remove();
  lockerOpen_.Remove();
}

void FCGamePlayController::Start() {
  FCConfigManager::Instance().LoadGameDetailsFromFile();
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(false, mMainCanvas);
}

void FCGamePlayController::OnDestroy() {
  FCScoreAndSpawnManager::DestroyInstance();
  FCGameManager::DestroyInstance();
  // A newer controller may have taken the handle in its own Awake; clearing it unchecked would
  // lose that one.
  if (instance.get() == this) instance = {};
}

void FCGamePlayController::StartTheGame(common::JVGamePlayMode) {
  FCGameManager::Instance().SetGameState(FCGameState::ePreparing);
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(FCConfigManager::Instance().GetSessionDuration());
  // Must come before the lockers: their opening asks for the first item, and an empty sequence
  // answers eNone.
  FCGameManager::Instance().GenerateItemSpawnSequence();
  SetUpLockers();
  if (mHintManager) mHintManager->CheckAndStarGiftHintAnimation();
}

void FCGamePlayController::SetUpLockers() {
  if (!mLockerTemplate || !mLockerHolderObject) return;
  for (int id = 0; id < C::kLockerCount; ++id) {
    engine::Handle<engine::GameObject> made = engine::instantiate(*mLockerTemplate, &mLockerHolderObject->transform());
    // Centres the row on the middle locker: ids 0, 1 and 2 land at x -220, 0 and 220.
    made->transform().setLocalPosition({(id - C::kMiddleLocker) * kLockerSpacing, 0, 0});
    made->transform().setLocalScale({1, 1, 1});
    made->setActive(true);
    engine::Handle<FCLocker> locker = made->getComponent<FCLocker>();
    if (!locker) continue;
    locker->mLockerId = id;
    locker->ShowLockerOpenAnimation(0);
    mLockerList.push_back(locker);
  }
}

void FCGamePlayController::RespawnNextItem() {
  if (FCGameManager::Instance().GetGameState() != FCGameState::ePlaying) return;
  // The next item is spawned about 1.4 s later: 0.2 s to close, 1 s of delay and 0.2 s to open.
  for (const engine::Handle<FCLocker>& locker : mLockerList)
    if (locker) locker->ShowLockerCloseAnimation();
}

void FCGamePlayController::SpawnTheItem() {
  FCGameManager& game = FCGameManager::Instance();
  const int index = game.GetLockerForSpawningItem();
  if (index < 0 || index >= static_cast<int>(mLockerList.size()) || !mLockerList[static_cast<size_t>(index)]) return;
  mLockerList[static_cast<size_t>(index)]->SpawnTheItem(game.GetItemToBeSpawned());
}

void FCGamePlayController::DeleteAllLockers() {
  if (mLockerHolderObject) {
    const auto children = mLockerHolderObject->transform().children();
    // Handles are collected first, since destroying an object could leave the raw child pointers
    // dangling. Every child of the holder goes, whether mLockerList names it or not.
    std::vector<engine::Handle<engine::GameObject>> lockers;
    for (engine::Transform* child : children) lockers.emplace_back(&child->gameObject());
    for (const auto& locker : lockers) engine::destroy(locker);
  }
  mLockerList.clear();
}

}  // namespace jollivo::fusecheck
