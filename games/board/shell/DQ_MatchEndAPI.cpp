#include "games/board/shell/DQ_MatchEndAPI.h"

#include <algorithm>
#include <any>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/models/QBValue.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "shell/game/GameLoader.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

int WalletAmount(const DQ_MatchEndAPI::Record& record, const char* currency) {
  if (!record) return 0;
  const auto wallet = record->Wallet();
  const auto it = wallet.find(currency);
  return it == wallet.end() ? 0 : std::max(it->second, 0);
}

}  // namespace

void DQ_MatchEndAPI::DQ_RegisterOrRestorePlayerGame(RecordCallback callback) {
  auto& matches = quenbrook::QBGameMatchManager::Instance();
  ::api::PlayerGame seed = PlayerProfile::GetPlayerGameDetails();
  seed.set_gameid(quenbrook::GameLoader::GameCode());
  seed.set_playerid(quenbrook::PlayerProfile::Id().value_or(""));
  matches.PlayerGameFromLocalStorage = std::move(seed);
  matches.RegisterOrRestorePlayerGame(
      [callback = std::move(callback)](quenbrook::QBPlayerGamePtr record) {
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
  const std::any held = value->valueObject();
  if (const auto* xp = std::any_cast<int32_t>(&held)) return std::max(*xp, 0);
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

int DQ_MatchEndAPI::GetNumberOfPlayers() { return static_cast<int>(PlayerProfile::arrOfPlayers.size()); }

int DQ_MatchEndAPI::GetLudoTrackerData() {
  return static_cast<int>(PlayerProfile::DQ_GameMode) * 1000 + GetIntValueForGameType() * 10 + GetNumberOfPlayers();
}

void DQ_MatchEndAPI::StartMatch(quenbrook::GameMode mode) {
  PlayerProfile::DQ_GameMode = mode;
  quenbrook::QBMatchContext context;
  if (mode == quenbrook::GameMode::Multi_Group) {
    context["_betid_"] = "ludo-bet" + std::to_string(PlayerProfile::PlayerBetAmounts);
    // The room's name joins with the online board game.
  }
  quenbrook::QBGameMatchManager::Instance().StartMatch(quenbrook::GameLoader::GameCode(),
                                                       quenbrook::PlayerProfile::Id().value_or(""),
                                                       GetLudoTrackerData(), false, {}, context);
}

void DQ_MatchEndAPI::SendMatchEndResults() {
  auto& records = PlayerProfile::listPlayerData;
  std::stable_sort(records.begin(), records.end(), [](const PlayerData& a, const PlayerData& b) { return a.iPos < b.iPos; });
  // Pass-and-play has no seat of the device's own player: place 0, so the match still ends.
  int place = 0;
  for (const PlayerData& record : records)
    if (record.isMe) place = record.iPos + 1;
  lastRoundStat = "p:" + std::to_string(place);
  ++endReports;
  ReportEnd();
}

// The backend answers for the rewards; the podium goes on whatever it answers.
void DQ_MatchEndAPI::ReportEnd() {
  auto& matches = quenbrook::QBGameMatchManager::Instance();
  matches.AddRoundStat(quenbrook::NewGuidText(), {{lastRoundStat, std::any(int32_t{1})}});
  matches.EndMatch(quenbrook::GameLoader::GameCode(), quenbrook::PlayerProfile::Id().value_or(""), GetLudoTrackerData(), false);
}

}  // namespace jollivo::dicequest
