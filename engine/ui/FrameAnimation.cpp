/*
 * rebuild() caches the matching sprite names, Update() turns elapsed time into an index, and
 * show() writes that frame's name to the sprite.
 */
#include "engine/ui/FrameAnimation.h"

#include "engine/Time.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

void FrameAnimation::setNamePrefix(std::string prefix) {
  prefix_ = std::move(prefix);
  rebuild();
}

void FrameAnimation::rebuild() {
  names_.clear();
  Handle<Sprite> sprite = getComponent<Sprite>();
  if (!sprite || !sprite->atlas()) return;
  // The atlas's map keeps names sorted, so the frames come in name order.
  for (const auto& [name, frame] : sprite->atlas()->sprites)
    if (name.starts_with(prefix_)) names_.push_back(name);
  if (index_ >= frames()) index_ = 0;
  show();
}

void FrameAnimation::resetToBeginning() {
  playing_ = true;
  index_ = 0;
  time_ = 0;
  show();
}

void FrameAnimation::Update() {
  if (!playing_ || names_.empty() || framesPerSecond <= 0) return;
  time_ += Time::deltaTime();
  const float rate = 1.0f / float(framesPerSecond);
  // The remainder stays in time_ for the next frame. At 10 frames per second, a 0.25 s update
  // advances two frames and carries about 0.05 s over.
  while (playing_ && time_ >= rate) {
    time_ -= rate;
    if (index_ + 1 < frames()) {
      ++index_;
    } else if (loop) {
      index_ = 0;
    } else {
      playing_ = false;
    }
  }
  show();
}

void FrameAnimation::show() {
  if (names_.empty()) return;
  if (Handle<Sprite> sprite = getComponent<Sprite>()) sprite->setSpriteName(names_[size_t(index_)]);
}

}  // namespace engine::ui
