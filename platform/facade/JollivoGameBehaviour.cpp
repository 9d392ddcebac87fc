#include "platform/facade/JollivoGameBehaviour.h"

#include "base/profile/PlayerProfile.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::core {

GameItemPtr JollivoGameBehaviour::GameItem() {
  if (!_item) _item = HostedGames::Instance().LoadedItem();
  return _item;
}

std::string JollivoGameBehaviour::GameCode() {
  return HostedGames::Instance().FactsOf(GameItem()).code;
}

vintor::JsonObjectPtr JollivoGameBehaviour::DeepLinkData() const { return HostedGames::Instance().DeepLinkData(); }

void JollivoGameBehaviour::ClearDeeplinkData() { HostedGames::Instance().ClearDeeplinkData(); }

void JollivoGameBehaviour::StartJollivoGame() {
  QBSDKManager::Instance().LoadJollivoGame(engine::Handle<JollivoGameBehaviour>(this));
}

namespace {

QBReferralManager::Sender LocalSender(GameItemPtr game) {
  auto me = QBSDKManager::HasInstance() ? QBSDKManager::Instance().MyUser() : nullptr;
  return {std::move(game), PlayerProfile::Id().value_or(""), PlayerProfile::PlayerName().value_or(""),
          me ? std::optional<std::string>(me->picUrl()) : std::nullopt};
}

}  // namespace

void JollivoGameBehaviour::SendGameInviteReferralLink(const std::string& roomCode,
                                                      vintor::JsonObjectPtr deeplinkDictionary,
                                                      const std::string& roomDetails, OnceCallback<void(bool)> callback,
                                                      const std::string& targetPackageName,
                                                      const std::string& customSubject,
                                                      const std::string& customPrefixMessage,
                                                      const std::string& customImgUrl) {
  QBReferralManager::Instance().SendGameRoomInviteReferralLink(LocalSender(GameItem()), std::move(deeplinkDictionary),
                                                               roomCode, roomDetails, std::move(callback),
                                                               targetPackageName, customSubject, customPrefixMessage,
                                                               customImgUrl);
}

void JollivoGameBehaviour::ShareGameReferralLink(const std::string& referralType, const std::string& subject,
                                                 const std::string& text, const std::string& shareImgUrl,
                                                 vintor::JsonObjectPtr deeplinkDictionary,
                                                 OnceCallback<void(bool)> callback,
                                                 const std::string& targetPackageName) {
  QBReferralManager::Instance().ShareGameReferralLink(LocalSender(GameItem()), referralType, subject, text,
                                                      shareImgUrl, std::move(deeplinkDictionary), std::move(callback),
                                                      targetPackageName);
}

void JollivoGameBehaviour::ShareGameReferralLink(ReferralType referralType, const std::string& subject,
                                                 const std::string& text, const std::string& shareImgUrl,
                                                 vintor::JsonObjectPtr deeplinkDictionary,
                                                 OnceCallback<void(bool)> callback,
                                                 const std::string& targetPackageName) {
  ShareGameReferralLink(std::string(DeeplinkTypeOf(referralType)), subject, text, shareImgUrl,
                        std::move(deeplinkDictionary), std::move(callback), targetPackageName);
}

void JollivoGameBehaviour::EndJollivoGame(bool isGameOver, const std::string& gameresult,
                                          const std::string& leaveReason) {
  QBSDKManager::Instance().EndJollivoGame(isGameOver, gameresult, leaveReason);
}

void JollivoGameBehaviour::SendGameOver(const std::string& customData) {
  QBSDKManager::Instance().SendGameOver(customData);
}

void JollivoGameBehaviour::StartInvitedGame(const std::string& json) { QBSDKManager::Instance().StartGame(json); }

}  // namespace quenbrook::core
