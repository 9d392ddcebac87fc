/*
 * Mixes the playing audio sources into an SDL device from two threads. Once a frame update()
 * builds a fresh set of voices from the sources, with samples from pcmOf() and gains from
 * gainOf(), and puts it in place of playing_. SDL's audio thread meanwhile calls fill(), which has
 * mixVoice() add each voice to the buffer and move its position on. SDL holds the device lock
 * during that callback, so update() takes the same lock to touch playing_.
 */
#include "engine/render/AudioSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Renderer.h"
#include "engine/render/SdlLibrary.h"

namespace engine::render {
namespace {

float decibels(float db) { return std::pow(10.0f, db / 20); }

}  // namespace

float gainOf(const AudioSource& source) {
  if (source.mute()) return 0;
  float gain = source.volume() * decibels(AudioMixer::volume(AudioMixer::kMaster));
  if (source.group() != AudioMixer::kMaster) gain *= decibels(AudioMixer::volume(source.group()));
  return gain;
}

void mixVoice(Voice& voice, std::span<float> out, int rate) {
  const Pcm* pcm = voice.pcm.get();
  const size_t frames = pcm ? pcm->frames() : 0;
  if (voice.done || frames == 0 || rate <= 0) {
    voice.done = true;
    return;
  }
  // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz device steps 0.5, so each of its
  // frames is heard twice.
  const double step = double(pcm->rate) / rate;
  const float scale = voice.gain / 32768.0f;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    if (voice.position >= double(frames)) {
      if (!voice.loop) {
        voice.done = true;
        return;
      }
      // Keeps the overshoot, so a loop does not drift: position 100.5 in a 100-frame clip goes on
      // at 0.5.
      voice.position = std::fmod(voice.position, double(frames));
    }
    const size_t frame = size_t(voice.position);
    const int16_t* s = pcm->samples.data() + frame * size_t(pcm->channels);
    out[i] += float(s[0]) * scale;
    out[i + 1] += float(pcm->channels > 1 ? s[1] : s[0]) * scale;
    voice.position += step;
  }
}

AudioSink::AudioSink(Engine& engine) : engine_(engine) {
  if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) throw RenderError(std::string("no sound device: ") + sdl().GetError());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioSink::fill;
  want.userdata = this;
  device_ = sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
    throw RenderError(std::string("no sound device: ") + sdl().GetError());
  }
  // The device opens paused, so rate_ is set before fill() can first read it.
  rate_ = have.freq;
  sdl().PauseAudioDevice(device_, 0);
  stage_ = engine_.addStageCallback(FrameStage::Render, [this] { update(); });
}

AudioSink::~AudioSink() {
  // The stage callback goes first, so update() cannot lock a closed device; closing then ends
  // fill() before playing_ is destroyed.
  engine_.removeStageCallback(stage_);
  sdl().CloseAudioDevice(device_);
  sdl().QuitSubSystem(SDL_INIT_AUDIO);
  if (sdl().WasInit(SDL_INIT_EVERYTHING) == 0) sdl().Quit();
}

size_t AudioSink::voiceCount() const {
  sdl().LockAudioDevice(device_);
  const size_t count = playing_.size();
  sdl().UnlockAudioDevice(device_);
  return count;
}

std::shared_ptr<const Pcm> AudioSink::pcmOf(const AudioClip& clip) {
  auto it = decoded_.find(&clip);
  // The key is an address, which a new clip may reuse; the weak pointer tells when the clip cached
  // there has died.
  if (it != decoded_.end() && !it->second.first.expired()) return it->second.second;
  std::optional<Pcm> pcm = AudioClip::decodePcm(clip.wav());
  auto shared = pcm ? std::make_shared<const Pcm>(std::move(*pcm)) : nullptr;
  std::erase_if(decoded_, [](const auto& entry) { return entry.second.first.expired(); });
  return shared;
}

void AudioSink::update() {
  const std::vector<const AudioSource*> sources = AudioSource::playingSources();
  std::map<const AudioSource*, Playing> next;
  for (const AudioSource* source : sources) {
    const AudioClip* clip = source->clip().get();
    if (!clip) continue;
    std::shared_ptr<const Pcm> pcm = pcmOf(*clip);
    if (!pcm) continue;
    decoded_[clip] = {source->clip(), pcm};
    Playing p{Voice{pcm, source->time() * pcm->rate, gainOf(*source), source->loop(), false}, clip, source->time()};
    next.emplace(source, std::move(p));
  }
  // Decoding is done by now, so the audio thread waits only while positions are copied and the
  // maps exchanged.
  sdl().LockAudioDevice(device_);
  for (auto& [source, p] : next) {
    auto old = playing_.find(source);
    // Keep the device's own position unless the source started again or plays another clip.
    if (old != playing_.end() && old->second.clip == p.clip && p.lastTime >= old->second.lastTime &&
        !old->second.voice.done)
      p.voice.position = old->second.voice.position;
  }
  playing_ = std::move(next);
  sdl().UnlockAudioDevice(device_);
}

void AudioSink::fill(void* self, Uint8* stream, int bytes) {
  auto& sink = *static_cast<AudioSink*>(self);
  std::span<float> out(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
  std::fill(out.begin(), out.end(), 0.0f);
  for (auto& [source, p] : sink.playing_) mixVoice(p.voice, out, sink.rate_);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace engine::render
