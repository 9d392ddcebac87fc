/*
 * Turns calls from the app into named analytics events and ties them to play sessions. A caller
 * passes a product name and the event's details; the product decides the code put before a
 * prefixed name, and the finished parameter map goes on to the manager. Engine callbacks enter
 * through the component, which forwards them to the current tracker instance. Counters that must
 * outlast the run belong to AnalyticsParameterTracking, while the tracker itself remembers only
 * the tracked product, the user id and whether the platform has launched. Session steps depend on
 * order, because elapsed time is measured from a stored start that the next session overwrites.
 */
#pragma once
// The app's one front door for analytics. Screens, games and services call it to log what
// happened; each operation builds the event's name and parameters and hands them to
// GameAnalyticsManager, which fills them from the product's configuration and fans them out
// to the providers. It also owns the analytics session: it tracks one product at a time
// beside the platform, starts and ends sessions on launch, pause and return, and moves the
// saved counters. A kept scene object named "GameAnalyticsEventTracker" carries the
// component that hears the engine's pause, focus and quit.
//
// Prefixed events are named "{code}_{name}": the app code for the platform, else the loaded
// game's code. A key "added when given" is added for a non-empty text or a count above 0.
//
//   auto& tracker = GameAnalyticsEventTracker::Instance();
//   tracker.StartTracking(QBConstants::PlatformAppName, QBConstants::AppCode, &EventParameterMapping::GetParameterValue);
//   tracker.LogUIOpen(QBConstants::PlatformAppName, GameAnalyticsEventTracker::screen, "home", "");
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "framework/Json.h"
#include "framework/Replaceable.h"
#include "platform/analytics/ParameterConverter.h"

namespace quenbrook {

class GameAnalyticsEventTracker : public vintor::Replaceable<GameAnalyticsEventTracker> {
 public:
  // Event names.
  static constexpr const char* ftue_completed = "ftue_completed";
  // The number counts days since the install, which DaysSinceInstall rounds to the nearest day
  // without adding one. getPlayerAge does add one, so the two scales must not be mixed: 40 hours
  // after both install and first launch, the first gives 2 and the second gives 3.
  static constexpr const char* d1_retained = "d1_retained";
  static constexpr const char* d3_retained = "d3_retained";
  static constexpr const char* d7_retained = "d7_retained";
  static constexpr const char* d14_retained = "d14_retained";
  static constexpr const char* d30_retained = "d30_retained";
  static constexpr const char* inter_ad_watched = "inter_ad_watched";
  static constexpr const char* incent_ad_watched = "incent_ad_watched";
  static constexpr const char* round_starting = "round_starting";
  // The text sent is "iap_buyer", without the identifier's prefix, so look for that text when
  // matching reports to code.
  static constexpr const char* fb_iap_buyer = "iap_buyer";
  static constexpr const char* iap_minnow = "iap_minnow";
  static constexpr const char* iap_dolphin = "iap_dolphin";
  static constexpr const char* iap_whale = "iap_whale";
  // SegMonet in AnalyticsParameterTracking has no class above "whale", so this event name has no
  // counterpart among the saved spend segments.
  static constexpr const char* iap_super_whale = "iap_super_whale";
  // Shares its text with the UI name round_end below. One is an event name and the other a
  // parameter value, so changing either constant leaves the other as it was.
  static constexpr const char* round_ending = "round_end";
  static constexpr const char* economy = "economy";
  static constexpr const char* social = "social";
  static constexpr const char* profile = "profile";
  static constexpr const char* ui_open = "ui_open";
  static constexpr const char* unlock_feature = "unlock_feature";
  static constexpr const char* get_card = "get_card";
  static constexpr const char* ftue = "ftue";
  static constexpr const char* ftue_skip = "ftue_skip";
  static constexpr const char* qnbk_gd_funnel = "qnbk_gd_funnel";
  static constexpr const char* qnbk_game_launch = "qnbk_game_launch";
  // The same text is also the store key kFirstLaunch_Key, but the two are independent constants.
  // Renaming this one changes what providers receive; renaming the store key would make the saved
  // first launch time read as missing.
  static constexpr const char* first_launch = "first_launch";
  static constexpr const char* exp_register_player = "exp_register_player";
  static constexpr const char* round_started = "round_started";
  static constexpr const char* game_played = "game_played";
  static constexpr const char* player_retained = "player_retained";
  static constexpr const char* iap_purchase = "iap_purchase";
  static constexpr const char* iap_monet_class = "iap_monet_class";
  static constexpr const char* iap_success = "iap_success";
  static constexpr const char* platform_action = "platform_action";
  static constexpr const char* ui_action = "ui_action";
  // Parameter keys.
  static constexpr const char* round_adult_players_key = "round_adult_players";
  static constexpr const char* round_underage_players_key = "round_underage_players";
  // Round has no field for a total, only the adult, underage and bot counts.
  static constexpr const char* round_total_players_key = "round_total_players";
  static constexpr const char* round_bot_players_key = "round_bot_players";
  static constexpr const char* round_id_key = "round_id";
  static constexpr const char* round_start_type_key = "round_start_type";
  static constexpr const char* round_star_key = "round_star";
  static constexpr const char* round_result_key = "round_result";
  static constexpr const char* round_score_key = "round_score";
  static constexpr const char* round_mode_key = "round_mode";
  static constexpr const char* level_first_play_key = "level_first_play";
  static constexpr const char* xp_value_key = "xp_value";
  static constexpr const char* level_grp_key = "level_group";
  static constexpr const char* level_key = "level";
  static constexpr const char* loading_delay_key = "loading_delay";
  static constexpr const char* round_num_key = "round_num";
  static constexpr const char* gc_key = "gc";
  static constexpr const char* pc_key = "pc";
  static constexpr const char* sc_key = "sc";
  static constexpr const char* round_equip_key = "round_equip";
  static constexpr const char* funnel_action_key = "funnel_action";
  static constexpr const char* ui_type_key = "ui_type";
  static constexpr const char* ui_name_key = "ui_name";
  // A parameter key like its neighbours, although its name lacks their ending.
  static constexpr const char* target_game_code = "target_game_code";
  static constexpr const char* exp_name_key = "exp_name";
  static constexpr const char* var_name_key = "var_name";
  // The key sent is "where", not the identifier's word.
  static constexpr const char* Via_key = "where";
  static constexpr const char* Type_key = "type";
  static constexpr const char* NumGroups_key = "num_groups";
  static constexpr const char* How_key = "how";
  static constexpr const char* What_key = "what";
  static constexpr const char* ui_sub_type_key = "ui_sub_type";
  // Game download funnel steps.
  static constexpr const char* qnbk_gd_01_game_tapped = "qnbk_gd_01_game_tapped";
  // The two-digit step number makes the funnel steps sort in their real order as plain text, so a
  // step added later should keep that width.
  static constexpr const char* qnbk_gd_02_download_start = "qnbk_gd_02_download_start";
  static constexpr const char* qnbk_gd_03_download_complete = "qnbk_gd_03_download_complete";
  static constexpr const char* qnbk_gd_04_game_first_launch = "qnbk_gd_04_game_first_launch";
  // UI types and names.
  static constexpr const char* screen = "screen";
  static constexpr const char* popup = "popup";
  static constexpr const char* home = "home";
  static constexpr const char* jollivo = "jollivo";
  static constexpr const char* play_mode_selection_screen = "play_mode_selection_screen";
  static constexpr const char* preaction_vs_player = "preaction_vs_player";
  static constexpr const char* preaction_vs_bot = "preaction_vs_bot";
  static constexpr const char* action_phase = "action_phase";
  // These constants are plain character pointers. Comparing two of them with == compares
  // addresses, not texts, so convert one side to std::string first; round_end and round_ending
  // show why, since their texts are equal but their addresses need not be.
  static constexpr const char* round_end = "round_end";
  static constexpr const char* pause_screen = "pause_screen";
  static constexpr const char* avatar = "avatar";
  static constexpr const char* feedback = "feedback";
  static constexpr const char* FriendsScreen = "friends";
  // First-time-user step names.
  static constexpr const char* jollivo_ui_splash_shown = "jollivo_ui_splash_shown";
  static constexpr const char* jollivo_ui_screenshot_1_shown = "jollivo_ui_screenshot_1_shown";
  static constexpr const char* jollivo_ui_screenshot_2_shown = "jollivo_ui_screenshot_2_shown";
  static constexpr const char* jollivo_ui_screenshot_3_shown = "jollivo_ui_screenshot_3_shown";
  static constexpr const char* jollivo_ui_lets_play_tapped = "jollivo_ui_lets_play_tapped";
  static constexpr const char* jollivo_ui_phone_number_entered = "jollivo_ui_phone_number_entered";
  static constexpr const char* jollivo_ui_phone_number_confirm_tapped = "jollivo_ui_phone_number_confirm_tapped";
  static constexpr const char* jollivo_ui_otp_confirmed = "jollivo_ui_otp_confirmed";
  static constexpr const char* first_game_first_round_started = "first_game_first_round_started";
  static constexpr const char* first_game_first_round_ended = "first_game_first_round_ended";
  static constexpr const char* second_game_first_round_started = "second_game_first_round_started";
  static constexpr const char* second_game_first_round_ended = "second_game_first_round_ended";
  // Results.
  static constexpr const char* result_won = "won";
  static constexpr const char* result_lost = "lost";
  // Session and registration sources.
  static constexpr const char* local_notif_src = "local_notif";
  static constexpr const char* push_notif_src = "push_notif";
  // Matches the text SetSessionSrc falls back to, so the two must stay equal. An empty source
  // turns an unset one into "launcher", but leaves a source already set to "push_notif" unchanged.
  static constexpr const char* launcher_src = "launcher";
  static constexpr const char* referral_link_src = "referral_link";
  static constexpr const char* game_link_src = "game_link";
  static constexpr const char* organic = "organic";
  // Action autonomy.
  static constexpr const char* automatic = "automatic";
  static constexpr const char* manual = "manual";
  // Channels.
  static constexpr const char* internalChannel = "internal";
  static constexpr const char* externalShareChannel = "external";
  static constexpr const char* whatsappShareChannel = "whatsapp";
  static constexpr const char* CopyShareChannel = "copy";
  // Invite action subtypes.
  static constexpr const char* GenericPlatformInvite = "GenericPlatformInvite";
  static constexpr const char* GroupInvite = "GroupInvite";
  // A C++ identifier cannot begin with a digit, so these names spell OnevOne where the text sent
  // has "1v1".
  static constexpr const char* OnevOneGameInviteCreatedInGame = "1v1GameInviteCreatedInGame";
  static constexpr const char* OnevOneGameInviteSentOutFromInGame = "1v1GameInviteSentOutFromInGame";
  static constexpr const char* OnevOneGameInviteCreatedInGroupChat = "1v1GameInviteCreatedInGroupChat";
  static constexpr const char* OnevOneGameInviteCreatedIn1v1Chat = "1v1GameInviteCreatedIn1v1Chat";
  static constexpr const char* OnevOneGameInviteAccepted = "1v1GameInviteAccepted";
  static constexpr const char* OnevOneGameInviteLedToGameStart = "1v1GameInviteLedToGameStart";
  static constexpr const char* GroupGameInviteCreatedInGame = "GroupGameInviteCreatedInGame";
  static constexpr const char* GroupGameInviteSentOutFromInGame = "GroupGameInviteSentOutFromInGame";
  static constexpr const char* GroupGameInviteCreatedInGroupChat = "GroupGameInviteCreatedInGroupChat";
  static constexpr const char* GroupGameInviteCreatedIn1v1Chat = "GroupGameInviteCreatedIn1v1Chat";
  static constexpr const char* GroupGameInviteAccepted = "GroupGameInviteAccepted";
  static constexpr const char* GroupGameInviteLedToGameStart = "GroupGameInviteLedToGameStart";
  static constexpr const char* GenericPlatformInviteSent = "GenericPlatformInviteSent";
  // Cohort event names.
  static constexpr const char* CohortManualChatGroupCreated = "cohortManualChatGroupCreated";
  static constexpr const char* CohortManual1v1ChatSent = "cohortManual1v1ChatSent";
  static constexpr const char* CohortAuto1v1ChatSent = "cohortAuto1v1ChatSent";
  static constexpr const char* Cohort1v1GameInviteSent = "cohort1v1GameInviteSent";
  static constexpr const char* CohortSuccessful1v1GameInviteSent = "cohortSuccessful1v1GameInviteSent";
  static constexpr const char* CohortGroupGameInviteSent = "cohortGroupGameInviteSent";
  static constexpr const char* CohortSuccessfulGroupGameInviteSent = "cohortSuccessfulGroupGameInviteSent";
  static constexpr const char* CohortContactSyncDone = "cohortContactSyncDone";
  static constexpr const char* CohortSocialInviteSent = "cohortSocialInviteSent";
  static constexpr const char* CohortHasAFriend = "cohortHasAFriend";
  // The friend count saved by AnalyticsParameterTracking is a maximum that only rises: a player
  // who goes from 3 friends down to 2 still reads as 3 there.
  static constexpr const char* CohortHasThreeFriends = "cohortHasThreeFriends";
  static constexpr const char* CohortHasSevenFriends = "cohortHasSevenFriends";
  static constexpr const char* CohortAcceptedGameInvite = "cohortAcceptedGameInvite";
  static constexpr const char* CohortStartedAGameFromInvite = "cohortStartedAGameFromInvite";
  static constexpr const char* CohortCustomNameSet = "cohortCustomNameSet";
  static constexpr const char* CohortCustomAvatarSet = "cohortCustomAvatarSet";
  static constexpr const char* CohortHornclashFTUECompleted = "cohortHornclashFTUECompleted";
  static constexpr const char* CohortBekoraSinglePlayerPlayed = "cohortBekoraSinglePlayerPlayed";
  static constexpr const char* CohortBekoraMultiPlayerPlayed = "cohortBekoraMultiPlayerPlayed";
  static constexpr const char* CohortBekoraOnlineModePlayed = "cohortBekoraOnlineModePlayed";
  static constexpr const char* CohortTullimoPlayed = "cohortTullimoPlayed";
  static constexpr const char* CohortDRXPlayed = "cohortDRXPlayed";
  static constexpr const char* CohortQuipfestPlayed = "cohortQuipfestplayed";
  static constexpr const char* CohortNameSet = "cohortNameSet";
  static constexpr const char* CohortAvatarSet = "cohortAvatarSet";
  static constexpr const char* CohortDicequestPlayed = "cohortDicequestPlayed";
  static constexpr const char* CohortHornclashMultiplayerLocalPlayed = "cohortHornclashMultiplayerLocalPlayed";
  static constexpr const char* CohortHornclashMultiplayerOnlinePlayed = "cohortHornclashMultiplayerOnlinePlayed";
  static constexpr const char* CohortLudoMultiplayerLocalPlayed = "cohortLudoMultiplayerLocalPlayed";
  static constexpr const char* CohortLudoMultiplayerOnlinePlayed = "cohortLudoMultiplayerOnlinePlayed";
  static constexpr const char* CohortLudoSingleplayerPlayed = "cohortLudoSingleplayerPlayed";
  // From here to the end of the group, each text is the matching plain cohort text followed by
  // "AsFirstGame": "cohortLudoSingleplayerPlayed" becomes
  // "cohortLudoSingleplayerPlayedAsFirstGame". Change both of a pair together, or the
  // correspondence is lost.
  static constexpr const char* CohortHornclashMultiplayerOnlinePlayedAsFirstGame = "cohortHornclashMultiplayerOnlinePlayedAsFirstGame";
  static constexpr const char* CohortHornclashMultiplayerLocalPlayedAsFirstGame = "cohortHornclashMultiplayerLocalPlayedAsFirstGame";
  static constexpr const char* CohortLudoMultiplayerLocalPlayedAsFirstGame = "cohortLudoMultiplayerLocalPlayedAsFirstGame";
  static constexpr const char* CohortLudoMultiplayerOnlinePlayedAsFirstGame = "cohortLudoMultiplayerOnlinePlayedAsFirstGame";
  static constexpr const char* CohortLudoSingleplayerPlayedAsFirstGame = "cohortLudoSingleplayerPlayedAsFirstGame";
  static constexpr const char* CohortBekoraSinglePlayerPlayedAsFirstGame = "cohortBekoraSinglePlayerPlayedAsFirstGame";
  static constexpr const char* CohortBekoraMultiPlayerPlayedAsFirstGame = "cohortBekoraMultiPlayerPlayedAsFirstGame";
  static constexpr const char* CohortBekoraOnlineModePlayedAsFirstGame = "cohortBekoraOnlineModePlayedAsFirstGame";

  static constexpr const char* kComponentName = "GameAnalyticsEventTracker";

  using ParameterConverter = vintor::analytics::editor::ParameterConverter;
  using Params = vintor::JsonObjectPtr;

  // What a round's two events carry besides the caller's map.
  struct Round {
    // Every member has an initializer, so a caller can set just the fields it knows and leave the
    // rest empty, zero or false. Positional initialisation follows the declaration order, so a
    // field inserted in the middle shifts the values of callers that rely on it.
    std::string roundId = {}, roundMode = {}, roundStartType = {};
    int adultPlayers = 0, underagePlayers = 0, botPlayers = 0;
    bool levelFirstPlay = false;
    // For a key that is added only when given, 0 counts as not given, so a spend of zero and a
    // spend left unset produce the same event.
    int basicCurrSpent = 0, premCurrSpent = 0, jollivoCurrSpent = 0;
    std::string levelGroup = {}, level = {}, roundEquip = {};
    int roundNum = 0;
    // Round start only.
    int loadingDelay = 0;
    // Round end only.
    std::string result = {};
    int score = 0, stars = 0, xpValueAdded = 0;
  };

  // Virtual so that a replacement deleted through a pointer to this class is destroyed completely.
  virtual ~GameAnalyticsEventTracker() = default;

  // --- Tracking control ---
  virtual void StartTracking(const std::string& productName, const std::string& appCode, ParameterConverter converter);
  // Only forgets the product: it logs no session end and saves no counters, and the user id and
  // the launch flag stay as they are. Do any work that needs the tracked product before calling
  // it.
  virtual void StopTracking() { productName_.reset(); }
  // The launch step; the first call of the run also launches the platform.
  void Init();
  virtual void SetUserId(const std::string& playerId);
  // Refers to the member itself, so the text seen through a kept reference changes with the next
  // SetUserId. Copy it to hold on to the current value.
  const std::string& UserId() const { return userId_; }
  // None until a product is tracked and again after StopTracking. Test it before dereferencing; it
  // is also a reference to live state, not a snapshot.
  const std::optional<std::string>& ProductName() const { return productName_; }
  bool IsFirstGamePlayed(const std::string& product);
  // The const applies to the pointer and not to the map behind it, so entries can still be added
  // to the caller's object on the way to the providers. Pass a separate map when the original must
  // stay unchanged.
  void LogEvent(const std::string& productName, const std::string& eventName, const Params& parameters);
  virtual void LogEventWithBasicParameters(const std::string& productName, const std::string& eventName,
                                           const Params& parameters);

  // --- Events ---
  void LogSessionStarted(const std::string& productName);
  void LogSessionEnded(const std::string& productName);
  void LogFirstLaunch(const std::string& productName);
  void LogPlayerAttribution(const std::string& productName);
  // Sets "ftue_step_no", "ftue_step_name" and "ftue_version" in the given map when it has
  // entries (so later events of the caller carry them), else in a new one.
  virtual void LogFTUE(const std::string& productName, int stepNumber, const std::string& stepName, float ftueVersion,
                       const Params& additionalParams);
  // Takes neither a step number nor a map, so unlike LogFTUE it cannot leave step keys behind in
  // an object of the caller's.
  void LogFTUEStepName(const std::string& productName, const std::string& stepName, float ftueVersion);
  virtual void LogFTUESkip(const std::string& productName, int stepNumber, const std::string& stepName,
                           float ftueVersion, const Params& additionalParams);
  void LogFTUECompleted(const std::string& productName);
  virtual void LogUIOpen(const std::string& productName, const std::string& uiType, const std::string& uiName,
                         const std::string& uiAction);
  virtual void LogProfile(const std::string& productName, const std::string& uiType, const std::string& uiName,
                          const std::string& profileAction);
  struct Economy {
    // Seven texts of one type stand side by side, so setting them by position lets a swapped pair
    // compile unnoticed. Naming the fields is the safer habit; those left out are empty.
    std::string cat1, cat2, cat3, cat4, skuId, skuContent, skuType;
    int basicCurrSpent = 0, premCurrSpent = 0, jollivoCurrSpent = 0;
  };
  // Inside this method the parameter hides the event name constant of the same name, so the body
  // has to write GameAnalyticsEventTracker::economy to reach the event's text.
  void LogEconomy(const std::string& productName, const std::string& uiType, const std::string& uiName,
                  const Economy& economy);
  void LogSocial(const std::string& productName, const std::string& socialAction, const std::string& socialChannel,
                 int socialUserCount, const std::string& gameCode);
  void LogUnlockFeature(const std::string& productName, const std::string& featureName);
  void LogGetCard(const std::string& productName, const std::string& cardName);
  // The first eight arguments are all texts, so the compiler cannot catch two in the wrong order.
  // An invite to a group, for instance, passes GroupInvite as the subtype, then automatic or
  // manual as the autonomy, then a channel such as whatsapp.
  virtual void LogPlatformAction(const std::string& productName, const std::string& uiType, const std::string& uiName,
                                 const std::string& actionType, const std::string& actionSubtype,
                                 const std::string& actionAutonomy, const std::string& channel,
                                 const std::string& targetGameCode, int socialUserCount, const Params& eventParams);
  void LogGroupInviteJoinAction(const std::string& source, const std::string& channel);
  // The parameter hides the UI type constant called screen within this method; the constant needs
  // the class name in front of it there.
  virtual void LogJoinViaReferralAction(const std::string& screen, bool isNewUser, const std::string& channel,
                                        const Params& eventParams);
  // The caller supplies the subtype itself here, separately from isOneVOne, so the two have to
  // agree: a subtype starting with "1v1" belongs with true and one starting with "GroupGame" with
  // false.
  void LogGameInvitePlatformAction(const std::string& productName, bool isOneVOne, const std::string& uiType,
                                   const std::string& uiName, const std::string& actionSubtype,
                                   const std::string& channel, const std::string& targetGameCode);
  // Takes no product and no subtype, unlike LogGameInvitePlatformAction. The two flags are
  // adjacent and of one type, so a swapped pair still compiles and describes a different invite.
  void LogGameInviteCreatedPlatformAction(bool isOneVOne, bool isViaIntent, const std::string& uiType,
                                          const std::string& uiName, const std::string& channel,
                                          const std::string& targetGameCode);
  void LogGameInviteGameStartPlatformAction(bool isOneVOne, const std::string& uiType, const std::string& uiName,
                                            const std::string& channel, const std::string& targetGameCode);
  // These three take the ui name before the ui type.
  virtual void LogGameDownloadFunnel(const std::string& uiName, const std::string& uiType,
                                     const std::string& funnelAction, const std::string& gameCode);
  virtual void LogGameLaunch(const std::string& uiName, const std::string& uiType, const std::string& gameCode);
  // LogUIOpen and the platform actions take the type first. Arguments copied from one of those
  // calls compile here too, but would report "screen" as the name and "home" as the type.
  void LogGamePlayed(const std::string& uiName, const std::string& uiType, const std::string& gameCode);
  virtual void LogABTest(const std::string& experimentName, const std::string& variantName);
  // The price is a double, while the saved lifetime spend is a float, so adding to that total can
  // round. No currency is passed, so the amount alone does not tell in which one it was paid.
  void LogRevenue(const std::string& productId, double price, const std::string& transactionId);
  void TriggerInterWatched();
  // The saved view counts cannot separate this kind of ad from the other, because both use one
  // stored value: after setInterAdViews stores 5, getIncentAdViews also returns 5. Only the event
  // names keep the two kinds apart.
  void TriggerIncentAdWatched();
  void LogApplicationQuit(const std::string& productName);

  // One map serves every event of a round call: what the first-time step and the fan-out
  // set in it travels on to the later events.
  void LogRoundStarted(const std::string& productName, const Round& round, const Params& additionalParams);
  // A caller can keep the Round it passed at the start, fill in the result, score and stars, and
  // pass it again here, which keeps the round id and player counts the same in both events.
  void LogRoundEnded(const std::string& productName, const Round& round, const Params& additionalParams);

  // --- Cohorts: each logged at most once per product store ---
  virtual void CheckAndLogCohort(const std::string& productName, const std::string& eventName);
  // The limit of one log applies to each product's store, so the same cohort can still be logged
  // once for the platform and once for a game.
  void CheckAndLogCohortWithBasicParameters(const std::string& productName, const std::string& eventName);
  // Called without an argument it receives an empty cohort name.
  void CheckAndLogFirstGamePlayedCohort(const std::string& cohort = {});
  void CheckAndLogGameCohort();
  void LogCohortForGamePlayed();

  // "dN_retained" for the band of days since the install, then "player_retained".
  void TriggerDaysSinceInstallUpdate(int daysSinceInstall);

  // --- Session steps ---
  void TriggerGameLaunch(const std::string& productName);
  // The counters need a fixed order at a session start. setTotalTime must come before
  // setLastSessTimeStamp, since it measures from the old start: with a start at 1000 and now at
  // 1300 it adds 300 seconds, but after the start has moved to 1300 it would add 0.
  // IncrementSessionCount comes after the move.
  void StartSession(const std::string& productName);
  // Keep in mind when adding to the save that setTotalTime adds the seconds since the session
  // start on every call, and does not replace an earlier amount. With a start at 1000, calls at
  // 1300 and 1400 add 300 and then 400.
  void SaveAnalyticsParams(const std::string& productName);
  // With `foreground` false, the save.
  void TriggerAppInForeground(const std::string& productName, bool foreground);
  // The engine's callbacks, through the kept component.
  void OnApplicationFocus(bool focused);
  // A return counts as a new session once the time away passes numSecondsForNewSess: 90 seconds
  // away continues the session, 200 seconds begins another. The background time reads as 0 when
  // none is stored, and its plain difference from now is then far beyond that limit.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  // Tests: a new run (the platform's launch is counted again).
  void Reset();

 private:
  // Static, like Prefixed, so neither can use the tracked product; the result depends on the name
  // passed in and on which game is loaded.
  static std::string CodeOf(const std::string& productName);
  // With the code "abc", the name "ui_open" becomes "abc_ui_open". For any product but the
  // platform the code is that of the loaded game, so log a game's events while that game is still
  // the loaded one.
  static std::string Prefixed(const std::string& productName, const std::string& name);
  // Takes the event name as an argument because ftue and ftue_skip carry the same step details.
  void LogFTUEEvent(const std::string& productName, const char* event, int stepNumber, const std::string& stepName,
                    float ftueVersion, const Params& additionalParams);
  // Merges having no product into a fallback text, for callers that need a plain string. Use
  // ProductName where the difference matters.
  std::string Tracked() const { return productName_.value_or(""); }

  // Lives in memory only, so a new process launches the platform again on its first Init, while
  // later calls in the same run do not.
  bool initialized_ = false;
  std::optional<std::string> productName_;
  std::string userId_;
};

// The kept component that hands the engine's application callbacks to the tracker and logs
// the attribution once it arrives.
class GameAnalyticsEventTrackerComponent : public engine::Behaviour {
 public:
  // The one in the loaded scenes, else a new kept object named "GameAnalyticsEventTracker".
  static void Ensure();

 protected:
  void Awake() override;
  // The attribution handler must not outlive the component if it refers to it, since attribution
  // may arrive at any later time.
  void OnDestroy() override;
  // Fetches the tracker on each callback and keeps no pointer, so an instance replaced after this
  // component was created still receives the engine's events.
  void OnApplicationFocus(bool focused) override { GameAnalyticsEventTracker::Instance().OnApplicationFocus(focused); }
  void OnApplicationPause(bool paused) override { GameAnalyticsEventTracker::Instance().OnApplicationPause(paused); }
  void OnApplicationQuit() override { GameAnalyticsEventTracker::Instance().OnApplicationQuit(); }

 private:
  // Two std::function objects cannot be compared with each other, so the shared pointer gives the
  // handler an identity that can be matched later. The const keeps the function from being
  // reassigned through this pointer.
  std::shared_ptr<const std::function<void(const vintor::JsonObjectPtr&)>> onAttribution_;
};

}  // namespace quenbrook
