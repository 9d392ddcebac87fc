#pragma once
// The widgets the quiz's screen layouts build by code: placed objects, sliced pictures,
// centred captions and tappable keys, each under a parent at a depth.
//
//   Handle<ui::Button> save = layout::Key(screen, "Save", "bkr_button", 300, 100, 0, -400, depth, "Save");
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"

namespace jollivo::bekora::layout {

engine::Handle<engine::GameObject> Child(engine::GameObject& parent, const std::string& name, float x, float y);
engine::Handle<engine::ui::Sprite> Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite, int w, int h,
                                           float x, float y, int depth);
engine::Handle<engine::ui::Label> Text(engine::GameObject& parent, const std::string& name, const std::string& text, int size, int width,
                                       float x, float y, int depth, engine::Color colour = engine::Color::white());
// A tappable picture, with a caption when given.
engine::Handle<engine::ui::Button> Key(engine::GameObject& parent, const std::string& name, const std::string& sprite, int w, int h,
                                       float x, float y, int depth, const std::string& caption = {});
engine::Handle<engine::ui::TextureWidget> Texture(engine::GameObject& parent, const std::string& name, int size, float x, float y,
                                                  int depth);

}  // namespace jollivo::bekora::layout
