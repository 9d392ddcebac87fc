#pragma once
// The app's two ways of showing the animated image player's frames (engine/ui/AnimatedImage.h):
// AnimatedTexture on a plain texture widget (display type 5) and AnimatedRoundTexture on a
// rounded one (display type 6), each with extra destinations that mirror the frame shown.
//
// Guarantees:
// - They run the timing themselves: a frame that is due advances the index by one (wrapping),
//   however late it is, and the next one comes at now + interval / speed − late, the lateness
//   kept to at most one interval (so after a stall the next update shows the next frame).
// - A destroyed destination keeps the timing but shows nothing; destroyed extra destinations
//   leave the list at the next frame shown.
// - AnimatedRoundTexture::Play is how a rounded texture plays an animated image: it takes the
//   component on the widget's object (adding one), with display type 6.
// Main thread only.
//
//   widgets::AnimatedRoundTexture::Play(*thumbnail, cachedGifPath, onProgress, onFailed);
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/TextureWidget.h"
#include "ui/widgets/RoundUITexture.h"

namespace quenbrook::widgets {

template <class Destination, int kDisplayType>
class AnimatedTextureOf : public engine::ui::AnimatedImage {
 public:
  engine::Handle<Destination> destination;
  std::vector<engine::Handle<Destination>> extraDestinations;

  void ChangeDestination(engine::Handle<Destination> widget) {
    if (destination) setMain(*destination, nullptr);
    destination = std::move(widget);
  }
  void AddExtraDestination(const engine::Handle<Destination>& widget) {
    for (const auto& d : extraDestinations)
      if (d == widget) return;
    extraDestinations.push_back(widget);
  }
  void RemoveFromExtraDestination(const engine::Handle<Destination>& widget) {
    std::erase(extraDestinations, widget);
    extraDestinations.shrink_to_fit();
  }

  void startPlayingRecordedFrames(std::vector<engine::ui::ImageFrame> recorded, float fps, bool customRatio, int width,
                                  int height, bool saveMemory) override {
    AnimatedImage::startPlayingRecordedFrames(std::move(recorded), fps, customRatio, width, height, saveMemory);
    destination = getComponent<Destination>();
    displayType = kDisplayType;
    show(0);
  }
  void frameReady(const engine::ui::ImageFrame&, bool first) override {
    if (!first) return;
    displayType = kDisplayType;
    show(0);
  }
  void clear(bool clearBytes, bool clearCallbacks) override {
    displayTexture.reset();
    AnimatedImage::clear(clearBytes, clearCallbacks);
  }

 protected:
  void Awake() override {
    if (destination) return;
    destination = getComponent<Destination>();
    displayType = kDisplayType;
  }
  void Update() override {
    decodeStep();
    if (state() != State::Playing || displayType != kDisplayType) return;
    const double t = now();
    const double late = std::min(t - nextFrameTime, double(frameInterval));
    if (late < 0) return;
    if (!frames.empty()) currentFrameIndex = (currentFrameIndex + 1) % int(frames.size());
    nextFrameTime = t + frameInterval / playbackSpeed - late;
    if (currentFrameIndex < 0 || size_t(currentFrameIndex) >= frames.size()) return;
    if (onPlaying) onPlaying(frames[size_t(currentFrameIndex)]);
    show(currentFrameIndex);
  }

 private:
  static void setMain(Destination& widget, std::shared_ptr<engine::Texture> texture) {
    if constexpr (requires { widget.setMainTexture(texture); })
      widget.setMainTexture(std::move(texture));
    else
      widget.setTexture(std::move(texture));
  }
  void show(int k) {
    std::shared_ptr<engine::Texture> texture = textureFor(k);
    if (destination) setMain(*destination, texture);
    if (extraDestinations.empty()) return;
    const size_t before = extraDestinations.size();
    std::erase_if(extraDestinations, [](const engine::Handle<Destination>& d) { return !d; });
    if (extraDestinations.size() != before) extraDestinations.shrink_to_fit();
    for (const auto& d : extraDestinations) setMain(*d, texture);
  }
};

class AnimatedTexture : public AnimatedTextureOf<engine::ui::TextureWidget, engine::ui::AnimatedImage::kTextureWidget> {};

class AnimatedRoundTexture : public AnimatedTextureOf<RoundUITexture, engine::ui::AnimatedImage::kRoundTexture> {
 public:
  // Plays the animated image at `path` into the rounded texture.
  static engine::Handle<AnimatedRoundTexture> Play(RoundUITexture& widget, const std::string& path,
                                                   Progress progress = {}, Failed failed = {}) {
    engine::Handle<AnimatedRoundTexture> player = widget.getComponent<AnimatedRoundTexture>();
    if (!player) player = widget.gameObject().addComponent<AnimatedRoundTexture>();
    if (!player) return player;
    player->displayType = kRoundTexture;
    if (!player->destination) player->destination = engine::handleOf(widget);
    player->play(path, std::move(progress), std::move(failed));
    return player;
  }
};

}  // namespace quenbrook::widgets
