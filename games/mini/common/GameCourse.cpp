#include "games/mini/common/GameCourse.h"

#include <memory>

#include "framework/LocalStorage.h"
#include "shell/game/GameLoader.h"
#include "social/AvatarDisplay.h"

namespace jollivo::common {

int32_t PlayCount() {
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName());
  if (!store->HasKey(kPlayCountKey)) store->SetInt(kPlayCountKey, 0);
  return store->GetInt(kPlayCountKey);
}

void SetPlayCount(int32_t value) {
  vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName())->SetInt(kPlayCountKey, value);
}

void ShowParticipantAvatars(engine::Handle<engine::ui::TextureWidget> player,
                            engine::Handle<engine::ui::TextureWidget> opponent) {
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [player](std::shared_ptr<engine::Texture> texture) {
    if (texture && player) player->setTexture(std::move(texture));
  });
  quenbrook::AvatarDisplay::FetchAvatarRender(false, [opponent](std::shared_ptr<engine::Texture> texture) {
    if (texture && opponent) opponent->setTexture(std::move(texture));
  });
}

void HandOnTheEnd(bool didPlayerWin, bool isATie, const GameAnalyticsData& analyticsData) {
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  hub.TriggerStopSessionTimerEvent();
  hub.TriggerEndTheGameEvent(didPlayerWin, isATie, analyticsData);
}

GameAnalyticsData TakeTapCounts(int32_t& playerCorrect, int32_t& playerWrong, int32_t& opponentCorrect,
                                int32_t& opponentWrong) {
  GameAnalyticsData data = vintor::JsonObject::make();
  data->set("self_total_correct_taps", playerCorrect);
  data->set("self_total_wrong_taps", playerWrong);
  data->set("opp_total_correct_taps", opponentCorrect);
  data->set("opp_total_wrong_taps", opponentWrong);
  playerCorrect = playerWrong = opponentCorrect = opponentWrong = 0;
  return data;
}

}  // namespace jollivo::common
