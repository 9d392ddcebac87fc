/*
 * Takes the loading panel from no connection to the main screen, one connector event at a time.
 * ConnectToServer registers the callbacks and connects; a connection leads to the login, reply
 * 1801 to the room, the joined room to the READY command, and reply 700 to onReady, which leaves
 * the panel. A failed or lost connection sets the game manager's isReconnecting, which Update
 * polls to try again once the network is up. A refused sign-in stops that polling through
 * signInRefused_ until Retry clears it. Each stage also moves the bar and the label, which have no
 * say in the flow.
 */
#include "games/cards/friends/EventHandler.h"

#include "backend/clients/QBPlayerClient.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/cards/net/Constant.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"

namespace jollivo::cards {

namespace events = Constant::LOCAL_EVENTS;
using engine::Handle;

namespace {

bool Online() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }

void Show(const Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void EventHandler::Awake() {
  if (!offline_retry) return;
  if (auto retry = offline_retry->getComponent<engine::ui::Button>())
    retry->onClick.add([self = Handle<EventHandler>(this)] {
      if (self) self->Retry();
    });
}

void EventHandler::OnEnable() {
  if (auto state = Tullimo::GameManager::Instance()) {
    // With the network up this only raises the flag and Update does the work; if an attempt from
    // Start is already under way by then, Reconnect leaves it alone. With the network down the
    // attempt is made here, since Update waits for the network, and its failure brings up the
    // offline notice.
    if (Online()) {
      state->isReconnecting = true;
    } else {
      state->isReconnecting = false;
      Reconnect();
    }
  }
  // Ready hid the bar: shown again (after a lost link), the panel shows its progress anew.
  if (loading_progress) {
    loading_progress->gameObject().setActive(true);
    Show(loading_progress->foreground, true);
  }
  setLoadingProgress(0);
  // Without a splitter the variant counts as not Funniest, so exactly one of the two titles is
  // shown in either case.
  const bool funniest = GameSplitter::Instance() && GameSplitter::Instance()->variant() == Variant::Funniest;
  Show(mTullimoTitle, !funniest);
  Show(mDrollixTitle, funniest);
}

void EventHandler::Start() {
  ConnectToServer();
  if (auto state = Tullimo::GameManager::Instance()) state->inLobby = false;
}

void EventHandler::Update() {
  auto state = Tullimo::GameManager::Instance();
  if (signInRefused_ || !state || !state->isReconnecting || !Online()) return;
  // Cleared before the attempt, so one raised flag gives one attempt. Clearing it afterwards could
  // wipe out a flag that OnConnectionFailed raised during the call, and the panel would stop
  // trying.
  state->isReconnecting = false;
  Reconnect();
}

// Starts over from a reset connector, but only when there is no client or it is neither connected
// nor connecting. A caller that wants a fresh link while one is up must disconnect first, as Retry
// does.
void EventHandler::Reconnect() {
  Handle<Connector> connector = Connector::Instance();
  // An attempt under way is left to finish: dropping it would leave its socket open unheard.
  if (!connector || (connector->client() && (connector->client()->isConnected() || connector->client()->isConnecting())))
    return;
  connector->Reset();
  connector->disconnect();
  ConnectToServer();
}

void EventHandler::Retry() {
  // Must be cleared here, or Update would go on ignoring isReconnecting if this new attempt failed
  // as well.
  signInRefused_ = false;
  Show(offline_label, false);
  // A refused sign-in leaves the link up: the attempt starts from a new one.
  if (Handle<Connector> connector = Connector::Instance(); connector && connector->client() && connector->client()->isConnected())
    connector->disconnect();
  Reconnect();
}

void EventHandler::ConnectToServer() {
  Handle<Connector> connector = Connector::Instance();
  if (!connector) return;
  if (connector->client() && connector->client()->isConnecting()) return;
  // Both Start and Reconnect come here, so the old callbacks go first; otherwise a second pass
  // would leave two sets and one connection would log in twice.
  connector->removeAllEventListeners(kNamespace);
  Handle<EventHandler> self(this);
  // The stored callback copies self and handler, so it can outlive this function; the outer
  // lambda's references to locals are used only during the calls below.
  const auto on = [&](const char* name, void (EventHandler::*handler)()) {
    connector->AddActionListener(kNamespace, name, [self, handler](const Connector::Event&) {
      if (self) ((*self).*handler)();
    });
  };
  on(events::ON_CONNECTION_SUCCESS, &EventHandler::OnConnectionSuccess);
  on(events::ON_CONNECTION_FAILED, &EventHandler::OnConnectionFailed);
  on(events::ON_CONNECTION_LOST, &EventHandler::OnConnectionLost);
  on(events::ON_LOGIN_SUCCESS, &EventHandler::OnLoginSuccess);
  on(events::ON_LOGIN_FAILED, &EventHandler::OnSignInRefused);
  on(events::ON_ROOM_JOIN, &EventHandler::OnRoomJoined);
  // Leaving a room while the panel is still loading leads back into the lobby room. This holds
  // until onReady removes the namespace.
  on(events::ON_ROOM_LEFT, &EventHandler::EnterRoom);
  connector->AddActionListener(kNamespace, events::ON_ROOM_EXTENSION_RESPONSE, [self](const Connector::Event& evt) {
    if (self) self->OnReply(evt);
  });
  // Comes last, so that the callbacks are in place before the first connection event can arrive.
  connector->connect();
}

void EventHandler::EnterRoom() {
  if (Handle<Connector> connector = Connector::Instance()) connector->joinRoom(Constant::ROOM);
}

void EventHandler::setLoadingProgress(int step) {
  step_ = step;
  // The slider takes a fraction: step 25 becomes 0.25. Without the cast the integer division would
  // give 0 for each step below 100.
  if (loading_progress) loading_progress->setValue(float(step) / 100);
}

void EventHandler::setProgressMessage(const std::string& text) {
  if (connection_label) connection_label->setText(text);
}

void EventHandler::StopBlinking() {
  if (!connection_label) return;
  if (auto blink = connection_label->getComponent<engine::ui::AlphaTween>()) blink->style = engine::ui::Tweener::Style::Once;
}

void EventHandler::OnConnectionSuccess() {
  Show(offline_label, false);
  StopBlinking();
  setProgressMessage("Connection success");
  // The game server takes the player's session, which it checks with the backend; the card
  // server's own token it hands out at sign-in proves nothing to it.
  if (Handle<Connector> connector = Connector::Instance()) connector->login(false, quenbrook::QBPlayerClient::Token());
  if (auto state = Tullimo::GameManager::Instance()) {
    state->isReconnecting = false;
    // Players known from before the new link are dropped, so that they don't count as present in a
    // later game.
    state->running_game.pPlayersInfo.clear();
    state->running_game.pDisconnectedPlayersInfo.clear();
  }
  setLoadingProgress(25);
}

void EventHandler::OnConnectionFailed() {
  if (auto state = Tullimo::GameManager::Instance()) state->isReconnecting = true;
  Show(offline_label, true);
  StopBlinking();
  setProgressMessage("");
  setLoadingProgress(0);
}

void EventHandler::OnConnectionLost() {
  // Only raises the flag; the new attempt is left to Update. After a refused sign-in
  // signInRefused_ still holds Update back, so losing the link then starts nothing.
  if (auto state = Tullimo::GameManager::Instance()) state->isReconnecting = true;
  StopBlinking();
  setLoadingProgress(0);
  setProgressMessage("Connection Lost");
}

// Doesn't enter the room yet: that waits for reply 1801 in OnReply. A player without a name is
// sent as an empty one.
void EventHandler::OnLoginSuccess() {
  setProgressMessage("Sign-in to account");
  if (auto profile = Tullimo::ProfileManager::Instance()) {
    profile->updateName(quenbrook::PlayerProfile::PlayerName().value_or(""));
    const std::string photo = Tullimo::ProfileManager::PlatformPictureUrl();
    profile->Photo(photo);
    profile->updatePhoto(photo);
  }
  setLoadingProgress(50);
}

// Without this the panel would sit at its step for ever; the player retries from the notice.
void EventHandler::OnSignInRefused() {
  signInRefused_ = true;
  Show(offline_label, true);
  StopBlinking();
  setProgressMessage(kSignInFailed);
}

void EventHandler::OnReply(const Connector::Event& evt) {
  const sdk::zoneroom::Payload* params = evt.object("params");
  // A reply without params or without an action becomes 0 and falls to the default case. So params
  // can't be null in the cases above it, and 1801 may dereference it.
  const int32_t action = params ? params->getInt("action").value_or(0) : 0;
  switch (action) {
    case 700:
      if (auto state = Tullimo::GameManager::Instance()) state->RequestsDecks();
      onReady();
      break;
    case 1800:
      setProgressMessage("Sign-in progress");
      break;
    case 1801:
      setProgressMessage("Sign-in success");
      if (auto profile = Tullimo::ProfileManager::Instance()) profile->updateProfile(Connector::JsonOf(*params));
      EnterRoom();
      break;
    case 1802:
      OnSignInRefused();
      break;
    default:
      break;
  }
}

void EventHandler::OnRoomJoined() {
  if (Handle<Connector> connector = Connector::Instance())
    connector->SendCommand(int32_t(Constant::LobbyCommands::IN_GAME_COMMANDS::SEND::READY), {}, {{"room", Constant::ROOM}});
  setLoadingProgress(75);
  setProgressMessage("Joined Room");
}

void EventHandler::onReady() {
  setProgressMessage("Ready..");
  // The connector removes the whole namespace for any one of its names.
  if (Handle<Connector> connector = Connector::Instance()) connector->removeEventListener(kNamespace, events::ON_ROOM_JOIN);
  auto profile = Tullimo::ProfileManager::Instance();
  Handle<GameController> controller = GameController::instance;
  // The onboarding page is for a player who still has it enabled and didn't come by invite; the
  // setting is turned off at once, so it shows a single time. Otherwise the controller switches to
  // the main screen, except when the state's isReconnect is set: then neither branch runs and the
  // panel isn't closed here.
  if (profile && profile->isOnBoardingEnable() && controller && !controller->pIsInvitedGame) {
    Show(OnBoarding_Panel_5, true);
    profile->isOnBoardingEnable(false);
    Show(Main_Screen, true);
    Show(splash_panel, false);
    // Done: the panel would otherwise stay over the main screen behind the onboarding.
    gameObject().setActive(false);
  } else if (auto state = Tullimo::GameManager::Instance(); state && !state->isReconnect && controller) {
    controller->SwitchToMain(Handle<engine::GameObject>(&gameObject()));
  }
  if (loading_progress) {
    loading_progress->gameObject().setActive(false);
    Show(loading_progress->foreground, false);
  }
  // Set although the bar is already hidden, so LoadingProgress() reports 100 until the next
  // showing puts it back to 0.
  setLoadingProgress(100);
}

}  // namespace jollivo::cards
