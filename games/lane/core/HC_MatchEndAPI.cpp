/*
 * Passes the lane battle's matches to the platform's match manager and turns its answers into
 * plain numbers and flags. Registration seeds the manager from the device profile, and each
 * fetched record is then taken over into mPlayerGame, which the stat readers use. StartMatch
 * stores the mode that SendMatchEndResults later reports, so it comes first. A successful end goes
 * through ExtractValuesFromResponse, which replaces the trophy, XP and unlock values of the match
 * before.
 */
#include "games/lane/core/HC_MatchEndAPI.h"

#include <algorithm>
#include <limits>

#include "backend/clients/models/QBPlayerGame.h"
#include "backend/clients/models/QBPlayerGameBuilder.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

namespace {

using quenbrook::QBGameMatchManager;

// A stat as the 32-bit int the game reads, whatever kind it travelled as.
std::optional<int32_t> asInt(const std::any& value) {
  // Out-of-range numbers saturate instead of wrapping: an int64 of 3000000000 becomes 2147483647.
  // Fractions are cut toward zero, so 2.9 becomes 2.
  auto clamp = [](auto number) {
    using Number = decltype(number);
    return static_cast<int32_t>(std::clamp<Number>(number, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
  };
  if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
  if (const auto* v = std::any_cast<int64_t>(&value)) return clamp(*v);
  // Widened to double first because a float cannot hold 2147483647 exactly; it would round to
  // 2147483648, which no longer fits the result.
  if (const auto* v = std::any_cast<float>(&value)) return clamp(static_cast<double>(*v));
  if (const auto* v = std::any_cast<double>(&value)) return clamp(*v);
  if (const auto* v = std::any_cast<bool>(&value)) return *v ? 1 : 0;
  // An empty value or another type, such as text, counts as no stat, which lets callers tell a
  // missing stat from a stored 0.
  return std::nullopt;
}

std::string playerId() { return quenbrook::PlayerProfile::Id().value_or(""); }

bool tutorialMatch() { return !Hornclash::PlayerProfile::isTutorailProgDone(); }

}  // namespace

HC_MatchEndAPI::HC_MatchEndAPI() {
  fetches_.Join(QBGameMatchManager::Instance(), [this](const quenbrook::QBPlayerGamePtr&) { GetPreviousPlayerGameDetail(); });
}

HC_MatchEndAPI::~HC_MatchEndAPI() {
  // Callbacks handed to the match manager can outlive this object. Revoking makes their Gone()
  // check true, so they no longer touch `this`.
  alive_.Revoke();
  fetches_.Leave();
}

void HC_MatchEndAPI::DestroyInstance() {
  common::GameSingleton<HC_MatchEndAPI>::DestroyInstance();
  QBGameMatchManager::StartOver();
}

void HC_MatchEndAPI::HC_RegisterOrRestorePlayerGame(RecordCallback callback) {
  auto& matches = QBGameMatchManager::Instance();
  const auto details = Hornclash::PlayerProfile::GetPlayerGameDetails();
  // The seed is put in place before the registration below, which falls back on it when the server
  // has no record. The lambda borrows the local `details`, so it may be called only while this
  // method runs.
  matches.PlayerGameFromLocalStorage = quenbrook::core::models::QBPlayerGameBuilder::BuildPlayerGameObject(
      Hornclash::PlayerProfile::app_code, playerId(), [&details] { return details; });
  matches.RegisterOrRestorePlayerGame(
      [this, alive = alive_.Watch(), callback = std::move(callback)](quenbrook::QBPlayerGamePtr record) {
        // The liveness check guards just the access to `this`; the caller's callback still runs
        // after the singleton has gone, and it also receives a null record.
        if (record && !alive.Gone()) GetPreviousPlayerGameDetail();
        if (callback) callback(record);
      },
      true);
}

void HC_MatchEndAPI::StartMatch(quenbrook::GameMode mode, quenbrook::QBGameMatchManager::StartCallback started) {
  // Kept in the profile because SendMatchEndResults reads the mode from there when the match ends.
  Hornclash::PlayerProfile::HC_GameMode = mode;
  QBGameMatchManager::Instance().StartMatch(quenbrook::GameLoader::GameCode(), playerId(), static_cast<int32_t>(mode),
                                            tutorialMatch(), std::move(started));
}

std::map<std::string, std::any> HC_MatchEndAPI::RoundStats(const std::string& arenaId, bool didPlayerLose,
                                                           bool isATie, bool didQuit,
                                                           const std::string& participants) {
  // Quit wins over tie, and tie over loss.
  const char* outcome = didQuit ? "quit" : isATie ? "tie" : didPlayerLose ? "loss" : "win";
  // The order of tests must match the one for `outcome`, or the two entries would disagree. Arena
  // "AR-001" with both the loss and the tie flag set gives "AR-001:t" = 1 and "tie" = 1.
  const char* suffix = didQuit ? ":q" : isATie ? ":t" : didPlayerLose ? ":l" : ":w";
  return {{"arena", arenaId},
          {arenaId + suffix, int32_t{1}},
          {outcome, int32_t{1}},
          {"_participants_", participants}};
}

void HC_MatchEndAPI::SendMatchEndResults(bool didPlayerLose, bool isATie, bool didQuit,
                                         ResultsCallback didFetchResults) {
  auto arena = Hornclash::PlayerProfile::CurrentAreana();
  auto& matches = QBGameMatchManager::Instance();
  // The round is added before EndMatch so that it belongs to the match being ended; a new GUID
  // keeps its key apart from those of earlier rounds.
  matches.AddRoundStat(quenbrook::NewGuidText(), RoundStats(arena ? arena->AreanaId() : "", didPlayerLose, isATie,
                                                             didQuit, GetAllPlayerIdsAsString()));
  // The `answered` flag sits behind a shared pointer because a std::function may be copied; copies
  // of the callback then share one flag, and a repeat through another copy is still recognised.
  matches.EndMatch(quenbrook::GameLoader::GameCode(), playerId(), static_cast<int32_t>(Hornclash::PlayerProfile::HC_GameMode),
                   tutorialMatch(),
                   [this, alive = alive_.Watch(), answered = std::make_shared<bool>(false),
                    didFetchResults = std::move(didFetchResults)](
                       bool success, const std::string&, const std::optional<std::vector<std::string>>& unlocked,
                       const std::optional<quenbrook::QBRewards>&,
                       const std::optional<quenbrook::QBEarnings>& earnings) {
                     // This comes before the `answered` check on purpose of order: if a failure
                     // was reported first and a repeat then succeeds, the values are still updated
                     // although the game is not called again.
                     if (success && !alive.Gone()) ExtractValuesFromResponse(unlocked, earnings);
                     // A held end that is repeated after a new session hears again: the game
                     // hears once.
                     if (*answered) return;
                     *answered = true;
                     if (didFetchResults) didFetchResults(true);
                   });
}

void HC_MatchEndAPI::ExtractValuesFromResponse(const std::optional<std::vector<std::string>>& unlocked,
                                               const std::optional<quenbrook::QBEarnings>& earnings) {
  // Zeroed first, so a successful end without earnings for this arena reads 0 rather than the
  // previous match's counts.
  mWinTrophyCount = mOpponentTrophyCount = mXp = 0;
  mRewardsFromServer = earnings.value_or(quenbrook::QBEarnings{});
  auto arena = Hornclash::PlayerProfile::CurrentAreana();
  const std::string arenaId = arena ? arena->AreanaId() : "";
  const std::string trophyId = arena ? arena->TrophyId() : "";
  for (const auto& entry : mRewardsFromServer) {
    const std::string& key = entry.first;
    const auto& rewards = entry.second;
    // Keys are matched by containing the arena id, so "AR-001:w" matches "AR-001". An empty id is
    // ruled out first because find would report it in any key.
    if (arenaId.empty() || key.find(arenaId) == std::string::npos) continue;
    auto quantityOf = [&rewards](const std::string& item) {
      for (const auto& reward : rewards)
        if (reward.itemid() == item) return reward.quantity();
      return int32_t{0};
    };
    if (!rewards.empty()) {
      mWinTrophyCount = quantityOf(trophyId);
      mOpponentTrophyCount = quantityOf(kOpponentTrophies);
      mXp = quantityOf(kXp);
    }
    // The first matching key ends the search even when its reward list is empty; the counts then
    // stay 0.
    break;
  }
  // Both lists start equal but live apart: IsLastMatchUnlockedItems(bool) clears just the second,
  // while IsUnlockedFromLastMatch goes on reading the first until the next successful end.
  mUnlockedElements = unlocked.value_or(std::vector<std::string>{});
  mLastMatchUnlockedItems = mUnlockedElements;
}

std::optional<int32_t> HC_MatchEndAPI::stat(const std::string& key) const {
  // No record and no readable stat look the same to callers, which then choose their own default.
  if (!mPlayerGame) return std::nullopt;
  return asInt(mPlayerGame->GetStat(key));
}

int32_t HC_MatchEndAPI::GetPreviousTrophyCountFor(const std::string& trophyId) const {
  return std::max(0, stat(trophyId).value_or(0));
}

int32_t HC_MatchEndAPI::GetCompletedTutorialIndex() const { return stat(quenbrook::core::models::QBPlayerGame::TutorialKey).value_or(0); }

int32_t HC_MatchEndAPI::GetTotalCompletedGames() const {
  using Record = quenbrook::core::models::QBPlayerGame;
  const int32_t tutorial = GetCompletedTutorialIndex();
  auto wins = stat(Record::WinKey), losses = stat(Record::LossKey), ties = stat(Record::TieKey);
  // The tutorial index is part of the total: index 3 with 5 wins, 2 losses and no tie stat gives
  // 10.
  if (!wins && !losses && !ties) return tutorial;
  return tutorial + wins.value_or(0) + losses.value_or(0) + ties.value_or(0);
}

bool HC_MatchEndAPI::GetPreviousUnlockedArena(const std::string& arenaId) const {
  // Without a record the default arena alone counts as unlocked. Once one is held, its list
  // decides for the default arena too.
  if (!mPlayerGame) return arenaId == HC_AreanaManager::kDefaultAreanaId;
  const auto unlocked = mPlayerGame->Unlocked().value_or(std::vector<std::string>{});
  return std::find(unlocked.begin(), unlocked.end(), arenaId) != unlocked.end();
}

bool HC_MatchEndAPI::IsArenaUnlocked(const std::string& arenaId) const {
  // The arena's own flag is asked first; the list of the last successful end then covers an arena
  // it has just granted. An unknown id goes straight to that list.
  if (auto arena = HC_AreanaManager::GetAreanaById(arenaId); arena && arena->isUnLocked()) return true;
  return IsUnlockedFromLastMatch(arenaId);
}

bool HC_MatchEndAPI::IsUnlockedFromLastMatch(const std::string& itemId) const {
  return std::find(mUnlockedElements.begin(), mUnlockedElements.end(), itemId) != mUnlockedElements.end();
}

// Outside a realtime room no players are listed, so the text is empty.
std::string HC_MatchEndAPI::GetAllPlayerIdsAsString() const { return ""; }

void HC_MatchEndAPI::GetPreviousPlayerGameDetail() {
  mPlayerGame = QBGameMatchManager::Instance().PlayerGame();
}

}  // namespace jollivo::lane
