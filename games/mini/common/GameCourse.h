#pragma once
// What every same-device mini-game's course does the same way: the play count in the running
// game's product store, the hand-on of a match's end with its tap counts, the players' avatars,
// and the four hub events its GameManager answers while it is enabled.
// Main thread only.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/Handle.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::common {

// "no_played" in the running game's product store, 0 stored when it is missing.
int32_t PlayCount();
void SetPlayCount(int32_t value);

// The end of a match handed on: the hub's stop of the session timer, then its end of the game.
void HandOnTheEnd(bool didPlayerWin, bool isATie, const GameAnalyticsData& analyticsData);

// A new dictionary of the counts under their keys, in the order given; the counts start again
// at 0.
GameAnalyticsData TakeCounts(std::initializer_list<std::pair<const char*, int32_t*>> counts);

// A new dictionary of the four tap counts, in the report's order; the counts start again.
GameAnalyticsData TakeTapCounts(int32_t& playerCorrect, int32_t& playerWrong, int32_t& opponentCorrect,
                                int32_t& opponentWrong);

// The local player's and the opponent's avatar renders, each set on its widget when it comes.
void ShowParticipantAvatars(engine::Handle<engine::ui::TextureWidget> player,
                            engine::Handle<engine::ui::TextureWidget> opponent);

// The hub's start, time-up, replay and avatar update, each handed to the game's own answer.
// Add in OnEnable, Remove in OnDisable; Add again replaces what was held.
class CourseSubscriptions {
 public:
  template <class Game>
  void Add(Game& game) {
    GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
    started_.Add(hub.StartTheGameEvent, [&game](JVGamePlayMode mode) { game.StartTheGame(mode); });
    timeUp_.Add(hub.SessionTimerEndEvent, [&game] { game.TimesUp(); });
    replay_.Add(hub.ReplayButtonClickEvent, [&game] { game.OnRestartClicked(); });
    avatars_.Add(hub.UpdateParticipantAvatars, [&game] { game.UpdateParticpantAvatars(); });
  }
  void Remove() {
    started_.Remove();
    timeUp_.Remove();
    replay_.Remove();
    avatars_.Remove();
  }

 private:
  HubSubscription<JVGamePlayMode> started_;
  HubSubscription<> timeUp_, replay_, avatars_;
};

}  // namespace jollivo::common
