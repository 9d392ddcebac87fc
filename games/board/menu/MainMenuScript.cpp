/*
 * Runs the main menu from scene load until a match is set up or the game is left. Awake raises the
 * overlay and asks for the record, and RecordAnswered either lowers it or ends in LeaveTheGame.
 * Start closes a room left from an earlier match and wires the buttons. The choices travel in
 * PlayerProfile's static fields: the play buttons show a set-up screen and load no scene, while an
 * invite loads the match at once. Callbacks that can outlast the menu test a watch on alive_
 * before touching it.
 */
#include "games/board/menu/MainMenuScript.h"

#include <algorithm>

#include "backend/clients/QBGameMatchManager.h"
#include "base/texts/MessageTexts.h"
#include "engine/Object.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/GameMessages.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

// An unset handle is skipped, so a scene may leave out a screen without its callers checking.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// The game goes: its host first, so the next entry makes a new one.
void LeaveTheGame() {
  if (auto host = engine::GameObject::find(DQ_GameManager::kHostName)) engine::destroy(*host);
  quenbrook::GameLoader::UnloadGame(nullptr);
}

}  // namespace

// invoke and cancelInvoke find the method by this string, so it must stay the same as the one used
// in Awake and ShowDailyRewards.
MainMenuScript::MainMenuScript() { registerOperation("ShowDailyRewards", &MainMenuScript::ShowDailyRewards); }

void MainMenuScript::Awake() {
  // Up before the request goes out, so that an answer arriving within the call still finds the
  // overlay to take down.
  Show(m_LoadingScreen, true);
  DQ_MatchEndAPI::Instance().DQ_RegisterOrRestorePlayerGame(
      [this, alive = alive_.Watch()](const DQ_MatchEndAPI::Record& record) {
        // The answer can come after the scene is gone, so the watch is tested before `this` is
        // used. Only whether a record came is passed on, not its contents.
        if (!alive.Gone()) RecordAnswered(record != nullptr);
      });
  PlayerProfile::listPlayerData.clear();
  if (m_HomeButton) m_HomeButton->gameObject().setActive(true);
  if (m_DailyRewardButton) m_DailyRewardButton->gameObject().setActive(true);
  // Dropping a pending call first leaves a single one waiting.
  cancelInvoke("ShowDailyRewards");
  invoke("ShowDailyRewards", kDailyRewardsDelay);
}

void MainMenuScript::RecordAnswered(bool held) {
  if (held) {
    Show(m_LoadingScreen, false);
    // The showcase wears the record's pack as soon as the record names it.
    if (gameObject().activeInHierarchy()) startRoutine(DressShowcase(), "showcaseDress");
    if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateLevelCoinGemDetail();
    DQ_CalenderRewardManager::Instance().GetDailyRewardStatusFromServer(nullptr);
    DQ_CalenderRewardManager::Instance().GetHourlyRewardStatusFromServer(nullptr);
    return;
  }
  // The no-internet alert answers none after its OK and starts the match manager over; any
  // other none would leave the overlay up for ever, so it gets an alert of its own.
  auto matches = quenbrook::QBGameMatchManager::Instance().WatchState();
  // Posted rather than shown here, so both watches are read on a later turn of the queue. A match
  // manager started over by then means the other alert has already dealt with this answer, and a
  // second one would be wrong.
  engine::mainThreadQueue().post([alive = alive_.Watch(), matches] {
    if (alive.Gone() || matches.Gone()) return;
    auto popups = quenbrook::ui::PopupLayer::Instance();
    // With no layer to show the alert there is no OK to tap, so the game is left at once.
    if (!popups) return LeaveTheGame();
    popups->ShowDefaultAlert("", vintor::GameMessages::Error(), quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE(),
                             vintor::GameMessages::OK(), "", [](bool) { LeaveTheGame(); }, true, false, nullptr, false);
  });
}

void MainMenuScript::ShowDailyRewards() {
  cancelInvoke("ShowDailyRewards");
  Show(m_DailyRewardsScreen, true);
}

void MainMenuScript::DailyRewardButtonOnTap() {
  // Each tap asks the server again, and the reward shows only from a good answer; a failed one
  // changes nothing on screen.
  DQ_CalenderRewardManager::Instance().GetDailyRewardStatusFromServer([this, alive = alive_.Watch()](bool ok) {
    if (ok && !alive.Gone() && dailyRewardScript) dailyRewardScript->ShowReward();
  });
}

// Runs at each showing, unlike Start, so the mode and connection flags are reset even when the
// same menu object is hidden and shown again.
void MainMenuScript::OnEnable() {
  PlayerProfile::iGameMode = PlayerProfile::FAST_ONE;
  PlayerProfile::isOnLineMode = false;
  PlayerProfile::isUpdatePhotonPlayerList = false;
  PlayerProfile::isDisconnet = false;
  PlayShowcaseGroup({});
  startRoutine(Showcase(), "showcase");
}

engine::Routine MainMenuScript::DressShowcase() {
  co_await DressPreviews({showcaseViews.begin(), showcaseViews.end()});
  // Freezes the views after dressing, so that one left running by it waits for its group's turn.
  PlayShowcaseGroup({});
}

// Ends with the menu: a hidden object's routines stop, and the next showing starts again.
engine::Routine MainMenuScript::Showcase() {
  // One pass takes 4 x (1 + 2.16) = 12.64 s, plus any time spent dressing.
  for (;;) {
    for (std::initializer_list<int> group : {std::initializer_list<int>{1, 2}, {3, 4}, {6, 7}, {5}}) {
      // Dressed once the record names the pack, which may come after the menu shows.
      if (showcaseViews.front() && !showcaseViews.front()->valid()) co_await DressShowcase();
      co_await engine::waitSeconds(kShowcaseHeld);
      PlayShowcaseGroup(group);
      co_await engine::waitSeconds(kShowcasePlayed);
      PlayShowcaseGroup({});
    }
  }
}

// Numbers count from 1 and the array from 0, so {3, 4} plays indexes 2 and 3 and stops the other
// five. An empty group matches no view and so freezes them all.
void MainMenuScript::PlayShowcaseGroup(std::initializer_list<int> group) {
  for (size_t i = 0; i < showcaseViews.size(); ++i) {
    engine::anim::SkeletonAnimation* view = showcaseViews[i].get();
    if (!view) continue;
    const bool plays = std::find(group.begin(), group.end(), static_cast<int>(i) + 1) != group.end();
    view->timeScale = plays ? 1.0f : 0.0f;
    if (!plays) continue;
    const std::string animation = view->currentAnimationName();
    // Setting the same animation again is what rewinds it, and false keeps it from looping. A view
    // that names no current animation is left as it is.
    if (!animation.empty()) view->setAnimation(0, animation, false);
  }
}

void MainMenuScript::Start() {
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  auto host = DQ_GameManager::Instance();
  if (host) host->StartMenuMusic();
  // Time scale is global and outlives a scene, so a match that slowed or stopped it would
  // otherwise leave the menu's waits affected.
  engine::Time::setTimeScale(1);
  PlayerProfile::IsAiMode = false;
  if (m_HomeButton) m_HomeButton->onClick.add([this] { HomeButtonOnTap(); });
  // Read once, since it decides two things: whether friend mode is kept here and whether the match
  // loads at the end.
  const bool invited = host && host->IsLoadedFromGameInvite();
  if (!invited) PlayerProfile::IsFriendMode = false;
  PlayerProfile::IsCreateRoom = false;
  if (auto* photon = PhotonGameManager::Instance()) {
    sdk::realtime::RoomClient& rooms = photon->Rooms();
    // The room is left while the connection still stands, then the connection is closed.
    if (rooms.InRoom()) rooms.LeaveRoom();
    if (rooms.IsConnected()) rooms.Disconnect();
  }
  if (m_DailyRewardButton) m_DailyRewardButton->onClick.add([this] { DailyRewardButtonOnTap(); });
  if (m_PlayWithComp) m_PlayWithComp->onClick.add([this] { m_PlayWithCompOnTap(); });
  if (m_PlayWithLocalMul) m_PlayWithLocalMul->onClick.add([this] { PlayWithLocalMulOnTap(); });
  if (m_OnLineButton) m_OnLineButton->onClick.add([this] { OnLineButtonTap(); });
  if (m_PlayWithFriendButton) m_PlayWithFriendButton->onClick.add([this] { PlayWithFriendButtonOnTap(); });
  PlayerProfile::isComeToHomeByGameOver = false;
  PlayerProfile::listOfSkinIDs = {1, 2, 3, 4};
  // Set before the log call, which reads both fields.
  PlayerProfile::ui_type = "Screen";
  PlayerProfile::ui_name = "main_menu";
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(EventParameterMapping::APP_NAME, PlayerProfile::ui_type,
                                                             PlayerProfile::ui_name, "");
  // Last, so the old room and connection are closed before the invited match's scene is asked for.
  if (invited) GoToPvPDirectly();
}

void MainMenuScript::GoToPvPDirectly() {
  PlayerProfile::iBetAmaount = 50;
  PlayerProfile::isOnLineMode = true;
  PlayerProfile::IsFriendMode = true;
  PlayerProfile::iPlayerNeedToJoinOnline = 4;
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

// Logs a player's choice of mode only while IsFTUE holds. Steps count from 1 and the list from 0,
// so step 3 takes its name from index 2, and listTutorial needs at least three entries.
void MainMenuScript::LogFirstModeSelected() {
  if (!PlayerProfile::IsFTUE()) return;
  PlayerProfile::ftue_step_no = 3;
  PlayerProfile::ftue_step_name = GameConfig::listTutorial[2];
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(EventParameterMapping::APP_NAME, PlayerProfile::ftue_step_no,
                                                           PlayerProfile::ftue_step_name, 1, {});
}

void MainMenuScript::m_PlayWithCompOnTap() {
  LogFirstModeSelected();
  PlayerProfile::isOnLineMode = false;
  PlayTapSound();
  PlayerProfile::IsAiMode = true;
  // Names and players from an earlier match are emptied before the colour screen fills in the new
  // one.
  PlayerProfile::arrOfPlayerName.clear();
  PlayerProfile::arrOfPlayers.clear();
  Show(selectYourColorScreen, true);
}

void MainMenuScript::PlayWithLocalMulOnTap() {
  LogFirstModeSelected();
  PlayerProfile::isOnLineMode = false;
  PlayerProfile::IsAiMode = false;
  PlayTapSound();
  Show(gameModeScreen, true);
}

// Unlike the two offline handlers, this sets no mode field; isOnLineMode stays as OnEnable left it
// until a later step turns it on.
void MainMenuScript::OnLineButtonTap() {
  LogFirstModeSelected();
  PlayTapSound();
  Show(selectOnlineScreen, true);
}

void MainMenuScript::PlayWithFriendButtonOnTap() {
  LogFirstModeSelected();
  PlayTapSound();
  Show(m_PlayWithFriendScreen, true);
}

// The order matters: the music is stopped through the host, and the room and connection are
// closed, before LeaveTheGame destroys that host and unloads the game.
void MainMenuScript::HomeButtonOnTap() {
  auto host = DQ_GameManager::Instance();
  if (host) host->StopMenuMusic();
  LeaveRoomAndGame();
  if (auto* photon = PhotonGameManager::Instance(); photon && photon->Rooms().IsConnected()) photon->Rooms().Disconnect();
  LeaveTheGame();
}

void MenuManagerScript::Start() {
  Show(mainMenu, true);
  Show(gameModeScreen, false);
  Show(selectYourColorScreen, false);
  Show(exitScreen, false);
}

}  // namespace jollivo::dicequest
