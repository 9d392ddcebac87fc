#pragma once
// The scrolling track's pieces in the quiz scene: three pieces of the obstacle area's size
// (720 x 900), each with one section slot under the answer sides, stacked one piece height
// apart downwards from the field's origin. A piece scrolls out once its origin has risen its
// own height; its section is drawn kSectionRaise above the origin, so that moment is the one
// its picture leaves the top of the portrait screen, and while they scroll the three cover the
// whole screen, lanes and all.
//
//   BuildTrackPieces(*track->addComponent<TrackManager>());
// Main thread only.
#include "engine/ui/Root.h"
#include "games/quiz/ObstacleTemplates.h"
#include "games/quiz/gameplay/TrackManager.h"

namespace jollivo::bekora {

inline constexpr int kTrackPieces = 3;
// The screen's top less half a piece: 640 - 450.
inline constexpr int kSectionRaise = engine::ui::Root::kPortraitHeight / 2 - kObstacleAreaHeight / 2;

void BuildTrackPieces(TrackManager& track);

}  // namespace jollivo::bekora
