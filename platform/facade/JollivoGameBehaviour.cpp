#include "platform/facade/JollivoGameBehaviour.h"

#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace quenbrook::core {

GameItemPtr JollivoGameBehaviour::GameItem() {
  if (!_item) _item = GameLoader::LoadedItem();
  return _item;
}

std::string JollivoGameBehaviour::GameCode() {
  auto item = GameItem();
  return item ? item->GameCode() : std::string();
}

vintor::JsonObjectPtr JollivoGameBehaviour::DeepLinkData() const { return GameLoader::DeepLinkData(); }

void JollivoGameBehaviour::ClearDeeplinkData() { GameLoader::ClearDeeplinkData(); }

void JollivoGameBehaviour::StartJollivoGame() {
  QBSDKManager::Instance().LoadJollivoGame(engine::Handle<JollivoGameBehaviour>(this));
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
