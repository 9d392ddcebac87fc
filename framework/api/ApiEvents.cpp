#include "framework/api/ApiEvents.h"

namespace vintor::api {

ProfileActions::AvatarSetEvent& ProfileActions::OnAvatarSet() {
  static AvatarSetEvent event;
  return event;
}

}  // namespace vintor::api
