#pragma once
// Frame animation: flips the sprite on its object through the atlas's sprites whose names
// start with a prefix, in name order, at a number of frames per second of game (scaled) time.
//
// Guarantees: the frame list is read from the atlas when the animation starts and on
// rebuild() (after the prefix or the atlas changed). A looping animation wraps to its first
// frame; a one-shot one stops on its last frame (isPlaying() false). A long frame advances
// as many frames as its time covers. A sprite without an atlas or without matching names is
// left alone. resetToBeginning shows the first frame and plays again. Main thread only.
//
//   auto spin = coin->addComponent<engine::ui::FrameAnimation>();
//   spin->setNamePrefix("coin_");   // coin_00 .. coin_11
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine::ui {

class FrameAnimation : public Behaviour {
 public:
  int framesPerSecond = 30;
  bool loop = true;

  const std::string& namePrefix() const { return prefix_; }
  void setNamePrefix(std::string prefix);
  void rebuild();
  bool isPlaying() const { return playing_; }
  int frameIndex() const { return index_; }
  int frames() const { return int(names_.size()); }
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  void resetToBeginning();

 protected:
  void Start() override { rebuild(); }
  void Update() override;

 private:
  void show();

  std::string prefix_;
  std::vector<std::string> names_;
  int index_ = 0;
  float time_ = 0;
  bool playing_ = true;
};

}  // namespace engine::ui
