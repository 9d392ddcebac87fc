#pragma once
// The quiz scene's content manager: on its first frame it opens its own TLS channel to the
// quiz content service and loads the quiz settings (a fresh copy within 5 seconds, else the
// shipped one); it brings decks, categories and a match's questions over the game server and
// reports a finished match; it holds the player's record of the quiz game for the fetches that
// need it, asked for once the settings apply and again after a refused session. Each newly
// shown screen starts the deck-colour and deck-mask cycles at their first entries. With a
// player signed in on its first frame it keeps the daily tournament (DailyTournament.h) over
// the app's backend channel, fetched once the settings apply and the record is held.
//
// Guarantees: pIsReady turns true once, when a settings document is applied. A content call
// made before then answers failure at once; after, every call answers once. Without a ready
// game-server connection a deck or question request answers failure at once and EndMatch
// raises OnEndMatchResult(false). One request of each kind waits for the game server: a newer
// one answers the older no. Every follow-up of CheckForPlayerGame runs once (PlayerGameRecord).
//
//   auto content = GameObject::create("Content")->addComponent<BKRContentComponent>();
//   content->FetchDecks(true, [](bool ok, const auto& categories, const auto& decks) { ... });
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBAPIResponse.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "platform/events/GameActionManager.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/CategoryData.h"
#include "games/quiz/content/ContentTables.h"
#include "games/quiz/content/DailyTournament.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/content/PlayerGameRecord.h"

// The content service's client and its game types are named here only; the source file
// includes their headers, so that the screens including this one compile without gRPC.
namespace api {
enum BkrGameType : int;
}
namespace quenbrook {
class QBContentClient;
}

namespace jollivo::bekora {

class BKRContentComponent : public BKRContentManager {
 public:
  BKRContentComponent();
  // A copy starts afresh on its own first frame: it holds nothing of the original's run.
  BKRContentComponent(const BKRContentComponent& other);
  BKRContentComponent& operator=(const BKRContentComponent&) = delete;
  ~BKRContentComponent() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  bool pIsReady() const override { return ready_; }
  // The applied document; none until pIsReady.
  const std::shared_ptr<BKRInitialSettings>& Settings() const override { return settings_; }

  using DecksDone = vintor::OnceCallback<void(bool, std::vector<DeckData>)>;
  // The quick-play list: each deck with only its id and name.
  void GRPCGetDecks(api::BkrGameType gameType, DecksDone done);
  // A deck's questions for the player, straight from the content service (no match).
  void GRPCGetQuestions(api::BkrGameType gameType, const std::string& deckId, int count, const std::string& playerId,
                        QuestionsDone done);
  using SeenDone = vintor::OnceCallback<void(bool)>;
  // The answered questions marked seen for the player, each right (CORRECT) or not (WRONG). A
  // request without a question list is ignored: nothing is sent and nobody is called back.
  void GRPCMarkQuestionsSeen(api::BkrGameType gameType, const QuestionListPtr& answered, const std::string& playerId,
                             SeenDone done);
  // The content-service call started last has not answered yet.
  bool pIsFetchingContent() const { return fetching_; }
  // A quick-play match reported to the backend's match service through the app's match
  // manager: one round of {"win", "score" (the stored score), "mode" (quick play)} under the
  // round's id, then the end of the manager's match of the quiz for the app's player, a
  // tutorial one for a first-timer. The backend's answer is only logged.
  void GRPCSendMatchEndResults(bool didPlayerWin);

  // The settings document through the app's config sync instead of the settings address:
  // with a player signed in, the manager is not ready until the synced copy (or, without one,
  // the shipped copy) is applied; without a player nothing happens.
  static const std::vector<std::pair<std::string, std::string>> SettingsVersionDic;  // a quenbrook::ConfigTable
  void SyncGameConfig();
  void OnGameConfigCallback(bool didSave, const std::string& key, const quenbrook::QBAPIResponse<std::string>& response);

  using Decks = std::vector<std::shared_ptr<DeckData>>;
  using FetchDecksDone = vintor::OnceCallback<void(bool, const std::vector<CategoryData>&, const Decks&)>;
  // The game server's deck catalogue. A deck keeps its place, its record and the colour it was
  // first given for the session; a failure answers with the lists of the last fetch.
  void FetchDecks(bool isSolo, FetchDecksDone done);
  void GetQuestionsWithStartMatch(bool isSolo, const std::string& deckId, int count, QuestionsDone done) override;
  std::shared_ptr<DeckData> FetchedDeck(const std::string& id) const override;
  // The async challenge calls, as the local player of the game's profile record; each
  // carries the session once one is held (QBContentClient.h).
  void CreateChallenge(int score, const std::string& deckId, const QuestionList& questions,
                       ChallengeCreated done) override;
  void GetChallenge(const std::string& challengeCode, ChallengeLoaded done) override;
  void SetChallengedScore(const std::string& challengeCode, int score, ChallengeScored done = nullptr) override;
  // Reports the round's answered questions under the last match id (not cleared: a second end
  // sends it again); a result updates the player's progress, failed or not, then OnEndMatchResult.
  void EndMatch(bool isSolo);
  static inline engine::Event<bool> OnEndMatchResult;
  const Decks& pFetchedDecks() const { return decks_; }
  const std::string& pSoloMatchID() const { return soloMatchId_; }

  // The configuration tables, the shipped document's (ContentTablesDocument.h) from Awake on.
  DeckColorCycle DeckColors;
  TableCycle<DeckMask> DeckMasks;
  std::vector<AlertScreenMessages> AlertMessages;
  std::vector<ToastMessages> ToastTexts;
  std::vector<RoundModeColorTheme> ModeThemes;
  std::optional<AlertScreenMessages> CurrentAlert(AlertType type) const override {
    const AlertScreenMessages* alert = bekora::CurrentAlert(AlertMessages, type);
    return alert ? std::optional(*alert) : std::nullopt;
  }
  std::string Toast(int errorCode) const { return bekora::Toast(ToastTexts, errorCode); }
  const RoundModeColorTheme* GetModeColorTheme(RoundMode mode) const override { return ModeColorTheme(ModeThemes, mode); }
  // Both cycles start again at their first entries.
  void OnNewScreen() {
    DeckColors.Restart();
    DeckMasks.Restart();
  }

  // The daily tournament's countdown, leaderboard and standings.
  DailyTournament& Tournament() { return tournament_; }

  void CheckForPlayerGame(std::function<void()> next) { record_.Check(std::move(next)); }
  bool pIsPlayerRegistered() const { return record_.IsHeld(); }

  // Drops the content client and lets the channel go; calls after it fail at once.
  void Dispose();

 private:
  void Initialize();
  // A fresh tournament client over the app's backend channel.
  void SetUpTournamentManager();
  // One frame after the settings apply: the player's record of the quiz game, then the
  // tournament.
  engine::Routine GetTournament();
  bool Refused(DecksDone& done);
  // The settings applied: ready, then the record and the tournament a frame later.
  void Apply(std::shared_ptr<BKRInitialSettings> settings);
  // Marks a content-service call started; the token it gives ends it (only the last one
  // started clears pIsFetchingContent).
  int CallStarted() {
    fetching_ = true;
    return ++lastCall_;
  }
  void CallEnded(int call) {
    if (call == lastCall_) fetching_ = false;
  }
  // Whether a content-service call cannot go out now.
  bool ClientDown() const;
  void OnFetchDecks(bool success, const sdk::zoneroom::Payload* result);

  Decks decks_;
  std::vector<CategoryData> categories_;
  std::string soloMatchId_;
  // The one request of each kind waiting for the game server; a newer one answers it no.
  std::optional<FetchDecksDone> fetchDecksDone_;
  std::optional<QuestionsDone> questionsDone_;

  bool firstUpdateDone_ = false;
  bool ready_ = false;
  bool fetching_ = false;
  int lastCall_ = 0;
  std::unique_ptr<quenbrook::QBContentClient> client_;
  InitialSettingsLoad load_;
  std::shared_ptr<BKRInitialSettings> settings_;
  PlayerGameRecord record_;
  DailyTournament tournament_;
  common::HubSubscription<GenericScreen&> screenChange_;
  common::HubSubscription<> sessionAuthFailed_;
  common::HubSubscription<const quenbrook::core::QBProfileReply&, const std::string&, bool> sessionResponse_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
