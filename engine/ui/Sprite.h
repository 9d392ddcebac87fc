#pragma once
// Sprites: widgets that show one named picture out of an atlas, and the atlases that hold
// each picture's size. Headless, an atlas is the table of its sprites' sizes.
//
// Guarantees: a sprite whose name is not in its atlas (or that has no atlas) keeps its size
// when made pixel-perfect. Main thread only.
//
//   sprite->setAtlas(icons);
//   sprite->setSpriteName("coin");
//   sprite->makePixelPerfect();   // the size of "coin" in the atlas
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

struct SpriteFrame {
  int width = 0, height = 0;
};

struct Atlas {
  std::string name;
  std::map<std::string, SpriteFrame, std::less<>> sprites;

  const SpriteFrame* find(std::string_view spriteName) const {
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : &it->second;
  }
};

class Sprite : public Widget {
 public:
  const std::string& spriteName() const { return spriteName_; }
  void setSpriteName(std::string name) { spriteName_ = std::move(name); }
  const std::shared_ptr<const Atlas>& atlas() const { return atlas_; }
  void setAtlas(std::shared_ptr<const Atlas> atlas) { atlas_ = std::move(atlas); }

  void makePixelPerfect() override;

 private:
  std::string spriteName_;
  std::shared_ptr<const Atlas> atlas_;
};

}  // namespace engine::ui
