/*
 * Reads an image file, decodes it and steps through its frames by the clock. play only stores the
 * bytes or an error and raises pending_; decodeStep, run first in Update, takes that flag once and
 * ends in Playing or in fail. startPlayingRecordedFrames skips both steps. While Playing, Update
 * moves currentFrameIndex on when now() reaches nextFrameTime, and showFrame passes textureFor's
 * result to the widget.
 */
#include "engine/ui/AnimatedImage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/Time.h"

namespace engine::ui {

double AnimatedImage::now() const { return ignoreTimeScale ? Time::unscaledTime() : Time::time(); }

void AnimatedImage::play(const std::string& path, Progress progress, Failed failed) {
  clear(true, true);
  progress_ = std::move(progress);
  failed_ = std::move(failed);
  state_ = State::Loading;
  pending_ = true;
  // A file that cannot be read fails in the decoding step too, never inside play.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    readError_ = "cannot read " + path + ": " + ec.message();
  } else if (size > uintmax_t(kMaxFileBytes)) {
    readError_ = path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in && !in.eof()) readError_ = "cannot read " + path;
    bytes_ = std::move(read).str();
  }
}

void AnimatedImage::fail(const std::string& reason) {
  state_ = State::Failed;
  pending_ = false;
  // Moved out first: a failure is reported once, even if the handler plays again.
  Failed failed = std::move(failed_);
  failed_ = {};
  progress_ = {};
  if (failed) failed(reason);
}

void AnimatedImage::decodeStep() {
  if (!pending_) return;
  pending_ = false;
  // The exchange gives fail its own copy, so a handler that calls play, which clears readError_,
  // leaves the reason intact.
  if (!readError_.empty()) return fail(std::exchange(readError_, {}));
  std::string error;
  std::optional<std::vector<ImageFrame>> decoded = decodeImageFrames(bytes_, error);
  bytes_.clear();
  if (!decoded) return fail(error);
  frames = std::move(*decoded);
  const Handle<AnimatedImage> self(this);
  for (size_t k = 0; k < frames.size() && self; ++k) frameReady(frames[k], k == 0);
  // An override of frameReady may have changed the state, as clear does by setting None; then
  // neither playback nor progress follows.
  if (!self || state_ != State::Loading) return;
  state_ = State::Playing;
  currentFrameIndex = 0;
  frameInterval = frames[0].delay;
  // A delay of 0.1 at speed 2 is due in 0.05. The floor keeps a zero or negative speed from
  // dividing by zero or scheduling into the past.
  nextFrameTime = now() + frameInterval / std::max(playbackSpeed, 1e-6f);
  // Called through a copy, since the callback may call play and replace progress_.
  if (Progress progress = progress_) progress(1);
}

void AnimatedImage::startPlayingRecordedFrames(std::vector<ImageFrame> recorded, float fps, bool customRatio, int width,
                                               int height, bool saveMemory) {
  clear(true, false);
  frames = std::move(recorded);
  memorySaving = saveMemory;
  if (frames.empty()) return;
  if (fps > 0)
    for (ImageFrame& f : frames) f.delay = 1.0f / fps;
  if (!target) target = getComponent<TextureWidget>();
  if (target) {
    if (customRatio)
      target->setSize(width, height);
    else if (frames[0].texture)
      target->setSize(frames[0].texture->width(), frames[0].texture->height());
  }
  state_ = State::Playing;
  currentFrameIndex = 0;
  frameInterval = frames[0].delay;
  nextFrameTime = now() + frameInterval / std::max(playbackSpeed, 1e-6f);
  if (displayType == kShownByPlayer) showFrame(0);
}

void AnimatedImage::frameReady(const ImageFrame&, bool first) {
  if (first && displayType == kShownByPlayer) showFrame(0);
}

// Dropping pending_ cancels a decode still waiting. displayTexture stays, to be reused by frames
// of the same size.
void AnimatedImage::clear(bool clearBytes, bool clearCallbacks) {
  frames.clear();
  if (clearBytes) bytes_.clear();
  readError_.clear();
  pending_ = false;
  if (clearCallbacks) {
    progress_ = {};
    failed_ = {};
    onPlaying = {};
  }
  currentFrameIndex = 0;
  state_ = State::None;
}

std::shared_ptr<Texture> AnimatedImage::textureFor(int k) {
  if (k < 0 || size_t(k) >= frames.size() || !frames[size_t(k)].texture) return nullptr;
  const Texture& frame = *frames[size_t(k)].texture;
  if (!memorySaving) return frames[size_t(k)].texture;
  // One texture serves every frame in this mode, so asking for another frame overwrites the pixels
  // of the last.
  if (!displayTexture || displayTexture->width() != frame.width() || displayTexture->height() != frame.height())
    displayTexture = std::make_shared<Texture>(frame.width(), frame.height());
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) displayTexture->setPixel(x, y, frame.pixel(x, y));
  return displayTexture;
}

void AnimatedImage::showFrame(int k) {
  if (!target) target = getComponent<TextureWidget>();
  std::shared_ptr<Texture> texture = textureFor(k);
  if (target && texture) target->setTexture(std::move(texture));
}

void AnimatedImage::Update() {
  decodeStep();
  if (state_ != State::Playing || displayType != kShownByPlayer || frames.empty()) return;
  const double t = now();
  // Measured against the old interval, before it is replaced below. At speed 1 with delays of 0.1,
  // a frame due at 1.00 but seen at 1.03 is 0.03 late, so the next is due at 1.10 and the rhythm
  // holds.
  const double late = std::min(t - nextFrameTime, double(frameInterval));
  if (late < 0) return;
  currentFrameIndex = (currentFrameIndex + 1) % int(frames.size());
  frameInterval = frames[size_t(currentFrameIndex)].delay;
  nextFrameTime = t + frameInterval / std::max(playbackSpeed, 1e-6f) - late;
  const ImageFrame& frame = frames[size_t(currentFrameIndex)];
  if (onPlaying) onPlaying(frame);
  showFrame(currentFrameIndex);
}

}  // namespace engine::ui
