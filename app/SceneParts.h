#pragma once
// The pieces the main scene's set-up is made of: named objects at a place, sprites, sprites
// that take taps, labels and the app's buttons, each at a drawing depth. Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "platform/ui/CustomButton.h"

namespace app::scene {

engine::Handle<engine::GameObject> child(engine::GameObject& parent, const std::string& name, float x = 0, float y = 0);
// The sprite's picture is named as the object.
engine::Handle<engine::ui::Sprite> sprite(engine::GameObject& parent, const std::string& name, int depth, int w, int h,
                                          float x = 0, float y = 0);
// A sprite that takes taps: its box collider follows its size.
engine::Handle<engine::GameObject> button(engine::GameObject& parent, const std::string& name, int depth, int w, int h,
                                          float x = 0, float y = 0);
engine::Handle<engine::ui::Label> label(engine::GameObject& parent, const std::string& name, int depth,
                                        const std::string& text, int width, float x = 0, float y = 0);
// A tappable sprite with a toolkit button, its caption ("Label") and the app's button on it.
engine::Handle<quenbrook::CustomButton> customButton(engine::GameObject& parent, const std::string& name, int depth,
                                                     int w, int h, float x = 0, float y = 0);

// A scroll view on a panel that clips to its `w` x `h` view, centred on the object.
engine::Handle<engine::ui::ScrollView> clippedScrollView(engine::GameObject& parent, const std::string& name, int w,
                                                         int h, engine::ui::ScrollView::Movement movement,
                                                         float x = 0, float y = 0);

}  // namespace app::scene
