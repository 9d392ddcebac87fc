/*
 * Drives a match from the scene's side: Start loads the configuration and asks for the opponent
 * screen, and the hub's start event then leads through StartTheGame to the first objective.
 * FillCoinPile is called from outside for each deal and relies on mIsInitialCoinFill to choose
 * between making coins and reusing the holder's children. ResetTheGame sets that flag again and
 * clears the holder, so the next deal makes new coins.
 */
#include "games/mini/pennyvault/CPGamePlayController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "games/mini/pennyvault/CPCoin.h"
#include "games/mini/pennyvault/CPConfigManager.h"
#include "games/mini/pennyvault/CPEventManager.h"
#include "games/mini/pennyvault/CPGameManager.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"

namespace jollivo::pennyvault {

using common::GamesCommonEventHandler;

void CPGamePlayController::Awake() { instance = engine::Handle<CPGamePlayController>(this); }

void CPGamePlayController::OnEnable() {
  // The handler captures this, so OnDisable has to remove it before the object can go away.
  started_.Add(GamesCommonEventHandler::Instance().StartTheGameEvent,
               [this](common::JVGamePlayMode mode) { StartTheGame(mode); });
}

void CPGamePlayController::OnDisable() { started_.Remove(); }

void CPGamePlayController::OnDestroy() {
  // Cleared only if it still points here, so a controller that has since taken over the handle
  // keeps it.
  if (instance.get() == this) instance = {};
  DestroyAllSingletonInstances();
}

// References obtained earlier from any of the four Instance() calls are invalid after this; the
// next call starts with fresh state.
void CPGamePlayController::DestroyAllSingletonInstances() {
  CPEventManager::DestroyInstance();
  CPConfigManager::DestroyInstance();
  CPGameManager::DestroyInstance();
  CPScoreAndMiniObjectiveHandler::DestroyInstance();
}

void CPGamePlayController::Start() {
  // Must come before the hub's start event, since StartTheGame reads the session length and the
  // patterns from it.
  CPConfigManager::Instance().LoadGameDetailsFromFile();
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(false, mMainCanvas);
}

void CPGamePlayController::StartTheGame(common::JVGamePlayMode) {
  // The ghost coins' places are remembered before play so that ResetTheGame can put them back.
  if (mCoin1RefPos) mInitialCoin1RefPos = mCoin1RefPos->transform().position();
  if (mCoin2RefPos) mInitialCoin2RefPos = mCoin2RefPos->transform().position();
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(CPGameManager::Instance().GetSessionTimer());
  GetAndStorePatternIdDetail();
  FillDetailsToStartGame();
}

void CPGamePlayController::GetAndStorePatternIdDetail() {
  CPGameManager& game = CPGameManager::Instance();
  // The last pattern of the list is never drawn.
  game.SetItemDetailsForPatternId(engine::Random::range(0, game.GetCountOfPatternsAvaiable() - 1));
}

void CPGamePlayController::FillDetailsToStartGame() {
  // Set before the event is raised, so its handlers already find the objective in play.
  CPGameManager::Instance().SetGameState(CPGameState::eGamePlaying);
  CPEventManager::Instance().TriggerOnFillMiniObjectiveDetails();
}

void CPGamePlayController::FillCoinPile() {
  if (!mCoinHolder) return;
  mCoinHolder->setActive(true);
  CPGameManager& game = CPGameManager::Instance();
  const int fives = game.GetTotalNumberOfFiveDenoCoins(), twos = game.GetTotalNumberOfTwoDenoCoins(),
            ones = game.GetTotalNumberOfOneDenoCoins();
  // The index runs on across the three values: with 2 fives, 3 twos and 5 ones, the fives take 0
  // to 1, the twos 2 to 4 and the ones 5 to 9.
  int index = 0;
  for (int i = 0; i < fives; ++i) CheckAndInstantaiteNewCoin(index++, 5, mCoin5Sprite, "coin_5", kFiveScale);
  for (int i = 0; i < twos; ++i) CheckAndInstantaiteNewCoin(index++, 2, mCoin2Sprite, "coin_2", kTwoScale);
  for (int i = 0; i < ones; ++i) CheckAndInstantaiteNewCoin(index++, 1, mCoin1Sprite, "coin_1", kOneScale);
  if (!CPScoreAndMiniObjectiveHandler::Instance().GetDidWinAtleastOneObjective()) {
    auto lay = [&](int at, const engine::Handle<engine::GameObject>& ghost, bool onTop) {
      engine::Transform* coin = at >= 0 && at < mCoinHolder->transform().childCount() ? mCoinHolder->transform().child(at) : nullptr;
      if (!coin || !ghost) return;
      coin->setPosition(ghost->transform().position());
      mHintCoins.push_back(engine::Handle<engine::GameObject>(&coin->gameObject()));
      if (onTop) coin->setAsLastSibling();
    };
    // The one-coin must be laid first. In the example above it is child 9 and the last two-coin is
    // child 4; moving the two-coin to the end first would shift the one-coin to 8 and put the
    // two-coin at 9.
    lay(fives + twos + ones - 1, mCoin1RefPos, false);
    lay(fives + twos - 1, mCoin2RefPos, true);
  }
  mIsInitialCoinFill = false;
}

engine::Handle<engine::GameObject> CPGamePlayController::CheckAndInstantaiteNewCoin(int index, int value,
                                                                                   const std::string& sprite,
                                                                                   const std::string& name, float scale) {
  engine::Handle<engine::GameObject> coin;
  if (mIsInitialCoinFill) {
    if (!mCoinTemplate) return {};
    coin = engine::instantiate(*mCoinTemplate, &mCoinHolder->transform());
    coin->setActive(true);
  } else if (index < mCoinHolder->transform().childCount()) {
    // Sibling order can change between deals, so this child may have had another value before.
    // Everything that depends on the value is therefore written again below.
    coin = engine::Handle<engine::GameObject>(&mCoinHolder->transform().child(index)->gameObject());
  } else {
    // Later deals never make coins, so an index past the holder's children yields an empty handle.
    return {};
  }
  coin->setName(name);
  coin->transform().setLocalScale({scale, scale, 1});
  // The upper bound of range is exclusive, hence the + 1 to include kMaxTurn.
  const int turn = engine::Random::range(kMinTurn, kMaxTurn + 1);
  coin->transform().setLocalRotation(engine::Quaternion::euler({0, 0, float(turn)}));
  if (engine::Handle<CPBoardImage> image = coin->getComponent<CPBoardImage>()) image->spriteName = sprite;
  // The coin is scattered within mCoinSourceBounds, while the play box it gets for dragging comes
  // from the separate mCoinSourceBoundary.
  if (mCoinSourceBounds) coin->transform().setPosition(CPGameManager::RandomPointInBounds(mCoinSourceBounds->bounds()));
  if (engine::Handle<CPCoin> rules = coin->getComponent<CPCoin>()) {
    const engine::Bounds none{};
    rules->Initialize(value, mCoinSourceBoundary ? mCoinSourceBoundary->bounds() : none,
                      mPlayerCoinSinkBoundary ? mPlayerCoinSinkBoundary->bounds() : none,
                      mOpponentCoinSinkBoundary ? mOpponentCoinSinkBoundary->bounds() : none);
  }
  // Done after scale and position are set, so the image matches the new place at once instead of
  // waiting for its LateUpdate.
  if (engine::Handle<CPBoardImage> image = coin->getComponent<CPBoardImage>()) image->Follow();
  return coin;
}

void CPGamePlayController::ResetTheGame() {
  mIsInitialCoinFill = true;
  if (mCoin1RefPos) mCoin1RefPos->transform().setPosition(mInitialCoin1RefPos);
  if (mCoin2RefPos) mCoin2RefPos->transform().setPosition(mInitialCoin2RefPos);
  mHintCoins.clear();
  if (!mCoinHolder) return;
  // Counts down so that a removed child cannot shift the ones still to be visited.
  for (int i = mCoinHolder->transform().childCount() - 1; i >= 0; --i)
    engine::destroy(mCoinHolder->transform().child(i)->gameObject());
}

void CPGamePlayController::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!mAudioSource) return;
  mAudioSource->setClip(clip);
  mAudioSource->play();
}

}  // namespace jollivo::pennyvault
