/*
 * Turns what happens in the shell and its games into named events with parameter maps, sends them
 * through GameAnalyticsManager and keeps the tracked counters and time stamps in step. A launch
 * runs from StartTracking through Init to TriggerGameLaunch, which closes a leftover session
 * before it opens the next. Pause, focus loss and quit stamp the time and save; a return after a
 * long enough absence ends the old sessions and starts new ones. A round is reported under its
 * product and again under the platform. Several helpers write into the map they are given, so the
 * order of setting keys and sending events matters.
 */
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/analytics/GameStarted.h"

#include "base/util/QBConstants.h"
#include "backend/clients/ClientConstants.h"
#include "engine/GameObject.h"
#include "framework/LocalStorage.h"
#include "framework/SceneSingleton.h"
#include "framework/UtilDevice.h"
#include "framework/UtilTime.h"
#include "platform/events/GameActionManager.h"
#include "shell/analytics/AdjustManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/game/GameLoader.h"

namespace quenbrook {

using analytics::GameAnalyticsManager;
using vintor::JsonObject;
using vintor::JsonObjectPtr;

namespace {

const std::string kPlatform = QBConstants::PlatformAppName;
// The split that most methods here turn on: the platform's own name, compared exactly, against any
// other name, which is treated as a game.
bool IsPlatform(const std::string& product) { return product == kPlatform; }
std::int64_t Now() { return vintor::Util::CurrentUTCTimestamp(); }
AnalyticsParameterTracking& Tracking() { return AnalyticsParameterTracking::Instance(); }

// The map to fill: the given one when it has entries, else a new one.
JsonObjectPtr OwnOrNew(const JsonObjectPtr& given) { return given && given->size() > 0 ? given : JsonObject::make(); }
// Leaves the key out for an empty text, so a receiver sees a missing key rather than an empty
// value.
void SetIfGiven(const JsonObjectPtr& map, const char* key, const std::string& text) {
  if (!text.empty()) map->set(key, text);
}
// Zero and negative counts leave the key out, which makes "none" and "not given" look the same in
// the event.
void SetIfAbove0(const JsonObjectPtr& map, const char* key, int count) {
  if (count > 0) map->set(key, count);
}

// The keys both round events share.
void SetRoundKeys(const JsonObjectPtr& map, const GameAnalyticsEventTracker::Round& round) {
  using T = GameAnalyticsEventTracker;
  map->set(T::round_adult_players_key, round.adultPlayers);
  map->set(T::round_underage_players_key, round.underagePlayers);
  map->set(T::round_bot_players_key, round.botPlayers);
  // The total is derived here and not taken from the caller: 2 adults, 1 underage player and 3
  // bots give 6.
  map->set(T::round_total_players_key, round.adultPlayers + round.underagePlayers + round.botPlayers);
  map->set(T::round_mode_key, round.roundMode);
  map->set(T::round_start_type_key, round.roundStartType);
  map->set(T::level_first_play_key, round.levelFirstPlay);
  map->set(T::round_id_key, round.roundId);
}
void SetSpendAndLevel(const JsonObjectPtr& map, const GameAnalyticsEventTracker::Round& round) {
  using T = GameAnalyticsEventTracker;
  SetIfAbove0(map, T::gc_key, round.basicCurrSpent);
  SetIfAbove0(map, T::pc_key, round.premCurrSpent);
  SetIfAbove0(map, T::sc_key, round.jollivoCurrSpent);
  SetIfGiven(map, T::level_grp_key, round.levelGroup);
  SetIfGiven(map, T::round_equip_key, round.roundEquip);
  SetIfGiven(map, T::level_key, round.level);
}

// Marks the cohort in the product's store; true when it was not marked yet. The platform
// first takes a mark that the older "platform" store holds.
bool FirstTimeOf(const std::string& productName, const std::string& eventName) {
  auto store = vintor::LocalStorage::GetLocalStorage(productName);
  if (IsPlatform(productName)) {
    // The older mark is copied before the check below, so a platform cohort that was logged under
    // the older store is not logged again. When both names lead to the same store object there is
    // nothing to copy.
    auto older = vintor::LocalStorage::GetLocalStorage(std::string(QBConstants::platformGameId));
    if (older != store && older->HasKey(eventName)) store->SetInt(eventName, older->GetInt(eventName));
  }
  if (store->GetInt(eventName) != 0) return false;
  // The mark is set before the caller logs, so asking again for the same product and event gives
  // false. Callers must therefore log whenever this returns true, as the chance does not come
  // back.
  store->SetInt(eventName, 1);
  return true;
}

}  // namespace

std::string GameAnalyticsEventTracker::CodeOf(const std::string& productName) {
  // A game's code comes from GameLoader and does not depend on the name passed in. Events for a
  // game thus carry the code GameLoader reports at the moment of logging.
  return IsPlatform(productName) ? QBConstants::AppCode : GameLoader::GameCode();
}

std::string GameAnalyticsEventTracker::Prefixed(const std::string& productName, const std::string& name) {
  // With code "ab" and name "ui", the event is called "ab_ui". Events sent without this prefix
  // share one name across products.
  return CodeOf(productName) + "_" + name;
}

void GameAnalyticsEventTracker::Reset() {
  // With the flag cleared, the next Init launches the platform again; with the product gone, Init
  // launches no game until StartTracking names one.
  initialized_ = false;
  productName_.reset();
  userId_.clear();
}

void GameAnalyticsEventTracker::StartTracking(const std::string& productName, const std::string& appCode,
                                              ParameterConverter converter) {
  // Earlier tracking is stopped before anything new is registered, and the component that receives
  // the app's life-cycle calls is ensured before the first launch is logged.
  StopTracking();
  GameAnalyticsEventTrackerComponent::Ensure();
  GameAnalyticsManager::InitGame(QBConstants::AppCode, kPlatform, &EventParameterMapping::GetParameterValue, nullptr);
  // The platform is registered above with its own resolver in any case. When appCode is the
  // platform's, this second registration is skipped and the converter passed in is not used.
  if (appCode != QBConstants::AppCode) GameAnalyticsManager::InitGame(appCode, productName, std::move(converter), nullptr);
  // Must be set before Init, which reads it to decide whether a game is launched as well.
  productName_ = productName;
  Init();
}

void GameAnalyticsEventTracker::Init() {
  // While the flag stays set, the platform is launched once, but a game is launched at each call.
  // Starting game A and then game B under one flag gives one platform launch and one for each
  // game, with the platform's first.
  if (!initialized_) {
    initialized_ = true;
    TriggerGameLaunch(kPlatform);
  }
  if (productName_ && !IsPlatform(*productName_)) TriggerGameLaunch(*productName_);
}

void GameAnalyticsEventTracker::SetUserId(const std::string& playerId) {
  userId_ = playerId;
  GameAnalyticsManager::SetUserId(playerId);
}

bool GameAnalyticsEventTracker::IsFirstGamePlayed(const std::string& product) {
  return Tracking().IsFirstGamePlayed(product);
}

void LogGameStarted(GameAnalyticsEventTracker& /*tracker*/, const std::string& productName) {
  // The platform is not a game, so it must stay out of the games list: GamesPlayed decides below
  // which first-game events are sent.
  if (!IsPlatform(productName)) Tracking().AddGame(productName);
}

void GameAnalyticsEventTracker::LogEvent(const std::string& productName, const std::string& eventName,
                                         const Params& parameters) {
  GameAnalyticsManager::LogEvent(productName, eventName, parameters, nullptr);
}

void GameAnalyticsEventTracker::LogEventWithBasicParameters(const std::string& productName,
                                                            const std::string& eventName, const Params& parameters) {
  GameAnalyticsManager::LogEventWithBasicParameters(productName, eventName, parameters);
}

void GameAnalyticsEventTracker::LogSessionStarted(const std::string& productName) {
  GameAnalyticsManager::LogEvent(productName, CodeOf(productName) + "_session_start");
}

void GameAnalyticsEventTracker::LogSessionEnded(const std::string& productName) {
  GameAnalyticsManager::LogEvent(productName, CodeOf(productName) + "_session_end");
}

void GameAnalyticsEventTracker::LogFirstLaunch(const std::string& productName) {
  GameAnalyticsManager::LogEvent(productName, first_launch);
}

void GameAnalyticsEventTracker::LogPlayerAttribution(const std::string& productName) {
  GameAnalyticsManager::LogEvent(productName, "player_attr");
}

void GameAnalyticsEventTracker::LogFTUEEvent(const std::string& productName, const char* event, int stepNumber,
                                             const std::string& stepName, float ftueVersion,
                                             const Params& additionalParams) {
  // A non-empty map from the caller is filled in place, so the three keys set here remain in it
  // after the call. A null or empty one is replaced by a new map and left untouched.
  JsonObjectPtr params = OwnOrNew(additionalParams);
  params->set("ftue_step_no", stepNumber);
  params->set("ftue_step_name", stepName);
  params->set("ftue_version", ftueVersion);
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, event), params, nullptr);
}

void GameAnalyticsEventTracker::LogFTUE(const std::string& productName, int stepNumber, const std::string& stepName,
                                        float ftueVersion, const Params& additionalParams) {
  LogFTUEEvent(productName, ftue, stepNumber, stepName, ftueVersion, additionalParams);
}

void GameAnalyticsEventTracker::LogFTUESkip(const std::string& productName, int stepNumber, const std::string& stepName,
                                            float ftueVersion, const Params& additionalParams) {
  LogFTUEEvent(productName, ftue_skip, stepNumber, stepName, ftueVersion, additionalParams);
}

void GameAnalyticsEventTracker::LogFTUEStepName(const std::string& productName, const std::string& stepName,
                                                float ftueVersion) {
  // Same event name as LogFTUE but without "ftue_step_no", for steps that are known by name alone.
  JsonObjectPtr params = JsonObject::make();
  params->set("ftue_step_name", stepName);
  params->set("ftue_version", ftueVersion);
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, ftue), params, nullptr);
}

void GameAnalyticsEventTracker::LogFTUECompleted(const std::string& productName) {
  GameAnalyticsManager::LogEvent(productName, ftue_completed);
}

void GameAnalyticsEventTracker::LogUIOpen(const std::string& productName, const std::string& uiType,
                                          const std::string& uiName, const std::string& uiAction) {
  JsonObjectPtr params = JsonObject::make();
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  SetIfGiven(params, "uiAction", uiAction);
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, ui_open), params, nullptr);
}

void GameAnalyticsEventTracker::LogProfile(const std::string& productName, const std::string& uiType,
                                           const std::string& uiName, const std::string& profileAction) {
  JsonObjectPtr params = JsonObject::make();
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  params->set("profile_action", profileAction);
  GameAnalyticsManager::LogEvent(productName, profile, params, nullptr);
}

void GameAnalyticsEventTracker::LogEconomy(const std::string& productName, const std::string& uiType,
                                           const std::string& uiName, const Economy& economy) {
  JsonObjectPtr params = JsonObject::make();
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  // The optional parts are sent just when they hold something. A purchase of 50 in basic currency
  // and 0 in premium sends gc_key with 50 and no pc_key.
  SetIfGiven(params, "econ_cat_1", economy.cat1);
  SetIfGiven(params, "econ_cat_2", economy.cat2);
  SetIfGiven(params, "econ_cat_3", economy.cat3);
  SetIfGiven(params, "econ_cat_4", economy.cat4);
  SetIfGiven(params, "iap_sku_id", economy.skuId);
  SetIfGiven(params, "iap_sku_content", economy.skuContent);
  SetIfGiven(params, "iap_sku_type", economy.skuType);
  SetIfAbove0(params, gc_key, economy.basicCurrSpent);
  SetIfAbove0(params, pc_key, economy.premCurrSpent);
  SetIfAbove0(params, sc_key, economy.jollivoCurrSpent);
  // The class name is needed here: the parameter "economy" hides the event-name constant of the
  // same name.
  GameAnalyticsManager::LogEvent(productName, GameAnalyticsEventTracker::economy, params, nullptr);
}

void GameAnalyticsEventTracker::LogSocial(const std::string& productName, const std::string& socialAction,
                                          const std::string& socialChannel, int socialUserCount,
                                          const std::string& gameCode) {
  JsonObjectPtr params = JsonObject::make();
  params->set("social_action", socialAction);
  params->set("social_channel", socialChannel);
  SetIfAbove0(params, "social_user_count", socialUserCount);
  SetIfGiven(params, "game_code", gameCode);
  GameAnalyticsManager::LogEvent(productName, social, params, nullptr);
}

void GameAnalyticsEventTracker::LogUnlockFeature(const std::string& productName, const std::string& featureName) {
  GameAnalyticsManager::LogEvent(productName, unlock_feature, "feature_name", featureName);
}

void GameAnalyticsEventTracker::LogGetCard(const std::string& productName, const std::string& cardName) {
  GameAnalyticsManager::LogEvent(productName, get_card, "card_id", cardName);
}

void GameAnalyticsEventTracker::LogPlatformAction(const std::string& productName, const std::string& uiType,
                                                  const std::string& uiName, const std::string& actionType,
                                                  const std::string& actionSubtype, const std::string& actionAutonomy,
                                                  const std::string& channel, const std::string& targetGameCode,
                                                  int socialUserCount, const Params& eventParams) {
  // As in LogFTUEEvent, a caller's non-empty map is written into directly, and the keys set below
  // replace entries it already had under the same names.
  JsonObjectPtr params = OwnOrNew(eventParams);
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  params->set("platform_action_type", actionType);
  // A subtype equal to the type adds nothing and is left out, so a receiver should read a missing
  // subtype as "same as the type".
  if (actionSubtype != actionType) params->set("platform_action_subtype", actionSubtype);
  params->set("platform_action_autonomy", actionAutonomy);
  params->set("channel", channel);
  params->set(target_game_code, targetGameCode);
  SetIfAbove0(params, "user_count", socialUserCount);
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, platform_action), params, nullptr);
}

void GameAnalyticsEventTracker::LogGroupInviteJoinAction(const std::string& /*source*/, const std::string& channel) {
  // A user count of 0 keeps "user_count" out of the event, and the platform's own code is the
  // target because no game is involved.
  LogPlatformAction(kPlatform, screen, "chat", "join_chat", "join_via_invite", manual, channel, QBConstants::AppCode, 0,
                    nullptr);
}

void GameAnalyticsEventTracker::LogJoinViaReferralAction(const std::string& screenName, bool isNewUser,
                                                         const std::string& channel, const Params& eventParams) {
  // Builds the subtype from the flag: true gives "join_via_invite_new_user", false gives
  // "join_via_invite_existing_user". The first piece is a std::string so that + joins text instead
  // of adding pointers. This action is marked automatic, while the invite actions are marked
  // manual.
  LogPlatformAction(kPlatform, screen, screenName, "join_via_referral",
                    std::string("join_via_invite_") + (isNewUser ? "new" : "existing") + "_user", automatic, channel,
                    QBConstants::AppCode, 0, eventParams);
}

void GameAnalyticsEventTracker::LogGameInvitePlatformAction(const std::string& productName, bool isOneVOne,
                                                            const std::string& uiType, const std::string& uiName,
                                                            const std::string& actionSubtype,
                                                            const std::string& channel,
                                                            const std::string& targetGameCode) {
  LogPlatformAction(productName, uiType, uiName, isOneVOne ? "1v1GameInvite" : "GroupGameInvite", actionSubtype, manual,
                    channel, targetGameCode, 0, nullptr);
}

void GameAnalyticsEventTracker::LogGameInviteCreatedPlatformAction(bool isOneVOne, bool isViaIntent,
                                                                   const std::string& uiType, const std::string& uiName,
                                                                   const std::string& channel,
                                                                   const std::string& targetGameCode) {
  // Two flags choose one of four subtypes. A one-versus-one invite that is not sent by intent
  // gives OnevOneGameInviteCreatedInGame; a group invite by intent gives
  // GroupGameInviteSentOutFromInGame. The action type itself depends on isOneVOne alone and is
  // chosen in LogGameInvitePlatformAction.
  const char* subtype = isOneVOne ? (isViaIntent ? OnevOneGameInviteSentOutFromInGame : OnevOneGameInviteCreatedInGame)
                                  : (isViaIntent ? GroupGameInviteSentOutFromInGame : GroupGameInviteCreatedInGame);
  LogGameInvitePlatformAction(kPlatform, isOneVOne, uiType, uiName, subtype, channel, targetGameCode);
}

void GameAnalyticsEventTracker::LogGameInviteGameStartPlatformAction(bool isOneVOne, const std::string& uiType,
                                                                     const std::string& uiName,
                                                                     const std::string& channel,
                                                                     const std::string& targetGameCode) {
  LogGameInvitePlatformAction(kPlatform, isOneVOne, uiType, uiName,
                              isOneVOne ? OnevOneGameInviteLedToGameStart : GroupGameInviteLedToGameStart, channel,
                              targetGameCode);
}

void GameAnalyticsEventTracker::LogGameDownloadFunnel(const std::string& uiName, const std::string& uiType,
                                                      const std::string& funnelAction, const std::string& gameCode) {
  // The name comes before the type in this signature, the reverse of LogUIOpen and LogProfile.
  // Both are strings, so swapped arguments would compile and send wrong values.
  JsonObjectPtr params = JsonObject::make();
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  params->set(funnel_action_key, funnelAction);
  params->set(target_game_code, gameCode);
  GameAnalyticsManager::LogEvent(kPlatform, qnbk_gd_funnel, params, nullptr);
}

void GameAnalyticsEventTracker::LogGameLaunch(const std::string& uiName, const std::string& uiType,
                                              const std::string& gameCode) {
  JsonObjectPtr params = JsonObject::make();
  params->set(ui_type_key, uiType);
  params->set(ui_name_key, uiName);
  params->set(target_game_code, gameCode);
  GameAnalyticsManager::LogEvent(kPlatform, qnbk_game_launch, params, nullptr);
}

void GameAnalyticsEventTracker::LogGamePlayed(const std::string& uiName, const std::string& uiType,
                                              const std::string& gameCode) {
  // Sends the same event as a launch, so launches and plays logged this way cannot be told apart
  // by name.
  LogGameLaunch(uiName, uiType, gameCode);
}

void GameAnalyticsEventTracker::LogABTest(const std::string& experimentName, const std::string& variantName) {
  JsonObjectPtr params = JsonObject::make();
  params->set(exp_name_key, experimentName);
  params->set(var_name_key, variantName);
  GameAnalyticsManager::LogEvent(kPlatform, exp_register_player, params, nullptr);
}

void GameAnalyticsEventTracker::LogRevenue(const std::string& productId, double price, const std::string& transactionId) {
  JsonObjectPtr params = JsonObject::make();
  params->set("transactionId", transactionId);
  params->set("price", price);
  params->set("prodId", productId);
  GameAnalyticsManager::LogEvent(kPlatform, iap_success, params, nullptr);
}

void GameAnalyticsEventTracker::TriggerInterWatched() { GameAnalyticsManager::LogEvent(kPlatform, inter_ad_watched); }
void GameAnalyticsEventTracker::TriggerIncentAdWatched() { GameAnalyticsManager::LogEvent(kPlatform, incent_ad_watched); }

void GameAnalyticsEventTracker::LogApplicationQuit(const std::string& productName) {
  // A background stamp of 0 makes TriggerAppInForeground return early, so the session closed here
  // is not ended a second time on the next return to the foreground. The store is saved before the
  // session-end event is logged.
  Tracking().SetBackgroundTimeStamp(0);
  vintor::LocalStorage::GetLocalStorage(productName)->SaveWithHash();
  LogSessionEnded(productName);
}

void GameAnalyticsEventTracker::LogRoundStarted(const std::string& productName, const Round& round,
                                                const Params& additionalParams) {
  JsonObjectPtr map = JsonObject::make();
  SetRoundKeys(map, round);
  SetSpendAndLevel(map, round);
  map->set(round_num_key, round.roundNum);
  analytics::MergeInto(map, additionalParams);
  SetIfAbove0(map, loading_delay_key, round.loadingDelay);
  // The product gets two events: the prefixed one with the full map and a plain round_started
  // without parameters.
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, round_starting), map, nullptr);
  GameAnalyticsManager::LogEvent(productName, round_started);
  auto& tracking = Tracking();
  // Counted under the product and, for a game, under the platform too; a platform round is added
  // just once. This has to come before the counts are read below, so that they include the round
  // now starting.
  tracking.updateTotalRounds(productName, 1);
  tracking.updateTotalRoundsInSess(productName, 1);
  if (!IsPlatform(productName)) {
    tracking.updateTotalRounds(kPlatform, 1);
    tracking.updateTotalRoundsInSess(kPlatform, 1);
  }
  const std::string code = CodeOf(productName);
  // Added after the product's own event has been passed on; it is there for the platform events
  // that follow.
  map->set(target_game_code, code);
  // Done before GamesPlayed is read, so a game's very first round already counts the game itself.
  if (!IsPlatform(productName)) tracking.AddGame(productName);
  if (round.roundNum == 1) {
    const int games = tracking.GamesPlayed();
    const int rounds = tracking.TotalRounds();
    // With roundNum 1, counts of 1 game and 1 round take the first branch, and 2 games with 2
    // rounds take the second. Five rounds match neither, and a roundNum of 2 does not get this
    // far.
    if (games == 1 && rounds < 2) {
      // LogFTUE fills this same map, so its three ftue keys are still there when the platform's
      // round_starting event is sent below.
      LogFTUE(kPlatform, 11, first_game_first_round_started, QBConstants::ftue_version, map);
      GameAnalyticsManager::LogEvent(kPlatform, game_played);
    } else if (games > 0 && rounds == 2) {
      LogFTUE(kPlatform, 11, second_game_first_round_started, QBConstants::ftue_version, map);
    }
  }
  GameAnalyticsManager::LogEvent(kPlatform, round_starting, map, nullptr);
  if (!IsPlatform(productName)) tracking.SetLastGamePlayed(productName);
  // Raised last, so listeners that read the counters or the last game played find them already
  // updated.
  core::GameActionManager::InGameActions::OnRoundStarted.raise(productName, code, round.roundNum);
}

void GameAnalyticsEventTracker::LogRoundEnded(const std::string& productName, const Round& round,
                                              const Params& additionalParams) {
  JsonObjectPtr map = JsonObject::make();
  // Merged before the round's keys are set, so the result, score and other values from the round
  // are written after whatever the caller added. LogRoundStarted merges after them instead.
  analytics::MergeInto(map, additionalParams);
  SetRoundKeys(map, round);
  map->set(round_result_key, round.result);
  map->set(round_score_key, round.score);
  map->set(round_star_key, round.stars);
  map->set(xp_value_key, round.xpValueAdded);
  SetSpendAndLevel(map, round);
  map->set(round_num_key, round.roundNum);
  const std::string code = CodeOf(productName);
  // Set before the first event here, so the product's event carries the target code as well as the
  // platform's.
  map->set(target_game_code, code);
  GameAnalyticsManager::LogEvent(productName, Prefixed(productName, round_ending), map, nullptr);
  auto& tracking = Tracking();
  // Ending a round changes no counter; these are the numbers that LogRoundStarted left behind.
  const int games = tracking.GamesPlayed();
  const int rounds = tracking.TotalRounds();
  // Beyond 2 games or 3 rounds no ftue event is considered. Ending the very first round, with 1
  // game and 1 round counted, sends step 12.
  if (games <= 2 && rounds <= 3) {
    if (games == 1 && rounds <= 1) {
      LogFTUE(kPlatform, 12, first_game_first_round_ended, QBConstants::ftue_version, map);
    } else if (rounds == 3) {
      LogFTUE(kPlatform, 11, second_game_first_round_ended, QBConstants::ftue_version, map);
    }
  }
  GameAnalyticsManager::LogEvent(kPlatform, round_ending, map, nullptr);
  core::GameActionManager::InGameActions::OnRoundEnded.raise(productName, code, round.roundNum);
}

void GameAnalyticsEventTracker::CheckAndLogCohort(const std::string& productName, const std::string& eventName) {
  if (FirstTimeOf(productName, eventName)) GameAnalyticsManager::LogEvent(productName, eventName);
}

void GameAnalyticsEventTracker::CheckAndLogCohortWithBasicParameters(const std::string& productName,
                                                                     const std::string& eventName) {
  // Shares its mark with CheckAndLogCohort: for one product and event name, whichever of the two
  // is called first logs and the other then stays silent.
  if (FirstTimeOf(productName, eventName)) LogEventWithBasicParameters(productName, eventName, nullptr);
}

void GameAnalyticsEventTracker::CheckAndLogFirstGamePlayedCohort(const std::string& cohort) {
  // An empty argument means GameLoader's own cohort for a first game. Nothing is logged unless a
  // cohort name is found, the tracker's list check agrees and exactly one game has been played.
  const std::string first = cohort.empty() ? GameLoader::FirstGameCohort() : cohort;
  auto& tracking = Tracking();
  if (first.empty() || !tracking.IsFirstGameInCohortList() || tracking.GamesPlayed() != 1) return;
  // Without an item id nothing is added to the list, yet the events below are still sent.
  if (auto id = GameLoader::GameItemId()) tracking.AddGameToCohortList(*id);
  GameAnalyticsManager::LogEvent(kPlatform, first);
  // A cohort given by the caller is followed by GameLoader's, two events in all; with an empty
  // argument the line above has already sent that one.
  if (!cohort.empty()) GameAnalyticsManager::LogEvent(kPlatform, GameLoader::FirstGameCohort());
}

void GameAnalyticsEventTracker::CheckAndLogGameCohort() {
  // A game without a cohort logs nothing. The mark is kept under the platform, so two games that
  // share a cohort name log it once between them.
  if (const std::string cohort = GameLoader::Cohort(); !cohort.empty()) CheckAndLogCohort(kPlatform, cohort);
}

void GameAnalyticsEventTracker::LogCohortForGamePlayed() {
  CheckAndLogFirstGamePlayedCohort();
  CheckAndLogGameCohort();
}

void GameAnalyticsEventTracker::TriggerDaysSinceInstallUpdate(int days) {
  // Tested from the longest band down, so one band at most is chosen: 10 days gives d7_retained,
  // 30 gives d30_retained. Day 0 has no band and sends just player_retained.
  const char* band = days >= 30 ? d30_retained
                     : days >= 14 ? d14_retained
                     : days >= 7  ? d7_retained
                     : days >= 3  ? d3_retained
                     : days >= 1  ? d1_retained
                                  : nullptr;
  if (band) GameAnalyticsManager::LogEvent(kPlatform, band);
  GameAnalyticsManager::LogEvent(kPlatform, player_retained);
}

void GameAnalyticsEventTracker::TriggerGameLaunch(const std::string& productName) {
  if (productName.empty()) return;
  auto& tracking = Tracking();
  // One reading of the clock serves the stamps set directly in this method, so they agree with
  // each other.
  const std::int64_t now = Now();
  if (tracking.getFirstLaunchTimeStamp(productName) == 0) tracking.setFirstLaunchTimeStamp(productName, now);
  // A start stamp above 0 is left from an earlier launch, so that session is ended first. This
  // must come before the stamps below are overwritten and before the new session start is logged.
  if (tracking.getGameStartTimeStamp(productName) > 0) LogApplicationQuit(productName);
  tracking.setLastSessTimeStamp(productName, now);
  if (!IsPlatform(productName)) {
    // A game stops here: install, retention and first-launch steps belong to the platform. Its
    // session start is logged directly, without the IncrementSessionCount call that StartSession
    // makes.
    tracking.setGameStartTimeStamp(productName, now);
    LogSessionStarted(productName);
    return;
  }
  // An install stamp of 0 marks the first launch. The answer is kept in a variable because the
  // stamp is set just below, while the last line of this method still needs it.
  const bool firstLaunch = tracking.InstallTimeStamp() == 0;
  if (firstLaunch) {
    tracking.SetInstallTimeStamp(now);
    tracking.SetPrevSessTimeStamp(now);
    LogFirstLaunch(kPlatform);
  }
  // Runs after the install stamp has been set, so on a first launch the days are counted from a
  // real install time and not from 0.
  TriggerDaysSinceInstallUpdate(tracking.DaysSinceInstall());
  tracking.SetGameStartTimeStamp(now);
  StartSession(kPlatform);
  // The first ftue step is sent after the session start, so it falls inside the platform's new
  // session.
  if (firstLaunch) LogFTUE(kPlatform, 1, jollivo_ui_splash_shown, QBConstants::ftue_version, nullptr);
}

void GameAnalyticsEventTracker::StartSession(const std::string& productName) {
  auto& tracking = Tracking();
  tracking.setLastSessTimeStamp(productName, Now());
  // Counted before the event is logged, so a session total read while logging includes this
  // session.
  tracking.IncrementSessionCount(productName);
  LogSessionStarted(productName);
}

void GameAnalyticsEventTracker::SaveAnalyticsParams(const std::string& productName) {
  auto& tracking = Tracking();
  const std::int64_t now = Now();
  // TriggerAppInForeground compares this stamp with the time of return to decide whether a new
  // session begins.
  tracking.SetBackgroundTimeStamp(now);
  if (!productName.empty() && !IsPlatform(productName)) {
    // In both pairs the total time is updated while the last-session stamp still has its old
    // value, and the stamp moves to now afterwards. An empty product or the platform's own name
    // skips this block, so the platform is not updated twice.
    tracking.setTotalTime(productName);
    tracking.setLastSessTimeStamp(productName, now);
  }
  tracking.setTotalTime(kPlatform);
  tracking.setLastSessTimeStamp(kPlatform, now);
  vintor::LocalStorage::GetLocalStorage(kPlatform)->SaveWithHash();
}

void GameAnalyticsEventTracker::TriggerAppInForeground(const std::string& productName, bool foreground) {
  if (!foreground) {
    SaveAnalyticsParams(productName);
    return;
  }
  const std::int64_t background = Tracking().BackgroundTimeStamp();
  // A stamp below 1 means no time in the background is on record. An absence one second short of
  // numSecondsForNewSess continues the session; exactly that many seconds starts a new one.
  if (background < 1 || Now() - background < AnalyticsParameterTracking::numSecondsForNewSess) return;
  const bool game = !productName.empty() && !IsPlatform(productName);
  if (game) {
    // The game's session is closed before the platform's, and below the platform's is opened
    // before the game's, so a game session stays nested within a platform session.
    vintor::LocalStorage::GetLocalStorage(productName)->SaveWithHash();
    LogSessionEnded(productName);
  }
  LogSessionEnded(kPlatform);
  StartSession(kPlatform);
  if (game) StartSession(productName);
}

void GameAnalyticsEventTracker::OnApplicationFocus(bool focused) {
  // Gaining focus does nothing here; the check for a new session is made when OnApplicationPause
  // reports a resume.
  if (!focused) SaveAnalyticsParams(Tracked());
}

void GameAnalyticsEventTracker::OnApplicationPause(bool paused) {
  if (paused) {
    // The services are told of the end of the session before the save. On resume they are told of
    // the start first, so session events logged by TriggerAppInForeground come after it.
    GameAnalyticsManager::TriggerAnalyticsSessionEnd();
    SaveAnalyticsParams(Tracked());
  } else {
    GameAnalyticsManager::TriggerAnalyticsSessionStart();
    TriggerAppInForeground(Tracked(), true);
  }
}

// Quitting saves but logs no session end. That event follows at the product's next
// TriggerGameLaunch, if its start stamp is still above 0.
void GameAnalyticsEventTracker::OnApplicationQuit() { SaveAnalyticsParams(Tracked()); }

void GameAnalyticsEventTrackerComponent::Ensure() {
  // Looked up by name first, so repeated StartTracking calls share one component and attribution
  // listeners are not added again.
  vintor::findOrCreateComponent<GameAnalyticsEventTrackerComponent>(GameAnalyticsEventTracker::kComponentName);
}

void GameAnalyticsEventTrackerComponent::Awake() {
  // The component has to outlive scene changes, or pause and focus calls would stop reaching the
  // tracker after the first load.
  gameObject().keepAcrossLoads();
  // Held in a member because OnDestroy must hand the same pointer to RemoveListeners; a new
  // function object with the same body would be a different listener.
  onAttribution_ = std::make_shared<const std::function<void(const vintor::JsonObjectPtr&)>>(
      [](const vintor::JsonObjectPtr&) { GameAnalyticsEventTracker::Instance().LogPlayerAttribution(kPlatform); });
  core::AdjustManager::AddListeners(onAttribution_, nullptr, nullptr);
  // The id is requested but the answer is ignored by this callback.
  vintor::Util::GetAdvertisingId([](const std::string&) {});
}

void GameAnalyticsEventTrackerComponent::OnDestroy() {
  // Takes back the listener that Awake added, so attribution arriving later no longer calls into
  // the tracker through this component.
  core::AdjustManager::RemoveListeners(onAttribution_, nullptr, nullptr);
}

}  // namespace quenbrook
