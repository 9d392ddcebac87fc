#pragma once
// The active and enabled cameras in draw order (Camera::allCameras()'s), into storage the
// caller keeps, so a frame that asks again allocates nothing. Main thread only.
//
//   static std::vector<Camera*> cameras;
//   camerasInDrawOrder(cameras);
#include <vector>

namespace engine {

class Camera;

void camerasInDrawOrder(std::vector<Camera*>& cameras);

}  // namespace engine
