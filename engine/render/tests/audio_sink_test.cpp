/*
 * Tests sound in two steps: first gains and mixing on voices built by hand, with no device, then a
 * sink on SDL's dummy driver that follows the engine's sources from frame to frame. Both use WAV
 * bytes made in memory, so the expected samples are known exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/AudioSink.h"

namespace engine::render {
namespace {

// A 16-bit PCM WAV file of these mono samples at 48 kHz.
std::string wavOf(const std::vector<int16_t>& samples) {
  std::string out;
  auto put = [&](uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  // Two bytes a sample. The RIFF size counts all that follows it, so four samples give 8 data
  // bytes and 36 + 8 = 44.
  const uint32_t data = uint32_t(samples.size() * 2);
  out += "RIFF";
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(48000, 4), put(96000, 4), put(2, 2), put(16, 2);
  out += "data";
  put(data, 4);
  for (int16_t s : samples) put(uint16_t(s), 2);
  return out;
}

// The buffer holds two floats a frame, left then right, and starts at zero so that frames the
// voice doesn't fill read as silence.
std::vector<float> mixed(Voice& voice, int frames) {
  std::vector<float> out(size_t(frames) * 2, 0.0f);
  mixVoice(voice, out, 48000);
  return out;
}

TEST(AudioMix, GainsLoopsAndEnds) {
  Engine engine(Engine::Mode::Test);
  auto source = GameObject::create("Speaker")->addComponent<AudioSource>();
  source->setVolume(0.5f);
  source->setGroup("Music");
  AudioMixer::setVolume("Music", -40);
  // -40 dB is a factor of 0.01, so 0.5 * 0.01 = 0.005; the master's -20 dB then takes another
  // tenth.
  EXPECT_NEAR(gainOf(*source), 0.005f, 1e-6f);
  AudioMixer::setVolume(AudioMixer::kMaster, -20);
  EXPECT_NEAR(gainOf(*source), 0.0005f, 1e-7f);
  source->setMute(true);
  EXPECT_EQ(gainOf(*source), 0);

  const auto pcm = std::make_shared<Pcm>(AudioClip::decodePcm(wavOf({8192, 16384, -8192, -16384})).value());
  ASSERT_EQ(pcm->frames(), 4u);
  Voice looping{pcm, 2, 1, true, false};
  // Starts at frame 2: -8192 / 32768 = -0.25, then -0.5, then back to frame 0 for 0.25.
  EXPECT_EQ(mixed(looping, 3), (std::vector<float>{-0.25f, -0.25f, -0.5f, -0.5f, 0.25f, 0.25f}));
  EXPECT_FALSE(looping.done);
  Voice once{pcm, 2, 0.5f, false, false};
  EXPECT_EQ(mixed(once, 3), (std::vector<float>{-0.125f, -0.125f, -0.25f, -0.25f, 0, 0}));
  EXPECT_TRUE(once.done);
  Voice silent{pcm, 0, 0, false, false};
  EXPECT_EQ(mixed(silent, 2), (std::vector<float>(4, 0.0f)));

  EXPECT_FALSE(AudioClip::decodePcm("RIFF....WAVE"));
  std::string eightBit = wavOf({1, 2});
  eightBit[34] = 8;  // bits per sample
  EXPECT_FALSE(AudioClip::decodePcm(eightBit));
}

TEST(AudioSinkDevice, PlaysWhatTheSourcesPlay) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer getenv gave; afterwards it is only tested for
  // null.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    Engine engine(Engine::Mode::Test);
    AudioSink sink(engine);
    EXPECT_GT(sink.rate(), 0);
    auto source = GameObject::create("Speaker")->addComponent<AudioSource>();
    source->setClip(std::make_shared<AudioClip>("beep", 1.0, wavOf(std::vector<int16_t>(48000, 1000))));
    auto silent = GameObject::create("Silent")->addComponent<AudioSource>();
    silent->setClip(std::make_shared<AudioClip>("recorded-only", 1.0));  // no samples: not mixed
    source->play();
    silent->play();
    engine.runFrames(1);
    EXPECT_EQ(sink.voiceCount(), 1u);
    source->stop();
    engine.runFrames(1);
    EXPECT_EQ(sink.voiceCount(), 0u);
  }
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::render
