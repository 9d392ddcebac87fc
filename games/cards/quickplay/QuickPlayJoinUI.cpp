/*
 * Carries a player from the matchmaking wait to the first question by following the room's state.
 * Init drops earlier handlers, subscribes to the room manager and starts a poll; pushed events and
 * the poll both end in OnGameStateChanged, which ignores a state equal to mcurrState. Lobby shows
 * the join panel, GameStart runs GameLoading and then CountDown, and the remaining states hand
 * over, leave or open a popup. The popup buttons come back through OnLeaveGameConfirm and
 * OnNewGameClicked, the latter running Init again. Callbacks hold a Handle to this component and
 * test it first, since they can outlive it.
 */
#include "games/cards/quickplay/QuickPlayJoinUI.h"

#include <vector>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/TextureWidget.h"
#include "framework/QBDebug.h"
#include "framework/Utf16.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using State = QPConstants::GameState;
using engine::GameObject;
using engine::Handle;

namespace {

void LogEvent(const char* name) {
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_" + name);
}

void DestroyChildren(GameObject& parent) {
  // The handles are gathered before anything is detached, because setParent(nullptr) shrinks the
  // child list and an index loop over it would skip entries.
  std::vector<Handle<GameObject>> children;
  for (int i = 0; i < parent.transform().childCount(); ++i)
    children.emplace_back(&parent.transform().child(i)->gameObject());
  for (Handle<GameObject>& child : children) {
    // Out of the table at once, so the next layout sees only the new entries.
    child->transform().setParent(nullptr, false);
    engine::destroy(child);
  }
}

float TimeFor(State state) { return QPRoomManager::Instance().pRoomData.pGameConfigData.GetTimeForState(state); }

}  // namespace

std::string QuickPlayJoinUI::ShownName(const std::string& name) {
  // Length is counted in UTF-16 units, not UTF-8 bytes: ten Cyrillic letters are 10 units though
  // 20 bytes, so they pass uncut, while a 14-letter name keeps 11 letters and gains the two dots.
  const std::u16string units = vintor::utf16::FromUtf8(name);
  if (units.size() <= kNameCut) return name;
  return vintor::utf16::ToUtf8(units.substr(0, kNameKept)) + "..";
}

void QuickPlayJoinUI::Awake() { registerOperation("Init", &QuickPlayJoinUI::Init); }

void QuickPlayJoinUI::Init() {
  // OnNewGameClicked runs Init on a screen already in use, so the old handlers and poll have to go
  // first; otherwise each new game would add another set.
  ResetUI();
  gameObject().setActive(true);
  QPRoomManager& manager = QPRoomManager::Instance();
  registeredOn_ = &manager;
  Handle<QuickPlayJoinUI> self(this);
  stateHandler_ = manager.pRoomData.OnStateChanged.add([self](State state) {
    if (self) self->OnGameStateChanged(state);
  });
  lostHandler_ = manager.OnConnectionLost.add([self] {
    if (self) self->OnConnectionLost();
  });
  backHandler_ = manager.OnReconnection.add([self] {
    if (self) self->OnReconnection();
  });
  ShowJoinUI();
  // ShowJoinUI only subscribes to list changes, so the players already in the room are drawn here.
  OnUserListChanged();
  // StateCheck loops only while the object is active, so it has to start after setActive above. It
  // checks before its first wait, which picks up a state the room reached before the handlers were
  // added.
  stateCheck_ = startRoutine(StateCheck(), "state check");
}

void QuickPlayJoinUI::ResetUI() {
  if (mJoinedCountLbl) mJoinedCountLbl->setText("");
  RemoveHandlers();
  isEventFired = false;
  // With None here, a room that is itself still at None compares equal and nothing happens, while
  // its first real state counts as a change.
  mcurrState = State::None;
  StopStateCheck();
}

void QuickPlayJoinUI::RemoveHandlers() {
  // The stored pointer is compared with the live manager before it is used, and Exists is asked
  // before Instance. The ids are cleared below, so ResetUI, OnDisable and OnDestroy can call this
  // one after another.
  if (registeredOn_ && QPRoomManager::Exists() && &QPRoomManager::Instance() == registeredOn_) {
    registeredOn_->pRoomData.OnStateChanged.remove(stateHandler_);
    registeredOn_->OnConnectionLost.remove(lostHandler_);
    registeredOn_->OnReconnection.remove(backHandler_);
  }
  registeredOn_ = nullptr;
  stateHandler_ = lostHandler_ = backHandler_ = 0;
}

void QuickPlayJoinUI::AddUserListHandler() {
  QPRoomManager& manager = QPRoomManager::Instance();
  // ShowJoinUI runs from Init and again when the Lobby state is applied; without this test the
  // second call would subscribe twice and redraw the list twice per change.
  if (listOn_ == &manager && userListHandler_ != 0) return;
  RemoveUserListHandler();
  listOn_ = &manager;
  userListHandler_ = manager.pRoomData.OnUserListChanged.add([self = Handle<QuickPlayJoinUI>(this)] {
    if (self) self->OnUserListChanged();
  });
}

// Kept apart from RemoveHandlers because the list stops being followed once loading begins, while
// the state and the connection are still watched.
void QuickPlayJoinUI::RemoveUserListHandler() {
  if (listOn_ && QPRoomManager::Exists() && &QPRoomManager::Instance() == listOn_)
    listOn_->pRoomData.OnUserListChanged.remove(userListHandler_);
  listOn_ = nullptr;
  userListHandler_ = 0;
}

void QuickPlayJoinUI::StopStateCheck() {
  stopRoutine(stateCheck_);
  stateCheck_ = {};
}

// A backstop to OnStateChanged: a change whose event was missed is applied at the next one-second
// check, and one already applied is dropped by the comparison with mcurrState.
engine::Routine QuickPlayJoinUI::StateCheck() {
  while (gameObject().activeInHierarchy()) {
    CheckStateChanged();
    co_await engine::waitSeconds(1);
  }
}

void QuickPlayJoinUI::CheckStateChanged() {
  const State state = QPRoomManager::Instance().pRoomData.pGameState;
  if (state != mcurrState) OnGameStateChanged(state);
}

void QuickPlayJoinUI::OnGameStateChanged(State state) {
  if (state == mcurrState) return;
  // Recorded before the branches run, because OnLeaveGameConfirm sets it back to None and that
  // reset has to come last.
  mcurrState = state;
  switch (state) {
    case State::Lobby:
      ShowJoinUI();
      break;
    case State::GameStart:
      // GameLoading spends one second waiting and 0.1 s per player moved before the count-down
      // starts, so two seconds are held back: a 10 s phase counts from 8. A phase of two seconds
      // or less goes straight to the question screen.
      mGameLoadingTimer = TimeFor(State::GameStart) - 2;
      ShowGameLoadingUI();
      break;
    case State::ShowQuestion:
      if (QPRoomManager::Instance().pRoomData.pTurnData.pTurnNo == 1) {
        if (GameController::instance) GameController::instance->ShowQuestionScreen(Handle<GameObject>(&gameObject()));
      } else {
        OnLeaveGameConfirm(nullptr);
      }
      break;
    case State::GameAbandoned:
      // Stops departures from redrawing the list behind the popup.
      if (mIsShowingJoinUI) RemoveUserListHandler();
      ShowAbort("We're sorry to spoil the fun but.....",
                "This game has ended because only 3 players were left in the game. Want to join another game instead?",
                "Join another game");
      LogEvent("fewer_players");
      break;
    // None gets this far only after another state was applied, as the guard at the top drops it on
    // a freshly reset screen.
    case State::None:
    case State::ShowAnswers:
    case State::ShowVotes:
    case State::GameEnd:
      OnLeaveGameConfirm(nullptr);
      break;
  }
}

// Shared by the abandoned game and the lost connection. The "Take Me Home" button leaves for mode
// selection, the one captioned by the caller searches for a new game; with no popup manager the
// screen stays as it is.
void QuickPlayJoinUI::ShowAbort(const std::string& first, const std::string& second, const std::string& cancel) {
  auto popups = PopupUIManger::Instance();
  if (!popups) return;
  Handle<QuickPlayJoinUI> self(this);
  popups->ShowPopup(
      PopupUIManger::PopupType::GameAbortMessage, "", {first, second}, "Take Me Home", cancel,
      [self](PopupUI& popup) {
        if (self) self->OnLeaveGameConfirm(&popup);
      },
      [self](PopupUI& popup) {
        if (self) self->OnNewGameClicked(&popup);
      });
}

void QuickPlayJoinUI::ShowJoinUI() {
  mIsShowingJoinUI = true;
  if (mJoinUI) mJoinUI->setActive(true);
  if (mLoadingUI) mLoadingUI->setActive(false);
  AddUserListHandler();
  if (mTimerBar) {
    // An earlier wait may have left the bar narrowed, so it is put back to full width before it
    // shrinks along x over the Lobby time. Each call therefore restarts the bar.
    mTimerBar->transform().setLocalScale({1, 1, 1});
    engine::ui::ScaleTween::begin(*mTimerBar, TimeFor(State::Lobby), {0, 1, 1});
  }
  if (Tullimo::GameManager::GetQuickPlayGamesPlayed() == 0 && !isEventFired) {
    isEventFired = true;
    LogEvent("finding_players");
  }
}

void QuickPlayJoinUI::OnUserListChanged() {
  // Once loading has begun the entries belong to the header, and a late call must not rebuild the
  // join table.
  if (!mIsShowingJoinUI || !mJoinProfileContainer) return;
  DestroyChildren(mJoinProfileContainer->gameObject());
  const QPRoomData& room = QPRoomManager::Instance().pRoomData;
  for (const auto& [id, user] : room.pUsersInfo) {
    if (!mProfileRef) break;
    Handle<GameObject> entry = engine::instantiate(*mProfileRef, &mJoinProfileContainer->transform());
    // The copy is parked far away while it is filled in; its scale and position are restored
    // below, before it is activated and the table gives it a slot.
    entry->transform().setLocalPosition({1000, 1000, 1000});
    const QPUserInfo::ProfileData& profile = *user->pProfileData;
    // With an empty display name the label keeps the template's own text, "Player".
    if (auto name = entry->getComponentInChildren<engine::ui::Label>(true); name && !profile.pDisplayName.empty()) {
      name->setSupportEncoding(false);  // another player's name is text, never markup
      name->setText(ShownName(profile.pDisplayName));
    }
    // The literal text "undefined" counts as no picture, like an empty address.
    if (!profile.pPhoto.empty() && profile.pPhoto != "undefined")
      if (auto state = Tullimo::GameManager::Instance())
        if (auto picture = entry->getComponentInChildren<engine::ui::TextureWidget>(true))
          state->FetchImage(profile.pPhoto, picture, false,
                            [](const std::shared_ptr<engine::Texture>& texture, const std::string&) {
                              if (!texture) vintor::QBDebug::LogError("Unable to Profile Image");
                            });
    if (auto sounds = QPSoundManager::Instance()) sounds->PlayAvatarPopSound();
    entry->transform().setLocalScale({1, 1, 1});
    entry->transform().setLocalPosition({0, 0, 0});
    entry->setActive(true);
    mJoinProfileContainer->reposition();
  }
  if (mJoinedCountLbl) {
    const size_t count = room.pUsersInfo.size();
    mJoinedCountLbl->setText(count == 0 ? std::string()
                                        : std::to_string(count) + " " + (count == 1 ? PlayerText : PlayersText));
  }
}

void QuickPlayJoinUI::ShowGameLoadingUI() {
  // The handler goes before the routine starts, since a redraw during GameLoading's opening wait
  // would replace the entries it is about to move. Stopping an earlier run keeps two routines from
  // both draining mGameLoadingTimer.
  RemoveUserListHandler();
  stopRoutine(loading_);
  loading_ = startRoutine(GameLoading(), "game loading");
}

engine::Routine QuickPlayJoinUI::GameLoading() {
  co_await engine::waitSeconds(kLoadingWait);
  mIsShowingJoinUI = false;
  if (mJoinUI) mJoinUI->setActive(false);
  if (mLoadingUI) mLoadingUI->setActive(true);
  if (mLoadingProfileContainer) {
    DestroyChildren(mLoadingProfileContainer->gameObject());
    // A snapshot, because moving an entry shrinks the join table during the loop. The loop also
    // waits between entries, so each handle and the container are tested again after every wait.
    std::vector<Handle<GameObject>> entries;
    if (mJoinProfileContainer)
      for (int i = 0; i < mJoinProfileContainer->transform().childCount(); ++i)
        entries.emplace_back(&mJoinProfileContainer->transform().child(i)->gameObject());
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i] || !mLoadingProfileContainer) continue;
      entries[i]->transform().setParent(&mLoadingProfileContainer->transform(), true);
      // Entry i glides to x = 125 * i, so the fourth goes to 375; the table's reposition then sets
      // the final places.
      engine::ui::PositionTween::begin(*entries[i], kEntryGlide, {kEntryGap * static_cast<float>(i), -50, 0});
      co_await engine::waitSeconds(kEntryGlide);
      if (mLoadingProfileContainer) mLoadingProfileContainer->reposition();
    }
  }
  co_await CountDown();
}

engine::Routine QuickPlayJoinUI::CountDown() {
  if (mCountDownLbl) mCountDownLbl->gameObject().setActive(false);
  if (mCountDownAlphaLbl) mCountDownAlphaLbl->gameObject().setActive(true);
  int shown = 0;
  while (true) {
    if (mGameLoadingTimer <= 0) {
      if (GameController::instance) GameController::instance->ShowQuestionScreen(Handle<GameObject>(&gameObject()));
      co_return;
    }
    mGameLoadingTimer -= engine::Time::deltaTime();
    // Rounded up to the second in progress: 7.98 shows 8 and 0.4 shows 1. A last step slightly
    // below zero, such as -0.01, truncates to 0 and still shows 1, so no zero appears.
    const int digit = static_cast<int>(mGameLoadingTimer) + 1;
    if (digit != shown && mCountDownAlphaLbl) {
      shown = digit;
      GameObject& label = mCountDownAlphaLbl->gameObject();
      mCountDownAlphaLbl->setText(std::to_string(digit));
      // The previous digit's tweens left the label small and opaque, so both start values are
      // reset: each digit fades in over 0.8 s while shrinking to 0.3 in 0.62 s.
      mCountDownAlphaLbl->setAlpha(0);
      engine::ui::AlphaTween::begin(label, 0.8f, 1.0f)->from = 0;
      label.transform().setLocalScale({1, 1, 1});
      engine::ui::ScaleTween::begin(label, 0.62f, {0.3f, 0.3f, 0.3f});
    }
    co_await engine::nextFrame();
  }
}

// Nothing is sent to the room until the popup is confirmed.
void QuickPlayJoinUI::OnLeaveGameClicked() {
  auto popups = PopupUIManger::Instance();
  if (!popups) return;
  popups->ShowPopup(
      PopupUIManger::PopupType::LeaveGame, "", {}, "", "",
      [self = Handle<QuickPlayJoinUI>(this)](PopupUI& popup) {
        if (self) self->OnLeaveGameConfirm(&popup);
      },
      nullptr);
}

// popup is null when OnGameStateChanged leaves by itself, with no button pressed.
void QuickPlayJoinUI::OnLeaveGameConfirm(PopupUI* popup) {
  QPRoomManager::Instance().LeaveGame();
  if (GameController::instance)
    GameController::instance->SwitchToModeSelectionScreen(Handle<GameObject>(&gameObject()));
  mcurrState = State::None;
  if (auto popups = PopupUIManger::Instance()) popups->HidePopup(popup);
  StopStateCheck();
}

void QuickPlayJoinUI::OnNewGameClicked(PopupUI* popup) {
  auto popups = PopupUIManger::Instance();
  if (popups) popups->HidePopup(popup);
  mcurrState = State::None;
  // A reconnection also comes through here, with a null popup, and may find the disconnection
  // notice still open.
  if (popups) popups->HideAllPopups();
  QPRoomManager::Instance().JoinToQuickPlayZone();
  Init();
}

void QuickPlayJoinUI::OnConnectionLost() {
  ShowAbort("You are disconnected from Network",
            "This game has ended because you got disconnected. Want to join a new game", "New Game");
}

void QuickPlayJoinUI::OnDisable() {
  if (mJoinUI) mJoinUI->setActive(false);
  if (mLoadingUI) mLoadingUI->setActive(false);
  // GameLoading shows the loading panel before CountDown turns the digit on, so a digit left
  // active would be seen during the next game's glides.
  if (mCountDownAlphaLbl) mCountDownAlphaLbl->gameObject().setActive(false);
  mcurrState = State::None;
  if (auto popups = PopupUIManger::Instance()) popups->HideAllPopups();
  RemoveHandlers();
  StopStateCheck();
}

void QuickPlayJoinUI::OnDestroy() {
  if (mIsShowingJoinUI) RemoveUserListHandler();
  RemoveHandlers();
  mcurrState = State::None;
}

}  // namespace jollivo::cards
