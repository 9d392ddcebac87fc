/*
 * Gets the quiz its decks, questions, challenges and match results by two routes: direct calls on
 * client_ to the content service, and extension calls on the game server through MMOConnector.
 * Awake loads the content tables and hooks the events, the first Update runs Initialize, and
 * Apply, once settings are there, sets ready_ and starts the tournament fetch. Calls on client_
 * are refused while ready_ is down; the connector's calls go by its own pIsReady instead. Those
 * that fetch decks or start a match park their caller's answer in a one-place slot until the
 * server replies. Dispose answers what is still parked before it drops the client.
 */
#include "games/quiz/content/BKRContentComponent.h"

#include <any>
#include <cstdint>
#include <utility>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBConfigService.h"
#include "backend/clients/QBContentClient.h"
#include "base/util/QBConstants.h"
#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBGameService.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Clock.h"
#include "framework/QBDebug.h"
#include "engine/Time.h"
#include "games/quiz/content/BKRTournamentClock.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "platform/events/GameActionManager.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/ContentTablesDocument.h"
#include "games/quiz/content/MatchQuestions.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/gameplay/RoundMode.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {
namespace {

using quenbrook::core::QBSDKManager;

// The log of a content call that failed in transit, or was cancelled at its time-out; a reply
// that only carried another status says nothing.
void LogFailed(const std::string& error, const std::string& rpcPrefix, const char* cancelledPrefix, api::ContentErrorCode code) {
  // The cancelled case is told apart before the prefix is looked at, so a caller passing a null
  // cancelledPrefix gets no line at all for a time-out, rather than one worded as an RPC failure.
  if (error == quenbrook::QBContentClient::kCancelled) {
    if (cancelledPrefix) vintor::QBDebug::LogError(cancelledPrefix + error);
  } else if (!error.empty()) {
    vintor::QBDebug::LogError(rpcPrefix + error + " status code: " + api::ContentErrorCode_Name(code));
  }
}

// The fetch that both constructors hand to record_. Without a platform instance it answers a
// failure at once, so whoever waits for the record is not left hanging.
void FetchPlayerGame(PlayerGameRecord::Answer done) {
  if (!QBSDKManager::HasInstance()) return std::move(done).Run(false, "no platform", nullptr);
  QBSDKManager::Instance().GetPlayerGame(PlayerGameRecord::kGameId, PlayerProfile::PlayerId(), std::move(done));
}

// HasInstance comes first because && stops there: CurrentPlayer is not asked before the platform
// exists.
bool SignedIn() { return QBSDKManager::HasInstance() && QBSDKManager::CurrentPlayer(); }

// Where the config sync keeps the quiz's documents, as the shipped ones lie.
constexpr const char* kSettingsRoot = "Bekora/jsons";

// The parts hold the component by reference, so the tournament built from them must not outlive
// it; as a member of that same component it does not.
DailyTournament::Parts TournamentParts(BKRContentComponent& content) {
  return {.SessionValid = [] { return QBSDKManager::HasInstance() && QBSDKManager::IsSessionValid(); },
          // The backend's clock while a player is signed in, else the device's.
          .NowSeconds = [] {
            const int64_t millis = SignedIn() ? QBSDKManager::ServerTime().time_since_epoch().count()
                                              : engine::clock().utcMillis();
            // The cast comes before the division to keep the fraction: 1500 ms gives 1.5 s, where
            // whole-number division would give 1.
            return static_cast<double>(millis) / 1000;
          },
          .PlayerId = [] { return PlayerProfile::PlayerId(); },
          .CheckForPlayerGame = [&content](std::function<void()> next) { content.CheckForPlayerGame(std::move(next)); }};
}

}  // namespace

const quenbrook::ConfigTable BKRContentComponent::SettingsVersionDic{{"bkrsettings", "1.0"}};

BKRContentComponent::BKRContentComponent() : record_(FetchPlayerGame), tournament_(*this, TournamentParts(*this)) {}

// The copy takes the base's state but builds its own record and tournament. A tournament taken
// over from the other component would go on calling CheckForPlayerGame there. Members not named
// here start as in a new component, so the copy has no client until its own Initialize.
BKRContentComponent::BKRContentComponent(const BKRContentComponent& other)
    : BKRContentManager(other), record_(FetchPlayerGame), tournament_(*this, TournamentParts(*this)) {}

BKRContentComponent::~BKRContentComponent() = default;

void BKRContentComponent::Awake() {
  BKRContentManager::Awake();
  // The tournament's countdown for the other games' screens.
  if (!getComponent<BKRTournamentClock>()) gameObject().addComponent<BKRTournamentClock>();
  // Each table is moved out into its member, so tables is spent after these lines and serves for
  // nothing more.
  ContentTablesData tables = LoadContentTables();
  DeckColors = DeckColorCycle(std::move(tables.DeckColors));
  DeckMasks = TableCycle<DeckMask>(std::move(tables.DeckMasks));
  AlertMessages = std::move(tables.Alerts);
  ToastTexts = std::move(tables.Toasts);
  ModeThemes = std::move(tables.ModeThemes);
  OnBoarding = std::move(tables.OnBoarding);
  // The three subscriptions capture a bare this, so each one added here needs its Remove in
  // OnDestroy; otherwise an event raised later would reach a destroyed component.
  screenChange_.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen&) { OnNewScreen(); });
  // A refused session may have cost the record's fetch: ask again while it is missing.
  sessionAuthFailed_.Add(quenbrook::core::GameActionManager::SDKActions::OnSessionAuthenticateFailed,
                         [this] { record_.AskAgain(); });
  sessionResponse_.Add(quenbrook::core::GameActionManager::SDKActions::OnSessionResponse,
                       [this](const quenbrook::core::QBProfileReply& reply, const std::string&, bool) {
                         tournament_.OnSessionResponse(reply.IsSuccess());
                       });
}

// A focus event can arrive before the first Update, when Initialize has not run and the tournament
// has no client yet; it is ignored then, as the normal start fetches the tournament anyway.
void BKRContentComponent::OnApplicationFocus(bool focused) {
  if (focused && firstUpdateDone_) tournament_.OnFocusRegained();
}

void BKRContentComponent::OnDestroy() {
  screenChange_.Remove();
  sessionAuthFailed_.Remove();
  sessionResponse_.Remove();
  Dispose();
}

void BKRContentComponent::Update() {
  // The flag goes up before Initialize, which therefore runs once per component. Step follows in
  // the same frame, so the tournament gets its first step before the routine started by Apply can
  // have fetched anything.
  if (!firstUpdateDone_) {
    firstUpdateDone_ = true;
    Initialize();
  }
  tournament_.Step(engine::Time::deltaTime());
}

void BKRContentComponent::Initialize() {
  const ContentServiceConfig::Settings& config = ContentServiceConfig::Current();
  // With no host configured client_ stays null and calls that check ClientDown answer a failure,
  // but the settings and the tournament are still loaded below.
  if (!config.Host.empty()) {
    // A certificate given in the service's own config wins; the app-wide one stands in when that
    // is empty.
    const std::string pem = config.CaPem.empty() ? quenbrook::QBConstants::Current().CA_CERT_PEM : config.CaPem;
    client_ = std::make_unique<quenbrook::QBContentClient>(
        quenbrook::CreateBackendChannel({.host = config.Host, .port = config.Port, .caCertPem = pem}));
    vintor::QBDebug::Log("The quiz content service: " + quenbrook::BackendTarget(config.Host, config.Port));
  }
  // ready_ is lowered before the load starts, so that a load answering at once can raise it again
  // through Apply. The tournament's client is likewise set up first, because Apply leads on to its
  // fetch.
  ready_ = false;
  if (SignedIn()) SetUpTournamentManager();
  load_.Start(*this, config.SettingsUrl, [this, alive = alive_.Watch()](std::shared_ptr<BKRInitialSettings> settings) {
    if (!alive.Gone()) Apply(std::move(settings));
  });
}

// Runs after the first load and again for each document a sync reports, so the settings may be
// replaced while the quiz is running, and each time the tournament is fetched anew.
void BKRContentComponent::Apply(std::shared_ptr<BKRInitialSettings> settings) {
  settings_ = std::move(settings);
  ready_ = true;
  startRoutine(GetTournament(), "quiz tournament");
}

void BKRContentComponent::SyncGameConfig() {
  engine::assertMainThread("BKRContentComponent::SyncGameConfig");
  // The test stands before ready_ is lowered: with nobody signed in no sync would follow to raise
  // it again, and the content calls would stay refused.
  if (!SignedIn()) return;
  ready_ = false;
  QBSDKManager::Instance().SyncGameConfigs(
      kSettingsRoot, SettingsVersionDic,
      [this, alive = alive_.Watch()](bool didSave, const std::string& key, const quenbrook::QBAPIResponse<std::string>& response) {
        // The sync may answer after the component is gone; the watch taken when the call was made
        // tells, and the answer is then dropped.
        if (!alive.Gone()) OnGameConfigCallback(didSave, key, response);
      },
      // Each listed document has been heard by then; the sync's own end says nothing more.
      [](bool) {});
}

void BKRContentComponent::OnGameConfigCallback(bool didSave, const std::string& key,
                                               const quenbrook::QBAPIResponse<std::string>& response) {
  vintor::QBDebug::Log("Quiz config " + key + (didSave ? " saved" : " kept") + ", status " + std::to_string(response.Status()));
  // The response's own status decides, while didSave is merely logged. A failed response is passed
  // as no text, and ChooseInitialSettings must still return settings, since the next line
  // dereferences them.
  auto settings = ChooseInitialSettings(response.IsSuccess() ? std::optional(response.Response()) : std::nullopt);
  PinHomeLayout(*settings);
  Apply(std::move(settings));
}

void BKRContentComponent::GRPCSendMatchEndResults(bool didPlayerWin) {
  engine::assertMainThread("BKRContentComponent::GRPCSendMatchEndResults");
  quenbrook::QBGameMatchManager& matches = quenbrook::QBGameMatchManager::Instance();
  // std::any gives a value back only as the exact type put in, so the casts fix score and mode as
  // int32_t for whoever reads the stats. The stats are added before EndMatch so that the round is
  // complete when the match ends.
  matches.AddRoundStat(PlayerProfile::round_Id, {{"win", std::any(didPlayerWin)},
                                                 {"score", std::any(static_cast<int32_t>(PlayerProfile::Score()))},
                                                 {"mode", std::any(static_cast<int32_t>(RoundMode::QuickPlay))}});
  // Two classes called PlayerProfile meet here: the unqualified one is the quiz's own, with the
  // round and the score, the qualified one gives the player's id. A missing id is sent as an empty
  // text.
  matches.EndMatch(PlayerGameRecord::kGameId, quenbrook::PlayerProfile::Id().value_or(""), static_cast<int32_t>(RoundMode::QuickPlay),
                   // A first-timer's match is the tutorial one; a returning player's counts.
                   PlayerProfile::IsFirstTime(),
                   [](bool ended, const std::string& message, const auto&, const auto&, const auto&) {
                     if (ended) vintor::QBDebug::Log("Match end call successfull");
                     else vintor::QBDebug::LogError("match end for Quickplay was not successfull: " + message);
                   });
}

void BKRContentComponent::SetUpTournamentManager() {
  quenbrook::IQBGameService* games = QBSDKManager::GameService();
  if (!games) return;
  // The environment is known to the concrete QBGameService alone; any other implementation of the
  // interface gets a default one. The tournament shares the game service's channel instead of
  // opening another.
  auto* service = dynamic_cast<quenbrook::QBGameService*>(games);
  tournament_.SetUp(std::make_shared<quenbrook::QBTournamentClient>(
      games->GetChannel(), service ? service->Environment() : quenbrook::ClientEnvironment{}));
}

// Waits one frame, then splits: a signed-in player's game is checked first and the fetch runs from
// that answer, hence the co_return, without which the last line would fetch a second time. Signed
// out, the fetch follows directly.
engine::Routine BKRContentComponent::GetTournament() {
  co_await engine::nextFrame();
  if (SignedIn()) {
    CheckForPlayerGame([this, alive = alive_.Watch()] {
      if (!alive.Gone()) tournament_.FetchTournament();
    });
    co_return;
  }
  vintor::QBDebug::Log(" skipping Player registration BKR as current player is null");
  tournament_.FetchTournament();
}

// ready_ is down until the first settings are applied and again during a sync; client_ is null
// without a host and after Dispose. The pointer is tested before IsInitialized is called on it.
bool BKRContentComponent::ClientDown() const { return !ready_ || !client_ || !client_->IsInitialized(); }

// Uses up done only when it returns true, and the caller must then return without touching it. On
// false done is still whole and can be moved into the call.
bool BKRContentComponent::Refused(DecksDone& done) {
  if (!ClientDown()) return false;
  // The screens wait on this answer behind their loading gear: say no rather than nothing.
  std::move(done).Run(false, {});
  return true;
}

void BKRContentComponent::GRPCGetDecks(api::BkrGameType gameType, DecksDone done) {
  if (Refused(done)) return;
  api::BkrDecksRequest request;
  request.set_gametype(gameType);
  const int call = CallStarted();
  client_->GetBkrDecks(std::move(request), [this, call, done = std::move(done)](quenbrook::ContentAnswer<api::BkrDecksReply> answer) mutable {
    // The call is closed before its outcome is looked at, so a failed one is closed as well; an
    // early return placed above this line would leave it open. The lambda is mutable because done
    // is moved out of it.
    CallEnded(call);
    if (!answer.ok) {
      LogFailed(answer.error, "RPC Exception on decks: : ", "OperationCanceled Exception on decks: ", answer.code);
      return std::move(done).Run(false, {});
    }
    std::vector<DeckData> decks;
    for (const api::BkrDeck& deck : answer.reply.decks()) {
      DeckData record;
      record.Id = deck.deckid();
      record.Name = deck.name();
      decks.push_back(std::move(record));
    }
    std::move(done).Run(true, std::move(decks));
  });
}

void BKRContentComponent::GRPCGetQuestions(api::BkrGameType gameType, const std::string& deckId, int count,
                                           const std::string& playerId, QuestionsDone done) {
  // Refused is not used here because its answer carries a deck list. For questions a null list
  // means failure, while an empty list with true means the service had none to give.
  if (ClientDown()) return std::move(done).Run(false, nullptr);
  api::BkrQuestionsRequest request;
  request.set_gametype(gameType);
  request.set_deckid(deckId);
  request.set_count(count);
  request.add_playerids(playerId);
  const int call = CallStarted();
  client_->GetBkrQuestions(std::move(request), [this, call, done = std::move(done)](quenbrook::ContentAnswer<api::BkrQuestionsReply> answer) mutable {
    CallEnded(call);
    if (!answer.ok) {
      LogFailed(answer.error, "RPC Exception on question: ", "OperationCanceled Exception on question: ", answer.code);
      return std::move(done).Run(false, nullptr);
    }
    auto questions = std::make_shared<QuestionList>();
    for (const api::BkrQuestion& asked : answer.reply.questions()) {
      auto question = std::make_shared<Question>();
      question->Id = asked.questionid();
      question->Text = asked.question();
      question->Trivia = asked.trivia();
      question->Level = static_cast<QuestionLevel>(asked.level());
      // Any answer other than YEVO, an unset one included, is read as QUIB. FromBkrQuestion below
      // holds the same mapping for challenges, so a change to one belongs in both.
      question->SetOptions(asked.answer() == api::YEVO ? AnswerOption::YEVO : AnswerOption::QUIB);
      questions->push_back(std::move(question));
    }
    std::move(done).Run(true, std::move(questions));
  });
}

void BKRContentComponent::GRPCMarkQuestionsSeen(api::BkrGameType gameType, const QuestionListPtr& answered,
                                                const std::string& playerId, SeenDone done) {
  // Without a list there is nothing to mark: the request ends silently.
  if (!answered) return std::move(done).Abandon();
  if (ClientDown()) return std::move(done).Run(false);
  api::BkrQuestionSeenRequest request;
  for (const QuestionPtr& question : *answered) {
    // Empty entries are skipped, so three entries with one of them null send two records. A list
    // that is present but empty still sends its request, unlike a null list.
    if (!question) continue;
    api::BkrQuestionSeen* seen = request.add_questionseens();
    seen->set_questionid(question->Id);
    seen->set_playerid(playerId);
    seen->set_gametype(gameType);
    seen->set_answeredtype(question->isCorrect ? api::CORRECT : api::WRONG);
  }
  const int call = CallStarted();
  client_->MarkBkrQuestionsAsSeen(std::move(request), [this, call, done = std::move(done)](quenbrook::ContentAnswer<api::BkrQuestionSeenReply> answer) mutable {
    CallEnded(call);
    if (!answer.ok) {
      // The null prefix keeps a time-out out of the log here; the caller still hears false.
      LogFailed(answer.error, "RPC Exception: ", nullptr, answer.code);
      return std::move(done).Run(false);
    }
    vintor::QBDebug::Log("Marking questions seen is successfull");
    std::move(done).Run(true);
  });
}

namespace {

// A missing connector and one that is not ready both come back as a null handle, so callers need a
// single test.
engine::Handle<MMOConnector> ReadyConnector() {
  engine::Handle<MMOConnector> connector = MMOConnector::Instance();
  return connector && connector->pIsReady ? connector : engine::Handle<MMOConnector>();
}

}  // namespace

void BKRContentComponent::FetchDecks(bool isSolo, FetchDecksDone done) {
  engine::Handle<MMOConnector> connector = ReadyConnector();
  // Even a refusal hands over the categories and decks kept from earlier fetches, so a false
  // answer does not mean that the lists are empty.
  if (!connector) return std::move(done).Run(false, categories_, decks_);
  // There is one place for a waiting caller. A second fetch first answers the earlier caller with
  // false, then takes the place; overwriting it instead would leave that caller without an answer.
  if (fetchDecksDone_) std::move(*std::exchange(fetchDecksDone_, std::nullopt)).Run(false, categories_, decks_);
  fetchDecksDone_.emplace(std::move(done));
  connector->FetchDecksExtension(isSolo, {alive_, [this](bool ok, const std::string&, const sdk::zoneroom::Payload* result,
                                                         MMOConnector::ErrorCode error) {
                                   if (!ok)
                                     vintor::QBDebug::LogError("Deck fetch failed with error " +
                                                      std::string(MMOConnector::ErrorCodeName(error)));
                                   // Called for a failure too, because the parked answer is run at
                                   // the end of OnFetchDecks.
                                   OnFetchDecks(ok, result);
                                 }});
}

void BKRContentComponent::OnFetchDecks(bool success, const sdk::zoneroom::Payload* result) {
  if (success && result) {
    static const std::vector<sdk::zoneroom::Payload> kNone;
    const auto* listed = result->getObjectArray("decks");
    for (const sdk::zoneroom::Payload& object : listed ? *listed : kNone) {
      const std::string id = object.getUtfString("id").value_or("");
      // Decks are merged by id: a known one is refilled in place, so holders of its pointer see
      // the new values, and an unknown one is appended. Decks absent from the reply stay. Fill
      // must set Id, or the categories below could not find a new deck.
      std::shared_ptr<DeckData> deck = FetchedDeck(id);
      if (!deck) deck = decks_.emplace_back(std::make_shared<DeckData>());
      deck->Fill(object);
    }
    const auto* groups = result->getObjectArray("categories");
    // Categories are replaced rather than merged, but only when the reply brings some: a missing
    // or empty list keeps the old ones.
    if (groups && !groups->empty()) categories_.clear();
    for (const sdk::zoneroom::Payload& object : groups ? *groups : kNone) {
      CategoryData category;
      category._Name = object.getUtfString("name").value_or("");
      category._Id = object.getUtfString("id").value_or("");
      const std::string code = object.getUtfString("color").value_or("");
      if (!vintor::Util::ParseHtmlColor(code))
        vintor::QBDebug::LogError("Fetch decks: Color code parse was not successfull : " + code + " for category " +
                         category._Name);
      // The server's colour is only checked: the cycle colours the category.
      category._Color = DeckColors.Next();
      // Without a deckIds list the category is still added, with no decks in it.
      const std::vector<std::string>* ids = object.getUtfStringArray("deckIds");
      for (const std::string& id : ids ? *ids : std::vector<std::string>{}) {
        std::shared_ptr<DeckData> deck = FetchedDeck(id);
        if (!deck) {
          vintor::QBDebug::LogError("Cannot find : " + id + " in categories : " + category._Name);
          continue;
        }
        // An alpha of 0 marks a deck without a colour of its own. A deck listed in two categories
        // takes the first one's colour; the second finds a non-zero alpha and leaves it alone.
        // This comes before the push so that the category's entry carries the colour.
        if (deck->Color[3] == 0) deck->Color = {category._Color.r, category._Color.g, category._Color.b, category._Color.a};
        category._Decks.push_back(*deck);
      }
      categories_.push_back(std::move(category));
    }
  }
  // std::exchange empties the place before the answer runs, so a caller that fetches again from
  // inside its answer can park a new one without it being wiped afterwards. A success without a
  // payload is reported as false.
  if (fetchDecksDone_) std::move(*std::exchange(fetchDecksDone_, std::nullopt)).Run(success && result, categories_, decks_);
}

// Null means unknown, which the deck loop takes as a cue to add a record and the category loop as
// an entry to log and skip.
std::shared_ptr<DeckData> BKRContentComponent::FetchedDeck(const std::string& id) const {
  for (const std::shared_ptr<DeckData>& deck : decks_)
    if (deck->Id == id) return deck;
  return nullptr;
}

namespace {

// The local player as the challenge service knows them.
content::challenge::ChallengeScore MyScore(int score) {
  content::challenge::ChallengeScore mine;
  // Without a ProfileManager both names stay unset and the score is sent alone.
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) {
    mine.set_userid(profiles->MyProfileData.ID.value_or(""));
    mine.set_username(profiles->MyProfileData.Name.value_or(""));
  }
  mine.set_score(score);
  return mine;
}

// Logs a failed challenge call: a time-out under `cancelled`, anything else under `failed`.
template <class Reply>
void LogFailure(const quenbrook::ContentAnswer<Reply>& answer, const std::string& failed, const std::string& cancelled) {
  // Unlike LogFailed, this also logs an answer whose error text is empty, so a refusal that
  // carries nothing but a status code shows up here.
  if (answer.error == quenbrook::QBContentClient::kCancelled)
    return vintor::QBDebug::LogError(cancelled + answer.error);
  vintor::QBDebug::LogError(failed + answer.error + " status code: " + api::ContentErrorCode_Name(answer.code));
}

QuestionPtr FromBkrQuestion(const api::BkrQuestion& from) {
  auto question = std::make_shared<Question>();
  question->Id = from.questionid();
  question->Text = from.question();
  question->Trivia = from.trivia();
  question->Level = static_cast<QuestionLevel>(from.level());
  question->SetOptions(from.answer() == api::YEVO ? AnswerOption::YEVO : AnswerOption::QUIB);
  return question;
}

}  // namespace

void BKRContentComponent::CreateChallenge(int score, const std::string& deckId, const QuestionList& questions,
                                          ChallengeCreated done) {
  if (ClientDown()) return std::move(done).Run(false, {});
  content::challenge::CreateChallengeRequest request;
  *request.mutable_challengerscore() = MyScore(score);
  request.set_deckid(deckId);
  // Question ids go out in the order of the list, without its null entries. The answer's lambda
  // below captures done and not this, so it does not need the component to be alive.
  for (const QuestionPtr& question : questions)
    if (question) request.add_questionids(question->Id);
  client_->CreateChallenge(
      std::move(request),
      [done = std::move(done)](quenbrook::ContentAnswer<content::challenge::CreateChallengeReply> answer) mutable {
        if (!answer.ok) {
          LogFailure(answer, "RPC Exception on creating new challenge: : ",
                     "OperationCanceled Exception on creating new challenge: ");
          return std::move(done).Run(false, {});
        }
        std::move(done).Run(true, answer.reply.challengecode());
      });
}

void BKRContentComponent::GetChallenge(const std::string& challengeCode, ChallengeLoaded done) {
  if (ClientDown()) return std::move(done).Run(false, std::nullopt, std::nullopt, nullptr);
  content::challenge::GetChallengeRequest request;
  request.set_challengecode(challengeCode);
  // MyScore serves just for the local player's id here; its 0 is not sent.
  request.set_tacklerid(MyScore(0).userid());
  client_->GetChallenge(
      std::move(request),
      [done = std::move(done)](quenbrook::ContentAnswer<content::challenge::GetChallengeReply> answer) mutable {
        if (!answer.ok) {
          LogFailure(answer, "RPC Exception on Getting challenge : ", "OperationCanceled Exception on Getting challenge: ");
          return std::move(done).Run(false, std::nullopt, std::nullopt, nullptr);
        }
        const content::challenge::GetChallengeReply& reply = answer.reply;
        DeckData deck;
        // If the reply has no deck, the protobuf getter gives a default message, so the id and
        // name come out empty and the answer is still true.
        deck.Id = reply.deck().deckid();
        deck.Name = reply.deck().name();
        auto questions = std::make_shared<QuestionList>();
        for (const api::BkrQuestion& question : reply.questions()) questions->push_back(FromBkrQuestion(question));
        ChallengerInfo challenger{._Name = reply.challengerscore().username(),
                                  ._Id = reply.challengerscore().userid(),
                                  ._Score = reply.challengerscore().score()};
        // A missing tackler score is logged and does not fail the call.
        if (!reply.has_tacklerscore()) vintor::QBDebug::Log("Tackler in Getting challenge is null", 50);
        std::move(done).Run(true, std::move(challenger), std::move(deck), std::move(questions));
      });
}

void BKRContentComponent::SetChallengedScore(const std::string& challengeCode, int score, ChallengeScored done) {
  if (ClientDown()) {
    // done may be empty in this method, so it is tested before each run; a caller with no interest
    // in the outcome can leave it out.
    if (done) std::move(done).Run(false, false);
    return;
  }
  content::challenge::TackleChallengeRequest request;
  request.set_challengecode(challengeCode);
  *request.mutable_tacklerscore() = MyScore(score);
  client_->TackleChallenge(
      std::move(request),
      [done = std::move(done)](quenbrook::ContentAnswer<content::challenge::TackleChallengeReply> answer) mutable {
        if (!answer.ok)
          LogFailure(answer, "RPC Exception on Set challenged score : ",
                     "OperationCanceled Exception on Set challenged score: ");
        // The first flag says whether the call went through, the second whether the challenge was
        // won. The && keeps the reply unread after a failure, so a failed call gives false, false.
        if (done) std::move(done).Run(answer.ok, answer.ok && answer.reply.challengewon());
      });
}

void BKRContentComponent::GetQuestionsWithStartMatch(bool isSolo, const std::string& deckId, int count,
                                                     QuestionsDone done) {
  engine::Handle<MMOConnector> connector = ReadyConnector();
  if (!connector) return std::move(done).Run(false, nullptr);
  // The same single place as in FetchDecks: an earlier caller still waiting hears false before the
  // new one is parked.
  if (questionsDone_) std::move(*std::exchange(questionsDone_, std::nullopt)).Run(false, nullptr);
  questionsDone_.emplace(std::move(done));
  connector->StartMatchExtension(
      isSolo, deckId, count,
      {alive_, [this](bool ok, const std::string&, const sdk::zoneroom::Payload* result, MMOConnector::ErrorCode error) {
         QuestionListPtr questions;
         if (!ok)
           vintor::QBDebug::LogError("Start match failed with error " + std::string(MMOConnector::ErrorCodeName(error)));
         if (ok && result) {
           // Kept for EndMatch, which names the match by it, and set before the answer below runs,
           // so a caller may end the match from there. A failed start leaves the previous id.
           soloMatchId_ = result->getUtfString("matchId").value_or("");
           questions = std::make_shared<QuestionList>(QuestionsFromMatch(*result));
         }
         // Taken before the call because the order in which arguments are evaluated is not fixed:
         // questions could already be moved from, and null, by the time it was compared.
         const bool got = questions != nullptr;
         if (questionsDone_) std::move(*std::exchange(questionsDone_, std::nullopt)).Run(got, std::move(questions));
       }});
}

void BKRContentComponent::EndMatch(bool isSolo) {
  engine::Handle<MMOConnector> connector = ReadyConnector();
  // The outcome goes out through the OnEndMatchResult event rather than a parked answer, so a
  // connector that is not ready has to raise false for listeners to hear anything.
  if (!connector) return OnEndMatchResult.raise(false);
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  // With no loader the match is still ended, with an empty list of questions.
  const QuestionList answered = loader ? loader->AnsweredQuestions() : QuestionList();
  vintor::QBDebug::Log("Marking questions seen for quickplay number: " + std::to_string(answered.size()));
  connector->EndMatchExtension(
      isSolo, soloMatchId_, answered,
      {alive_, [](bool ok, const std::string&, const sdk::zoneroom::Payload* result, MMOConnector::ErrorCode) {
         // The player's info is updated before the event is raised, so listeners that read the
         // profile find the new values. A payload is applied whenever there is one, whatever ok
         // says.
         if (result)
           if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) profiles->UpdatePlayerInfo(*result);
         OnEndMatchResult.raise(ok);
       }});
}

void BKRContentComponent::Dispose() {
  // A request still waiting for the game server hears no now.
  if (fetchDecksDone_) std::move(*std::exchange(fetchDecksDone_, std::nullopt)).Run(false, categories_, decks_);
  if (questionsDone_) std::move(*std::exchange(questionsDone_, std::nullopt)).Run(false, nullptr);
  // The client is disposed of before it is released; from then on ClientDown refuses calls. A
  // second Dispose finds the places and the pointer empty and does nothing.
  if (client_) client_->Dispose();
  client_.reset();
}

}  // namespace jollivo::bekora
