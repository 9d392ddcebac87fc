#pragma once
// The animated image player: plays an animated GIF (or shows a still PNG or JPEG) from a
// file into a texture widget, keeping its own time.
//
// How it runs:
// 1. play(path, progress, failed) reads the file and clears what was playing; the decoding
//    is the per-frame decoding step (decodeStep), which runs at the top of the player's next
//    Update: every frame goes through frameReady (the first with its flag set), then
//    progress(1) says it is loaded and the state is Playing.
// 2. A file that is missing, broken, truncated or over the pixel budget (ImageFrames.h)
//    calls `failed` once with the reason, in that same decoding step, and the state is
//    Failed; progress is not called.
// 3. With the display type kShownByPlayer, each Update shows the frame that is due on
//    `target` (the texture widget on its object when unset): frame k is shown for its delay
//    divided by playbackSpeed, in unscaled time when ignoreTimeScale is set, else game time;
//    after the last frame it starts over. After a stall it moves one frame only, keeping the
//    time it was late by (at most one interval). onPlaying is called with each frame shown.
// 4. Components that show frames their own way (other display types) override the virtual
//    steps and run the timing themselves from the public fields.
// In memory-saving mode a frame is shown by copying its pixels into displayTexture (made on
// first use) instead of handing out the frame's own texture. Main thread only.
//
//   auto player = tile->addComponent<engine::ui::AnimatedImage>();
//   player->play(cacheFolder + "/tile.gif", [](float p) { if (p >= 1) ready(); },
//                [](const std::string& why) { showStill(); });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/ImageFrames.h"
#include "engine/ui/TextureWidget.h"

namespace engine::ui {

class AnimatedImage : public Behaviour {
 public:
  enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Paused = 4, Failed = 5 };
  // The display types: the player itself on a plain texture widget, and those of the app's
  // own components (5 a plain texture widget, 6 a rounded one).
  static constexpr int kShownByPlayer = 0;
  static constexpr int kTextureWidget = 5;
  static constexpr int kRoundTexture = 6;
  using Progress = std::function<void(float loaded)>;
  using Failed = std::function<void(const std::string& reason)>;

  // Files larger than this are refused unread.
  static constexpr long kMaxFileBytes = 32L * 1024 * 1024;

  Handle<TextureWidget> target;
  int displayType = kShownByPlayer;
  bool ignoreTimeScale = false;
  double nextFrameTime = 0;
  float frameInterval = 0;
  int currentFrameIndex = 0;
  std::vector<ImageFrame> frames;
  float playbackSpeed = 1;
  std::function<void(const ImageFrame&)> onPlaying;
  bool memorySaving = false;
  std::shared_ptr<Texture> displayTexture;

  State state() const { return state_; }
  void setState(State state) { state_ = state; }
  void play(const std::string& path, Progress progress = {}, Failed failed = {});
  void pause() { if (state_ == State::Playing) state_ = State::Paused; }
  void resume() { if (state_ == State::Paused) state_ = State::Playing; }

  // The per-frame decoding step: decodes what play() read (once) and reports it.
  void decodeStep();
  // Starts from frames decoded elsewhere (a recording): fps of 0 keeps each frame's delay;
  // with a custom ratio the widget takes that size, else the frames'.
  virtual void startPlayingRecordedFrames(std::vector<ImageFrame> recorded, float fps, bool customRatio, int width,
                                          int height, bool saveMemory);
  // Each decoded frame, in order; `first` for frame 0.
  virtual void frameReady(const ImageFrame& frame, bool first);
  // Forgets the frames (and the file's bytes, and the callbacks, when asked).
  virtual void clear(bool clearBytes, bool clearCallbacks);
  // The texture showing frame k (displayTexture in memory-saving mode), or none out of range.
  std::shared_ptr<Texture> textureFor(int k);
  // The time the player runs by.
  double now() const;

 protected:
  void Update() override;
  // Shows frame k on the target (the kShownByPlayer way).
  virtual void showFrame(int k);

 private:
  void fail(const std::string& reason);

  State state_ = State::None;
  std::string bytes_, readError_;
  bool pending_ = false;
  Progress progress_;
  Failed failed_;
};

}  // namespace engine::ui
