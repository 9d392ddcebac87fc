#pragma once
// The widgets of the friends room's result screens (round scores, game end) and of the game
// over screen, made under each screen's object from its entry in the quiz's screens layout:
// texts, colours and stay times come from the entry; places, sizes and pictures of the art
// sheet are the screens' own.
//
//   LayOutRoundScore(*scores, entry, depth, room);   // before the screen first starts
// Main thread only.
#include "engine/Handle.h"
#include "framework/Json.h"

namespace jollivo::bekora {

class GameEndScreen;
class GameOverScreen;
class GameResultScreen;
class HighlightsScreen;
class RoomDataManager;
class RoundScoreScreen;

// Eight cards: two on top, then two rows of three.
void LayOutRoundScore(RoundScoreScreen& screen, const vintor::JsonObjectPtr& entry, int depth, engine::Handle<RoomDataManager> room);
// The win overlay, the result title, the winners' card sets and the countdown; the keys are
// the entry's buttons, wired by the screens' layout.
void LayOutGameEnd(GameEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth, engine::Handle<RoomDataManager> room);
// The win and loss tops and overlays, the player's card, the deck's name and the review list
// with its row template; the keys are the entry's buttons.
void LayOutGameOver(GameOverScreen& screen, const vintor::JsonObjectPtr& entry, int depth, engine::Handle<RoomDataManager> room);
// The result lines and the runner's stage; the next button is the entry's.
void LayOutGameResult(GameResultScreen& screen, int depth);
// The carousel in its panel (the share buttons in its "ShareObj"), the card and dot
// templates with the entry's colours and card kinds, the status line and the replay pop-up;
// the replay and home keys are the entry's buttons.
void LayOutHighlights(HighlightsScreen& screen, const vintor::JsonObjectPtr& entry, int depth, engine::Handle<RoomDataManager> room);

}  // namespace jollivo::bekora
