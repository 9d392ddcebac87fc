#pragma once
// The deep-link manager the app installs (DeeplinkManager::SetInstance). A link's data is
// routed by its "view": "home" through GoHome, "game" and "subgame" to the catalogue game
// of "item", launched with the link's data by the launch it was made with (the app's is the
// loading scene, ui/home/GameLoading.h; without one the game is downloaded and started
// directly); a link to the game being played only updates the link's data; for a registered
// player "chat" with an "item" to that group (GoToChat) and "grp_invite_create" to the group
// invite screen (GoToGroupInviteCreate). A link that carries its data as a JSON object in "custom"
// (a group invite) is routed by that object, its members over the link's own. The views whose
// screens do not exist yet are logged and dropped. Data that arrives while the player is unregistered is kept as the
// pre-registration link (in the device store, so a link clicked before install outlives the
// first run) and steers the onboarding: its forced game ("fgm"), its type ("tp"), its
// colour ("bgcol") and banner ("bannerurl"), its inviter and where its last button leads.
// Link values are another player's text: a banner is only ever an http(s) address, and
// its picture is named by the address's SHA-1 (BannerFileName), never by the address.
//
//   quenbrook::SocialDeeplinkManager links([](auto game, auto data) { GameLoading::Load("deeplink", game, nullptr, data); });
//   quenbrook::DeeplinkManager::SetInstance(&links);
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Event.h"
#include "engine/WeakReceiver.h"
#include "framework/Json.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook {

class GameItem;

class SocialDeeplinkManager final : public DeeplinkManager {
 public:
  // The device store's keys: the forced game, and the pre-registration link's data.
  static constexpr const char* kForcedGameKey = "fgm";
  static constexpr const char* kPreRegistrationKey = "prereg_dl";

  using GameLaunch = std::function<void(std::shared_ptr<GameItem> game, vintor::JsonObjectPtr linkData)>;

  explicit SocialDeeplinkManager(GameLaunch launch = {}) : launch_(std::move(launch)) {}
  ~SocialDeeplinkManager() override;

  void Init() override;

  std::string ForcedOnboardedGameId() override;
  std::string ForcedVariantName() override;
  bool HasCachedForceOnboardedType() override { return !ForcedOnboardType().empty(); }
  std::string ForcedOnboardBGColorHex() override;
  std::string ForcedOnboardOverlayBanner() override;
  std::optional<Dictionary> GetForcedGameOnboardingButtonAction() override;
  std::shared_ptr<core::models::QBUser> GetDeeplinkCreator() override;

  void HandleDeeplinkData(const Dictionary& data) override;
  void GoHome(const Dictionary& data) override;
  // The Game tab and the group invite screen, the current screen named as the one it came
  // from; a running game is unloaded first.
  void GoToGroupInviteCreate() override;
  void ClearDeeplinkData() override;
  // A group invite: the group of "item" is fetched; a member goes to its chat, anyone else
  // joins it as the signed-in player and is greeted by the joined pop-up over home, and the
  // group hears a "grpjoined" line naming the link's "creatorName". A group not fetched or
  // not joined shows the conversation list. A running game is unloaded first.
  void GoToChat(const Dictionary& data);
  // With showJoinPopup the joined pop-up, the Game tab and home; else the Chat tab and the
  // group's chat window. The conversation's id is kept (LastChatId).
  void ShowChatScreen(std::shared_ptr<QBChatConversation> conversation, const Dictionary& data, bool showJoinPopup);
  const std::string& LastChatId() const { return lastChatId_; }

  // The forced onboarding type: the pre-registration link's group-invite or join-invite type.
  std::string ForcedOnboardType();
  // The pre-registration link's data; none when no link came before registration.
  std::optional<Dictionary> PreRegistrationData();
  // The file name of a banner picture: the address's SHA-1.
  static std::string BannerFileName(const std::string& url);

 private:
  void ShowHome(const Dictionary& data);
  void ShowGroupInviteCreate();
  // Runs the action now outside a game, else once the main scene is back after unloading it.
  void AfterGame(std::function<void()> action);
  void StartGame(const Dictionary& data);
  void JoinGroup(std::shared_ptr<QBChatConversation> group, const Dictionary& data);
  static void ShowConversationList();

  GameLaunch launch_;
  bool initialised_ = false;
  std::string lastChatId_;
  uint64_t mainSceneLoaded_ = 0;  // the wait for the main scene after a game, 0 for none
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
