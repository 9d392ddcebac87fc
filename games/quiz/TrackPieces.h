#pragma once
// The scrolling track's pieces in the quiz scene: three pieces of the obstacle area's size
// (720 x 900), each with one section slot under the answer sides, stacked one piece height
// apart downwards from the field's origin, so that while they scroll up the lanes stay covered.
//
//   BuildTrackPieces(*track->addComponent<TrackManager>());
// Main thread only.
#include "games/quiz/gameplay/TrackManager.h"

namespace jollivo::bekora {

inline constexpr int kTrackPieces = 3;

void BuildTrackPieces(TrackManager& track);

}  // namespace jollivo::bekora
