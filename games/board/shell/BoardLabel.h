#pragma once
// The board game's drawn text: bold, outlined, as wide as its text.
//
//   MakeBoardLabel("Label", *loading, {}, 48, 501)->setText("Loading...");
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

engine::Handle<engine::ui::Label> MakeBoardLabel(const std::string& name, engine::GameObject& parent, engine::Vector3 at,
                                                 int size, int depth);

}  // namespace jollivo::dicequest
