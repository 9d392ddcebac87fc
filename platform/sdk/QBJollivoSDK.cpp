/*
 * Carries out the app's backend operations over gRPC wrappers that Init creates together as one
 * Services. An operation typically checks that the wrappers exist, runs Guard, calls a wrapper,
 * and updates shared state or raises an SDKActions event before or after answering the caller. The
 * wrappers reach the rest of the app through env_, so they need no direct knowledge of it. A later
 * Init replaces the whole set but keeps the old one until its calls have ended. The status ping
 * has a channel of its own and works without Init.
 */
#include "platform/sdk/QBJollivoSDK.h"
#include "platform/sdk/QBJollivoSDKGuard.h"

#include <stdexcept>
#include <utility>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "backend/proto/Protos/config.grpc.pb.h"
#include "base/profile/PlayerProfile.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "platform/calls/QBAudioCallManager.h"
#include "engine/NetworkActivity.h"
#include "engine/Threads.h"
#include "framework/Job.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/QBServerClock.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/popups/PopupLayer.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook::core {

using vintor::QBDebug;
using SDKActions = GameActionManager::SDKActions;

namespace {

// What the wrappers need of the app around them.
ClientEnvironment MakeClientEnvironment(QBServerClock& clock, std::function<std::optional<std::string>()> advertisingId,
                                        const std::function<void(ClientEnvironment&)>& addToEnvironment) {
  ClientEnvironment env;
  env.AdvertisingId = std::move(advertisingId);
  // The clock is held by reference, so it has to outlive the SDK and its wrappers.
  env.UpdateServerTime = [&clock](int64_t time) { clock.Update(time); };
  env.OnSessionAuthenticateFailed = [] { SDKActions::OnSessionAuthenticateFailed.raise(); };
  env.OnRegisteredPlayer = [](const QBRegisterResponse& reply) { SDKActions::OnRegisteredPlayer.raise(reply); };
  // This and the other lookups run when a wrapper calls them, not while the environment is built,
  // so the managers behind them need not exist yet when the SDK is constructed.
  env.PushToken = [] { return PushnotificationManager::Instance().PushToken(); };
  env.LocalPlayerId = [] { return PlayerProfile::Id(); };
  env.GetContactWithPlayerId = [](const std::string& id) {
    return QBFriendManager::Instance().GetContactWithPlayerId(id);
  };
  env.IsRegistered = [] { return PlayerProfile::IsRegistered(); };
  env.IsInGame = [] { return HostedGames::Instance().IsInGame(); };
  // The wrappers read the last network check, as the rest of the app does before it tries
  // the network.
  env.IsInternetReachable = [] {
    return QBNetworkStatusManager::Instance().ReachabilityStatus != engine::Reachability::NotReachable;
  };
  env.GameCode = [] { return HostedGames::Instance().GameCode(); };
  env.UnloadGame = [] { HostedGames::Instance().UnloadGame(); };
  env.InitOnboarding = [] { HostedGames::Instance().InitOnboarding(); };
  env.ShowDefaultAlert = [](DefaultAlert alert) {
    // With no popup layer the alert is dropped together with its callbacks, so a wrapper must not
    // depend on an answer from it.
    if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance())
      popups->ShowDefaultAlert(alert.icon, alert.title, alert.message, alert.positiveButtonText,
                               alert.negativeButtonText.value_or(""), std::move(alert.callback), alert.closeOnTap,
                               alert.swapBtnPos, std::move(alert.onDismiss), alert.showClose);
  };
  env.HideAlert = [] {
    if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideAlert();
  };
  env.SetUpVoiceChat = [] { QBAudioCallManager::Instance().SetUpVoiceChat(); };
  // Unlike the functions above, these texts are copied once, here; the environment keeps them as
  // they were when the SDK was constructed.
  env.Messages.GENERIC_ERROR_MESSAGE = ErrorMessages::GENERIC_ERROR_MESSAGE();
  env.Messages.TOKEN_INVALID = ErrorMessages::TOKEN_INVALID();
  env.Messages.OTP_FETCH_FAIL = ErrorMessages::OTP_FETCH_FAIL();
  env.Messages.ALERT_GENERIC_ERROR_MESSAGE = AlertMessages::GENERIC_ERROR_MESSAGE();
  env.Messages.NO_INTERNET = ErrorMessages::NO_INTERNET();
  env.OnSessionResponse = &SDKActions::OnSessionResponse;
  // Runs last so that the caller can replace any entry set above. IsSessionValid and GetPlayerGame
  // are assigned later, in the constructor, so values set here for those two are overwritten.
  if (addToEnvironment) addToEnvironment(env);
  return env;
}

}  // namespace

// The parameter is moved into clientChannel, and every client is built from that member. Members
// are initialised in the order of their declaration, so clientChannel has to stay declared ahead
// of the clients.
QBJollivoSDK::Services::Services(std::shared_ptr<grpc::Channel> channel, const ClientEnvironment& env)
    : clientChannel(std::move(channel)),
      playerClient(std::make_unique<QBPlayerClient>(clientChannel, env)),
      friendClient(std::make_unique<QBFriendClient>(clientChannel, env)),
      requestClient(std::make_unique<QBRequestClient>(clientChannel, env)),
      statusService(std::make_unique<QBStatusService>(clientChannel, env)),
      configService(std::make_unique<QBConfigService>(clientChannel, env)),
      gameService(clientChannel, env),
      messageClient(std::make_unique<QBMessageClient>(clientChannel, env)),
      analyticsClient(std::make_unique<QBAnalyticsClient>(clientChannel, env)) {}

QBJollivoSDK::QBJollivoSDK(QBSessionManager& sessions, QBServerClock& clock,
                           std::function<std::optional<std::string>()> advertisingId,
                           const std::function<void(ClientEnvironment&)>& addToEnvironment)
    : QBSDK(sessions), clock_(clock), env_(MakeClientEnvironment(clock, std::move(advertisingId), addToEnvironment)) {
  // These two need the SDK itself, so they are added once env_ exists. They have to be in place
  // before Init, which builds the wrappers from env_.
  env_.IsSessionValid = [this] { return IsSessionValid(); };
  env_.GetPlayerGame = [this](const std::string& gameId, const std::string& playerId, Done<QBPlayerGamePtr> done,
                              const api::PlayerGame* seed) { GetPlayerGame(playerId, gameId, std::move(done), seed); };
}

// Completions still owed by the wrappers (a config sync ends once even when dropped) must
// find the SDK gone, not half destroyed.
QBJollivoSDK::~QBJollivoSDK() { alive_.Revoke(); }

// Before Init the reference is to a static null pointer, so there is always something to refer to.
// Afterwards it points into the current Services, which a later Init retires and then destroys; a
// caller that keeps the channel should copy the pointer.
const std::shared_ptr<grpc::Channel>& QBJollivoSDK::ClientChannel() const {
  static const std::shared_ptr<grpc::Channel> none;
  return services_ ? services_->clientChannel : none;
}

namespace {

// Opens a new channel on each call from the settings current at that moment; the ping and each
// Init therefore have separate ones.
std::shared_ptr<grpc::Channel> ChannelToBackend() {
  const QBConstants::Settings& settings = QBConstants::Current();
  return CreateBackendChannel({.host = settings.HOST, .port = settings.PORT, .caCertPem = settings.CA_CERT_PEM});
}

// What a status ping waits for the backend at most.
constexpr auto kPingDeadline = std::chrono::seconds(10);

}  // namespace

void QBJollivoSDK::StatusPing(StatusDone callback) {
  // Offline nothing is sent, and the server is not reachable: nothing may go out on its word.
  if (!IsReachable()) return std::move(callback).Run(false, ErrorMessages::NO_INTERNET());
  // Made at the first ping and then kept, so pings neither need Init nor are disturbed when it
  // replaces the wrappers.
  if (!pingChannel_) pingChannel_ = ChannelToBackend();
  // gRPC uses the context, request and reply until the call ends, long after this method has
  // returned. They live together in one shared object that the completion handler holds.
  struct Call {
    grpc::ClientContext context;
    api::GetStatusRequest request;
    api::GetStatusReply reply;
    std::unique_ptr<api::Config::Stub> stub;
  };
  auto call = std::make_shared<Call>();
  call->stub = api::Config::NewStub(pingChannel_);
  // A backend that stays silent ends the call after ten seconds with a failed status, so the
  // caller gets false rather than waiting on.
  call->context.set_deadline(std::chrono::system_clock::now() + kPingDeadline);
  // A reply that never reaches a live SDK on the main thread (the SDK, or the app with its
  // queue, gone first) takes the completion along unanswered: nobody waits for it any more.
  struct Answer {
    StatusDone done;
    ~Answer() {
      if (done) std::move(done).Abandon();
    }
  };
  // The completion can only be run once and is not copied, so the handlers share this holder.
  // Running it takes it out of done, and the destructor then has nothing left to abandon.
  auto answer = std::make_shared<Answer>();
  answer->done = std::move(callback);
  auto alive = alive_.Watch();
  // Paired with unaryPosted at the end of the gRPC handler, which is called only after the answer
  // has been put on the main thread's queue.
  engine::NetworkActivity::unaryStarted();
  // gRPC runs this handler on a thread of its own, so it only posts; the liveness test and the
  // caller's completion belong to the main thread.
  call->stub->async()->GetStatus(&call->context, &call->request, &call->reply, [call, answer, alive](grpc::Status status) {
    // The call goes with the answer, so that it is released on the main thread.
    engine::mainThreadQueue().post([call, answer, alive, status] {
      if (alive.Gone()) return;
      // Only a status answered is reachable: a server that fails the call or does not know it
      // (another service on the port) serves no backend.
      bool answered = status.ok();
      // A failure carries its reason: a status with the message "timeout" gives false and "backend
      // unreachable: timeout".
      std::move(answer->done).Run(answered, answered ? "" : "backend unreachable: " + status.error_message());
    });
    engine::NetworkActivity::unaryPosted();
  });
}

// Takes the current wrappers out of use without destroying them, since their calls may still be
// running. On the first Init there are none and nothing happens.
void QBJollivoSDK::RetireServices() {
  if (!services_) return;
  // Moving the unique_ptr does not move the object, so this address still identifies it in
  // retired_ later. It is only compared, never dereferenced.
  Services* retired = services_.get();
  retired_.push_back(std::move(services_));
  // Every call of the old wrappers ends within the call time-out; then nothing needs them.
  auto alive = alive_.Watch();
  // The lambda captures nothing and gets everything as parameters on purpose. A coroutine copies
  // its parameters into its frame, whereas captures would live in the temporary lambda, which is
  // gone by the time the wait ends.
  vintor::Job::Create([](QBJollivoSDK* self, vintor::WeakReceiver::Probe alive, Services* retired) -> engine::Routine {
    // RPC_TIMEOUT is divided as a double to get seconds, so fractions survive, and one second is
    // added as a margin: 2500 would wait 3.5 seconds.
    co_await engine::waitSeconds(QBConstants::RPC_TIMEOUT / 1000.0 + 1);
    // Has to come before self is used, because the SDK may have been destroyed during the wait.
    if (alive.Gone()) co_return;
    // Each job removes only its own set. Two Inits in quick succession leave two sets in retired_,
    // and each one goes when its own wait is over.
    std::erase_if(self->retired_, [retired](const std::unique_ptr<Services>& old) { return old.get() == retired; });
  }(this, alive, retired));
}

void QBJollivoSDK::Init(InitDone onInitCallback, InitProgress onInitProgress) {
  const QBConstants::Settings& settings = QBConstants::Current();
  RetireServices();
  QBDebug::Log("start-up: opening the backend channel to " + settings.HOST + ":" + std::to_string(settings.PORT));
  // Created before the network is tested, so the wrappers exist even when start-up is refused
  // below and later operations can use them once the device is online.
  services_ = std::make_unique<Services>(ChannelToBackend(), env_);

  if (!IsReachable()) {
    QBDebug::Log("start-up: no internet");
    std::move(onInitCallback).Run(Refused<QBPlayerProfilePtr>(api::SERVICE_UNAVAILABLE, GetErrorMessage(api::SERVICE_UNAVAILABLE)));
    return;
  }
  // The callbacks are shared because start-up can end on several paths, each in a handler of its
  // own; onInitCallback may be run on only one of them.
  auto startup = std::make_shared<Startup>(Startup{std::move(onInitCallback), std::move(onInitProgress)});
  QBDebug::Log("start-up: syncing the platform configs");
  services_->configService->SyncPlatformConfigs(nullptr, [this, alive = alive_.Watch(), startup](bool ok) {
    if (alive.Gone()) return;
    // Start-up goes on whether or not every document could be checked.
    QBDebug::Log(ok ? "start-up: config sync done" : "start-up: config sync ended without checking every document; going on");
    if (!PlayerProfile::IsRegistered()) {
      QBDebug::Log("start-up: player not registered, no session");
      // A player who is not registered starts up successfully with a null profile, so a success
      // here does not mean that there is a profile to read.
      StartProgress(QBProfileResponse(api::SUCCESS, "", nullptr), startup);
      return;
    }
    Connect(false, [this, startup](QBProfileResponse reply) {
      if (reply.IsSuccess()) return StartProgress(std::move(reply), startup);
      QBDebug::Log("start-up: sign-in failed with code " + std::to_string(reply.Status()));
      // A failed sign-in ends start-up here: the caller gets the refusal as it came, and
      // StartProgress is not entered.
      std::move(startup->onInitCallback).Run(std::move(reply));
    });
  });
}

// Opens a session for the player, tells the session listeners and then the caller. An empty id is
// answered to the caller alone; the other refusals also raise OnSessionResponse, so that listeners
// such as the error popup see them.
void QBJollivoSDK::SessionCreate(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession) {
  if (playerId.empty()) {
    std::move(callback).Run(Refused<QBPlayerProfilePtr>(api::UNKNOWN_ERROR, ErrorMessages::PLAYER_NOT_REGISTERED()), "");
    return;
  }
  std::optional<QBProfileResponse> refusal;
  if (!IsReachable())
    refusal.emplace(api::SERVICE_UNAVAILABLE, GetErrorMessage(api::SERVICE_UNAVAILABLE), nullptr);
  else if (!services_)
    refusal.emplace(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), nullptr);
  if (refusal) {
    // Raised before the next statement moves the refusal away; the token is empty because no
    // session was made.
    SDKActions::OnSessionResponse.raise(*refusal, "", forceSession);
    std::move(callback).Run(std::move(*refusal), "");
    return;
  }
  // The order inside the handler matters: the listeners get the reply first, and if keeping the
  // session fails, the caller gets UNKNOWN_ERROR with an empty token while the clock and
  // CurrPlayerProfile stay untouched.
  services_->playerClient->CreateSession(
      playerId,
      [this, forceSession, callback = Shared(std::move(callback))](QBProfileResponse reply, std::string token) {
        // The session's handlers keep it on the device.
        if (!Kept("sign-in: keeping the session", [&] { SDKActions::OnSessionResponse.raise(reply, token, forceSession); }))
          return std::move(*callback).Run(
              Refused<QBPlayerProfilePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()), "");
        if (reply.Status() == api::SUCCESS) clock_.Update(reply.ServerTimeStamp());
        // Set before the caller is answered, so that its callback already finds the new profile. A
        // success without a profile leaves the previous one in place.
        if (reply.IsSuccess() && reply.Response()) CurrPlayerProfile = reply.Response();
        std::move(*callback).Run(std::move(reply), std::move(token));
      },
      forceSession);
}

void QBJollivoSDK::SessionValidate(const std::string& userName, Done<bool> callback) {
  // services_ is null until Init, so this check has to come before the wrapper is used, here and
  // in the methods below.
  if (!HasWrappers(callback, false)) return;
  services_->playerClient->ValidateSession(userName, [this, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    if (reply.Status() == api::SUCCESS) clock_.Update(reply.ServerTimeStamp());
    // Listeners hear every status, successes included, and hear it before the caller does.
    SDKActions::OnSessionValidated.raise(reply.Status());
    std::move(*callback).Run(std::move(reply));
  });
}

void QBJollivoSDK::GetPlayer(const std::string& playerId, Done<QBPlayerProfilePtr> callback) {
  if (!HasWrappers(callback)) return;
  // This Guard has no session code; the one after the registration test has. An unregistered
  // player is therefore refused with INVALID_TOKEN before a session is looked at.
  if (!Guard(callback, true, std::nullopt)) return;
  // A player who is not registered has no session to check, and none is asked for.
  if (!PlayerProfile::IsRegistered()) {
    std::move(callback).Run(Refused<QBPlayerProfilePtr>(api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()));
    return;
  }
  if (!Guard(callback, false, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->GetPlayer(playerId, std::move(callback));
}

void QBJollivoSDK::GetPlayerGame(const std::string& playerId, const std::string& gameId,
                                 Done<QBPlayerGamePtr> callback, const api::PlayerGame* game) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, true, SessionCode{{api::UNKNOWN_ERROR, ErrorMessages::SESSION_INVALID()}})) return;
  // The record behind game belongs to the caller and may be gone when the reply comes, so the
  // handler keeps a copy. A null game stays null all the way to RegisterPlayerGame.
  std::optional<api::PlayerGame> seed;
  if (game) seed = *game;
  services_->playerClient->GetPlayerGame(
      playerId, gameId,
      [this, playerId, gameId, seed = std::move(seed), callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> reply) {
        // A player without a record for this game is registered for it on the spot, and the caller
        // gets the registration's result instead of this reply. The return below keeps the shared
        // callback from being run a second time.
        if (reply.Status() == api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME) {
          RegisterPlayerGame(playerId, gameId,
                             [callback](QBAPIResponse<QBPlayerGamePtr> registered) {
                               QBPlayerGamePtr record = registered.IsSuccess() ? registered.Response() : nullptr;
                               std::move(*callback).Run(std::move(registered));
                               if (record) SDKActions::OnPlayerGameFetched.raise(record);
                             },
                             seed ? &*seed : nullptr);
          return;
        }
        // Taken before the reply is moved into the callback, because the event is raised only
        // afterwards, once the caller has its answer.
        QBPlayerGamePtr record = reply.IsSuccess() ? reply.Response() : nullptr;
        std::move(*callback).Run(std::move(reply));
        if (record) SDKActions::OnPlayerGameFetched.raise(record);
      });
}

void QBJollivoSDK::RegisterPlayerGame(const std::string& playerId, const std::string& gameId,
                                      Done<QBPlayerGamePtr> callback, const api::PlayerGame* game) {
  if (!HasWrappers(callback)) return;
  // A session that fails the check is reported as SESSION_EXPIRED here, not as the INVALID_TOKEN
  // most other operations use.
  if (!Guard(callback, true, SessionCode{{api::PLAYER_VALIDATESESSION_SESSION_EXPIRED, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->RegisterForGame(playerId, gameId, std::move(callback), game);
}

void QBJollivoSDK::GetClientManagedData(const std::string& gameId, const std::string& playerId,
                                        Done<std::string> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, false, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->GetClientManagedData(
      gameId, playerId, [gameId, callback = Shared(std::move(callback))](QBAPIResponse<std::string> reply) {
        // Only the platform's own data goes into QBClientManagedDataManager; the text of any other
        // game goes to the caller alone.
        if (reply.IsSuccess() && gameId == QBConstants::platformGameId) {
          try {
            // A player with no data yet has an empty object: it is fetched all the same.
            const std::string& text = reply.Response();
            QBClientManagedDataManager::Instance().SetClientManagedDataJson(text.empty() ? "{}" : text);
          } catch (const std::exception&) {
            // The backend's text is not a JSON object: the data in hand stays as it was.
            QBDebug::LogError("client-managed data: the backend sent a text that is not a JSON object");
          }
        }
        // The caller gets the backend's reply unchanged: an empty text stays empty although "{}"
        // was stored, and a text that could not be stored still counts as fetched.
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::UpdateClientManagedData(const std::string& gameId, const std::string& playerId,
                                           const std::string& jsonData, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  if (!Guard(callback, false, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->UpdateClientManagedData(gameId, playerId, jsonData, std::move(callback));
}

void QBJollivoSDK::UpdatePlayerGame(const std::string& playerId, const std::string& gameId,
                                    const QBPlayerGamePtr& playerGame, Done<QBPlayerGamePtr> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, true, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  // Only a record backed by a protobuf message can be sent. The cast gives null for a null record
  // or one of another type, and both are refused without a call.
  auto wire = std::dynamic_pointer_cast<models::QBProtoPlayerGame>(playerGame);
  if (!wire || !wire->playerGame()) {
    std::move(callback).Run(Refused<QBPlayerGamePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  services_->playerClient->UpdatePlayerGame(
      playerId, *wire->playerGame(),
      [this, playerId, gameId, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> reply) {
        const bool platform = gameId == QBConstants::platformGameId;
        // Only the platform's record is kept in the SDK, and it is stored before the caller is
        // answered.
        if (reply.IsSuccess() && reply.Response() && platform) SetPlayerGame(reply.Response(), nullptr);
        // Registers the player for the game in the background. Unlike in GetPlayerGame, the caller
        // is not made to wait: it gets the original NOT_REGISTERED reply below, and the
        // registration's record is only stored, for the platform alone.
        if (reply.Status() == api::PLAYER_UPDATEPLAYERFORGAME_NOT_REGISTERED_FOR_GAME) {
          RegisterPlayerGame(playerId, gameId,
                             [this, platform](QBAPIResponse<QBPlayerGamePtr> registered) {
                               if (platform && registered.IsSuccess() && registered.Response())
                                 SetPlayerGame(registered.Response(), nullptr);
                             },
                             nullptr);
        }
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::EquipWithItems(const std::string& playerId, const std::string& gameId,
                                  const QBPlayerGamePtr& playerGame, const std::map<std::string, std::string>& equipItems,
                                  Done<QBPlayerGamePtr> callback) {
  if (!playerGame) {
    std::move(callback).Run(Refused<QBPlayerGamePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  // The map goes from slot to item, while the method takes the item first: the entry {"hat",
  // "item7"} calls AddOrUpdateEquippedItem("item7", "hat"). The caller's own record is changed,
  // and stays changed if the update is then refused.
  for (const auto& [slot, itemId] : equipItems) playerGame->AddOrUpdateEquippedItem(itemId, slot);
  UpdatePlayerGame(playerId, gameId, playerGame, std::move(callback));
}

void QBJollivoSDK::CheckUpdate(const std::string& gameId, const std::string& playerId,
                               const std::string& currentVersion, UpdateDone callback) {
  // Answers at once without a notice before Init, which QBUpdateMaintenanceManager takes as
  // nothing to show. The two maintenance checks do the same, and none of the three goes through
  // Guard.
  if (!services_) return std::move(callback).Run(std::nullopt);
  services_->statusService->CheckUpdate(gameId, playerId, currentVersion, std::move(callback));
}

void QBJollivoSDK::CheckMaintenance(const std::string& gameId, const std::string& playerId, MaintenanceDone callback) {
  if (!services_) return std::move(callback).Run(std::nullopt);
  services_->statusService->CheckMaintenance(gameId, playerId, std::move(callback));
}

void QBJollivoSDK::CheckMaintenance(const std::string& playerId, MaintenanceListDone callback) {
  if (!services_) return std::move(callback).Run(std::nullopt);
  services_->statusService->CheckMaintenance(playerId, std::move(callback));
}

void QBJollivoSDK::SendPush(const std::string& gameId, const std::string& playerId,
                            const std::vector<std::string>& receiverIds, const std::string& templateId,
                            const std::string& dataAsJson, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  // Goes out without Guard, as GetBlockedList does, so a bad session is not caught here and shows
  // only in the reply.
  services_->messageClient->SendPush(gameId, playerId, receiverIds, templateId, dataAsJson, std::move(callback));
}

void QBJollivoSDK::GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                                  Done<QBUserList> callback) {
  if (!HasWrappers(callback)) return;
  services_->friendClient->GetBlockedList(gameId, playerId, count, pageNum, std::move(callback));
}

void QBJollivoSDK::UpdatePlayer(const QBPlayerProfilePtr& profile, Done<QBPlayerProfilePtr> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, true, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  // As with game records, only a profile that holds its protobuf message can be sent; null,
  // another type or an empty holder is refused.
  auto message = std::dynamic_pointer_cast<models::QBProtoPlayerProfile>(profile);
  if (!message || !message->CurrPlayerProto) {
    std::move(callback).Run(Refused<QBPlayerProfilePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  services_->playerClient->UpdatePlayer(
      *message->CurrPlayerProto, [this, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerProfilePtr> reply) {
        // The backend's version becomes the current profile before the callback runs. A refused
        // update leaves the profile in hand as it was.
        if (reply.IsSuccess() && reply.Response()) SetProfile(reply.Response());
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::UpdatePushToken(const std::string& pushToken, Done<QBPlayerProfilePtr> callback) {
  if (pushToken.empty() || !CurrPlayerProfile) {
    std::move(callback).Run(Refused<QBPlayerProfilePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  // The token is written into the profile in memory before the request goes out, so it remains
  // there even if the update is refused.
  CurrPlayerProfile->SetPushId(pushToken);
  UpdatePlayer(CurrPlayerProfile, std::move(callback));
}

namespace {
[[noreturn]] void NotImplemented(const char* operation) {
  throw std::logic_error(std::string("QBJollivoSDK::") + operation +
                         " is not implemented: chat goes through the chat manager");
}
}  // namespace

// These chat operations throw std::logic_error at the call itself; there is no refusal through a
// callback to wait for.
void QBJollivoSDK::Login(const std::string&) { NotImplemented("Login"); }
void QBJollivoSDK::Disconnect() { NotImplemented("Disconnect"); }
void QBJollivoSDK::GoOnline(bool) { NotImplemented("GoOnline"); }
void QBJollivoSDK::SendPrivateMessage(const std::string&, const std::string&, const std::string&) {
  NotImplemented("SendPrivateMessage");
}
void QBJollivoSDK::SendGroupMessage(const std::string&, const std::string&) { NotImplemented("SendGroupMessage"); }
void QBJollivoSDK::UpdateOnlineState(models::OnlineStatus) { NotImplemented("UpdateOnlineState"); }
void QBJollivoSDK::UpdateStatus(const std::string&) { NotImplemented("UpdateStatus"); }

void QBJollivoSDK::SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) {
  // Before Init there is nothing to sync with; the sync still ends once.
  if (!services_) return std::move(onSyncDone).Run(false);
  // Needs no session and no Guard: Init runs the same sync before it signs the player in.
  services_->configService->SyncPlatformConfigs(std::move(callback), std::move(onSyncDone));
}

}  // namespace quenbrook::core
