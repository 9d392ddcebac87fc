#pragma once
// The text form of what is on screen, for the control channel's "dump": one line per visible
// widget, in tree order, "<path> <kind> <x>,<y> <width>x<height> \"<label text>\"": x, y the
// centre in screen pixels ("-" when no UI camera sees it), the size in UI pixels, the text only
// for labels. Stable across runs: no addresses, no times. Main thread.
#include <string>
#include <vector>

namespace app {

std::vector<std::string> dumpScreen();

}  // namespace app
