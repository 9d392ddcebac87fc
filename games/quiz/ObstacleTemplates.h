#pragma once
// The obstacles' pieces of the quiz scene: the templates the obstacle catalogue names (a
// trigger collider over the obstacle's picture, tagged as a hole or a roller and named by its
// template) and the obstacle manager with its area and the two parent panels: holes under the
// runners, rollers over them. The area is the track's: 720 wide and 900 high around the field's
// origin, so the lanes' middles are the answer sides' (x = -180 and +180).
//
//   RegisterObstacleTemplates();
//   BuildObstacles(*field, room);
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

inline constexpr int kObstacleAreaWidth = 720, kObstacleAreaHeight = 900;

void RegisterObstacleTemplates();
void BuildObstacles(engine::GameObject& field, engine::Handle<RoomDataManager> room);

}  // namespace jollivo::bekora
