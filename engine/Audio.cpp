/*
 * Turns WAV bytes into clips, keeps mixer volumes and moves the play heads of sources without
 * opening a sound device. One chunk parser serves the clip constructor, the length reading and the
 * sample decoding. Sources enter a shared list when constructed and leave it when destroyed;
 * advanceAll() walks that list to move time on and end or wrap clips, and playingSources() filters
 * the same list. The list, the play log and the group volumes are function-local statics, built on
 * first use and shared by the whole process.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Non-owning pointers, so every constructor must add its source and the destructor must remove it.
std::vector<AudioSource*>& liveSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

std::vector<AudioSource::Played>& log() {
  static std::vector<AudioSource::Played> played;
  return played;
}

// The transparent std::less<> lets find() take a string_view without building a string.
std::map<std::string, float, std::less<>>& groups() {
  static std::map<std::string, float, std::less<>> volumes{{AudioMixer::kMaster, 0.0f}};
  return volumes;
}

// Little-endian, lowest byte first: 44 AC 00 00 in hex gives 44100. The cast through uint8_t stops
// a negative char from setting the higher bits. The caller checks that at + width lies inside the
// bytes.
uint32_t readLE(std::string_view bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

}  // namespace

namespace {

// The format and sample chunks of a WAV file; chunks follow one another, each with a tag and
// a size, an odd size padded to even. A data chunk cut short keeps what is there.
struct WavChunks {
  // Views into the parsed bytes, valid only while those stay alive and unchanged.
  std::string_view format, data;
};

std::optional<WavChunks> wavChunks(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  WavChunks chunks;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view tag = bytes.substr(at, 4);
    const uint32_t size = readLE(bytes, at + 4, 4);
    const size_t body = at + 8;
    // The declared size may exceed what is there, so the 16 bytes are checked against the real end
    // too.
    if (tag == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      chunks.format = bytes.substr(body, 16);
    } else if (tag == "data") {
      if (chunks.format.empty()) return std::nullopt;
      chunks.data = bytes.substr(body, std::min<size_t>(size, bytes.size() - body));
      return chunks;
    }
    // A body at 20 with size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, double lengthSeconds, std::string wav)
    : name_(std::move(name)), length_(std::max(0.0, lengthSeconds)), wav_(std::move(wav)) {
  // Parses the member, since the parameter was moved from. A rate of zero, or one that turns
  // negative as an int, leaves the default, so frequency() is always positive and safe to divide
  // by.
  if (auto chunks = wavChunks(wav_))
    if (const int rate = int(readLE(chunks->format, 4, 4)); rate > 0) frequency_ = rate;
}

std::optional<double> AudioClip::wavLength(std::string_view bytes) {
  auto chunks = wavChunks(bytes);
  if (!chunks) return std::nullopt;
  // Average bytes per second at offset 8: 176400 data bytes at 88200 per second last 2 seconds.
  const uint32_t byteRate = readLE(chunks->format, 8, 4);
  if (byteRate == 0) return std::nullopt;
  return double(chunks->data.size()) / byteRate;
}

std::optional<AudioClip::Pcm> AudioClip::decodePcm(std::string_view bytes) {
  auto chunks = wavChunks(bytes);
  // Format tag 1 is PCM; offset 14 holds the bits per sample.
  if (!chunks || readLE(chunks->format, 0, 2) != 1 || readLE(chunks->format, 14, 2) != 16) return std::nullopt;
  Pcm pcm;
  pcm.channels = int(readLE(chunks->format, 2, 2));
  pcm.rate = int(readLE(chunks->format, 4, 4));
  if (pcm.channels <= 0 || pcm.rate <= 0) return std::nullopt;
  const size_t samples = chunks->data.size() / 2;
  // Drops an incomplete last frame: 7 samples in 2 channels become 6.
  pcm.samples.resize(samples - samples % size_t(pcm.channels));
  for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(readLE(chunks->data, 2 * i, 2));
  return pcm;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) {
  for (const char* suffix : {"", ".wav"}) {
    auto bytes = Resources::loadText(std::string(path) + suffix);
    if (!bytes) continue;
    auto length = wavLength(*bytes);
    // The first file found decides: if it has no readable length, the .wav name is not tried.
    if (!length) return nullptr;
    const std::string_view name = path.substr(path.find_last_of("/\\") == std::string_view::npos ? 0 : path.find_last_of("/\\") + 1);
    return std::make_shared<AudioClip>(std::string(name), *length, std::move(*bytes));
  }
  return nullptr;
}

void AudioMixer::setVolume(std::string_view group, float decibels) {
  auto it = groups().find(group);
  if (it == groups().end()) groups().emplace(std::string(group), decibels);
  else it->second = decibels;
}

float AudioMixer::volume(std::string_view group) {
  auto it = groups().find(group);
  return it == groups().end() ? 0.0f : it->second;
}

void AudioMixer::reset() {
  groups() = {{kMaster, 0.0f}};
}

AudioSource::AudioSource() { liveSources().push_back(this); }

// Time and playing state keep their defaults, so a copy of a playing source starts silent, sharing
// the clip.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), group_(other.group_), volume_(other.volume_), loop_(other.loop_),
      mute_(other.mute_) {
  liveSources().push_back(this);
}

AudioSource::~AudioSource() {
  auto& sources = liveSources();
  sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  // Keeps the rule that a playing source has a clip, which advanceAll() relies on when it
  // dereferences it.
  if (!clip_) stop();
}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::play() {
  time_ = 0;
  playing_ = clip_ != nullptr;
  if (!playing_) return;
  // Only the last play of a frame is heard: it cuts the one before on the same source.
  log().push_back({destroyed() ? std::string() : gameObject().name(), clip_->name(), volume_, loop_});
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
}

int AudioSource::timeSamples() const {
  return clip_ ? int(std::lround(time_ * clip_->frequency())) : 0;
}

void AudioSource::setTimeSamples(int samples) {
  if (!clip_) return;
  time_ = std::clamp(double(samples) / clip_->frequency(), 0.0, clip_->length());
}

const std::vector<AudioSource::Played>& AudioSource::playLog() { return log(); }
void AudioSource::clearPlayLog() { log().clear(); }

void AudioSource::advanceAll(double dt) {
  for (AudioSource* source : liveSources()) {
    if (!source->playing_) continue;
    if (source->destroyed()) {
      source->stop();
      continue;
    }
    source->time_ += dt;
    const double length = source->clip_->length();
    // Frame deltas add up with rounding: 30 frames of 1/60 s end a half-second clip.
    if (source->time_ < length - 1e-6) continue;
    // Wrapping keeps the overshoot: 1.25 s into a looping 1 s clip becomes 0.25. A clip of zero
    // length stops even when looping, as fmod by zero gives NaN.
    if (source->loop_ && length > 0) source->time_ = std::fmod(source->time_, length);
    else source->stop();
  }
}

// A destroyed source may still be marked playing until the next advanceAll(), hence the second
// test. Muted sources are included, so the reader has to check mute().
std::vector<const AudioSource*> AudioSource::playingSources() {
  std::vector<const AudioSource*> playing;
  for (const AudioSource* source : liveSources())
    if (source->playing_ && !source->destroyed()) playing.push_back(source);
  return playing;
}

}  // namespace engine
