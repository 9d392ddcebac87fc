#pragma once
// The sound of a windowed run: plays what the engine's audio sources play (Audio.h) through an
// SDL audio device. Headless runs and tests open none, and their sound stays recorded.
//
// Guarantees:
// - It reads the engine's state once per frame, in the render stage: the playing sources,
//   their clips (16-bit PCM WAV; other clips play silence), volume, mute, loop and the dB of
//   their mixer group and of "Master". Nothing in the game's logic reads it back.
// - A source that restarts (its time went back) is heard from its new time; one that stops
//   or goes is cut at once. Between frames the device keeps playing on its own.
// - Gains: volume x 10^(group dB / 20) x 10^(Master dB / 20) (Master counted once), 0 when
//   muted; the mix is clamped to [-1, 1].
// The constructor throws RenderError when no audio device opens. Main thread, except the
// device's own callback.
//
//   std::optional<engine::render::AudioSink> sound;
//   if (settings.window) sound.emplace(engine);
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace engine::render {

using Pcm = AudioClip::Pcm;

float gainOf(const AudioSource& source);

struct Voice {
  std::shared_ptr<const Pcm> pcm;
  double position = 0;  // in the clip's frames
  float gain = 1;
  bool loop = false;
  bool done = false;
};

// Adds the voice to `out` (interleaved stereo at `rate` frames a second) and moves it on:
// a looping voice wraps to the clip's start, another is done at its end.
void mixVoice(Voice& voice, std::span<float> out, int rate);

class AudioSink {
 public:
  explicit AudioSink(Engine& engine);
  ~AudioSink();
  AudioSink(const AudioSink&) = delete;
  AudioSink& operator=(const AudioSink&) = delete;

  int rate() const { return rate_; }
  // Voices being mixed now.
  size_t voiceCount() const;

  // Reads the sources; the engine's render stage calls it once per frame.
  void update();

 private:
  struct Playing {
    Voice voice;
    const AudioClip* clip;
    double lastTime;
  };
  static void fill(void* self, Uint8* stream, int bytes);
  std::shared_ptr<const Pcm> pcmOf(const AudioClip& clip);

  Engine& engine_;
  Engine::StageId stage_ = 0;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  std::map<const AudioSource*, Playing> playing_;  // guarded by the device lock
  std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, std::shared_ptr<const Pcm>>> decoded_;
};

}  // namespace engine::render
