/*
 * Keeps the lane battle's player state in three places: settings, cards and results in the device
 * store, XP, trophies and tutorial steps in the match-reporting record, and per-run values in
 * statics. Getters with a default mostly go through the created helpers, which write it before
 * reading it back. GetPlayerGameDetails brings stored and server values together with the levels
 * and arenas in one table. Nothing is locked, so the shared statics rely on a single calling
 * thread.
 */
#include "games/lane/core/PlayerProfile.h"

#include <algorithm>

#include "backend/clients/models/QBPlayerGameBuilder.h"
#include "engine/Random.h"
#include "framework/LocalStorage.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/Progression.h"
#include "base/profile/PlayerProfile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace jollivo::lane::Hornclash {

namespace {

using Keys = LocalStorageKeys;

const PlayerProfile::Names kStarterCards = {"CDID_1", "CDID_2", "CDID_3", "CDID_4"};

// The value under the key, its default written first when the key is absent.
int32_t createdInt(const char* key, int32_t initial) {
  auto store = PlayerProfile::Store();
  if (!store->HasKey(key)) store->SetInt(key, initial);
  return store->GetInt(key);
}

bool createdBool(const char* key, bool initial) {
  auto store = PlayerProfile::Store();
  if (!store->HasKey(key)) store->SetBool(key, initial);
  return store->GetBool(key);
}

std::optional<PlayerProfile::Names> createdList(const char* key, const PlayerProfile::Names& initial) {
  auto store = PlayerProfile::Store();
  if (!store->HasKey(key)) store->SetStringArray(key, initial);
  return store->GetStringArray(key);
}


}  // namespace

std::optional<std::string> EventParameterMapping::GetParameterValue(const std::string&, const std::string& parameterName) {
  // The product name is ignored. Before any round has been stored, the getter writes and returns
  // the text "null", so the tracker gets that word and not an absent value.
  if (parameterName == "last_round_result") return PlayerProfile::last_round_result();
  return std::nullopt;
}

std::shared_ptr<vintor::LocalStorage> PlayerProfile::Store() {
  return vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME);
}

std::optional<PlayerProfile::Names> PlayerProfile::MyDeck() { return createdList(Keys::MyDeck, kStarterCards); }
void PlayerProfile::MyDeck(const Names& deck) { Store()->SetStringArray(Keys::MyDeck, deck); }
std::optional<PlayerProfile::Names> PlayerProfile::AvailableCards() {
  return createdList(Keys::AvailableCards, kStarterCards);
}
void PlayerProfile::AvailableCards(const Names& cards) { Store()->SetStringArray(Keys::AvailableCards, cards); }
std::optional<PlayerProfile::Names> PlayerProfile::ReadyToUnLockedItems() {
  return Store()->GetStringArray(Keys::ReadyToUnLockedItems);
}
void PlayerProfile::ReadyToUnLockedItems(const Names& cards) {
  Store()->SetStringArray(Keys::ReadyToUnLockedItems, cards);
}
int32_t PlayerProfile::iCurrentAreana() { return createdInt(Keys::CurrentAreana, 0); }
void PlayerProfile::iCurrentAreana(int32_t index) { Store()->SetInt(Keys::CurrentAreana, index); }
int32_t PlayerProfile::AvatarIndex() {
  // Drawn inside the check and not passed to createdInt as a default, which would draw a number on
  // every read. Once stored, the index stays, so AvatarImageName keeps giving the same picture
  // name.
  if (!Store()->HasKey(Keys::AvatarIndex)) Store()->SetInt(Keys::AvatarIndex, engine::Random::range(10, 23));
  return Store()->GetInt(Keys::AvatarIndex);
}
void PlayerProfile::AvatarIndex(int32_t index) { Store()->SetInt(Keys::AvatarIndex, index); }
bool PlayerProfile::SoundFX() { return createdBool(Keys::SoundFX, true); }
void PlayerProfile::SoundFX(bool on) { Store()->SetBool(Keys::SoundFX, on); }
bool PlayerProfile::Music() { return createdBool(Keys::Music, true); }
void PlayerProfile::Music(bool on) { Store()->SetBool(Keys::Music, on); }
int32_t PlayerProfile::iWinCount() { return createdInt(Keys::WinCount, 0); }
void PlayerProfile::iWinCount(int32_t count) { Store()->SetInt(Keys::WinCount, count); }
int32_t PlayerProfile::iLostCount() { return createdInt(Keys::LostCount, 0); }
void PlayerProfile::iLostCount(int32_t count) { Store()->SetInt(Keys::LostCount, count); }
int32_t PlayerProfile::iTieCount() { return createdInt(Keys::TieCount, 0); }
void PlayerProfile::iTieCount(int32_t count) { Store()->SetInt(Keys::TieCount, count); }
std::optional<PlayerProfile::Names> PlayerProfile::arrWinLostPer() { return Store()->GetStringArray(Keys::WinLostPer); }
std::string PlayerProfile::last_round_result() {
  auto store = Store();
  if (!store->HasKey(Keys::LastRoundResult)) store->SetString(Keys::LastRoundResult, "null");
  return store->GetStringOrDefault(Keys::LastRoundResult);
}
void PlayerProfile::last_round_result(const std::string& result) { Store()->SetString(Keys::LastRoundResult, result); }
int32_t PlayerProfile::iRatePopupShowOn() { return createdInt(Keys::RatePopupShowOn, 6); }
void PlayerProfile::iRatePopupShowOn(int32_t value) { Store()->SetInt(Keys::RatePopupShowOn, value); }
int32_t PlayerProfile::iRatePopupShowCount() { return createdInt(Keys::RatePopupShowCount, 0); }
void PlayerProfile::iRatePopupShowCount(int32_t value) { Store()->SetInt(Keys::RatePopupShowCount, value); }
void PlayerProfile::isRatedDone(bool done) { Store()->SetBool(Keys::IsRatesDone, done); }

// Asks the match record at each call and keeps a copy. A value set through XP(int32_t) touches
// only the copy and does not change what this returns.
int32_t PlayerProfile::XP() { return xpCache_ = HC_MatchEndAPI::Instance().GetPrevoiusXPValue(); }
int32_t PlayerProfile::Trophy() { return HC_MatchEndAPI::Instance().GetPreviousTotalTrophyCount(); }
int32_t PlayerProfile::iTutorailIndex() { return tutorialCache_ = HC_MatchEndAPI::Instance().GetCompletedTutorialIndex(); }
void PlayerProfile::iTutorailIndex(int32_t value) {
  tutorialCache_ = value;
  // Stored for GetPlayerGameDetails, which reads this key; the getter above takes its value from
  // the match record instead.
  Store()->SetInt(Keys::TutorialCount, value);
}
int32_t PlayerProfile::iGameCount() { return gameCountCache_ = HC_MatchEndAPI::Instance().GetTotalCompletedGames(); }
bool PlayerProfile::isTutorailMode() { return tutorialModeCache_ = iTutorailIndex() <= 1 && XP() < 1; }
bool PlayerProfile::isTutorailProgDone() { return iTutorailIndex() > 1 || XP() > 1 || MyGameManager::IsLoadedFromGameInvite(); }
void PlayerProfile::isTutorailProgDone(bool done) { Store()->SetBool(Keys::IsTutorailProgDone, done); }

void PlayerProfile::updateLastMatchStatus(bool isWon) {
  Names results = arrWinLostPer().value_or(Names{});
  // Dropping the oldest before adding keeps the list at four: 1, 0, 0, 1 and then a win becomes 0,
  // 0, 1, 1.
  if (results.size() > 3) results.erase(results.begin());
  results.push_back(isWon ? "1" : "0");
  Store()->SetStringArray(Keys::WinLostPer, results);
}

int32_t PlayerProfile::iWinCountForBot() {
  const Names results = arrWinLostPer().value_or(Names{});
  return static_cast<int32_t>(std::count(results.begin(), results.end(), "1"));
}

int32_t PlayerProfile::iLostCountForBot() {
  const Names results = arrWinLostPer().value_or(Names{});
  return static_cast<int32_t>(std::count(results.begin(), results.end(), "0"));
}

float PlayerProfile::WinRatio() {
  const int32_t wins = iWinCountForBot(), losses = iLostCountForBot();
  // Avoids dividing 0 by 0 before the first result. Three wins and one loss give 0.75.
  if (wins == 0 || wins + losses == 0) return 0;
  return static_cast<float>(wins) / static_cast<float>(wins + losses);
}

std::map<std::string, std::any> PlayerProfile::GetPlayerGameDetails() {
  using Builder = quenbrook::core::models::QBPlayerGameBuilder;
  auto store = Store();
  const int32_t xp = XP();
  // Two when the tutorial is done, one after a first tutorial match, none on a fresh device:
  // the new player starts in the scripted first tutorial.
  int32_t tutorial = 0;
  if (store->GetBool(Keys::IsTutorailProgDone)) {
    tutorial = 2;
  } else if (store->GetInt(Keys::TutorialCount) >= 1) {
    tutorial = 1;
  }
  Builder::Stats stats = {{"xp", xp}, {"tt", tutorial}, {"wn", int32_t{0}}, {"ls", int32_t{0}}, {"ti", int32_t{0}}};
  Names unlocked;
  for (const auto& level : HC_LevelManager::AllLevels()) {
    // Stopping here relies on AllLevels running in rising MaxXp order. With 100 XP, a level whose
    // MaxXp is 100 still adds its items, while one at 150 ends the walk.
    if (level->MaxXp() > xp) break;
    for (const std::string& item : level->UnlockedItems()) unlocked.push_back(item);
  }
  for (const auto& arena : HC_AreanaManager::AllAreanas()) {
    const int32_t trophies = store->GetInt(arena->TrophyKey());
    int32_t stat = trophies;
    // One sign of being open is enough. An open arena without stored trophies reports its own
    // Trophy() value, one with 30 stored reports 30, and a closed one reports the stored number.
    if (trophies > 0 || store->GetBool(arena->UnLockedKey()) || arena->isUnLocked()) {
      unlocked.push_back(arena->AreanaId());
      if (stat == 0) stat = arena->Trophy();
    }
    stats[arena->TrophyId()] = stat;
  }
  // The values sit in std::any, so a reader must ask for the exact types put in here: Stats,
  // Wallet and, for the unlocked list, a vector of strings.
  std::map<std::string, std::any> details = {{Builder::StatsKey, stats},
                                             {Builder::WalletKey, Builder::Wallet{{"gold", 0}}}};
  if (!unlocked.empty()) details[Builder::UnlockedKey] = unlocked;
  return details;
}

std::shared_ptr<AreanaItem> PlayerProfile::CurrentAreana() {
  // Filled on first use, and again after ResetRun or after a null arena was set.
  if (!currentAreana_) currentAreana_ = HC_AreanaManager::DefaultAreana();
  return currentAreana_;
}

// Resets memory only; the device store keeps its values. What is assigned here equals the
// initialisers in the header, so a default changed there has to change here too.
void PlayerProfile::ResetRun() {
  currentAreana_.reset();
  MyGameManager::inviteForTests.reset();
  HC_GameMode = quenbrook::GameMode::Solo;
  isLiveMode = isAIMode = isQuitByGamePause = false;
  lTimeDelay = lTimeNeededStartPVPMatch = 0;
  OppPlayerName.clear();
  OppAvatarImageName.clear();
  goPlayerLastLane = 0;
  round_type = "vs_bot";
  round_Id = 0;
  round_star = 0;
  round_result = "null";
  round_start_type = "new";
  rounds_in_session = 0;
  xpCache_ = tutorialCache_ = gameCountCache_ = 0;
  tutorialModeCache_ = true;
  GameConfig::isTestingBuild = GameConfig::kTestingBuild;
  GameConfig::isMomentumOn = true;
  GameConfig::iBotBehaviourIndex = -1;
}

void HC_Util::GiveCardToPlayer(const std::string& cardId) {
  PlayerProfile::Names owned = PlayerProfile::AvailableCards().value_or(PlayerProfile::Names{});
  // Ownership decides what counts as a duplicate, so granting an owned card changes neither list.
  if (std::find(owned.begin(), owned.end(), cardId) != owned.end()) return;
  PlayerProfile::Names deck = PlayerProfile::MyDeck().value_or(PlayerProfile::Names{});
  // A grant fills the deck to at most eight. A new player given a fifth card has five in both
  // lists; with eight in the deck, the card joins only the owned ones.
  if (deck.size() <= 7) {
    deck.push_back(cardId);
    PlayerProfile::MyDeck(deck);
  }
  owned.push_back(cardId);
  PlayerProfile::AvailableCards(owned);
}

void PlayerProfile::LogFTUEStep(int32_t step) {
  ftue_step_no = step;
  // Steps count from 1, so step 5 takes entry 4, "hcz_05_event_battle_complete_1". Outside 1 to 10
  // the number is kept, but the name stays and nothing is logged. Zero has to be caught because
  // step - 1 would wrap to a huge index.
  if (step < 1 || size_t(step) > GameConfig::listTutorial.size()) return;
  ftue_step_name = GameConfig::listTutorial[size_t(step - 1)];
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(EventParameterMapping::APP_NAME, step, ftue_step_name,
                                                           ftue_version, {});
}

const std::string& PlayerProfile::OpponentNickName() {
  // Read afresh at each call, so a name the app stores meanwhile replaces the old one. The
  // returned reference is to the shared OppPlayerName, which ResetRun empties; copy it to keep it.
  OppPlayerName = quenbrook::PlayerProfile::OpponentName();
  if (OppPlayerName.empty()) {
    OppPlayerName = quenbrook::GameSettingsManager::RandomNickName();
    quenbrook::PlayerProfile::SetOpponentName(OppPlayerName);
  }
  return OppPlayerName;
}

}  // namespace jollivo::lane::Hornclash
