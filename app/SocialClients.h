#pragma once
// The app's push and link clients (sdk/push, sdk/links) on the push hub and the link service
// of the settings, over the backend's TLS authority, and the social services over them.
// Start installs the push, deep-link, referral, contacts, friend and request managers and the avatar renderer
// (social/) and starts them; the contacts reader of the desktop reads the phone book file of
// the settings, when one is given. Nothing goes out before the first status ping that says the
// server is there: then the device registers with the hub, before the facade signs in, so its
// push token goes up with the player, and asks once for the link clicked before install. The
// push messaging (SocialFirebaseManager) logs pushes in the foreground and hands pushes
// opened from the tray to the deep-link manager. Links opened on the device, and at
// its first start the link clicked before install, go to the referral manager and to
// DeeplinkManager.HandleDeeplinkData. Start also starts the social login (its recording
// stand-in), whose install link is opened as any link. A service that can't be reached is
// logged and the app runs on without it. Start also hands the voice wrapper its engine
// factory (sdk/voice/HubEngine.h) on the voice hub of the settings, for as long as this lives.
// logged and the app runs on without it. The hosted chat service's client (sdk/chat) is made
// here on the chat host of the settings and waits, unconnected, for the chat core to take it
// through Chat(), give it its delivery queue and connect it as the signed-in player.
//
//   app::SocialClients social(settings);   // after configureBackend and Application::configure
//   social.Start();
//
// Main thread; the push client's reader thread only queues.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppSettings.h"
#include "sdk/chat/ChatClient.h"
#include "sdk/links/LinkClient.h"
#include "sdk/push/PushClient.h"
#include "sdk/voice/HubEngine.h"
#include "social/SocialAvatarRenderer.h"
#include "social/SocialContactsManager.h"
#include "social/SocialDeeplinkManager.h"
#include "social/SocialFBManager.h"
#include "social/SocialFirebaseManager.h"
#include "social/SocialFriendManager.h"
#include "social/SocialPushnotificationManager.h"
#include "social/SocialReferralManager.h"
#include "social/SocialRequestManager.h"

namespace app {

class SocialClients {
 public:
  // Links with a passthrough also go to `toAttribution` (may be none).
  explicit SocialClients(const AppSettings& settings,
                         std::function<void(sdk::attribution::ResolvedLink)> toAttribution = {});
  ~SocialClients();
  SocialClients(const SocialClients&) = delete;
  SocialClients& operator=(const SocialClients&) = delete;

  void Start();

  // A link opened on the device; empty, or why it was not opened.
  std::string OpenLink(const std::string& url);
  // Taps the tray entry with the id (the newest without one); the id it opened, or none.
  std::optional<std::string> TapNotification(const std::optional<std::string>& id);

  sdk::push::PushClient& Push() { return *push_; }
  sdk::links::LinkClient& Links() { return *links_; }
  sdk::chat::ChatClient& Chat() { return *chat_; }

 private:
  void GoOnline();

  std::unique_ptr<sdk::push::PushClient> push_;
  std::unique_ptr<sdk::links::LinkClient> links_;
  std::unique_ptr<sdk::chat::ChatClient> chat_;
  std::unique_ptr<quenbrook::SocialFirebaseManager> firebase_;
  std::unique_ptr<quenbrook::SocialPushnotificationManager> pushes_;
  std::unique_ptr<quenbrook::SocialFBManager> fb_;
  std::unique_ptr<quenbrook::SocialDeeplinkManager> deeplinks_;
  std::unique_ptr<quenbrook::SocialReferralManager> referrals_;
  std::unique_ptr<quenbrook::SocialContactsManager> contacts_;
  std::unique_ptr<quenbrook::SocialAvatarRenderer> avatars_;
  std::unique_ptr<quenbrook::SocialFriendManager> friends_;
  std::unique_ptr<quenbrook::SocialRequestManager> requests_;
  std::shared_ptr<sdk::voice::HubEngineFactory> voice_;
  uint64_t onlineId_ = 0;
  bool online_ = false;
};

}  // namespace app
