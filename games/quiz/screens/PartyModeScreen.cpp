/*
 * Lets the player create a room for friends or join one by its code. A tap, a submit in the code
 * field or a code stored beforehand leads to a request to the room manager, with the keys disabled
 * while it runs. Success changes to the screen of the key used; a refusal goes through Refused,
 * which shows what it can and gives the keys back after a delay. Whether Join is enabled is the
 * gate for every way of joining.
 */
#include "games/quiz/screens/PartyModeScreen.h"

#include <optional>

#include "engine/Collider.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

void ShowLoadingGear(bool show) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->ShowLoadingGear(show);
}

// A funnel step, the first time its flag is down in this run of the app.
void LogOnce(bool& logged, const char* step) {
  if (logged) return;
  logged = true;
  BKR_AnalyticsEventManager::LogFunnel(step);
}

// The alert a refusal names; none for a server's refusal.
std::optional<AlertType> AlertNamed(const std::string& name) {
  // The search walks the enum's numbers from Internet to GameNotExist, so those values must stay
  // contiguous, and a new alert is found only if it lies between them.
  for (int kind = static_cast<int>(AlertType::Internet); kind <= static_cast<int>(AlertType::GameNotExist); ++kind)
    if (name == AlertName(static_cast<AlertType>(kind))) return static_cast<AlertType>(kind);
  return std::nullopt;
}

}  // namespace

void PartyModeScreen::Start() {
  _BackKey.SetActive(false);
  // Each handler holds its own key's object and passes it on, so OnClick can tell the keys apart
  // by comparing objects.
  for (const ButtonScreenMap* key : {&_BackKey, &_JoinKey, &_CreateKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  if (_CodeInput) {
    submitted_ = _CodeInput->onSubmit.add([this](const std::string&) { OnSubmitted(); });
    changed_ = _CodeInput->onChange.add([this](const std::string&) { OnCodeChange(); });
  }
}

void PartyModeScreen::OnDestroy() {
  // Both handlers hold this screen's bare pointer, so they must leave the input before the screen
  // goes. Without an input nothing was added in Start.
  if (!_CodeInput) return;
  _CodeInput->onSubmit.remove(submitted_);
  _CodeInput->onChange.remove(changed_);
}

void PartyModeScreen::ShowScreen() {
  // The game is set to a new round with friends before anything below can start a join.
  if (engine::Handle<Game> game = Game::Instance()) {
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = RoundMode::PlayWithFriends;
    game->CurrentRoundStartType = RoundStartType::New;
  }
  if (_CodeInput) {
    _CodeInput->setFocus(false);
    // Leaving the field now counts as a submit too. With an unfinished code that does no harm to
    // the room: JoinGame returns while Join is disabled.
    _CodeInput->submitOnUnselect = true;
    _CodeInput->validation = engine::ui::InputField::Validation::Integer;
    if (auto collider = _CodeInput->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(true);
    _CodeInput->setValue("");
  }
  for (const auto& label : {_WrongCode, _PlayerCount})
    if (label) label->setText("");
  // Join starts disabled even if the last visit left it enabled; a whole code has to enable it
  // again.
  _JoinKey.SetEnabled(false);
  _CreateKey.SetEnabled(true);
  _BackKey.SetActiveAndEnabled(true);
  engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance();
  // A code already waiting in the game manager is joined straight away; without one the connector
  // enters the lobby instead.
  const std::string code = sounds ? sounds->pGameCode : std::string();
  if (code.empty()) {
    if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->JoinLobby();
  } else if (_CodeInput) {
    _CodeInput->setFocus(false);
    _CodeInput->setValue(code);
    // This goes through only if the code just set has enabled Join by way of OnCodeChange; a code
    // of another length stays in the field for the player to correct.
    JoinGame();
  }
  GenericScreen::ShowScreen();
}

// The length is counted in UTF-16 units and must match exactly, so a longer text does not enable
// Join either.
void PartyModeScreen::OnCodeChange() {
  // Join is only ever enabled here: a shorter code after a whole one leaves it so.
  if (_CodeInput && engine::ui::InputField::utf16Length(_CodeInput->value()) == CreatedRoom::ROOM_CODE_LENGTH)
    _JoinKey.SetEnabled(true);
}

void PartyModeScreen::SetKeys(bool enabled) {
  for (const ButtonScreenMap* key : {&_CreateKey, &_JoinKey, &_BackKey}) key->SetEnabled(enabled);
}

void PartyModeScreen::JoinGame() {
  if (!_JoinKey.Button || !_JoinKey.Button->isEnabled() || !_RoomManager || !_CodeInput) return;
  // The keys go off before the request, so a submit that follows a tap finds Join disabled and
  // does not send the code twice.
  SetKeys(false);
  // The answer may come after the screen is destroyed. The watch is tested before this object is
  // touched, and a late answer is dropped.
  _RoomManager->JoinRoom(_CodeInput->value(), [this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*,
                                                                              const std::string& error) {
    if (!alive.Gone()) OnJoinRoom(ok, error);
  });
}

void PartyModeScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("PartyModeScreen::OnClick");
  if (!AcceptsTaps()) return;
  PlayTap();
  if (IsKey(_BackKey, tapped)) {
    if (engine::Handle<MMOConnector> connector = MMOConnector::Instance()) connector->Reset(true, false);
    FillFrom(_BackKey);
    ChangeTo(_BackKey);
  } else if (IsKey(_JoinKey, tapped)) {
    FillFrom(_JoinKey);
    JoinGame();
    LogOnce(PlayerProfile::join_02_party_mode_join_tapped, "join_02_play_with_friends_join_tapped");
  } else if (IsKey(_CreateKey, tapped)) {
    // Among this screen's methods only Refused takes the gear down again.
    ShowLoadingGear(true);
    SetKeys(false);
    FillFrom(_CreateKey);
    if (_RoomManager)
      _RoomManager->CreateRoom([this, alive = alive_.Watch()](bool ok, const std::string&, const CreatedRoom*, const std::string& error) {
        if (!alive.Gone()) OnRoomCreated(ok, error);
      });
    LogOnce(PlayerProfile::start_03_party_mode_start_tapped, "start_03_play_with_friends_start_tapped");
  }
}

void PartyModeScreen::OnSubmitted() {
  FillFrom(_JoinKey);
  JoinGame();
  // The same flag as for a tap on Join, so the funnel counts the step once, whichever way came
  // first.
  LogOnce(PlayerProfile::join_02_party_mode_join_tapped, "join_02_play_with_friends_join_tapped");
}

void PartyModeScreen::OnRoomCreated(bool success, const std::string& error) {
  if (!success) return Refused(error);
  // The keys stay disabled on success; the next ShowScreen sets each of them afresh.
  ChangeTo(_CreateKey);
}

void PartyModeScreen::OnJoinRoom(bool success, const std::string& error) {
  if (!success) return Refused(error);
  LogOnce(PlayerProfile::join_03_pin_submitted, "join_03_pin_submitted");
  ChangeTo(_JoinKey);
}

// An error is looked up twice, as a connector code for a toast and as an alert name, and one that
// matches both shows both. One that matches neither is only logged, yet the keys still come back.
void PartyModeScreen::Refused(const std::string& error) {
  ShowLoadingGear(false);
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (std::optional<MMOConnector::ErrorCode> code = MMOConnector::ErrorCodeNamed(error)) {
    auto content = engine::handleCast<BKRContentComponent>(BKRContentManager::Instance());
    const std::string text = content ? content->Toast(static_cast<int>(*code)) : std::string();
    // A code the toast table has no text for shows nothing: an empty toast says nothing.
    if (!text.empty() && hub && hub->Toast) {
      // The toast hangs beside this screen, not under it, so it does not vanish with the screen's
      // object. The title's local position is passed as its anchor, or zero when there is no
      // title.
      engine::Transform* parent = gameObject().transform().parent();
      engine::Handle<engine::GameObject> toast = engine::instantiate(hub->Toast->gameObject(), parent, false);
      toast->setActive(true);
      const engine::Vector3 header = HeaderTitle ? HeaderTitle->transform().localPosition() : engine::Vector3{};
      // The toast is given the same kRetrySeconds that GiveKeysBack waits.
      toast->getComponent<BKRToastMessage>()->Init(text, header, kRetrySeconds, kToastBelowHeader);
    }
  } else if (!AlertNamed(error)) {
    vintor::QBDebug::LogError("the room was refused with code " + error + ", which has no name: no toast");
  }
  startRoutine(GiveKeysBack(), "reset");
  if (std::optional<AlertType> alert = AlertNamed(error)) Hub::Controls::OnGameAlert.raise(*alert, false);
}

engine::Routine PartyModeScreen::GiveKeysBack() {
  co_await engine::waitSeconds(kRetrySeconds);
  if (_WrongCode) _WrongCode->setText("");
  // Join is enabled as well, so the refused code can be sent again without an edit.
  SetKeys(true);
}

void PartyModeScreen::HideScreen() {
  GenericScreen::HideScreen();
  // Back is active only between ShowScreen and this call, as Start also leaves it off.
  _BackKey.SetActive(false);
}

}  // namespace jollivo::bekora
