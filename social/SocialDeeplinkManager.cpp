/*
 * Routes a link's keys and values to a game or a screen, and keeps them in the device store while
 * the player is unregistered. HandleDeeplinkData merges the "custom" object, stores the link if
 * needed and picks a handler by "view"; the handlers for home, chat and group invites go through
 * AfterGame, which puts them off until a running game is unloaded. The onboarding getters hold
 * nothing in memory: they read the store anew at each call, so a newer link or a clear takes
 * effect at once. Chat replies check alive_ before they touch the manager.
 */
#include "social/SocialDeeplinkManager.h"

#include <memory>
#include <optional>
#include <utility>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Scene.h"
#include "framework/LocalStorage.h"
#include "framework/UtilHash.h"
#include "framework/JsonText.h"
#include "platform/calls/QBAudioCallManager.h"
#include "platform/chat/QBChatManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBReferralManager.h"
#include "sdk/links/LinkParameters.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/HUDManager.h"
#include "shell/screens/QBUIManager.h"
#include "shell/screens/ScreenManager.h"

namespace quenbrook {
namespace {

using vintor::QBDebug;

// A missing key and an empty value read alike, so callers test only for empty text.
std::string Value(const DeeplinkManager::Dictionary& data, const char* key) {
  auto found = data.find(key);
  return found == data.end() ? std::string() : found->second;
}

vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }

// The link's data with the text members of its "custom" JSON object over its own keys; the
// link as it came when it carries none.
DeeplinkManager::Dictionary WithCustomData(const DeeplinkManager::Dictionary& link) {
  auto custom = link.find("custom");
  if (custom == link.end()) return link;
  // Text that is not a JSON object leaves the link untouched, "custom" included, so a bad value
  // never costs the link its other keys.
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(custom->second);
  if (!parsed || !parsed->isObject()) return link;
  DeeplinkManager::Dictionary data = link;
  // Erased before the merge, so a text member itself named "custom" would survive. With view=home
  // and custom={"view":"chat","item":"g1","n":3} the result is view=chat, item=g1; "n" is skipped
  // as it is not text.
  data.erase("custom");
  for (const auto& [key, value] : *parsed->object())
    if (value.isString()) data[key] = value.asString();
  return data;
}

// A join invite's type as the referral links carry it.
const std::string kJoinInviteType = std::to_string(static_cast<int32_t>(ReferralType::JoinInvite));

}  // namespace

SocialDeeplinkManager::~SocialDeeplinkManager() {
  // The waiting listener holds this manager's pointer, so it must not outlive it.
  if (mainSceneLoaded_) engine::SceneManager::sceneLoaded().remove(mainSceneLoaded_);
}

void SocialDeeplinkManager::Init() {
  if (std::exchange(initialised_, true)) return;
  PushnotificationManager::Instance().Init();
  // True here when an earlier run, or a link handled before Init, left a forced game in the store.
  if (HasCachedForceOnboardedGameId()) LayoutConfigManager::SetupForCampaign();
}

std::string SocialDeeplinkManager::ForcedOnboardedGameId() { return Store().GetStringOrDefault(kForcedGameKey); }

std::optional<DeeplinkManager::Dictionary> SocialDeeplinkManager::PreRegistrationData() {
  std::optional<std::string> text = Store().GetString(kPreRegistrationKey);
  if (!text) return std::nullopt;
  Dictionary data;
  // The parser answers an error text, empty on success. A stored link that cannot be read
  // therefore counts as no link.
  if (!sdk::links::parseLinkParameters(*text, data).empty()) return std::nullopt;
  return data;
}

// Any "tp" other than the two invite types reads as no type, so callers can take a non-empty
// answer as an invite.
std::string SocialDeeplinkManager::ForcedOnboardType() {
  std::optional<Dictionary> data = PreRegistrationData();
  std::string type = data ? Value(*data, "tp") : std::string();
  return type == QBConstants::GRP_INVITE_TYPE || type == kJoinInviteType ? type : std::string();
}

// The name joins the forced game's variant and the invite type. For a game variant "a" and a type
// "5": both give "a_5", the game alone "a_cgm", the type alone "var_5", neither an empty name. A
// forced game the catalogue does not find counts as no game.
std::string SocialDeeplinkManager::ForcedVariantName() {
  const std::string type = ForcedOnboardType();
  std::shared_ptr<GameItem> game = HasCachedForceOnboardedGameId() ? GameItemManager::GetGame(ForcedOnboardedGameId()) : nullptr;
  if (game && type.empty()) return game->ForcedVariantName() + "_cgm";
  if (game) return game->ForcedVariantName() + "_" + type;
  if (!type.empty()) return "var_" + type;
  return {};
}

std::string SocialDeeplinkManager::ForcedOnboardBGColorHex() {
  std::optional<Dictionary> data = PreRegistrationData();
  // The link's own colour wins; the forced game's setting is asked only when the link names none.
  if (std::string colour = data ? Value(*data, "bgcol") : ""; !colour.empty()) return colour;
  return HasCachedForceOnboardedGameId() ? GameItemOnboardSettings::Instance().BGColorHexOf(ForcedOnboardedGameId()) : "";
}

std::string SocialDeeplinkManager::ForcedOnboardOverlayBanner() {
  std::optional<Dictionary> data = PreRegistrationData();
  std::string banner = data ? Value(*data, "bannerurl") : "";
  // The fallback comes before the address check below, so a banner from the game's settings has to
  // pass it as well.
  if (banner.empty() && HasCachedForceOnboardedGameId())
    banner = GameItemOnboardSettings::Instance().BannerUrlOf(ForcedOnboardedGameId());
  // Anything but a web address is never fetched.
  return sdk::links::isOpenableTarget(banner) ? banner : std::string();
}

std::string SocialDeeplinkManager::BannerFileName(const std::string& url) { return vintor::Util::SHA1Encode(url); }

// The order is the precedence. A link whose view the button can open is returned whole, with all
// its keys; otherwise a forced game becomes a small game link of its own, and an invite type alone
// leads home. A link with view=audio and a forced game "x" thus gives view=game, item=x.
std::optional<DeeplinkManager::Dictionary> SocialDeeplinkManager::GetForcedGameOnboardingButtonAction() {
  std::optional<Dictionary> data = PreRegistrationData();
  const std::string view = data ? Value(*data, "view") : "";
  if (view == "game" || view == "chat" || view == "home") return data;
  if (HasCachedForceOnboardedGameId()) return Dictionary{{"view", "game"}, {"item", ForcedOnboardedGameId()}};
  if (!ForcedOnboardType().empty()) return Dictionary{{"view", "home"}};
  return std::nullopt;
}

std::shared_ptr<core::models::QBUser> SocialDeeplinkManager::GetDeeplinkCreator() {
  std::optional<Dictionary> data = PreRegistrationData();
  if (!data) return nullptr;
  const std::string id = Value(*data, "creatorid"), name = Value(*data, "creatorName");
  // Id and name are both required; the picture may be empty. The link tells nothing of presence,
  // hence the offline status.
  if (id.empty() || name.empty()) return nullptr;
  return core::models::QBUser::GetUser(id, name, Value(*data, "creatorurl"), 0, core::models::OnlineStatus::Offline);
}

void SocialDeeplinkManager::HandleDeeplinkData(const Dictionary& link) {
  const Dictionary data = WithCustomData(link);
  QBDebug::Log("deep link: " + DictionaryText(data));
  const std::string view = Value(data, "view");
  // Storing does not end the routing: home, game and audio links still open below for an
  // unregistered player. Each later link replaces the stored one.
  if (!PlayerProfile::IsRegistered()) {
    // Kept for the onboarding, which ends where the link points.
    Store().SetString(kPreRegistrationKey, DictionaryText(data));
    // A link without "fgm" leaves an earlier forced game in place.
    if (std::string game = Value(data, "fgm"); !game.empty()) {
      Store().SetString(kForcedGameKey, game);
      didOnboardGameViaReferral = true;
    }
    if (view == "game" || view == "subgame") didOnboardGameViaReferral = true;
  }
  if (view == "home") return GoHome(data);
  if (view == "game" || view == "subgame") return StartGame(data);
  // A call goes straight to the call manager, without AfterGame, so a running game is not unloaded
  // for it here. It gets its own copy of the data, as the local one ends with this method.
  if (view == "audio") return QBAudioCallManager::Instance().HandleAudioCallRequest(std::make_shared<const Dictionary>(data));
  // Chat is a registered player's: before registration the onboarding's last button takes the
  // kept link there.
  if (PlayerProfile::IsRegistered()) {
    // The data is captured by value because the action may run long after this method has
    // returned. A chat link without "item" falls through to the log line.
    if (view == "chat" && data.count("item")) return AfterGame([this, data] { GoToChat(data); });
    if (view == "grp_invite_create") return GoToGroupInviteCreate();
  }
  QBDebug::Log("deep link: no screen for the view \"" + view + "\" yet; dropped");
}

void SocialDeeplinkManager::StartGame(const Dictionary& data) {
  std::shared_ptr<GameItem> game = GameItemManager::GetGame(Value(data, "item"));
  if (!game) return QBDebug::Log("deep link: no game \"" + Value(data, "item") + "\" in the catalogue; dropped");
  auto dictionary = vintor::JsonObject::make();
  for (const auto& [key, value] : data) dictionary->set(key, value);
  // A link carries its game data as JSON text; the game reads it as the dictionary it was.
  // Text that does not read as one stays text, which the game takes for no data.
  if (auto gameLink = data.find("game_deeplink"); gameLink != data.end()) {
    // The parsed object replaces the text set under the same key by the loop above.
    std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(gameLink->second);
    if (parsed && parsed->isObject()) dictionary->set("game_deeplink", std::move(*parsed));
  }
  // The game being played takes the link's data as it is.
  const bool playing = QBGameManager::IsInGame() && GameLoader::LoadedItem() == game;
  // The loader is given the data in two cases: the running game reads it from there, and a direct
  // start needs it in place before the download begins. With launch_ set and another game or none
  // running, the data travels as the launch's argument instead.
  if (playing || !launch_) GameLoader::UpdateDeeplinkData(dictionary);
  if (playing) return;
  if (launch_) return launch_(std::move(game), std::move(dictionary));
  // The callback holds the game by shared pointer, so the item lives until the download ends, and
  // it does not use this manager.
  GameLoader::Download(game, nullptr, [game](bool ok, GameLoadStatus) {
    if (ok) GameLoader::StartGame(game, nullptr);
    else QBDebug::LogError("deep link: the game " + game->GameCode() + " could not be downloaded");
  });
}

void SocialDeeplinkManager::GoHome(const Dictionary& data) {
  AfterGame([this, data] { ShowHome(data); });
}

void SocialDeeplinkManager::GoToGroupInviteCreate() {
  AfterGame([this] { ShowGroupInviteCreate(); });
}

// Holds one pending action at most: a second link that comes while the game unloads replaces the
// first, so only the latest screen opens.
void SocialDeeplinkManager::AfterGame(std::function<void()> action) {
  if (!QBGameManager::IsInGame()) return action();
  // The game goes first; the screen comes up once the main scene is back.
  if (mainSceneLoaded_) engine::SceneManager::sceneLoaded().remove(mainSceneLoaded_);
  // Subscribed before UnloadGame is called, so the main scene's load cannot be missed even if it
  // comes at once. Other scenes loaded in between are ignored.
  mainSceneLoaded_ = engine::SceneManager::sceneLoaded().add([this, action](engine::Scene scene, engine::LoadSceneMode) {
    if (scene.name() != QBConstants::MainScene) return;
    engine::SceneManager::sceneLoaded().remove(std::exchange(mainSceneLoaded_, 0));
    action();
  });
  GameLoader::UnloadGame(nullptr);
}

void SocialDeeplinkManager::ShowGroupInviteCreate() {
  // Read before the Game tab shows home, which would then be the screen the player came from.
  auto input = std::make_shared<ScreenInputData>();
  input->InvokingScreen = ScreenManager::Instance().CurrentScreenType();
  HUDManager::ShowTabBar(QBMainTabBarType::Game);
  ScreenManager::Instance().ShowScreen(ScreenType::GroupInviteCreateScreen, input);
}

void SocialDeeplinkManager::ShowHome(const Dictionary& data) {
  HUDManager::ShowTabBar(QBMainTabBarType::Game);
  ScreenManager::Instance().ShowScreen(ScreenType::Home, false, data, true, false);
}

void SocialDeeplinkManager::GoToChat(const Dictionary& data) {
  const std::string groupId = Value(data, "item");
  QBChatManager::Instance().GetGroupChat(
      groupId,
      [this, alive = alive_.Watch(), data](bool ok, std::shared_ptr<QBChatConversation> group) {
        if (alive.Gone()) return;
        // A successful reply without a group is treated as not found.
        if (!ok || !group) {
          QBDebug::Log("deep link: the group " + Value(data, "item") + " was not found");
          return ShowConversationList();
        }
        // Without a player id the membership cannot be told, so the player goes on to JoinGroup.
        const std::string me = PlayerProfile::Id().value_or("");
        if (!me.empty() && group->Members().count(me)) return ShowChatScreen(group, data, false);
        JoinGroup(std::move(group), data);
      },
      false);
}

// Both the pop-up and the status message wait for a successful join. The callback shares ownership
// of the group, which keeps the conversation alive until the reply.
void SocialDeeplinkManager::JoinGroup(std::shared_ptr<QBChatConversation> group, const Dictionary& data) {
  // The backend joins the session's player; nothing of the link names who joins.
  QBChatManager::Instance().JoinChatGroup(
      group, [this, alive = alive_.Watch(), group, data](bool ok, const std::string& error, const std::string&) {
        if (alive.Gone()) return;
        if (!ok) {
          QBDebug::Log("deep link: the group " + group->Id() + " was not joined: " + error);
          return ShowConversationList();
        }
        QBDebug::Log("deep link: joined the group " + group->Id());
        ShowChatScreen(group, data, true);
        QBChatManager::Instance().SendStatusMessage(QBChatConstants::QBStatusMsgTypes::JOINED_GROUP,
                                                    Value(data, "creatorName"), group, nullptr);
      });
}

void SocialDeeplinkManager::ShowChatScreen(std::shared_ptr<QBChatConversation> conversation, const Dictionary& data,
                                           bool showJoinPopup) {
  // The id is taken first, since the conversation is moved into the screen's input further down. A
  // null conversation clears the last id.
  lastChatId_ = conversation ? conversation->Id() : std::string();
  if (showJoinPopup) {
    auto linkData = vintor::JsonObject::make();
    for (const auto& [key, value] : data) linkData->set(key, value);
    // Without a UI manager only the pop-up is left out; home is still shown.
    if (engine::Handle<QBUIManager> ui = QBUIManager::Instance()) ui->ShowGroupJoinedPopup(conversation, linkData);
    HUDManager::ShowTabBar(QBMainTabBarType::Game);
    ScreenManager::Instance().ShowScreen(ScreenType::Home, false, {}, true, false);
    return;
  }
  HUDManager::ShowTabBar(QBMainTabBarType::Chat);
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = std::move(conversation);
  ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
}

void SocialDeeplinkManager::ShowConversationList() {
  HUDManager::ShowTabBar(QBMainTabBarType::Chat);
  ScreenManager::Instance().ShowScreen(ScreenType::ConversationList, false, {}, true, false);
}

// Once the stored link is deleted, PreRegistrationData answers none and ForcedOnboardType is
// empty, so the onboarding no longer follows the link.
void SocialDeeplinkManager::ClearDeeplinkData() {
  DeeplinkManager::ClearDeeplinkData();
  Store().DeleteKey(kPreRegistrationKey);
  GameLoader::ClearDeeplinkData();
}

}  // namespace quenbrook
