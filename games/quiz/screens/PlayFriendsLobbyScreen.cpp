/*
 * Runs the friends lobby from its show to the start of the game. ShowScreen resets the screen and
 * the replay wait, and PopulatePlayers then derives the labels, the cards and the start key from
 * the room's users whenever they change. Tapping start sends nothing itself: it sets a flag and
 * lengthens a countdown that Update runs down before calling StartGame. Room and profile events
 * are acted on while the widget's alpha is exactly 1, so what arrives during a fade is dropped and
 * made up for by the refresh in OnAnimationCompleted.
 */
#include "games/quiz/screens/PlayFriendsLobbyScreen.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/PlayOnlineLobbyScreen.h"
#include "platform/facade/QBSDKManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;
using S = SFSGameState;
// The start goes out this long after its tap at the earliest.
constexpr float kStartDelay = 0.1f;
// Six cards leave the scroll area's collider off; the seventh turns it on.
constexpr int kCardsWithoutScrolling = 6;

// The result is a reference, so the empty map is static to outlive the call when there is no
// profile manager.
const std::map<std::string, UserDataPtr>& RoomUsers() {
  static const std::map<std::string, UserDataPtr> kNone;
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  return profiles ? profiles->UserDataMap : kNone;
}

void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// Finds the hub anew on each call and needs no lobby, which lets the invite's callback use it at
// any time.
void ShowLoadingGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

void PlayTap() {
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Tap, false);
}

}  // namespace

void PlayFriendsLobbyScreen::Awake() {
  taps_.Add(_BackKey.sceneObject(), [this] { OnBackTapped(); });
  taps_.Add(_CurrentDeckKey.sceneObject(), [this] { OnDeckTapped(); });
  taps_.Add(_StartGameKey.sceneObject(), [this] { OnStartTapped(); });
  taps_.Add(_WAShareBtn, [this] { OnShareTapped(true); });
  taps_.Add(_IShareBtn, [this] { OnShareTapped(false); });
  // Zero alpha makes Visible() false, so taps and room events are ignored until the screen has
  // been shown.
  pUIWidget().setAlpha(0);
}

void PlayFriendsLobbyScreen::Start() {
  // This handler tests Visible() itself; the others are guarded in their lambdas.
  stateChanged_.Add(RoomDataManager::OnGameStateChanged, [this](S state) { OnGameStateChanged(state); });
  stateUpdated_.Add(RoomDataManager::OnGameStateUpdated, [this](const CreatedRoom&) {
    if (Visible()) PopulatePlayers();
  });
  deckUpdated_.Add(RoomDataManager::OnDeckUpdated, [this](const DeckData& deck) {
    if (Visible()) OnDeckChange(deck);
  });
  // If there is no profile manager at this point, no user subscription is made, and the roster is
  // refreshed by room updates and by the end of the show animation.
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    usersChanged_.Add(profiles->OnUserUpdated, [this](UserConnectionState, const UserDataPtr&, const std::string&) {
      if (Visible()) PopulatePlayers();
    }, profiles->eventsAlive.Watch());
  _BackKey.SetActiveAndEnabled(false);
}

// The handlers capture this, so they must be gone before the object is.
void PlayFriendsLobbyScreen::OnDestroy() {
  taps_.Clear();
  stateChanged_.Remove();
  stateUpdated_.Remove();
  deckUpdated_.Remove();
  usersChanged_.Remove();
}

void PlayFriendsLobbyScreen::ShowScreen() {
  // Without a room manager the player is treated as a guest: no deck choice and no chooser.
  const bool admin = _RoomManager && _RoomManager->pAmIAdmin();
  const std::string deck = _RoomManager ? _RoomManager->pCurrentdDeckName : std::string();
  if (_RoomManager) SelectRoomTheme(*_RoomManager);
  SetText(_TotalPlayerLabel, "");
  SetText(_TotalPlayerDeckLabel, "");
  SetActive(_AdminSet, admin);
  SetActive(_NonAdminSet, !admin);
  _CurrentDeckKey.SetEnabled(admin);
  SetText(_CurrentDeckLabel, deck.empty() ? _SelectingDeckText : deck);

  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  const UserDataPtr adminUser = profiles ? profiles->GetAdminUserData() : nullptr;
  // The admin's name is used only while that user is still among the room's users; otherwise the
  // lines read, by default, "ADMIN is the admin".
  const bool inRoom = adminUser && RoomUsers().contains(adminUser->ID);
  // Another player's name: escaped, so it cannot open or close a tag of the line.
  const std::string name = inRoom ? engine::ui::EscapeMarkup(adminUser->Name()) : std::string(kAdminFallbackName);
  SetText(_AdminInfoLabel, Replaced(_AdminInfoString, "{player}", name));
  SetText(_AdminSelectingLabel, Replaced(_AdminSelectingString, "{player}", name));

  mWaitTimeElapsed = 0;
  mWaitForReplayTimeDone = false;
  engine::Handle<Game> game = Game::Instance();
  // Stays true for the whole show of a replay, while mWaitForReplayTimeDone records the end of the
  // wait. ReplayLocked() combines the two.
  mWaitForReplayTime = game && game->CurrentRoundStartType == RoundStartType::Replay;
  if (game) {
    game->pMultiplayerCategory = deck;
    game->pCurrentRoundMode = RoundMode::PlayWithFriends;
    game->pIsSinglePlayer = false;
  }
  PlayerProfile::set_round_mode(PlayerProfile::FriendsMode);
  // A guest can go back at once. The admin starts in the chooser, so the key stays away until
  // ChooseDeck or OnBack returns it.
  _BackKey.SetActiveAndEnabled(!admin);
  SetText(_RoomCodeLabel, _RoomManager ? _RoomManager->pCurrentRoomCode() : std::string());
  // Off until PopulatePlayers has counted the room at the end of the show animation.
  _StartGameKey.SetEnabled(false);
  Hub::Game::OnGameCreated.raise(false);
  ShowChooser(admin);
  GenericScreen::ShowScreen();
}

void PlayFriendsLobbyScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  // Catches up with users who came or left while alpha was below 1.
  PopulatePlayers();
}

// Rebuilds all that depends on the number of users. It may be called at any time, but each call
// also restarts the roster countdown, so a start already tapped waits again.
void PlayFriendsLobbyScreen::PopulatePlayers() {
  const std::map<std::string, UserDataPtr>& users = RoomUsers();
  const int count = static_cast<int>(users.size());
  SetText(_TotalPlayerLabel, WithCount(_TotalPlayerString, count));
  // The deck label counts the others: with 4 users it shows 3, and a lone player sees the waiting
  // text.
  SetText(_TotalPlayerDeckLabel, count < 2 ? _WaitingToPlayersString : WithCount(_TotalPlayerDeckString, count - 1));
  // Clamped at zero: a minimum of 2 gives 1 missing for one user, and 0 rather than -3 for five.
  // Without a room manager the minimum is 0, so nobody is missing.
  const int missing = std::max((_RoomManager ? _RoomManager->pMinPlayer : 0) - count, 0);
  mMinimumPlayer = missing;
  mElapsedSwitchStartTime = _PlayerAddedTime;
  mCanEnablePlay = missing == 0;
  // Enough players, but the replay wait is still running: the key stays off and Update turns it on
  // when the wait ends.
  if (mCanEnablePlay && ReplayLocked()) {
    _StartGameKey.SetEnabled(false);
    SetConnecting(_ConnectingPlayerString);
  } else {
    _StartGameKey.SetEnabled(mCanEnablePlay);
    SetConnecting(mCanEnablePlay ? std::string() : _WaitingToPlayersString);
  }
  const int cards = _Roster.Populate(users, ProfileManager::Instance());
  if (_ProfileContainerCollider)
    if (engine::Handle<engine::Collider> area = _ProfileContainerCollider->getComponent<engine::Collider>())
      area->setEnabled(cards > kCardsWithoutScrolling);
}

void PlayFriendsLobbyScreen::SetConnecting(const std::string& text) { SetText(_ConnectingPlayerLabel, text); }

void PlayFriendsLobbyScreen::Update() {
  // Both clocks below stand still while the screen is not fully shown or the room has no deck, so
  // that time counts neither towards the replay wait nor towards the start.
  if (!Visible() || !_RoomManager || _RoomManager->pCurrentdDeckName.empty()) return;
  const float frame = engine::Time::deltaTime();
  if (ReplayLocked()) {
    mWaitTimeElapsed += frame;
    if (mWaitTimeElapsed > _WaitTimeToEnablePlay) {
      // Ends ReplayLocked(), so this branch is not entered again during the show. If players are
      // still missing, the key is left to PopulatePlayers or to the READY_TO_START state.
      mWaitForReplayTimeDone = true;
      if (mCanEnablePlay) {
        _StartGameKey.SetEnabled(true);
        SetConnecting("");
      }
    }
  }
  // Only the admin's device counts down and sends the start. Zero means that no countdown is
  // running.
  if (!_RoomManager->pAmIAdmin() || mElapsedSwitchStartTime <= 0) return;
  mElapsedSwitchStartTime -= frame;
  if (mElapsedSwitchStartTime > 0) return;
  mElapsedSwitchStartTime = 0;
  // The countdown also runs out with no tap, and then nothing is sent. The flag is cleared as it
  // is read, so one tap gives one StartGame.
  if (std::exchange(mStartBtnTapped, false)) _RoomManager->StartGame();
}

void PlayFriendsLobbyScreen::OnStartTapped() {
  if (!Visible()) return;
  _BackKey.SetEnabled(false);
  _StartGameKey.SetEnabled(false);
  ShowLoadingGear(true);
  mStartBtnTapped = true;
  // Added rather than assigned, to keep what is left of the roster countdown: a tap with 1.0 s
  // left waits 1.1 s, and a tap after it has run out waits 0.1 s.
  mElapsedSwitchStartTime += kStartDelay;
  // Still true after the replay wait is over, so it tells a replay's start from a first game's.
  if (mWaitForReplayTime) {
    auto parameters = std::make_shared<vintor::JsonObject>();
    parameters->set("deck", vintor::JsonValue(_RoomManager ? _RoomManager->pCurrentdDeckName : std::string()));
    parameters->set("num_people", vintor::JsonValue(static_cast<int>(RoomUsers().size())));
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_replay_game_start", parameters);
  }
  SetConnecting(_ConnectingPlayerString);
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance())
    if (_StartGameKey.Button) hub->_CircleStartPosition = _StartGameKey.Button->transform().localPosition();
}

void PlayFriendsLobbyScreen::OnDeckTapped() {
  // The admin role is asked for again at the tap, because it was last applied to the key in
  // ShowScreen.
  if (!Visible() || !_RoomManager || !_RoomManager->pAmIAdmin()) return;
  _BackKey.SetActive(false);
  ShowChooser(true);
  // The chooser's show may bring the key back; it stays hidden while the chooser is up.
  _BackKey.SetActive(false);
}

// Opens or closes the embedded chooser. Closing one that is not open is harmless, since the list
// of hidden widgets is then empty; ShowScreen for a guest and HideScreen rely on this.
void PlayFriendsLobbyScreen::ShowChooser(bool show) {
  if (!_TopicSelection) return;
  engine::GameObject& chooser = _TopicSelection->gameObject();
  if (show) {
    // The chooser has the screen to itself: the lobby's own widgets go while it is up (the
    // backdrop stays under it) and come back as they were when it goes.
    if (mHiddenUnderChooser.empty())
      for (engine::Transform* child : gameObject().transform().children()) {
        engine::GameObject& widget = child->gameObject();
        // Widgets that are already inactive are left out of the list, so closing the chooser does
        // not switch on something the lobby had hidden.
        if (&widget == &chooser || widget.name() == kBackdropName || !widget.activeSelf()) continue;
        mHiddenUnderChooser.push_back(engine::handleOf(widget));
        widget.setActive(false);
      }
    // The object is activated before its show and, on the way out, deactivated after its hide.
    chooser.setActive(true);
    _TopicSelection->ShowScreen();
  } else {
    _TopicSelection->HideScreen();
    chooser.setActive(false);
    // The list is emptied as it is taken, ready for the next opening. A widget destroyed in the
    // meantime leaves an empty handle, which is skipped.
    for (const engine::Handle<engine::GameObject>& widget : std::exchange(mHiddenUnderChooser, {}))
      if (widget) widget->setActive(true);
  }
}

void PlayFriendsLobbyScreen::OnBackTapped() {
  if (!Visible()) return;
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub || !hub->_QuitScreen) return;
  // The pop-up is activated before it gets its texts, as it asks of its callers.
  hub->_QuitScreen->gameObject().setActive(true);
  engine::Handle<Game> game = Game::Instance();
  hub->_QuitScreen->ShowPauseMessage(PauseMenuHeaderType::QuitGamePWFLobby,
                                     game ? game->pCurrentRoundMode : RoundMode::PlayWithFriends);
}

void PlayFriendsLobbyScreen::OnShareTapped(bool whatsApp) {
  if (!Visible()) return;
  const std::string deck = _RoomManager && !_RoomManager->pCurrentdDeckName.empty() ? _RoomManager->pCurrentdDeckName : "none";
  // An empty package means the share sheet.
  CreateInvite(whatsApp ? kWhatsAppPackage : "");
  auto parameters = std::make_shared<vintor::JsonObject>();
  parameters->set("num_friends", vintor::JsonValue(static_cast<int>(RoomUsers().size())));
  parameters->set("deck", vintor::JsonValue(deck));
  parameters->set("channel", vintor::JsonValue(whatsApp ? "whatsapp" : "others"));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_share_game_invite", parameters);
}

void PlayFriendsLobbyScreen::CreateInvite(const std::string& targetPackage) {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // Without the hub there is nobody to send the invite, so the gear is not raised either.
  if (!hub) return;
  hub->ShowLoadingGear(true);
  const std::string roomDeck = _RoomManager ? _RoomManager->pCurrentdDeckName : std::string();
  const std::string code = _RoomManager ? _RoomManager->pCurrentRoomCode() : std::string();
  engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
  const UserProfileData me = profiles ? profiles->MyProfileData : UserProfileData{};
  auto data = std::make_shared<vintor::JsonObject>();
  data->set("InviteType", vintor::JsonValue("PWF_INVITE"));
  data->set("InviteTime", vintor::JsonValue(quenbrook::core::QBSDKManager::ServerTimestamp()));
  data->set("{deck}", vintor::JsonValue(roomDeck.empty() ? std::string("none") : roomDeck));
  data->set("{player}", vintor::JsonValue(me.Name.value_or("")));
  data->set("{playerId}", vintor::JsonValue(me.ID.value_or("")));
  data->set("Photo", vintor::JsonValue(me.Photo.value_or("")));
  // Without a deck the app's own invite message applies.
  const std::string prefix = roomDeck.empty() ? std::string() : Replaced(_InviteShareWithDeckNameText, "{deck}", roomDeck);
  // The callback captures nothing, so an answer that comes after the lobby is gone does no harm.
  hub->SendGameInviteReferralLink(code, data, code, [](bool) {
    // Made or not, the share has answered: a failed link must not leave the gear up.
    ShowLoadingGear(false);
  }, targetPackage, {}, prefix, _InviteImageUrl);
}

// Applies the choice here first and then writes it to the room, so the deck button and the game's
// category do not wait for the room's own update. The chooser closes before the back key returns,
// as the key belongs to the lobby underneath.
void PlayFriendsLobbyScreen::ChooseDeck(const DeckData& deck) {
  PlayTap();
  mSelectedDeck = deck.Name;
  ShowLoadingGear(false);
  ShowChooser(false);
  _BackKey.SetActiveAndEnabled(true);
  OnDeckChange(deck);
  if (_RoomManager) _RoomManager->ChangeCurrentDeck(deck.Name);
  // The flag is set as it is read, so the funnel step is logged on the first choice and skipped
  // while the flag stays set.
  if (!std::exchange(PlayerProfile::start_04_tap_on_category, true))
    BKR_AnalyticsEventManager::LogFunnel("start_04_tap_on_category");
}

void PlayFriendsLobbyScreen::OnDeckChange(const DeckData& deck) {
  // An update without a deck name keeps the label and the category as they are.
  if (deck.Name.empty()) return;
  SetText(_CurrentDeckLabel, deck.Name);
  if (engine::Handle<Game> game = Game::Instance()) game->pMultiplayerCategory = deck.Name;
}

void PlayFriendsLobbyScreen::DeckOnTap(DeckItem& deck) { ChooseDeck(deck.pDeckData); }

// Closes the chooser without a choice: the room's deck stays as it was.
void PlayFriendsLobbyScreen::OnBack() {
  ShowChooser(false);
  _BackKey.SetActive(true);
}

void PlayFriendsLobbyScreen::OnGameStateChanged(S state) {
  if (!Visible()) return;
  // The game is starting, for guests as well as for the admin, so both keys are locked under the
  // loading gear.
  if (state == S::MARK_START || state == S::GAME_START) {
    ShowLoadingGear(true);
    if (_RoomManager) _RoomManager->SetAllProfileCache();
    _BackKey.SetEnabled(false);
    _StartGameKey.SetEnabled(false);
  } else if (state == S::READY_TO_START) {
    // Remembered even under the replay lock: Update reads it when the wait ends and enables the
    // key then.
    mCanEnablePlay = true;
    mElapsedSwitchStartTime = _PlayerAddedTime;
    if (!ReplayLocked()) {
      _StartGameKey.SetEnabled(true);
      SetConnecting("");
    }
  }
}

void PlayFriendsLobbyScreen::OnRoomLeft(bool /*success*/) {
  // Both events go out before the change of screen.
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  LeaveTo(_BackKey);
}

void PlayFriendsLobbyScreen::HideScreen() {
  // Alpha goes first: Visible() is then false, and events raised during the rest of the teardown
  // do not refill the roster.
  pUIWidget().setAlpha(0);
  // Also brings back the widgets hidden under the chooser, so the next show does not begin with
  // them put away.
  ShowChooser(false);
  _Roster.Clear();
  _BackKey.SetActiveAndEnabled(false);
}

}  // namespace jollivo::bekora
