/*
 * Gives the mini-games one shared way to keep a play count, collect their counters, fetch avatars
 * and announce the end of a match. The functions hold no state of their own: the count lives in
 * the local store named after the running game, and the counters belong to the caller. At a
 * match's end a game takes its counts into a dictionary and passes that to HandOnTheEnd, which
 * raises the hub events.
 */
#include "games/mini/common/GameCourse.h"

#include <memory>

#include "framework/LocalStorage.h"
#include "shell/game/GameLoader.h"
#include "social/AvatarDisplay.h"

namespace jollivo::common {

int32_t PlayCount() {
  std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName());
  // The first read writes the 0, so HasKey answers true from then on.
  if (!store->HasKey(kPlayCountKey)) store->SetInt(kPlayCountKey, 0);
  return store->GetInt(kPlayCountKey);
}

void SetPlayCount(int32_t value) {
  vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName())->SetInt(kPlayCountKey, value);
}

void ShowParticipantAvatars(engine::Handle<engine::ui::TextureWidget> player,
                            engine::Handle<engine::ui::TextureWidget> opponent) {
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [player](std::shared_ptr<engine::Texture> texture) {
    // The render may come after the widget has gone, so the handle is tested on arrival. A null
    // texture leaves the widget's present picture.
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

GameAnalyticsData TakeCounts(std::initializer_list<std::pair<const char*, int32_t*>> counts) {
  GameAnalyticsData data = vintor::JsonObject::make();
  // Each counter is read before it is cleared: 7 and 2 go out as 7 and 2, and both variables are 0
  // afterwards. The pointers must not be null.
  for (const auto& [key, count] : counts) {
    data->set(key, *count);
    *count = 0;
  }
  return data;
}

GameAnalyticsData TakeTapCounts(int32_t& playerCorrect, int32_t& playerWrong, int32_t& opponentCorrect,
                                int32_t& opponentWrong) {
  return TakeCounts({{"self_total_correct_taps", &playerCorrect},
                     {"self_total_wrong_taps", &playerWrong},
                     {"opp_total_correct_taps", &opponentCorrect},
                     {"opp_total_wrong_taps", &opponentWrong}});
}

}  // namespace jollivo::common
