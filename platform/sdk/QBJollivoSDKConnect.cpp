// The sign-in of a registered player and the end of start-up: Connect and the steps it
// runs, and the progress job.
#include <filesystem>

#include <utility>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "base/profile/LocalStorageKeys.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/Job.h"
#include "framework/LocalStorage.h"
#include "framework/QBDebug.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/calls/QBAudioCallManager.h"
#include "platform/chat/QBChatManager.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/QBEventManager.h"
#include "platform/sdk/QBJollivoSDK.h"
#include "platform/sdk/QBJollivoSDKGuard.h"
#include "platform/social/AvatarRenderer.h"
#include "platform/social/ContactsManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook::core {

using vintor::QBDebug;

namespace {
const std::string kPlatform(QBConstants::platformGameId);

// Gives an empty string, not an error, when no player id is stored.
std::string LocalPlayerId() { return PlayerProfile::Id().value_or(""); }

vintor::JsonObjectPtr AvatarMapping(const models::QBPlayerGame::NameMap& parts) {
  auto mapping = vintor::JsonObject::make();
  for (const auto& [part, colour] : parts) mapping->set(part, colour);
  return mapping;
}

// A record over a wire message has an inventory when its message holds one.
bool HasInventory(models::QBPlayerGame& record) {
  // For a wire record the message's own presence flag decides, and a wire record without a message
  // counts as having no inventory. Other record types are judged by whether their inventory
  // pointer is set.
  if (auto* wire = dynamic_cast<models::QBProtoPlayerGame*>(&record))
    return wire->playerGame() && wire->playerGame()->has_inventory();
  return record.PlayerInventory() != nullptr;
}
}  // namespace

// Each network step starts inside the answer of the one before it, so the order is fixed: session,
// player, platform record. Every early return first runs the callback, which keeps the promise of
// exactly one answer. An unregistered player is refused before a session is requested.
void QBJollivoSDK::Connect(bool isForce, Done<QBPlayerProfilePtr> callback) {
  engine::assertMainThread("QBJollivoSDK::Connect");
  if (!HasWrappers(callback)) return;
  if (!PlayerProfile::IsRegistered()) {
    std::move(callback).Run(QBProfileResponse(api::UNKNOWN_ERROR, ErrorMessages::PLAYER_NOT_REGISTERED(), nullptr));
    return;
  }
  const std::string playerId = LocalPlayerId();
  QBDebug::Log("sign-in: creating a session for player " + playerId);
  // The callback is moved into shared ownership because the nested completions all need it, but
  // only one of them may run it.
  SessionCreate(
      playerId,
      [this, playerId, callback = Shared(std::move(callback))](QBProfileResponse session, std::string) {
        if (!session.IsSuccess()) {
          api::ErrorCode code = session.Status();
          return std::move(*callback).Run(QBProfileResponse(code, GetErrorMessage(code), nullptr));
        }
        if (!Kept("sign-in: keeping the session's source",
                  [] { AnalyticsParameterTracking::Instance().SetRegisterSource(GameAnalyticsEventTracker::organic); }))
          return RefuseUnanswered(*callback);
        QBDebug::Log("sign-in: session created; fetching the player");
        GetPlayer(playerId, [this, playerId, callback](QBProfileResponse player) {
          // A failed player fetch is passed on whole, with its own text, whereas a failed session
          // is answered with the text looked up from its code.
          if (!player.IsSuccess()) return std::move(*callback).Run(std::move(player));
          // Started without a callback: sign-in neither waits for this answer nor depends on it.
          GetClientManagedData(kPlatform, playerId, nullptr);
          QBPlayerProfilePtr profile = player.Response();
          // The profile is stored before the logged-in steps because those read the stored player
          // id. A successful answer with no profile skips both steps, yet the platform record is
          // still fetched.
          if (profile && !Kept("sign-in: keeping the player", [&] {
                SetProfile(profile);
                OnPlayerLoggedIn();
              }))
            return RefuseUnanswered(*callback);
          QBDebug::Log("sign-in: fetching the platform record");
          // The profile is stored and the logged-in steps have run whatever the record says.
          GetPlayerGame(
              playerId, kPlatform,
              [this, profile, callback](QBAPIResponse<QBPlayerGamePtr> record) {
                // A failed or empty answer leaves the current platform record as it was.
                if (record.IsSuccess() && record.Response() &&
                    !Kept("sign-in: keeping the platform record", [&] { SetPlayerGame(record.Response(), nullptr); }))
                  return RefuseUnanswered(*callback);
                api::ErrorCode code = record.Status();
                QBDebug::Log("sign-in: platform record answered with code " + std::to_string(code));
                // The record's code becomes the code of the whole sign-in, and the profile goes
                // along even on failure. A caller can therefore receive an error together with a
                // usable profile.
                std::move(*callback).Run(QBProfileResponse(code, GetErrorMessage(code), profile));
              },
              nullptr);
        });
      },
      isForce);
}

// The profile must not be null, as it is dereferenced at once.
void QBJollivoSDK::SetProfile(const QBPlayerProfilePtr& profile) {
  CurrPlayerProfile = profile;
  auto store = vintor::LocalStorage::Instance();
  store->SetString(LocalStorageKeys::PlayerObjectKey, profile->ToString());
  PlayerProfile::SetPlayerName(profile->displayName());
  PlayerProfile::SetUserName(profile->username());
  PlayerProfile::SetId(profile->playerId());
  store->Save();
  // The flag is only ever raised here: with no games played it keeps its earlier value.
  if (AnalyticsParameterTracking::Instance().GamesPlayed() > 0) PlayerProfile::SetHasSetUpProfile(true);
}

// The record must not be null. A wire record is wrapped in a new object around its message, so the
// current record is a different object from the one passed in.
void QBJollivoSDK::SetPlayerGame(const QBPlayerGamePtr& record,
                                 vintor::api::AvatarImageDone onAvatarRendered) {
  if (auto wire = std::dynamic_pointer_cast<models::QBProtoPlayerGame>(record))
    CurrPlayerGame = std::make_shared<models::QBProtoPlayerGame>(wire->playerGame());
  else
    CurrPlayerGame = record;
  const auto& parts = CurrPlayerGame->avatarParts();
  // Without an inventory or avatar parts there is nothing to render, so the completion runs at
  // once with null instead of being left waiting.
  if (HasInventory(*CurrPlayerGame) && !parts.empty())
    vintor::api::PlayerAvatar::SetAvatarMapping(LocalPlayerId(), AvatarMapping(parts), std::move(onAvatarRendered));
  else
    std::move(onAvatarRendered).Run(nullptr);
  // Must follow the assignment above, since the picture's address is read from the current record.
  DownloadAvatar();
}

void QBJollivoSDK::DownloadAvatar() {
  auto resource = CurrPlayerGame ? CurrPlayerGame->AvatarResource() : nullptr;
  std::string url = resource ? resource->url() : std::string();
  std::string playerId = LocalPlayerId();
  std::error_code error;
  // The overload taking an error code returns false when the check itself fails, so such a failure
  // leads to a download, not an exception.
  if (!url.empty() && !std::filesystem::exists(AvatarRenderer::GetProfilePicFilePath(playerId), error)) {
    FileDownloader::DownloadFile(AvatarRenderer::ProfilePicFileName(playerId), url, FileType::Image, nullptr, 0, "",
                                 AvatarRenderer::ProfilePicRootPath());
  }
  // Does not depend on the download: chat gets the address even when the picture is already on
  // disk.
  if (CurrPlayerProfile && !url.empty()) QBChatManager::Instance().UpdateUserInfo(CurrPlayerProfile->Name(), url, nullptr);
}

// Expects the profile to be stored already, because the analytics user id comes from the stored
// player id. Chat is set up for registered phone users only; the other steps run for guests too.
void QBJollivoSDK::OnPlayerLoggedIn() {
  auto& push = PushnotificationManager::Instance();
  if (push.PushToken().empty()) push.FetchPushToken();
  if (IsRegisteredPhoneUser()) QBChatManager::Instance().SetUp();
  QBEventManager::Instance().OnInit.raise(true, "");
  GameAnalyticsEventTracker::Instance().SetUserId(LocalPlayerId());
  SetupPlayerSyncs();
  QBAudioCallManager::Instance().SetUpVoiceChat();
}

void QBJollivoSDK::SetupPlayerSyncs() {
  QBFriendManager::Instance().Refresh(kPlatform, nullptr, false);
  ContactsManager::Instance().FetchContacts(nullptr, false);
  SyncPlatformConfigs(nullptr, nullptr);
  // Sends only a token known by now; one still being fetched is not sent from here.
  if (std::string token = PushnotificationManager::Instance().PushToken(); !token.empty())
    UpdatePushToken(token, nullptr);
}

// The job and its completion handler share one answer and one pair of callbacks. Whichever ends
// start-up delivers that answer: the routine when the bar is full, the handler when the job is
// killed.
void QBJollivoSDK::StartProgress(QBProfileResponse response, std::shared_ptr<Startup> startup) {
  auto answer = std::make_shared<QBProfileResponse>(std::move(response));
  auto alive = alive_.Watch();
  std::shared_ptr<vintor::Job> job = vintor::Job::Create(UpdateProgress(alive, answer, startup));
  job->OnJobComplete.add([alive, answer, startup](bool killed) {
    // A job that was not killed has already answered from the routine, so answering here again
    // would break the exactly-once rule.
    if (!killed || alive.Gone()) return;
    QBDebug::Log("start-up: progress given up after " + std::to_string(static_cast<int>(KILL_TIME)) + " s");
    std::move(startup->onInitCallback).Run(*answer);
  });
  job->Kill(KILL_TIME);
}

// Static, with its state passed by value, so the suspended routine holds no pointer to the SDK; it
// checks the probe on each resume and ends silently once the SDK is gone.
engine::Routine QBJollivoSDK::UpdateProgress(vintor::WeakReceiver::Probe alive, std::shared_ptr<QBProfileResponse> response,
                                             std::shared_ptr<Startup> startup) {
  float progress = 0;
  for (;;) {
    if (alive.Gone()) co_return;
    // Progress starts at 0, so the first pass never answers. With frames of 0.25 s the passes
    // report 0.25, 0.5, 0.75 and 1.0, and the fifth pass finds 1.0 >= 0.9, reports 1 and answers.
    if (progress >= 0.9f) {
      if (startup->onInitProgress) startup->onInitProgress(1.0f);
      QBDebug::Log("start-up: done with code " + std::to_string(response->Status()));
      std::move(startup->onInitCallback).Run(*response);
      co_return;
    }
    progress += engine::Time::deltaTime();
    if (startup->onInitProgress) startup->onInitProgress(progress);
    co_await engine::nextFrame();
  }
}

}  // namespace quenbrook::core
