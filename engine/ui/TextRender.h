#pragma once
// The text render: a screen as stable lines, one per drawn item in draw order (back to
// front), for logs, golden tests and the control channel. It is made from the draw list, so it
// shows exactly what a renderer draws: clipped, hidden and faded-out items are not in it.
//
//   <path> <kind> <x>,<y> <w>x<h>[ "<label text>"][ sprite "<name>"][ texture "<name>"][ button enabled|disabled]
//
// The rectangle is in whole target pixels from the top left (as a picture of the screen is
// read). Label text is what the player reads (markup gone), with \n, \" and \\ escaped so an
// item stays on one line. No state; main thread (the draw list's pointers).
//
//   engine::logInfo(engine::ui::textRender(engine::ui::buildDrawList()));
#include <string>

#include "engine/ui/DrawList.h"

namespace engine::ui {

std::string textRender(const DrawList& list);

}  // namespace engine::ui
