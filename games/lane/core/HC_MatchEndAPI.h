#pragma once
// The lane battle's link to the backend's match records, on the platform's match manager:
// the player's record (registered from the device profile's seed when the server has none),
// the match start, the end reported as one round, and what the end granted.
//
// Guarantees: every value derived from the record reads 0 (and only "AR-001" unlocked)
// until a record is held; a negative trophy stat reads 0. SendMatchEndResults calls its
// didFetchResults exactly once, with true, success or not; a refused end leaves the counts of
// the last successful one. The singleton hears every record fetch while it lives and stops
// at DestroyInstance, which also starts the match manager over. Main thread.
//
//   HC_MatchEndAPI::Instance().SendMatchEndResults(false, false, false, [](bool) { ShowResult(); });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBRecordFetchListener.h"
#include "base/catalogue/GameModes.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::lane {

class HC_MatchEndAPI : public common::GameSingleton<HC_MatchEndAPI> {
 public:
  using RecordCallback = quenbrook::QBGameMatchManager::RecordCallback;
  using ResultsCallback = std::function<void(bool)>;

  static constexpr const char* kTotalTrophies = "tr";
  static constexpr const char* kOpponentTrophies = "ot";
  static constexpr const char* kXp = "xp";
  static constexpr const char* kGold = "gold";

  ~HC_MatchEndAPI();
  // Drops the singleton and starts the match manager over (its alert hidden).
  static void DestroyInstance();

  void HC_RegisterOrRestorePlayerGame(RecordCallback callback);
  // `started` hears the backend's answer (the game itself goes on without it).
  void StartMatch(quenbrook::GameMode mode, quenbrook::QBGameMatchManager::StartCallback started = {});
  void SendMatchEndResults(bool didPlayerLose, bool isATie, bool didQuit, ResultsCallback didFetchResults);

  int32_t GetTrophyCount() const { return mWinTrophyCount; }
  int32_t GetOpponentTrophyCount() const { return mOpponentTrophyCount; }
  int32_t GetXpCount() const { return mXp; }
  int32_t GetPreviousTrophyCountFor(const std::string& trophyId) const;
  int32_t GetPreviousTotalTrophyCount() const { return GetPreviousTrophyCountFor(kTotalTrophies); }
  int32_t GetPrevoiusXPValue() const { return stat(kXp).value_or(0); }
  int32_t GetCompletedTutorialIndex() const;
  int32_t GetTotalCompletedGames() const;
  bool GetPreviousUnlockedArena(const std::string& arenaId) const;
  bool IsArenaUnlocked(const std::string& arenaId) const;
  bool IsUnlockedFromLastMatch(const std::string& itemId) const;
  bool IsLastMatchUnlockedItems() const { return !mLastMatchUnlockedItems.empty(); }
  // Any value clears the list.
  void IsLastMatchUnlockedItems(bool) { mLastMatchUnlockedItems.clear(); }
  std::string GetAllPlayerIdsAsString() const;
  void GetPreviousPlayerGameDetail();

  // The round-stat map of an end in the arena.
  static std::map<std::string, std::any> RoundStats(const std::string& arenaId, bool didPlayerLose, bool isATie,
                                                    bool didQuit, const std::string& participants);
  void ExtractValuesFromResponse(const std::optional<std::vector<std::string>>& unlocked,
                                 const std::optional<quenbrook::QBEarnings>& earnings);

  const quenbrook::QBPlayerGamePtr& PlayerGame() const { return mPlayerGame; }

  quenbrook::QBPlayerGamePtr mPlayerGame;
  quenbrook::QBEarnings mRewardsFromServer;
  std::vector<std::string> mUnlockedElements;
  std::vector<std::string> mLastMatchUnlockedItems;
  int32_t mWinTrophyCount = 0;
  int32_t mOpponentTrophyCount = 0;
  int32_t mXp = 0;

 private:
  friend class common::GameSingleton<HC_MatchEndAPI>;
  HC_MatchEndAPI();

  std::optional<int32_t> stat(const std::string& key) const;

  vintor::WeakReceiver alive_;
  quenbrook::QBRecordFetchListener fetches_;
};

}  // namespace jollivo::lane
