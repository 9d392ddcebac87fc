/*
 * Passes calls on to the live SDK and does the work that belongs around them. Start-up goes
 * through Init, whose successful reply starts the blocked-list fetch for a registered player
 * before the caller is answered. Block changes made while such a fetch runs are both applied at
 * once and recorded, then replayed over the list it brings. The player getters read the profile
 * and record held by the SDK, while the clock functions work on the clock shared with it.
 */
#include "platform/facade/QBSDKManager.h"

#include <stdexcept>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Threads.h"
#include "framework/NumberText.h"
#include "framework/UtilDevice.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::core {

using models::QBProfileType;

// Statics rather than members, so the values outlast a facade and a later one does not reset them.
int64_t QBSDKManager::OTPFetchStartTime = 0;
int64_t QBSDKManager::OTPFetchEndTime = 0;

// Members are built in the order the header declares them: clock_ and sessions_ come before sdk_,
// which is handed both. The session manager receives the facade while sdk_ does not exist yet, so
// its Init waits for the constructor body. Reordering the declarations would break this.
QBSDKManager::QBSDKManager(Parts parts)
    : parts_(std::move(parts)),
      sessions_(*this),
      sdk_(sessions_, clock_, [] { return vintor::Util::AdvertisingId(); }, parts_.addToEnvironment),
      eventListener_([this](const std::string& id) { Login(id); },
                     [this](const std::string& id) { FetchConversations(id); }) {
  engine::assertMainThread("QBSDKManager::QBSDKManager");
  eventListener_.Init();
  // The player id is read at each save, so data saved after a sign-in goes out under the id
  // current then.
  QBClientManagedDataManager::Instance().SetSaver([this](const std::string& dataAsJson) {
    UpdateClientManagedData(std::string(QBConstants::platformGameId), PlayerProfile::Id().value_or(""), dataAsJson, nullptr);
  });
  // Asked early, so the first session already carries the device id.
  vintor::Util::GetAdvertisingId(nullptr);
  sessions_.Init();
}

// The session manager is disposed of while sdk_ still exists. The saver captured this facade and
// sits in a singleton that can outlive it, so it has to be taken out here.
QBSDKManager::~QBSDKManager() {
  StopSearch();
  sessions_.Dispose();
  QBClientManagedDataManager::Instance().SetSaver(nullptr);
}

// --- The signed-in player ---

bool QBSDKManager::IsInitialized() { return Instance().sdk_.IsInitialized(); }
IQBGameService* QBSDKManager::GameService() { return Instance().sdk_.GameService(); }

// Not a pure read: a differing avatar address is written into the profile object the SDK holds, so
// everyone sharing that object sees it. An empty avatar address leaves the profile's picture
// alone.
QBPlayerProfilePtr QBSDKManager::CurrentPlayer() {
  QBJollivoSDK& sdk = Instance().sdk_;
  QBPlayerProfilePtr profile = sdk.CurrPlayerProfile;
  if (profile && sdk.CurrPlayerGame) {
    if (auto avatar = sdk.CurrPlayerGame->AvatarResource()) {
      std::string url = avatar->url();
      if (!url.empty() && url != profile->picUrl()) profile->SetProfilePicUrl(url);
    }
  }
  return profile;
}

QBPlayerGamePtr QBSDKManager::CurrentPlayerGame() { return Instance().sdk_.CurrPlayerGame; }

std::shared_ptr<models::QBFriend> QBSDKManager::CurrPlayerFriend() {
  // Read through CurrentPlayer, not the SDK's field, so the picture address is brought up to date
  // before it is copied.
  QBPlayerProfilePtr profile = CurrentPlayer();
  if (!profile) return nullptr;
  auto me = std::make_shared<models::QBFriend>();
  me->UpdateWithProfile(*profile);
  return me;
}

std::optional<models::QBPlayerGame::NameMap> QBSDKManager::AvatarParts() {
  QBPlayerGamePtr game = CurrentPlayerGame();
  // An empty map counts as none, which makes IsExistingPlayer false for a record without parts.
  if (!game || game->avatarParts().empty()) return std::nullopt;
  return game->avatarParts();
}

std::optional<std::string> QBSDKManager::CurrPhoneNumber() {
  QBPlayerProfilePtr profile = Instance().sdk_.CurrPlayerProfile;
  if (!profile) return std::nullopt;
  auto phone = profile->GetProfileIdentityForType(QBProfileType::PHONE);
  if (!phone) return std::nullopt;
  return phone->profileId();
}

bool QBSDKManager::HasRegisteredWithPhone() { return Instance().sdk_.HasRegisteredWithPhone(); }
bool QBSDKManager::IsGuestUser() { return Instance().sdk_.IsGuestUser(); }
bool QBSDKManager::IsFreshInstall() { return Instance().sdk_.IsFreshInstall(); }
bool QBSDKManager::IsSessionValid() { return Instance().sessions_.IsSessionValid(); }
bool QBSDKManager::IsNewUser() const { return QBReferralManager::Instance().IsNewUser(); }

std::string QBSDKManager::APP_VERSION_NUMBER() { return engine::Application::version(); }

float QBSDKManager::CURRENT_VERSION() {
  float& cached = Instance().currVersion_;
  // Zero doubles as the mark for "not computed yet".
  if (cached == 0) {
    std::string version = APP_VERSION_NUMBER();
    size_t first = version.find('.');
    size_t second = first == std::string::npos ? std::string::npos : version.find('.', first + 1);
    // For "1.34.2" the dots are at 1 and 4, so the first 4 characters, "1.34", are parsed. With
    // fewer than two dots, second is npos and the whole text is taken.
    cached = vintor::TryParseNumber<float>(version.substr(0, second)).value_or(0.0f);
  }
  return cached;
}

// --- Start-up and sessions ---

void QBSDKManager::CheckServerStatus(StatusDone callback) { Instance().sdk_.StatusPing(std::move(callback)); }

void QBSDKManager::Init(InitDone onInitCallback, InitProgress onUpdateProgress) {
  sdk_.Init(
      [this, onInitCallback = Shared(std::move(onInitCallback))](QBProfileResponse reply) {
        // Read when the reply arrives, so an id stored during start-up is the one used.
        std::string playerId = PlayerProfile::Id().value_or("");
        // Only once start-up has succeeded: offline or refused, nothing more is sent.
        if (reply.IsSuccess() && PlayerProfile::IsRegistered() && !playerId.empty())
          GetBlockedList(std::string(QBConstants::platformGameId), playerId, 10000, 1, nullptr);
        // Does not wait for the blocked list: the fetch above may still be running when the caller
        // is answered.
        std::move(*onInitCallback).Run(std::move(reply));
      },
      std::move(onUpdateProgress));
}

void QBSDKManager::Connect(bool isForce, Done<QBPlayerProfilePtr> callback) { sdk_.Connect(isForce, std::move(callback)); }

void QBSDKManager::CreateSession(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession) {
  sdk_.SessionCreate(playerId, std::move(callback), forceSession);
}

void QBSDKManager::ValidateSession(const std::string& playerId, Done<bool> callback) {
  // Tests just that a profile exists; playerId is not compared with it. The refusal runs the
  // callback before this method returns.
  if (!CurrentPlayer()) {
    std::move(callback).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, "Invalid session", false));
    return;
  }
  sdk_.SessionValidate(playerId, std::move(callback));
}

void QBSDKManager::ValidateSession(Done<bool> callback) {
  std::move(callback).Run(QBAPIResponse<bool>(api::SUCCESS, "", true));
}

// --- Records, data, configs ---

void QBSDKManager::GetPlayerGame(const std::string& gameId, const std::string& playerId,
                                 Done<QBPlayerGamePtr> callback, const api::PlayerGame* game) {
  // The SDK takes the player id first, the facade the game id. Both are strings, so a mix-up would
  // still compile.
  sdk_.GetPlayerGame(playerId, gameId, std::move(callback), game);
}

void QBSDKManager::GetPlayerGame(const std::string& gameId, const std::string& playerId, GameDone callback) {
  sdk_.GetPlayerGame(
      playerId, gameId,
      [callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> reply) {
        // The status code is dropped, and the record is passed on after a failure too, so callers
        // should look at the flag first.
        std::move(*callback).Run(reply.IsSuccess(), reply.StatusMessage(), reply.Response());
      },
      nullptr);
}

void QBSDKManager::GetClientManagedData(const std::string& gameId, const std::string& playerId, const std::string&,
                                        Done<std::string> callback) {
  sdk_.GetClientManagedData(gameId, playerId, std::move(callback));
}

void QBSDKManager::SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) {
  sdk_.SyncPlatformConfigs(std::move(callback), std::move(onSyncDone));
}

void QBSDKManager::SendPushToken() {
  std::string token = PushnotificationManager::Instance().PushToken();
  // The reply is not listened for, so a failed update goes unnoticed here.
  if (!token.empty()) Instance().sdk_.UpdatePushToken(token, nullptr);
}

// --- Blocked users ---

void QBSDKManager::GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                                  Done<QBUserList> callback) {
  // Counted before the call, so that even an answer given inside it finds its own fetch counted.
  ++blockedFetchesOnTheirWay_;
  sdk_.GetBlockedList(gameId, playerId, count, pageNum,
                      [this, callback = Shared(std::move(callback))](QBAPIResponse<QBUserList> reply) {
                        // Lowered before the replay, so the last fetch to answer does not record
                        // the changes again.
                        --blockedFetchesOnTheirWay_;
                        // The list was read before the changes made since: they stay.
                        if (reply.IsSuccess()) {
                          BlockedList = reply.Response();
                          // Applying them records each again while another fetch is on its way.
                          const auto changes = std::exchange(blockChangesSinceFetch_, {});
                          // With two fetches running and one user blocked meanwhile, the first
                          // reply lowers the count to 1, and the replay adds the user and records
                          // the block again. The second lowers it to 0 and adds the user without
                          // recording. The exchange emptied the member first, so the loop never
                          // walks a vector it is appending to.
                          for (const auto& [blocked, user] : changes) {
                            if (blocked) AddToBlockList(user);
                            else RemoveFromBlockList(user->playerId());
                          }
                        }
                        // Also reached when the last fetch failed. Nothing is lost, since each
                        // change was applied to BlockedList when it was made.
                        if (blockedFetchesOnTheirWay_ == 0) blockChangesSinceFetch_.clear();
                        // Comes last, so the caller finds BlockedList already updated.
                        std::move(*callback).Run(std::move(reply));
                      });
}

bool QBSDKManager::IsUserBlocked(const std::string& userId) const {
  if (!BlockedList) return false;
  for (const QBUserPtr& user : *BlockedList)
    if (user && user->playerId() == userId) return true;
  return false;
}

void QBSDKManager::AddToBlockList(const QBUserPtr& user) {
  if (!user) return;
  // Recorded before the duplicate test: a user already in the present list may be absent from the
  // one on its way.
  if (blockedFetchesOnTheirWay_ > 0) blockChangesSinceFetch_.emplace_back(true, user);
  if (IsUserBlocked(user->playerId())) return;
  // A block made before any successful fetch starts the list itself.
  if (!BlockedList) BlockedList.emplace();
  BlockedList->push_back(user);
}

void QBSDKManager::RemoveFromBlockList(const std::string& userId) {
  if (blockedFetchesOnTheirWay_ > 0) {
    // The record needs a user object, but the replay of an unblock reads just its id, so one
    // holding nothing else will do. It is recorded even if the user is not in the present list, as
    // the incoming one may contain them.
    QBUserPtr user = std::make_shared<models::QBUser>();
    user->playerId(userId);
    blockChangesSinceFetch_.emplace_back(false, std::move(user));
  }
  // Also protects the dereference below, since IsUserBlocked is false when there is no list.
  if (!IsUserBlocked(userId)) return;
  std::erase_if(*BlockedList, [&](const QBUserPtr& user) { return user && user->playerId() == userId; });
}

// --- The server clock ---

void QBSDKManager::UpdateServerTime(int64_t timeStamp) {
  // Instance() raises without a facade, so the clock functions test HasInstance() first; a server
  // time arriving before start-up or after shutdown is dropped.
  if (HasInstance()) Instance().clock_.Update(timeStamp);
}
int64_t QBSDKManager::ServerTimestamp() { return HasInstance() ? Instance().clock_.ServerTimestamp() : 0; }
void QBSDKManager::SetServerTimestamp(int64_t timeStamp) {
  if (HasInstance()) Instance().clock_.Set(timeStamp);
}
QBServerClock::Date QBSDKManager::ServerTime() {
  // MinDate stands for "no clock" here, as 0 does in ServerTimestamp, so callers must not take it
  // for a real time.
  return HasInstance() ? Instance().clock_.ServerTime() : QBServerClock::MinDate();
}
QBServerClock::Date QBSDKManager::LocalServerTime() {
  return HasInstance() ? Instance().clock_.LocalServerTime() : QBServerClock::MinDate();
}
std::chrono::milliseconds QBSDKManager::ServerTimeDiff() {
  return HasInstance() ? Instance().clock_.ServerTimeDiff() : std::chrono::milliseconds{0};
}

}  // namespace quenbrook::core
