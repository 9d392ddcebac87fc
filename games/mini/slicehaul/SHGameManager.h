#pragma once
// The rules' state of one Slicehaul match: mode, scores, the six participant plates and three
// generator plates, the items lying on the generator plates, the analytics counters, the
// tutorial flags, the choice of the next piece and the bot's choice of move. A plain object
// made on first use and dropped on replay and with the scene, so nothing of one match is
// carried into the next.
//
// Guarantees:
// - A pizza scores exactly 1 point (UnitScoreForPizza is not read). The target is checked by
//   equality after each point, so the first side to reach it ends the match; a target of 0
//   never does, and nothing is checked once the game is over.
// - The next piece is drawn from the player's needs unless a piece on the generator plates
//   already covers one of them; a need list is only shortened while it holds 2 or more ids.
// - The bot attacks the player's plates with a worm before it fills its own, orders each
//   side's plates by free slots (stable, so equal plates keep the last turn's order) and
//   never takes an item that is dragged or placed.
// Every draw comes from the engine's one random source. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/mini/common/GameSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::slicehaul {

class SHItemGenerator;
class SHParticipantPizzaPlate;

struct SHGeneratedSpawnItemDetail {
  SHPlatePosition mGeneratedPlatePos = SHPlatePosition::eLeftPlate;
  std::string mItemId;
  engine::Handle<engine::GameObject> mSpawnItemGO;
};

class SHGameManager : public common::GameSingleton<SHGameManager> {
 public:
  using Plate = engine::Handle<SHParticipantPizzaPlate>;
  static constexpr int mNumberOfPlates = 3;

  std::vector<SHGeneratedSpawnItemDetail> mGeneratedItemsList;
  common::JVGamePlayMode mGamePlayMode = common::JVGamePlayMode::eNone;
  std::vector<std::pair<SHPlatePosition, engine::Handle<SHItemGenerator>>> mGeneratorPlateDic;
  std::vector<Plate> mParticipantPlateDetails, mPlayerPlateDetail, mOpponentPlateDetail;
  std::map<SHAnalyticsEventKeys, int32_t> participantAnalyticsEventData;
  int32_t mTotalPizzaSliceGenerated = 0;
  int32_t mPlayerScore = 0, mOpponentScore = 0;
  bool mHasPlacedAtleastOneSlice = false;
  common::JVBotType mSelectedBotType = common::JVBotType::eJVNone;
  common::JVGameState mCurrentGameState = common::JVGameState::eNone;

  void SetGameState(common::JVGameState state) { mCurrentGameState = state; }
  common::JVGameState GetGameState() const { return mCurrentGameState; }
  void SetGamePlayMode(common::JVGamePlayMode mode) { mGamePlayMode = mode; }
  common::JVGamePlayMode GetCurrentGamePlayMode() const { return mGamePlayMode; }
  common::JVBotType GetSelectedBot() const { return mSelectedBotType; }
  void SetHasPlacedAtleastOneSlice(bool flag) { mHasPlacedAtleastOneSlice = flag; }
  bool GetHasPlacedAtleastOneSlice() const { return mHasPlacedAtleastOneSlice; }
  int32_t GetTotalPizzaSliceGenerated() const { return mTotalPizzaSliceGenerated; }
  void IncremenetPizzaSliceGeneratedCount() { ++mTotalPizzaSliceGenerated; }
  // Fingers that may drag at once: one against the bot, two between two people.
  int GetTotalInputTouchPossible() const;
  bool IsBotMatch() const { return mGamePlayMode == common::JVGamePlayMode::ePlayerVsBot; }

  void SetParticipantPlateDetail(common::JVParticipantType participant, Plate plate);
  void SetGeneratorPlateDetails(SHPlatePosition position, engine::Handle<SHItemGenerator> generator);
  const auto& GetGeneratorPlateDetails() const { return mGeneratorPlateDic; }

  void IncrementScore(common::JVParticipantType participant);
  void CheckDidReachPizzaDeliverState();
  common::JVParticipantType GetWinner() const;

  void SetAnalyticsData(SHAnalyticsEventKeys key, int32_t value);
  int32_t GetAnalyticsDataFor(SHAnalyticsEventKeys key) const;

  // The decimal digits, least significant first; empty for 0 or a negative id.
  static std::vector<int32_t> GetIndividualNumbersInSliceId(int32_t sliceId);
  // A piece's id read as an integer; false for a worm's.
  static bool ReadPieceId(const std::string& itemId, int32_t& value);

  bool HasCompletedAtleastOnePizza() const { return mHasCompletedAtleastOnePizza; }
  void SetHasCompletedAtleastOnePizza(bool value);
  bool HasLoggedPizzaOverlayShownFTUEEvent() const { return mHasLoggedPizzaOverlayShownFTUEEvent; }
  void SetHasLoggedPizzaOverlayShownFTUEEvent(bool value);
  bool HasLoggedPizzaOverlayDismisedFTUEEvent() const { return mHasLoggedPizzaOverlayDismisedFTUEEvent; }
  void SetHasLoggedPizzaOverlayDismisedFTUEEvent(bool value);

  // "no_played" in the running game's product store.
  static int32_t NumberofTimesSHGamePlayed();
  static void SetNumberofTimesSHGamePlayed(int32_t value);
  // A tutorial step under the loaded game's product, named after its game code.
  static void LogTutorialStep(int step, const char* name);

  // --- generation ---
  void StoreReferenceForGeneratedItems(SHPlatePosition position, const std::string& itemId,
                                       engine::Handle<engine::GameObject> item);
  void RemoveGeneratedPizzaSliceOnPlacement(SHPlatePosition position);
  std::vector<SHGeneratedSpawnItemDetail> GetWormDetailsInGeneratorPlate() const;
  int32_t GetAvaiablePizzaSlicePatterns() const;

  // --- the bot ---
  void SelectARandomBotAndSetSequence();
  // Empty when the bot has no move; else the target plate's object, then the item's.
  std::vector<engine::Handle<engine::GameObject>> GetSpawnItemToBeDraggedByBot();

 private:
  bool mHasCompletedAtleastOnePizza = false;
  bool mHasLoggedPizzaOverlayShownFTUEEvent = false;
  bool mHasLoggedPizzaOverlayDismisedFTUEEvent = false;
};

}  // namespace jollivo::slicehaul
