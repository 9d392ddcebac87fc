#pragma once
// The pieces the board game's menu screens are built of, and the tap sound they share: a
// labelled button drawn from the game's atlas, a label, and a screen's panel.
//
//   auto play = MenuButton(*panel, "Play", "dq_button", 300, 96, {0, -420, 0}, "Play");
//   play->onClick.add([this] { PlayButtonOnTap(true); });
// Main thread only.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

engine::Handle<engine::ui::Button> MenuButton(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                              int w, int h, engine::Vector3 at, const std::string& text, int depth = 10);
engine::Handle<engine::ui::Label> MenuLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                                            engine::Vector3 at, int size, int depth = 12);
// A screen's root over a full-screen shade, with its panel's picture; hidden.
engine::Handle<engine::GameObject> MenuPanel(engine::GameObject& parent, const std::string& name, int w, int h, int depth);
// A MenuPanel that holds the player while it shows: the call button stands aside under it.
engine::Handle<engine::GameObject> MenuPopup(engine::GameObject& parent, const std::string& name, int w, int h, int depth);

// The host's button-tap sound, when there is a host; code that runs a handler without a tap
// passes false and hears nothing.
void PlayTapSound(bool tapped = true);

// Whether the internet is reachable; when not, the native alert says so (its button does
// nothing more).
bool ReachableElseAlert();

// Coins or gems flying one by one from `from` to `to`: each a copy of `icon` drawn with the
// sprite at depth 100 and that longer side, held at `from` for `handOver`, then moved onto
// `to`'s centre over `move` (shrinking to `landScale` meanwhile) and gone in 0.2 s more.
// `onSent` hears each icon as it leaves; the routine ends once the last has left.
struct IconFlight {
  const char* sprite = "coin_icon";
  int icons = 0;
  float firstWait = 0, handOver = 0, move = 0;
  int longerSide = 0;
  float landScale = 1;
};
engine::Routine FlyIcons(engine::Handle<engine::GameObject> icon, engine::Handle<engine::GameObject> from,
                         engine::Handle<engine::GameObject> to, IconFlight flight, std::function<void()> onSent);

// A label white with a shadow (selected), or black with none.
void MarkLabel(engine::ui::Label& label, bool selected);

}  // namespace jollivo::dicequest
