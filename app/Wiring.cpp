#include "app/Wiring.h"

#include "app/ShownChanges.h"
#include "app/StartUpScene.h"
#include "base/profile/QBClientManagedDataManager.h"
#include "base/util/QBConstants.h"
#include "platform/calls/QBAudioCallManager.h"
#include "shell/game/QBAudioDucker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Threads.h"
#include "engine/ui/Atlases.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/GameConfig.h"
#include "games/cards/shell/UIHandler.h"
#include "games/mini/fusecheck/FusecheckScene.h"
#include "games/mini/genieflip/GenieflipScene.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/StorePages.h"
#include "games/mini/halteron/HalteronScene.h"
#include "games/mini/pennyvault/PennyvaultScene.h"
#include "games/mini/scurrier/ScurrierScene.h"
#include "games/mini/slicehaul/SlicehaulScene.h"
#include "games/mini/twinpeek/TwinpeekScene.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/rooms/GameServerConfig.h"
#ifdef JOLLIVO_LOBBY_TEST_GAME
#include "games/lobbytest/LobbyTestGame.h"
#endif
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/HostedGames.h"
#include "platform/util/QBUtility.h"
#include "sdk/android/AndroidPlatform.h"
#include "shell/FacadeParts.h"
#include "shell/notifications/InAppNotificationHandler.h"
#include "social/AvatarDisplay.h"
#include "platform/social/ContactsManager.h"
#include "shell/social/DeeplinkManager.h"
#include "platform/social/DefaultAvatarManager.h"
#include "shell/social/FBManager.h"
#include "platform/social/PushnotificationManager.h"
#include "social/QBFirebaseManager.h"
#include "platform/social/QBFriendManager.h"
#include "platform/social/QBReferralManager.h"
#include "platform/social/QBRequestManager.h"
#include "shell/screens/ScreenManager.h"

namespace app {

namespace q = quenbrook;
template <class T>
using Made = typename vintor::Replaceable<T>::Made;

// Made in this order, destroyed in the reverse one.
struct Wiring::Managers {
  Made<q::QBClientManagedDataManager> clientData;
  Made<q::HostedGames> hostedGames;
  Made<q::AnalyticsParameterTracking> analyticsParameters;
  Made<q::GameAnalyticsEventTracker> analyticsEvents;
  Made<q::QBChatManager> chat;
  Made<q::QBAudioDucker> ducker;
  Made<q::QBAudioCallManager> calls;
  Made<q::FBManager> facebook;
  Made<q::QBFirebaseManager> firebase;
  Made<q::PushnotificationManager> pushes;
  Made<q::DeeplinkManager> deeplinks;
  Made<q::QBReferralManager> referrals;
  Made<q::ContactsManager> contacts;
  Made<q::QBFriendManager> friends;
  Made<q::QBRequestManager> requests;
  Made<q::QBGameLobbyManager> lobbies;
  Made<q::DefaultAvatarManager> defaultAvatars;
  Made<q::AvatarRenderer> avatars;
  Made<q::ScreenManager> screens;
};

Wiring::Wiring(const AppSettings& settings)
    : managers_(std::make_unique<Managers>()), reachability_(settings.pingHost, settings.pingPort) {
  engine::assertMainThread("app::Wiring");
  // Writes killed mid-way in an earlier run left their temporary files; nothing reads them.
  for (const std::string& folder : {engine::Application::persistentDataPath(), engine::Application::temporaryCachePath()})
    if (size_t removed = engine::removeLeftTemporaries(folder))
      vintor::QBDebug::Log("jollivo: removed " + std::to_string(removed) + " temporary files left by an earlier run");
  addLoggedPopupLayer(settings.popupAnswer);
  popupLayer().addComponent<ShownChanges>();
  quenbrook::core::QBSDKManager::Parts parts = quenbrook::ShellFacadeParts();
  environments_.emplace(parts);
  facade_.emplace(std::move(parts));
  // A focused text input's keyboard is the Android keyboard plug-in's; its height is read
  // back off the device's visible frame (0 elsewhere).
  engine::Application::setKeyboardHandler([](bool visible) {
    sdk::android::AndroidPlatform& platform = vintor::Etcetera::Platform();
    if (visible) {
      platform.showKeyboard();
      engine::Application::setKeyboardHeight(quenbrook::QBUtility::GetKeyboardHeight());
    } else {
      platform.hideKeyboard();
      engine::Application::setKeyboardHeight(0);
    }
  });
  social_ = std::make_unique<SocialClients>(settings, services_.AttributionLinks());
  social_->Start();
  chat_ = std::make_unique<ChatClients>(social_->Chat(), settings.chatAppId);
  chat_->Install();
  calls_ = std::make_unique<CallClients>(settings.voiceAppId, settings.callGroupCoverUrl);
  calls_->Install();
  // The realtime room client the online games take when their scenes are registered here.
  realtime_ = std::make_unique<RealtimeRooms>(settings);
  // The app's own screens, popups and overlays draw from its atlas; a game's scene names its
  // own first. A picture that is missing from the shipped art is a fault of the art.
  engine::ui::Atlases::setShared({"Atlases/App"});
  engine::ui::Atlases::setReportMissing(true);
  registerStartUpScene({.popupAnswer = settings.popupAnswer, .guestName = settings.guestName});
  // The games' scenes are built by code under their catalogue addresses.
  jollivo::scurrier::RegisterScurrierScene();
  jollivo::twinpeek::RegisterTwinpeekScene();
  jollivo::genieflip::RegisterGenieflipScene();
  jollivo::pennyvault::RegisterPennyvaultScene();
  jollivo::fusecheck::RegisterFusecheckScene();
  jollivo::halteron::RegisterHalteronScene();
  jollivo::slicehaul::RegisterSlicehaulScene();
  // The quiz's scene, built by code under its catalogue address too.
  jollivo::bekora::RegisterBekoraScene();
  jollivo::bekora::GameServerConfig::Configure({.Host = settings.zoneRoomHost, .Port = settings.zoneRoomPort});
  jollivo::bekora::ContentServiceConfig::Configure(
      {.Host = settings.quizContentHost, .Port = settings.quizContentPort, .SettingsUrl = settings.quizSettingsUrl});
  jollivo::bekora::GameConfig::Configure({.PushAppId = settings.quizPushAppId, .PushSenderId = settings.quizPushSenderId,
                                          .AnalyticsKey = settings.quizAnalyticsKey, .LoginAppId = settings.quizLoginAppId,
                                          .AppStoreUrl = settings.quizAppStoreUrl, .GameStoreUrl = settings.quizGameStoreUrl});
#ifdef JOLLIVO_LOBBY_TEST_GAME
  jollivo::lobbytest::RegisterLobbyTestScene();
#endif
  // The board game's way in, its menu and its match, online over the app's room client.
  boardRooms_ = std::make_unique<jollivo::dicequest::PhotonGameManager>(realtime_->Client());
  jollivo::dicequest::RegisterDicequestScenes();
  jollivo::cards::RegisterCardScenes();
  jollivo::cards::Tullimo::GameConfig::Configure({.OneSignalKey = settings.cardsPushKey,
                                                  .GameServerHost = settings.zoneRoomHost,
                                                  .GameServerPort = settings.zoneRoomPort});
  jollivo::cards::UIHandler::InviteEndpoint = settings.cardsInviteUrl;
  jollivo::cards::UIHandler::SupportChatLink = settings.cardsSupportChat;
  jollivo::cards::UIHandler::Configure({.ApiBase = settings.cardsUploadUrl, .Account = settings.cardsUploadAccount,
                                        .Preset = settings.cardsUploadPreset, .ApiKey = settings.cardsUploadKey,
                                        .ApiSecret = settings.cardsUploadSecret,
                                        .image_path = settings.cardsPictureBase});
  // The lane battle's online matches, over the same client with the lane battle's app id.
  laneRooms_ = std::make_unique<jollivo::lane::Hornclash::PhotonGameManager>(
      realtime_->Client(), quenbrook::QBConstants::Current().LANE_REALTIME_APP_ID);
  jollivo::lane::RegisterLaneScenes();
  jollivo::lane::Hornclash::StorePages::Configure(
      {.GameStoreUrl = settings.laneGameStoreUrl, .DeveloperPageUrl = settings.laneDeveloperPageUrl});
}

// The social services go first, then the facade with what it installed; the popup layer is
// a kept scene object and goes with the engine.
Wiring::~Wiring() {
  // The notification queue listens to the request manager these parts own: it goes first.
  quenbrook::InAppNotificationHandler::Destroy();
  calls_.reset();
  chat_.reset();
  boardRooms_.reset();
  laneRooms_.reset();
  realtime_.reset();
  social_.reset();
  engine::Application::setKeyboardHandler(nullptr);
  facade_.reset();
  environments_.reset();
  engine::ui::Atlases::setReportMissing(false);
  engine::ui::Atlases::setShared({});
}

}  // namespace app
