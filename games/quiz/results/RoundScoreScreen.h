#pragma once
// The scoreboard between the rounds of a friends-room game. The game server drives it: at the
// last round's scores it shows every room user's card with the game score so far, in the room
// users' order; at the round's scores each card counts up by the round's points, the cards
// slide into rank order and the rank badges pop in, largest for the leader. A stay bar fills
// over the two states' time together. Online play does not touch it.
//
// Guarantees:
// - Cards are named "<rank>_Rank_<name>" after each binding and each count.
// - Equal ranks keep the order in which the cards were first bound (card order).
// - Three players take the slots of cards 0, 1 and 3; four take those of cards 0 and 1 and
//   two more at y = kLowerRowY under them; any other count the cards' own.
// - A card without a user, or a user without a card, is logged and skipped; the others count.
//
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::LAST_ROUND_SCORES);  // shows it
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;

class RoundScoreScreen : public GenericScreen {
 public:
  static constexpr float kLowerRowY = 170;
  static constexpr float kMoveTime = 0.4f, kBadgeTime = 0.3f, kBadgeFont = 175;
  static constexpr float kLeaderScale = 1.5f, kSecondScale = 1.2f, kOtherScale = 0.75f;
  static constexpr const char* kRankSeparator = "_Rank_";

  // Layout settings.
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<engine::ui::Grid> _ProfileContainer;
  engine::Handle<engine::ui::Label> _CurrentDeckLabel;
  std::vector<engine::Handle<Profile>> _ProfileList;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::ui::Label> _RoundText;
  std::string _CurrentRoundText;

  // State.
  float _RoundStayTime = 0;
  float mStayedTime = 0;
  // Which user each card shows, in the order the cards were first bound.
  std::vector<std::pair<engine::Handle<Profile>, UserDataPtr>> mUserProfileDic;
  std::vector<engine::Vector3> InitialPositions, InitialPositionsFor3Players, InitialPositionsFor4Players;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ShowScreen() override;
  void HideScreen() override {}
  void UpdateMMOScreen(const CreatedRoom& roomInfo) override;

  void OnGameStateChanged(SFSGameState newState);
  void UpdateScores();
  engine::Routine UpdatePlayerPositions(bool reset);
  static std::string ReplaceStringWithNum(std::string inString, int inNum, int inNum1);
  // "<rank>_Rank_<name>".
  static std::string CardName(const UserData& user);

 private:
  engine::Handle<ProfileManager> Profiles() const;
  std::size_t RoomUsers() const;
  void Bind(const engine::Handle<Profile>& card, const UserDataPtr& user);
  // The bound cards by rank, ties in binding order.
  std::vector<std::pair<engine::Handle<Profile>, UserDataPtr>> ByRank() const;

  common::HubSubscription<SFSGameState> stateChanges_;
};

}  // namespace jollivo::bekora
