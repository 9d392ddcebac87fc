/*
 * Carries a match from its start report to its grants and holds the player's record in between.
 * StartMatch stores the game mode, which the tracker code, the online check and the reading of the
 * reply all use later. SendMatchEndResults orders the players, names the round stat after the
 * local player's place and reports the end. The backend's reply then comes back through
 * ExtractValuesFromResponse, which looks the earnings up under that same stat name, so
 * lastRoundStat must stay unchanged until the reply is in. Record fetches refresh the held record
 * on their own path, through mFetches.
 */
#include "games/board/shell/DQ_MatchEndAPI.h"

#include <algorithm>
#include <any>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/models/QBValue.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "shell/game/GameLoader.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

int WalletAmount(const DQ_MatchEndAPI::Record& record, const char* currency) {
  if (!record) return 0;
  const auto wallet = record->Wallet();
  const auto it = wallet.find(currency);
  return it == wallet.end() ? 0 : std::max(it->second, 0);
}

bool OnlineMode() {
  return PlayerProfile::DQ_GameMode == quenbrook::GameMode::Multi_Single ||
         PlayerProfile::DQ_GameMode == quenbrook::GameMode::Multi_Group;
}

// Points into the manager's own client, and is null without a manager or outside a room. Use it at
// once and do not keep it.
const sdk::realtime::RoomClient* CurrentRooms() {
  PhotonGameManager* manager = PhotonGameManager::Instance();
  return manager && manager->Rooms().InRoom() ? &manager->Rooms() : nullptr;
}

// The room players' ids in the service's order, empty ones left out.
std::string ParticipantIds() {
  std::string ids;
  if (const auto* rooms = CurrentRooms())
    for (const auto& entry : rooms->Players()) {
      const std::string id = PhotonGameManager::GetPlayerProperties(entry.second).playerId.value_or("");
      if (id.empty()) continue;
      if (!ids.empty()) ids += ",";
      ids += id;
    }
  return ids;
}

int QuantityOf(const quenbrook::QBRewards& rewards, const char* item) {
  for (const auto& reward : rewards)
    if (reward.itemid() == item) return reward.quantity();
  return 0;
}

}  // namespace

void DQ_MatchEndAPI::GetPreviousPlayerGameDetail() {
  // Without a match manager the record already held stays, rather than being cleared.
  if (quenbrook::QBGameMatchManager::HasInstance()) mPlayerGame = quenbrook::QBGameMatchManager::Instance().PlayerGame();
}

DQ_MatchEndAPI::~DQ_MatchEndAPI() = default;

void DQ_MatchEndAPI::DQ_RegisterOrRestorePlayerGame(RecordCallback callback) {
  auto& matches = quenbrook::QBGameMatchManager::Instance();
  // The match manager lives as long as its game service and a later service makes its own, so
  // each fetch hears the manager of its own run.
  mFetches.Join(matches, [this](const quenbrook::QBPlayerGamePtr&) { GetPreviousPlayerGameDetail(); });
  ::api::PlayerGame seed = PlayerProfile::GetPlayerGameDetails();
  // The seed's game and player ids are set here, and the seed must be in place before the call
  // below, which may need it to register a first record.
  seed.set_gameid(quenbrook::GameLoader::GameCode());
  seed.set_playerid(quenbrook::PlayerProfile::Id().value_or(""));
  matches.PlayerGameFromLocalStorage = std::move(seed);
  matches.RegisterOrRestorePlayerGame(
      [callback = std::move(callback)](quenbrook::QBPlayerGamePtr record) {
        // The reply goes through Instance() instead of a captured this, since this object may have
        // been replaced or destroyed by then. The callback runs either way, with a null record
        // when none was answered.
        if (record && HasInstance()) Instance().PlayerGame(record);
        if (callback) callback(record);
      },
      true);
}

int DQ_MatchEndAPI::GetPreviousCoinCount() const { return WalletAmount(mPlayerGame, "gold"); }
int DQ_MatchEndAPI::GetPrevoiusGemCount() const { return WalletAmount(mPlayerGame, "gem"); }

int DQ_MatchEndAPI::GetPrevoiusXPValue() const {
  if (!mPlayerGame) return 0;
  const auto value = mPlayerGame->GetStatValue("xp");
  if (!value) return 0;
  // The local keeps the value alive while the pointers from any_cast look into it.
  const std::any held = value->valueObject();
  if (const auto* xp = std::any_cast<int32_t>(&held)) return std::max(*xp, 0);
  // A 64-bit stat is clamped before it is narrowed: 3000000000 reads 2147483647, not a wrapped
  // negative. A value held as another type falls through to 0.
  if (const auto* xp = std::any_cast<int64_t>(&held)) return static_cast<int>(std::clamp<int64_t>(*xp, 0, INT32_MAX));
  return 0;
}

int DQ_MatchEndAPI::GetIntValueForGameType() {
  switch (PlayerProfile::iGameMode) {
    case PlayerProfile::CLASSIC: return 3;
    case PlayerProfile::FAST_CLASSIC: return 2;
    default: return 1;
  }
}

int DQ_MatchEndAPI::GetNumberOfPlayers() {
  const bool oneDevice = PlayerProfile::DQ_GameMode == quenbrook::GameMode::Solo || PlayerProfile::DQ_GameMode == quenbrook::GameMode::Local;
  return oneDevice ? static_cast<int>(PlayerProfile::arrOfPlayers.size()) : PlayerProfile::iPhotonPlayers;
}

int DQ_MatchEndAPI::GetLudoTrackerData() {
  // A classic match of four players adds 3 * 10 + 4 = 34 to a thousand times the mode's value.
  return static_cast<int>(PlayerProfile::DQ_GameMode) * 1000 + GetIntValueForGameType() * 10 + GetNumberOfPlayers();
}

void DQ_MatchEndAPI::StartMatch(quenbrook::GameMode mode) {
  // Must come first: GetLudoTrackerData below reads the stored mode, not the parameter.
  PlayerProfile::DQ_GameMode = mode;
  quenbrook::QBMatchContext context;
  if (mode == quenbrook::GameMode::Multi_Group) {
    // A bet of 500 is sent as "ludo-bet500".
    context["_betid_"] = "ludo-bet" + std::to_string(PlayerProfile::PlayerBetAmounts);
    const auto* rooms = CurrentRooms();
    // Outside a room the key is still sent, with an empty name.
    context["_roomid_"] = rooms ? rooms->Room()->name : std::string();
  }
  ReportStart(GetLudoTrackerData(), context);
}

void DQ_MatchEndAPI::ReportStart(int32_t trackerCode, const quenbrook::QBMatchContext& context) {
  quenbrook::QBGameMatchManager::Instance().StartMatch(quenbrook::GameLoader::GameCode(),
                                                       quenbrook::PlayerProfile::Id().value_or(""), trackerCode,
                                                       false, {}, context);
}

// For players A, B, C, D with places 1, -1, 0, 1 the result is C, A, B: place 0 finds C, place 1
// stops at A, places 2 and 3 find nobody, and B follows as unplaced. D is dropped because A
// already took place 1.
void DQ_MatchEndAPI::ReArrangeThePlayerAccToPos() {
  const auto& players = PlayerProfile::listPlayerData;
  mRearrangedList.clear();
  // Each place once, by the first player holding it; a place past the list is nobody's.
  for (int place = 0; place < static_cast<int>(players.size()); ++place) {
    const auto first = std::find_if(players.begin(), players.end(), [place](const PlayerData& p) { return p.iPos == place; });
    if (first != players.end()) mRearrangedList.push_back(*first);
  }
  for (const PlayerData& player : players)
    if (player.iPos == -1) mRearrangedList.push_back(player);
}

// Counts positions in the rearranged list, not iPos, so ReArrangeThePlayerAccToPos has to run
// first. An unplaced player who ends up third there gets 3.
int DQ_MatchEndAPI::MyCurrentPosInGame() const {
  for (size_t i = 0; i < mRearrangedList.size(); ++i)
    if (mRearrangedList[i].isMe) return static_cast<int>(i) + 1;
  return 2;
}

void DQ_MatchEndAPI::SendMatchEndResults() {
  ReArrangeThePlayerAccToPos();
  const int place = MyCurrentPosInGame();
  // For second place both the stat's name, "p:2", and its value, 2, carry the place.
  lastRoundStat = "p:" + std::to_string(place);
  std::map<std::string, std::any> stats{{lastRoundStat, std::any(int32_t{place})}};
  if (OnlineMode()) {
    // Counted after the rearranging, so a player dropped for a repeated place is not included.
    stats["players"] = std::any(static_cast<int32_t>(mRearrangedList.size()));
    stats["_participants_"] = std::any(ParticipantIds());
  }
  ++endReports;
  ReportEnd(stats);
}

// The backend answers for the rewards; the podium goes on whatever it answers, and a failed
// end leaves the last grants as they were.
void DQ_MatchEndAPI::ReportEnd(const std::map<std::string, std::any>& stats) {
  auto& matches = quenbrook::QBGameMatchManager::Instance();
  // The round goes in under a fresh id before the end is sent, so that the match has its stats
  // when it closes.
  matches.AddRoundStat(quenbrook::NewGuidText(), stats);
  matches.EndMatch(quenbrook::GameLoader::GameCode(), quenbrook::PlayerProfile::Id().value_or(""), GetLudoTrackerData(), false,
                   [](bool success, const std::string&, const std::optional<std::vector<std::string>>&,
                      const std::optional<quenbrook::QBRewards>& rewards, const std::optional<quenbrook::QBEarnings>& earnings) {
                     if (success && HasInstance()) Instance().ExtractValuesFromResponse(rewards, earnings);
                   });
}

void DQ_MatchEndAPI::ExtractValuesFromResponse(const std::optional<quenbrook::QBRewards>& rewards,
                                               const std::optional<quenbrook::QBEarnings>& earnings) {
  // Cleared before anything is read, so a successful reply that lists nothing for this player
  // grants 0 instead of repeating the previous match.
  mRewardGoldCount = mRewardXpCount = mRewardGemCount = 0;
  mEarningFromServer = earnings.value_or(quenbrook::QBEarnings{});
  if (earnings) {
    if (const auto mine = earnings->find(lastRoundStat); mine != earnings->end() && !mine->second.empty()) {
      mRewardGoldCount = QuantityOf(mine->second, "gold");
      mRewardXpCount = QuantityOf(mine->second, "xp");
    }
    const auto bet = earnings->find("_token_");
    // With 50 gold under the place and 900 under the bet token, a friends room grants 900 and
    // keeps the place's XP. Without a gold entry under the token the place's gold stands, which is
    // why QuantityOf, with its 0 for a missing item, is not used here.
    if (PlayerProfile::DQ_GameMode == quenbrook::GameMode::Multi_Group && bet != earnings->end())
      for (const auto& reward : bet->second)
        if (reward.itemid() == "gold") {
          mRewardGoldCount = reward.quantity();
          break;
        }
  }
  // With several gem entries the last one counts, whereas gold and XP take the first.
  if (rewards)
    for (const auto& reward : *rewards)
      if (reward.itemid() == "gem") mRewardGemCount = reward.quantity();
}

}  // namespace jollivo::dicequest
