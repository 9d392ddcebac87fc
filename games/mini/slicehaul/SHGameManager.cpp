/*
 * Keeps the state of a match: the plates, the items waiting on the generator plates, the scores
 * and the tutorial flags. Plates and items are registered by other components, and the choices of
 * the next piece and of the bot's move are worked out from those lists. A score rise is sent to
 * the screen over SHEventManager and then checked against the target. Items are told apart by
 * their id: one that reads wholly as an integer is a piece, and anything else is a worm.
 */
#include "games/mini/slicehaul/SHGameManager.h"

#include <algorithm>
#include <charconv>

#include "engine/Random.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace jollivo::slicehaul {

using common::JVGamePlayMode;
using common::JVParticipantType;

int SHGameManager::GetTotalInputTouchPossible() const { return IsBotMatch() ? 1 : 2; }

void SHGameManager::SetParticipantPlateDetail(JVParticipantType participant, Plate plate) {
  // Each plate goes into the common list and its side's list; the bot's choice reorders only the
  // side lists.
  mParticipantPlateDetails.push_back(plate);
  (participant == JVParticipantType::eOpponent ? mOpponentPlateDetail : mPlayerPlateDetail).push_back(plate);
}

void SHGameManager::SetGeneratorPlateDetails(SHPlatePosition position, engine::Handle<SHItemGenerator> generator) {
  mGeneratorPlateDic.emplace_back(position, std::move(generator));
}

void SHGameManager::IncrementScore(JVParticipantType participant) {
  int32_t& score = participant == JVParticipantType::ePlayer ? mPlayerScore : mOpponentScore;
  ++score;
  // Raised before the target check, so listeners get the new score ahead of the event that the
  // target was reached.
  SHEventManager::Instance().TriggerUpdateParticipantScoreInUI(participant, score);
  CheckDidReachPizzaDeliverState();
}

void SHGameManager::CheckDidReachPizzaDeliverState() {
  // The test below is on equality with either score, so it could match again: with a target of 5
  // and the player at 5, an opponent's rise from 3 to 4 would raise the event a second time. The
  // game-over state stops that.
  if (mCurrentGameState == common::JVGameState::eGameOver) return;
  const int32_t target = SHConfigManager::Instance().GetTargetScore();
  // Scores are compared after a rise, so they are at least 1: a target of 0 is never reached,
  // though the side that did not score still holds 0.
  if (target <= 0) return;
  if (target == mPlayerScore || target == mOpponentScore) SHEventManager::Instance().TriggerOnReachOfPizzaDeliverStateEvent();
}

JVParticipantType SHGameManager::GetWinner() const {
  if (mPlayerScore == mOpponentScore) return JVParticipantType::eNone;
  return mPlayerScore > mOpponentScore ? JVParticipantType::ePlayer : JVParticipantType::eOpponent;
}

// Adds to the total instead of overwriting it; a key seen for the first time starts from 0.
void SHGameManager::SetAnalyticsData(SHAnalyticsEventKeys key, int32_t value) { participantAnalyticsEventData[key] += value; }

int32_t SHGameManager::GetAnalyticsDataFor(SHAnalyticsEventKeys key) const {
  auto it = participantAnalyticsEventData.find(key);
  return it == participantAnalyticsEventData.end() ? 0 : it->second;
}

// Splits an id into decimal digits, last digit first: 123 gives 3, 2, 1. Zero or a negative id
// gives an empty list.
std::vector<int32_t> SHGameManager::GetIndividualNumbersInSliceId(int32_t sliceId) {
  std::vector<int32_t> digits;
  for (; sliceId > 0; sliceId /= 10) digits.push_back(sliceId % 10);
  return digits;
}

// Succeeds only if the whole text is one integer that fits: "12" gives 12, while "12a", an empty
// text and an overflowing number give false. Use value only after true, since "12a" still writes
// 12 into it.
bool SHGameManager::ReadPieceId(const std::string& itemId, int32_t& value) {
  const char* end = itemId.data() + itemId.size();
  auto [at, error] = std::from_chars(itemId.data(), end, value);
  return error == std::errc() && at == end && !itemId.empty();
}

void SHGameManager::SetHasCompletedAtleastOnePizza(bool value) {
  // Once the flag is true, later calls leave before the event, so the placeholder tutorial is not
  // stopped again.
  if (mHasCompletedAtleastOnePizza) return;
  mHasCompletedAtleastOnePizza = value;
  SHEventManager::Instance().TriggerStopPizzaPlaceHolderTutoAnim();
}

void SHGameManager::SetHasLoggedPizzaOverlayShownFTUEEvent(bool value) {
  // The flag, once true, keeps step 3 from being logged again in the life of this manager.
  if (mHasLoggedPizzaOverlayShownFTUEEvent) return;
  mHasLoggedPizzaOverlayShownFTUEEvent = value;
  LogTutorialStep(3, "_03_overlay_shown");
}

void SHGameManager::SetHasLoggedPizzaOverlayDismisedFTUEEvent(bool value) {
  if (mHasLoggedPizzaOverlayDismisedFTUEEvent) return;
  mHasLoggedPizzaOverlayDismisedFTUEEvent = value;
  LogTutorialStep(4, "_04_overlay_dismissed");
}

int32_t SHGameManager::NumberofTimesSHGamePlayed() { return common::PlayCount(); }

void SHGameManager::SetNumberofTimesSHGamePlayed(int32_t value) { common::SetPlayCount(value); }

void SHGameManager::LogTutorialStep(int step, const char* name) {
  const std::shared_ptr<quenbrook::GameItem>& item = quenbrook::GameLoader::LoadedItem();
  // With no loaded item the code is empty and the step is logged under its bare suffix.
  const std::string code = item ? item->GameCode() : std::string();
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(quenbrook::GameLoader::GameName(), step, code + name, 1, nullptr);
}

void SHGameManager::StoreReferenceForGeneratedItems(SHPlatePosition position, const std::string& itemId,
                                                    engine::Handle<engine::GameObject> item) {
  mGeneratedItemsList.push_back({position, itemId, std::move(item)});
}

void SHGameManager::RemoveGeneratedPizzaSliceOnPlacement(SHPlatePosition position) {
  // Matches by plate position alone, so it drops whatever is recorded there, worms included.
  std::erase_if(mGeneratedItemsList, [position](const SHGeneratedSpawnItemDetail& d) { return d.mGeneratedPlatePos == position; });
}

std::vector<SHGeneratedSpawnItemDetail> SHGameManager::GetWormDetailsInGeneratorPlate() const {
  std::vector<SHGeneratedSpawnItemDetail> worms;
  int32_t value = 0;
  for (const SHGeneratedSpawnItemDetail& detail : mGeneratedItemsList)
    if (!ReadPieceId(detail.mItemId, value)) worms.push_back(detail);
  return worms;
}

// Picks the id of the next piece so that some plate can use it, leaning towards the side whose
// needs the waiting pieces do not cover yet. Example: the player needs 1 and 2, the opponent needs
// 3, and a 2 is waiting. The player's list shrinks to 1 and counts as reduced, the opponent's does
// not, so the draw is from the opponent's list and gives 3.
int32_t SHGameManager::GetAvaiablePizzaSlicePatterns() const {
  std::vector<int32_t> player, opponent;
  for (const Plate& plate : mParticipantPlateDetails) {
    if (!plate) continue;
    std::vector<int32_t>& list = plate->GetParticipantType() == JVParticipantType::ePlayer ? player : opponent;
    for (int32_t id : plate->GetRequiredPizzaSliceCombinations())
      if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  }
  bool playerReduced = false, opponentReduced = false;
  auto reduce = [](std::vector<int32_t>& list, int32_t v, bool& reduced) {
    auto it = std::find(list.begin(), list.end(), v);
    // The last id of a list is never taken out, so a side with needs keeps at least one candidate.
    if (list.size() < 2 || it == list.end()) return;
    list.erase(it);
    reduced = true;
  };
  int32_t v = 0;
  for (const SHGeneratedSpawnItemDetail& detail : mGeneratedItemsList) {
    if (!ReadPieceId(detail.mItemId, v)) continue;
    reduce(player, v, playerReduced);
    reduce(opponent, v, opponentReduced);
  }
  // An unreduced player list wins, then an unreduced opponent list; if both were reduced, the two
  // are merged without duplicates.
  std::vector<int32_t> choice = !playerReduced ? player : !opponentReduced ? opponent : player;
  if (playerReduced && opponentReduced)
    for (int32_t id : opponent)
      if (std::find(player.begin(), player.end(), id) == player.end()) choice.push_back(id);
  if (choice.empty()) return 0;  // no plate at all: nothing a plate could take
  // The upper end is excluded, so the index stays within the list.
  return choice[size_t(engine::Random::range(0, int(choice.size())))];
}

void SHGameManager::SelectARandomBotAndSetSequence() {
  // A play count of 0 to 3 gives the easy bot; from 4 on the draw is 0, 1 or 2, and the cast
  // relies on the bot types having those numbers.
  mSelectedBotType = NumberofTimesSHGamePlayed() < 4 ? common::JVBotType::eJVEasyBot
                                                     : static_cast<common::JVBotType>(engine::Random::range(0, 3));
}

// Returns the target plate and the item, in that order, or an empty list when nothing can be
// moved. The call is not a mere query: it reorders the side lists and marks the chosen item as
// dragged.
std::vector<engine::Handle<engine::GameObject>> SHGameManager::GetSpawnItemToBeDraggedByBot() {
  auto byFreeSlots = [](const Plate& a, const Plate& b) {
    const size_t fa = a ? a->GetVacantPizzaSlots().size() : 0, fb = b ? b->GetVacantPizzaSlots().size() : 0;
    return fa < fb;
  };
  // Fullest plates come first: free slots of 3, 1, 2 become 1, 2, 3, and ties keep their order. A
  // dead handle counts as 0 and sorts to the front, which is why the loops below test each plate.
  std::stable_sort(mOpponentPlateDetail.begin(), mOpponentPlateDetail.end(), byFreeSlots);
  std::stable_sort(mPlayerPlateDetail.begin(), mPlayerPlateDetail.end(), byFreeSlots);

  auto take = [](const Plate& plate, const engine::Handle<engine::GameObject>& item) {
    // Marked at once, so the next call passes over this item while its drag is under way.
    item->getComponent<SHSpawnItem>()->SetIsItemBeingDraggedByBot(true);
    return std::vector<engine::Handle<engine::GameObject>>{engine::Handle<engine::GameObject>(&plate->gameObject()), item};
  };
  auto free = [](const SHGeneratedSpawnItemDetail& detail) {
    engine::Handle<SHSpawnItem> item = detail.mSpawnItemGO ? detail.mSpawnItemGO->getComponent<SHSpawnItem>() : nullptr;
    return item && !item->IsItemBeignDragged() && !item->IsSpawnItemAlreadyPlacedInPlate();
  };
  for (const SHGeneratedSpawnItemDetail& worm : GetWormDetailsInGeneratorPlate()) {
    if (!free(worm)) continue;
    for (const Plate& plate : mPlayerPlateDetail)
      if (plate && plate->CheckCanPlaceWorm()) return take(plate, worm.mSpawnItemGO);
  }
  int32_t id = 0;
  // Pieces are tried in the order they were stored, so the first one that fits wins, even if a
  // later one would go to a fuller plate.
  for (const SHGeneratedSpawnItemDetail& piece : mGeneratedItemsList) {
    if (!ReadPieceId(piece.mItemId, id) || !free(piece)) continue;
    for (const Plate& plate : mOpponentPlateDetail)
      if (plate && plate->CheckCanPlacePizza(id)) return take(plate, piece.mSpawnItemGO);
  }
  return {};
}

}  // namespace jollivo::slicehaul
