#include "games/quiz/results/ResultsLayout.h"

#include <array>

#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundScoreScreen.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

using engine::GameObject;
using engine::Handle;
using results::Bar;
using results::Group;
using results::Picture;
using results::Words;

void LayOutRoundScore(RoundScoreScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  // Two cards on top, then rows of three: card 3 is the middle one under the first two.
  constexpr int kCardSize = 110;
  constexpr std::array<engine::Vector3, 8> kSlots{{{-170, 350, 0}, {170, 350, 0}, {-240, 170, 0}, {0, 170, 0}, {240, 170, 0},
                                                   {-240, -10, 0}, {0, -10, 0}, {240, -10, 0}}};
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  screen._CurrentRoundText = Text(entry, "roundText");
  Words("Title", root, Text(entry, "title"), 52, {0, 560, 0}, over);
  screen._RoundText = Words("Round", root, "", 36, {0, 490, 0}, over);
  screen._CurrentDeckLabel = Words("Deck", root, "", 32, {0, -420, 0}, over);
  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -520, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
  // The screen places the cards itself: a grid of no cell size lays out nothing.
  Handle<GameObject> cards = Group("Profiles", root, {0, 0, 0});
  screen._ProfileContainer = cards->addComponent<engine::ui::Grid>();
  screen._ProfileContainer->cellWidth = screen._ProfileContainer->cellHeight = 0;
  for (const engine::Vector3& at : kSlots) {
    Handle<Profile> card = results::Card(*cards, at, kCardSize, over);
    card->gameObject().setActive(false);
    screen._ProfileList.push_back(card);
  }
}

void LayOutGameEnd(GameEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  if (const int stay = Number(entry, "stayTime", 0); stay > 0) screen._ScreenStayTime = float(stay);
  screen._WinOverlay = Group("WinOverlay", root, {0, 420, 0});
  Picture("Badge", *screen._WinOverlay, "bkr_result_win", 240, 240, {0, 0, 0}, over);
  screen._ResultLabel = engine::handleOf(Words("Result", root, Text(entry, "resultText"), 60, {0, 250, 0}, over + 1)->gameObject());
  screen._ProfileContainer = Group("Winners", root, {0, -20, 0});
  Handle<GameObject> sets = Group("CardSets", root, {0, 0, 0});
  screen._ProfileSetManager = sets->addComponent<ProfileSetManager>();
  results::CardSets(*screen._ProfileSetManager, over);
  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -420, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  screen._TimerFillObject = engine::handleOf(timer->gameObject());
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
}

}  // namespace jollivo::bekora
