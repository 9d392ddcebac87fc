#pragma once
// Where the floating call button rests on each shipped scene: the scene's safe corner, a top
// corner whose height keeps the head (120 UI pixels across) clear of the scene's own controls
// (a pause button, a title bar's buttons, a menu's column of gifts and profile, a seat's dice,
// the lanes of a field that fills the screen). A scene not named rests it at the top right
// within the head's own margins. A scene two players share on one phone may have a place of its
// own for that match, and a screen of a scene whose list reaches the head's corner a place of
// its own while it shows, as may a game's own screen that names itself (the quiz's round).
//
//   const CallButtonPlace place = CallButtonPlaceOf(scene.name(), sharedPhone, ScreenType::ConversationList);
//   head->SceneCorner = place.corner;  head->SceneTop = place.top;
//   head->MoveChatHeadTo(place.corner, true);
//
// Pure; any thread.
#include <optional>
#include <string_view>

#include "base/events/BusTypes.h"
#include "base/ui/ScreenType.h"

namespace quenbrook {

struct CallButtonPlace {
  core::ChatHeadPosition corner = core::ChatHeadPosition::eTopRight;
  // The highest viewport y (0 at the bottom, 1 at the top) of the head's centre; none: the
  // head's top margin.
  std::optional<float> top;
};

CallButtonPlace CallButtonPlaceOf(std::string_view scene, bool sharedPhone = false, ScreenType screen = ScreenType::None,
                                  std::string_view gameScreen = {});

}  // namespace quenbrook
