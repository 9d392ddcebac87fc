/*
 * Turns the quiz's events into analytics reports. Subscriptions made on waking feed room states,
 * round ends, opened screens and taps into handlers, which first update the static PlayerProfile
 * and then build a report from it. Because the reports read that profile, the order of writes
 * before a report matters. Solo rounds are reported through static calls made by other code, while
 * room rounds follow the room's states. Tracker reports are dropped when there is no tracker, but
 * the profile is still brought up to date.
 */
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "base/util/QBConstants.h"
#include "engine/Random.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/EventParameterMapping.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "platform/analytics/GameStarted.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using quenbrook::GameAnalyticsEventTracker;
using S = SFSGameState;

constexpr const char* kProduct = EventParameterMapping::APP_NAME;

// The tracker of the run, or none (a test of the round alone, or after the wiring is gone).
GameAnalyticsEventTracker* Tracker() {
  return GameAnalyticsEventTracker::HasInstance() ? &GameAnalyticsEventTracker::Instance() : nullptr;
}

// The enum's value is the index into the table, so the names must stay in the order of
// RoundStartType. A value outside the table falls back to "None". The result is lower case: index
// 3 gives "multiplayer_start".
std::string StartTypeName(RoundStartType type) {
  static constexpr const char* kNames[] = {"None",
                                           "New",
                                           "Replay",
                                           "Multiplayer_start",
                                           "Multiplayer_join",
                                           "Auto_start_from_platform_ftue",
                                           "Lets_play_suggestion_home_screen",
                                           "Bkr_onboarding"};
  const int at = static_cast<int>(type);
  std::string name = at >= 0 && at < static_cast<int>(std::size(kNames)) ? kNames[at] : "None";
  // The character is taken as unsigned because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

RoundStartType CurrentStartType() {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->CurrentRoundStartType : RoundStartType::None;
}

RoundMode CurrentMode() {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

// A version 4 GUID in its hyphenated text form, drawn from the engine's source so that a seed
// replays the round's reports too.
std::string NewRoundId() {
  // The hyphens go in before digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12.
  // Digit 12 is the version, fixed at 4, and digit 16 carries the variant, 8 plus 0 to 3, so one
  // of 8, 9, a or b. The ranges must leave out their upper bound, since index 16 would pick the
  // terminating zero.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int at = 0; at < 32; ++at) {
    if (at == 8 || at == 12 || at == 16 || at == 20) id += '-';
    const int digit = at == 12 ? 4 : at == 16 ? 8 + engine::Random::range(0, 4) : engine::Random::range(0, 16);
    id += kHex[digit];
  }
  return id;
}

// What a round's start and end report alike.
GameAnalyticsEventTracker::Round RoundOf(int adults, int bots, int roundNumber) {
  // Takes id, mode, level and level group from PlayerProfile as they stand, so callers set those
  // first. Result and score are left for the round-end reports to fill in.
  GameAnalyticsEventTracker::Round round;
  round.roundId = PlayerProfile::round_Id;
  round.roundMode = PlayerProfile::round_mode();
  round.roundStartType = StartTypeName(CurrentStartType());
  round.adultPlayers = adults;
  round.botPlayers = bots;
  // Based on the multiplayer count; the solo reports overwrite it with their own count.
  round.levelFirstPlay = PlayerProfile::iMultiplayerGameCount() == 1;
  round.levelGroup = PlayerProfile::level_group();
  round.level = PlayerProfile::level();
  round.roundNum = roundNumber;
  return round;
}

}  // namespace

void BKR_AnalyticsEventManager::Awake() {
  stateChanged_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  screenChange_.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& screen) { LogUIScreenEvent(screen); });
  roundEnd_.Add(BKActionManager::Game::OnRoundEnd, [this](bool didWin) { OnRoundEnd(didWin); });
  tap_.Add(BKActionManager::Controls::OnButtonTap, [this](int button, bool isCorrect) { OnYevoQuibTap(button, isCorrect); });
  roundStarted_.Add(BKActionManager::Game::OnRoundStarted, [](bool, int) {});
}

void BKR_AnalyticsEventManager::Start() {
  if (GameAnalyticsEventTracker* tracker = Tracker())
    tracker->StartTracking(kProduct, EventParameterMapping::APP_CODE, &EventParameterMapping::GetParameterValue);
}

// The handlers capture this component, so they have to be removed before it goes; an event
// arriving later would call into a destroyed object.
void BKR_AnalyticsEventManager::OnDestroy() {
  stateChanged_.Remove();
  screenChange_.Remove();
  roundEnd_.Remove();
  tap_.Remove();
  roundStarted_.Remove();
}

void BKR_AnalyticsEventManager::OnGameStateChanged(SFSGameState state) {
  // Stored before anything else, since OnApplicationFocus decides by it.
  currentState = state;
  const engine::Handle<RoomDataManager>& room = _RoomManager;
  GameAnalyticsEventTracker* tracker = Tracker();
  switch (state) {
    case S::MARK_START:
      if (tracker) tracker->LogGameInviteGameStartPlatformAction(false, GameAnalyticsEventTracker::screen, NameOf(_FriendsLobbyScreen),
                                                                 "internal", EventParameterMapping::APP_CODE);
      break;
    case S::GAME_START: {
      const bool admin = room && room->pAmIAdmin();
      // The room's admin and the players who joined follow separate funnels. Going through
      // LogFunnelOnce keeps a second game in the same run from logging the step again.
      LogFunnelOnce(admin ? "start_05_play_tapped" : "join_04_game_started");
      engine::Handle<Game> game = Game::Instance();
      // Onboarding and the platform's automatic first start keep their start type; any other game
      // is marked as started or joined, by the same admin flag as the funnel step.
      if (game && game->pCurrentRoundMode != RoundMode::OnBoarding &&
          game->CurrentRoundStartType != RoundStartType::Auto_start_from_platform_ftue)
        game->CurrentRoundStartType = admin ? RoundStartType::Multiplayer_start : RoundStartType::Multiplayer_join;
      if (tracker) quenbrook::LogGameStarted(*tracker, EventParameterMapping::APP_NAME);
      break;
    }
    case S::ROUND_START:
      OnRoundStart();
      break;
    case S::GAME_END:
      PlayerProfile::SetiMultiplayerGameCount(PlayerProfile::iMultiplayerGameCount() + 1);
      break;
    case S::MARK_ROUND_START: {
      // The level is the room's deck name. Without one, an online round reports "OnlineModeDeck"
      // and other modes "NotSelected". RoundOf reads this value later, so a round's start and end
      // carry the level last set here.
      std::string deck = room ? room->pCurrentdDeckName : std::string();
      if (deck.empty() && CurrentMode() == RoundMode::PlayOnline) deck = "OnlineModeDeck";
      PlayerProfile::set_level(deck.empty() ? "NotSelected" : deck);
      PlayerProfile::SetTotal_Rounds(PlayerProfile::Total_Rounds() + 1);
      break;
    }
    default:
      break;
  }
}

void BKR_AnalyticsEventManager::OnRoundStart() {
  const engine::Handle<RoomDataManager>& room = _RoomManager;
  // At this point round_result still holds the previous round's outcome, which OnRoundEnd wrote;
  // it becomes the last result before the new round can replace it.
  PlayerProfile::set_last_round_result(PlayerProfile::round_result);
  PlayerProfile::round_Id = room ? room->pRoomID : std::string();
  // Entries without user data are skipped, so they count neither as bots nor as humans.
  int bots = 0, humans = 0;
  if (const engine::Handle<ProfileManager>& profiles = _ProfileManager)
    for (const auto& entry : profiles->UserDataMap)
      if (entry.second) ++(entry.second->pIsBot ? bots : humans);
  PlayerProfile::set_round_adult_players(humans);
  const int roundNumber = room ? room->pRoundNumber : 0;
  // Further rounds in a friends room, such as round 2 of 5, update the profile above but send no
  // start. Without a room the number is 0, so a friends round is not reported then either.
  if (CurrentMode() == RoundMode::PlayWithFriends && roundNumber != 1) return;
  GameAnalyticsEventTracker* tracker = Tracker();
  if (!tracker) return;
  tracker->LogRoundStarted(kProduct, RoundOf(humans, bots, roundNumber), vintor::JsonObject::make());
}

// Gathers the outcome, writes it to the profile, and only then decides whether to report. The
// profile therefore follows every round, including the rounds of a friends room that send nothing.
void BKR_AnalyticsEventManager::OnRoundEnd(bool didWin) {
  engine::Handle<Game> game = Game::Instance();
  const engine::Handle<RoomDataManager>& room = _RoomManager;
  const engine::Handle<ProfileManager>& profiles = _ProfileManager;
  auto extra = vintor::JsonObject::make();
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  const QuestionList answered = loader ? loader->AnsweredQuestions() : QuestionList();
  // A null question still counts as answered in the total, but never as correct.
  const auto correct = std::count_if(answered.begin(), answered.end(), [](const QuestionPtr& q) { return q && q->isCorrect; });
  extra->set("total_questions_answered", static_cast<int64_t>(answered.size()));
  extra->set("total_answered_correctly", static_cast<int64_t>(correct));
  PlayerProfile::SetQuestionState("ended");
  PlayerProfile::set_last_level_group(PlayerProfile::level_group());

  int winners = 0, losers = 0, bots = 0, invited = 0, score = 0;
  bool creator = false;
  if (game && game->pIsSinglePlayer) {
    (didWin ? winners : losers) = 1;
    // A solo round has no user map to count, so it reports one human, nine bots and a score of 0.
    bots = 9;
  } else {
    score = profiles && profiles->MyUserData ? profiles->MyUserData->pRoundScore : 0;
    if (profiles)
      for (const auto& entry : profiles->UserDataMap) {
        const UserDataPtr& user = entry.second;
        if (!user) continue;
        if (user->pIsBot) {
          ++bots;
          // Bots are left out of the winner, loser and invited counts, so winners + losers is the
          // number of humans.
          continue;
        }
        invited += user->pIsInvited ? 1 : 0;
        // A spectator or a dead player is a loser; every other human is a winner. Several players
        // can win the same round.
        ++(user->pIsSpectator || user->pIsDead ? losers : winners);
      }
    creator = room && room->pAmIAdmin();
    // Raised before RoundOf runs below, which calls it a first play only when the count is exactly
    // 1: a count of 0 on entry becomes 1.
    PlayerProfile::SetiMultiplayerGameCount(PlayerProfile::iMultiplayerGameCount() + 1);
  }
  extra->set("total_winners", static_cast<int64_t>(winners));
  extra->set("total_losers", static_cast<int64_t>(losers));
  extra->set("is_creator", creator);
  const bool friends = CurrentMode() == RoundMode::PlayWithFriends;
  if (friends) {
    // Humans not marked as invited are counted as joining by code: 3 winners, 2 losers and 1
    // invited give 4.
    extra->set("total_players_joining_through_code", static_cast<int64_t>(winners + losers - invited));
    extra->set(" total_players_joining_through_chatinvite", static_cast<int64_t>(invited));
  }
  PlayerProfile::set_last_level(PlayerProfile::level());
  PlayerProfile::round_result = didWin ? "won" : "lost";
  PlayerProfile::set_round_adult_players(winners + losers);
  // A friends room reports only its last round: with 5 rounds in total, rounds 1 to 4 stop here.
  // Without a room nothing is sent for this mode.
  if (friends && !(room && room->pRoundNumber == room->pTotalRounds)) return;
  GameAnalyticsEventTracker* tracker = Tracker();
  if (!tracker) return;
  GameAnalyticsEventTracker::Round round = RoundOf(winners + losers, bots, 1);
  // Already set above from didWin, so the report and the profile agree.
  round.result = PlayerProfile::round_result;
  round.score = score;
  tracker->LogRoundEnded(kProduct, round, extra);
}

// An ignored screen leaves at once, so besides the open event it also skips the invite and cohort
// reports below.
void BKR_AnalyticsEventManager::LogUIScreenEvent(GenericScreen& screen) {
  for (const engine::Handle<GenericScreen>& ignored : _IgnoredAnalyticScreens)
    if (ignored.get() == &screen) return;
  GameAnalyticsEventTracker* tracker = Tracker();
  if (!tracker) return;
  // The lookup needs both the screen and the current mode, so one screen can go by different names
  // in different modes. Without a match the object's name is used.
  const AnalticalScreenNameMap* named = FirstForMode(_AnalticalScreenNameMap, CurrentMode(),
                                                     [&screen](const AnalticalScreenNameMap& e) { return e.Screen.get() == &screen; });
  tracker->LogUIOpen(kProduct, GameAnalyticsEventTracker::screen, named ? named->Name : screen.gameObject().name(), "");
  const bool fromInvite = quenbrook::core::QBSDKManager::HasInstance() && quenbrook::core::QBSDKManager::Instance().IsFromGameInvite();
  // Only the player who created the room reports the invite's creation, and not when the app was
  // itself opened from a game invite.
  if (_FriendsLobbyScreen.get() == &screen && _RoomManager && _RoomManager->pHasCreatedRoom && !fromInvite)
    tracker->LogGameInviteCreatedPlatformAction(false, false, GameAnalyticsEventTracker::screen, NameOf(_FriendsLobbyScreen), "internal",
                                                EventParameterMapping::APP_CODE);
  LogCohorts(screen);
}

// The end screens mark the kind of game played, once a device; the first game's kind once more.
void BKR_AnalyticsEventManager::LogCohorts(const GenericScreen& screen) {
  // A row applies when its end screen and its mode both match. Solo and online games are settled
  // on the round-end screen, friends games on the game-end screen, so a round end in a friends
  // room matches no row and logs nothing.
  struct Cohort {
    bool gameEnd;
    const char* mode;
    const char* firstGame;
    const char* played;
  };
  static constexpr Cohort kCohorts[] = {
      {false, "single_player", GameAnalyticsEventTracker::CohortBekoraSinglePlayerPlayedAsFirstGame,
       GameAnalyticsEventTracker::CohortBekoraSinglePlayerPlayed},
      {false, "vs_strangers", GameAnalyticsEventTracker::CohortBekoraOnlineModePlayedAsFirstGame,
       GameAnalyticsEventTracker::CohortBekoraOnlineModePlayed},
      {true, "vs_friends", GameAnalyticsEventTracker::CohortBekoraMultiPlayerPlayedAsFirstGame,
       GameAnalyticsEventTracker::CohortBekoraMultiPlayerPlayed},
  };
  const bool roundEnd = _RoundEndScreen.get() == &screen, gameEnd = _GameEndScreen.get() == &screen;
  GameAnalyticsEventTracker* tracker = Tracker();
  if (!tracker || !(roundEnd || gameEnd)) return;
  // Compared as text with the table's modes, so the table must use the same strings as
  // PlayerProfile::round_mode.
  const std::string mode = PlayerProfile::round_mode();
  for (const Cohort& cohort : kCohorts)
    if (cohort.gameEnd == gameEnd && mode == cohort.mode) {
      tracker->CheckAndLogFirstGamePlayedCohort(cohort.firstGame);
      tracker->CheckAndLogCohort(quenbrook::QBConstants::PlatformAppName, cohort.played);
      return;
    }
}

std::string BKR_AnalyticsEventManager::NameOf(const engine::Handle<GenericScreen>& screen) {
  return screen ? screen->gameObject().name() : std::string();
}

// Step number and name go into the profile even without a tracker, so parameters read from the
// profile later see the current step.
void BKR_AnalyticsEventManager::LogFTUEStep(int step, bool won) {
  PlayerProfile::ftue_step_no = step;
  PlayerProfile::ftue_step_name = GameConfig::TutorialStep(step, won);
  if (GameAnalyticsEventTracker* tracker = Tracker())
    tracker->LogFTUE(kProduct, step, PlayerProfile::ftue_step_name, PlayerProfile::ftue_version, nullptr);
}

// Works in a fixed order: count the game, log its first-time step, then set the round id, level
// and start type that the report reads. All of that happens without a tracker too; only the last
// part needs one.
void BKR_AnalyticsEventManager::LogSoloRoundStart() {
  PlayerProfile::SetiGameCount(PlayerProfile::iGameCount() + 1);
  const int games = PlayerProfile::iGameCount();
  GameAnalyticsEventTracker* tracker = Tracker();
  // The first, second and third game's start steps.
  static constexpr int kStartSteps[] = {3, 17, 21};
  // Game 1 logs step 3, game 2 step 17 and game 3 step 21; from the fourth game on there is none.
  // The check also keeps the index inside the table.
  if (games >= 1 && games <= static_cast<int>(std::size(kStartSteps))) LogFTUEStep(kStartSteps[games - 1]);
  // Drawn anew for each solo round and kept in the profile, where LogGameOver picks it up so that
  // start and end share one id.
  PlayerProfile::round_Id = NewRoundId();
  engine::Handle<Game> game = Game::Instance();
  PlayerProfile::set_level(game ? game->CurrentDeck() : std::string());
  if (game && game->pCurrentRoundMode != RoundMode::OnBoarding &&
      game->CurrentRoundStartType != RoundStartType::Auto_start_from_platform_ftue)
    game->CurrentRoundStartType = RoundStartType::New;
  if (!tracker) return;
  GameAnalyticsEventTracker::Round round = RoundOf(1, 9, 1);
  // RoundOf judged this by the multiplayer count; a solo round goes by the solo count, already
  // raised above.
  round.levelFirstPlay = games == 1;
  round.levelGroup.clear();
  tracker->LogRoundStarted(kProduct, round, vintor::JsonObject::make());
}

// Does not count the game itself: it relies on LogSoloRoundStart having raised the count, so the
// end step belongs to the same game as the start step.
void BKR_AnalyticsEventManager::LogGameOver(bool won) {
  const int games = PlayerProfile::iGameCount();
  static constexpr int kEndSteps[] = {14, 18, 22};
  // Games 1, 2 and 3 log steps 14, 18 and 22; won selects the name of the step.
  if (games >= 1 && games <= static_cast<int>(std::size(kEndSteps))) LogFTUEStep(kEndSteps[games - 1], won);
  GameAnalyticsEventTracker* tracker = Tracker();
  if (!tracker) return;
  GameAnalyticsEventTracker::Round round = RoundOf(1, 9, 1);
  round.levelFirstPlay = games == 1;
  round.result = won ? "won" : "lost";
  tracker->LogRoundEnded(kProduct, round, nullptr);
}

// Taps outside onboarding are ignored.
void BKR_AnalyticsEventManager::OnYevoQuibTap(int button, bool) {
  engine::Handle<Game> game = Game::Instance();
  if (!game || game->pCurrentRoundMode != RoundMode::OnBoarding) return;
  // An automatic move to the right answer takes precedence over the button, so it is not reported
  // as the player's choice. Otherwise button 1 gives "_quib" and any other "_yevo". The suffix
  // follows the question state: a state of "ended" and button 1 make "ended_quib".
  const char* suffix = game->pIsAutoMovedToCorrectPos ? "_auto_answer" : button == 1 ? "_quib" : "_yevo";
  LogOnboardEvent(PlayerProfile::QuestionState() + suffix, "OnBoarding", "");
}

// Both directions act only while the state is GAME_START; if the state changes while the focus is
// away, its return restores nothing.
void BKR_AnalyticsEventManager::OnApplicationFocus(bool focused) {
  if (currentState != S::GAME_START) return;
  if (!focused) {
    // The real result is put aside before it is overwritten; the other way round, "abandoned"
    // would be what comes back with the focus.
    last_round_result = PlayerProfile::last_round_result();
    PlayerProfile::set_last_round_result("abandoned");
  } else {
    PlayerProfile::set_last_round_result(last_round_result);
  }
}

bool BKR_AnalyticsEventManager::LogFunnelOnce(const std::string& step) {
  // The insertion fails for a step already in the set, so test and marking are one operation. The
  // set is static, so it outlives this component and lasts until ResetRunState.
  if (!loggedSteps_.insert(step).second) return false;
  LogFunnel(step);
  return true;
}

// Logs on every call, since only LogFunnelOnce consults the set; direct callers have to avoid
// repeats themselves. It goes through GameAnalyticsManager and so does not ask for a tracker.
void BKR_AnalyticsEventManager::LogFunnel(const std::string& step) {
  PlayerProfile::set_funnel_action(step);
  auto parameters = vintor::JsonObject::make();
  parameters->set("funnel_action", step);
  quenbrook::analytics::GameAnalyticsManager::LogEvent(kProduct, "bekora_gamestart_funnel", parameters, nullptr);
}

// The event's name is the prefix plus the given part: "ended_quib" becomes
// "qb_bekora_onb_ended_quib".
void BKR_AnalyticsEventManager::LogOnboardEvent(const std::string& event, const std::string& key, const std::string& value) {
  const std::string name = "qb_bekora_onb_" + event;
  vintor::QBDebug::RedLog("^^^^ Onb Ev: " + name + " param: action: " + key + " :val: " + value, 20);
  auto parameters = vintor::JsonObject::make();
  // With an empty value the key is left out as well, and the event goes out without parameters.
  if (!value.empty()) parameters->set(key, value);
  quenbrook::analytics::GameAnalyticsManager::LogEvent(kProduct, name, parameters, nullptr);
}

// Unlike the funnel and onboarding events, this one and LogBKRAnyEvent need the tracker and are
// silently dropped without it.
void BKR_AnalyticsEventManager::LogSocialEvent(const std::string& action, const std::string& channel) {
  if (GameAnalyticsEventTracker* tracker = Tracker()) tracker->LogSocial(kProduct, action, channel, 0, "");
}

void BKR_AnalyticsEventManager::LogBKRAnyEvent(const std::string& eventName,
                                               const GameAnalyticsEventTracker::Params& parameters) {
  if (GameAnalyticsEventTracker* tracker = Tracker()) tracker->LogEvent(kProduct, eventName, parameters);
}

}  // namespace jollivo::bekora
