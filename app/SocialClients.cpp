/*
 * Builds the clients for push, links, chat and voice with the managers around them, and puts the
 * managers in place as the app's shared instances. Construction installs none of them; Start does,
 * then runs their Init and connects the link, app-link and status-ping handlers. The first ping
 * that finds the server reachable attaches push messaging and runs the link client's first start.
 * A link that arrives goes to the referral manager and then to the deep-link manager. Destruction
 * withdraws the installed pointers before the members are freed.
 */
#include "app/SocialClients.h"

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBPlayerClient.h"
#include "base/util/QBConstants.h"
#include "ui/calls/QBAudioSDKWrapper.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/chat/GrpcChatClient.h"
#include "sdk/social/RecordingSocialLogin.h"
#include "shell/social/DeeplinkManager.h"
#include "social/SocialFBManager.h"
#include "social/FacebookSDK.h"
#include "social/SocialDeeplinkManager.h"
#include "ui/home/GameLoading.h"
#include "social/SocialReferralManager.h"
#include "platform/social/PushnotificationManager.h"
#include "social/SocialFirebaseManager.h"

namespace app {
namespace {

using vintor::QBDebug;

// The services differ in host and port, but their channels are given the same authority
// certificate.
std::shared_ptr<grpc::Channel> ChannelTo(const std::string& host, int port) {
  return quenbrook::CreateBackendChannel(
      {.host = host, .port = port, .caCertPem = quenbrook::QBConstants::Current().CA_CERT_PEM});
}

}  // namespace

SocialClients::SocialClients(const AppSettings& settings,
                             std::function<void(sdk::attribution::ResolvedLink)> toAttribution) {
  const std::string device = engine::Application::deviceUniqueIdentifier();
  const std::filesystem::path data = engine::Application::persistentDataPath();
  push_ = std::make_unique<sdk::push::PushClient>(
      sdk::push::PushClientOptions{.channel = ChannelTo(settings.pushHost, settings.pushPort), .deviceId = device, .dataDir = data});
  links_ = std::make_unique<sdk::links::LinkClient>(sdk::links::LinkClientOptions{
      .channel = ChannelTo(settings.linksHost, settings.linksPort),
      .linkHost = settings.linkHost,
      .deviceId = device,
      .dataDir = data,
      .toAttribution = std::move(toAttribution),
  });
  chat_ = std::make_unique<sdk::chat::GrpcChatClient>(ChannelTo(settings.chatHost, settings.chatPort));
  firebase_ = std::make_unique<quenbrook::SocialFirebaseManager>();
  // Built on *firebase_, so firebase_ has to be made first.
  pushes_ = std::make_unique<quenbrook::SocialPushnotificationManager>(*firebase_);
  fb_ = std::make_unique<quenbrook::SocialFBManager>();
  // A linked game goes through the loading scene, as one from a lobby or the sub-game screen.
  deeplinks_ = std::make_unique<quenbrook::SocialDeeplinkManager>(
      [](std::shared_ptr<quenbrook::GameItem> game, vintor::JsonObjectPtr linkData) {
        quenbrook::home::GameLoading::Load("deeplink", std::move(game), nullptr, std::move(linkData));
      });
  // Gets the bare pointer; this object goes on owning the link client.
  referrals_ = std::make_unique<quenbrook::SocialReferralManager>(links_.get());
  contacts_ = std::make_unique<quenbrook::SocialContactsManager>();
  // The desktop's phone book is the file the person gave; giving it allows it to be read.
  if (!settings.contactsFile.empty())
    if (auto* device = dynamic_cast<sdk::android::DesktopPlatform*>(&vintor::Etcetera::Platform())) {
      // The file and the permission are set together, and only on the desktop platform: with
      // another one the cast gives null and the file is left unused.
      device->phoneBook = settings.contactsFile;
      device->grantedPermissions.insert(sdk::android::AndroidPlatform::kContactsPermission);
    }
  avatars_ = std::make_unique<quenbrook::SocialAvatarRenderer>();
  friends_ = std::make_unique<quenbrook::SocialFriendManager>();
  requests_ = std::make_unique<quenbrook::SocialRequestManager>();
  // Shared ownership, as the audio wrapper is handed the same factory. The session function asks
  // for the token at each call, so a later sign-in is picked up.
  voice_ = std::make_shared<sdk::voice::HubEngineFactory>(
      sdk::voice::HubEngineOptions{.channel = ChannelTo(settings.voiceHost, settings.voicePort),
                                   .session = [] { return quenbrook::QBPlayerClient::Token(); }});
}

SocialClients::~SocialClients() {
  // The handler captures this, so it is removed before anything it uses goes away.
  quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(onlineId_);
  quenbrook::FacebookSDK::SetClient(nullptr);
  // Each manager is withdrawn only if it is still the installed one, so a replacement put in by
  // other code stays. This object owns the managers, and an installed pointer left behind would
  // dangle.
  if (&quenbrook::FBManager::Instance() == fb_.get()) quenbrook::FBManager::SetInstance(nullptr);
  if (&quenbrook::QBFirebaseManager::Instance() == firebase_.get()) quenbrook::QBFirebaseManager::SetInstance(nullptr);
  if (&quenbrook::PushnotificationManager::Instance() == pushes_.get()) quenbrook::PushnotificationManager::SetInstance(nullptr);
  if (&quenbrook::ContactsManager::Instance() == contacts_.get()) quenbrook::ContactsManager::SetInstance(nullptr);
  if (&quenbrook::DeeplinkManager::Instance() == deeplinks_.get()) quenbrook::DeeplinkManager::SetInstance(nullptr);
  if (&quenbrook::QBReferralManager::Instance() == referrals_.get()) quenbrook::QBReferralManager::SetInstance(nullptr);
  if (&quenbrook::AvatarRenderer::Instance() == avatars_.get()) quenbrook::AvatarRenderer::SetInstance(nullptr);
  if (&quenbrook::QBFriendManager::Instance() == friends_.get()) quenbrook::QBFriendManager::SetInstance(nullptr);
  if (&quenbrook::QBRequestManager::Instance() == requests_.get()) quenbrook::QBRequestManager::SetInstance(nullptr);
  if (quenbrook::QBAudioSDKWrapper::EngineFactory() == voice_) quenbrook::QBAudioSDKWrapper::SetEngineFactory(nullptr);
}

void SocialClients::Start() {
  // Push messaging first: the deep-link manager's start asks for it, and it registers once
  // the client is attached, when the server is known to be there.
  quenbrook::QBFirebaseManager::SetInstance(firebase_.get());
  quenbrook::PushnotificationManager::SetInstance(pushes_.get());

  // The referral, deep-link and contacts services, started as the start-up order has them.
  quenbrook::QBReferralManager::SetInstance(referrals_.get());
  quenbrook::DeeplinkManager::SetInstance(deeplinks_.get());
  quenbrook::ContactsManager::SetInstance(contacts_.get());
  quenbrook::AvatarRenderer::SetInstance(avatars_.get());
  quenbrook::QBFriendManager::SetInstance(friends_.get());
  quenbrook::QBRequestManager::SetInstance(requests_.get());
  quenbrook::QBAudioSDKWrapper::SetEngineFactory(voice_);
  // The instances above are all installed before the first Init, so a manager that asks for
  // another one while starting finds it.
  referrals_->Init();
  deeplinks_->Init();
  contacts_->Init();
  // The referral manager gets the parameters first. It is called directly, while the deep link
  // goes through Instance(), so a manager installed later in that place would receive it.
  links_->onDeepLink([this](const sdk::links::LinkParameters& parameters, bool isDeferred) {
    if (isDeferred) QBDebug::Log("jollivo: the link clicked before install arrived");
    referrals_->OnDynamicLink(parameters);
    quenbrook::DeeplinkManager::Instance().HandleDeeplinkData(parameters);
  });
  // Nothing leaves the device before the reachability check and the status ping say yes;
  // this handler was added before the splash's, so the token is held before the facade signs in.
  onlineId_ = quenbrook::core::GameActionManager::NetworkStatusActions::OnServerStatusPing.add([this](bool reachable) {
    // The ping can report more than once, and online_ lets only the first good answer through:
    // false, true, true goes online once, at the second.
    if (reachable && !online_) GoOnline();
  });

  // The social login: no network's SDK on this machine, so its recording stand-in (the app's
  // logging one when the recording services put it there first).
  if (!quenbrook::FBManager::InstalledSDK())
    quenbrook::FacebookSDK::SetClient(std::make_shared<sdk::social::RecordingSocialLogin>());
  // Set before fb_->Init(), so a link delivered during it finds its handler. An empty string from
  // OpenLink means there was no error, and only a text is logged.
  fb_->OnDeferredAppLink = [this](const std::string& url) {
    if (std::string error = OpenLink(url); !error.empty()) vintor::QBDebug::LogWarning("jollivo: the install's app link: " + error);
  };
  quenbrook::FBManager::SetInstance(fb_.get());
  fb_->Init();
}

void SocialClients::GoOnline() {
  // Set before the calls below, so a ping raised while they run does not start them a second time.
  online_ = true;
  // Attach comes before Init so that the manager already has its client when it starts.
  firebase_->Attach(push_.get());
  firebase_->Init();
  // A failure is only logged. online_ stays true, so a later ping does not try the first start
  // again.
  if (std::string linkError = links_->firstStart(); !linkError.empty()) vintor::QBDebug::LogWarning("jollivo: " + linkError);
}

std::string SocialClients::OpenLink(const std::string& url) { return links_->open(url); }

std::optional<std::string> SocialClients::TapNotification(const std::optional<std::string>& id) {
  std::string opened = id.value_or("");
  // Without an id the last entry of the tray is taken: from a, b, c it opens c, and an empty tray
  // gives nullopt. An id that is given but empty does not count as missing and is passed on as it
  // stands.
  if (!id) {
    std::vector<sdk::push::PushMessage> tray = push_->tray();
    if (tray.empty()) return std::nullopt;
    opened = tray.back().id;
  }
  // The id is returned only when the client reports it opened, so a caller that gave none learns
  // which notification was picked.
  if (!push_->openFromTray(opened)) return std::nullopt;
  return opened;
}

}  // namespace app
