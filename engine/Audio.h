#pragma once
// Sound without a sound device: clips with a length, sources that play them on objects, and
// a mixer of named groups with volumes in dB. The engine opens no sound device (a windowed
// run's sink, engine/render/AudioSink.h, plays what the sources play); what is played is kept
// in a play log, and a playing source's time advances with the frames (unscaled: audio
// ignores the time scale, Engine.h phase 1), so a clip that does not loop ends after its
// length.
//
// Guarantees: play() restarts the clip from the beginning and cuts what the source was
// playing (two plays in one frame: only the second is heard); a source without a clip plays
// nothing and logs nothing; a destroyed source stops. Main thread only.
//
//   auto source = object->addComponent<AudioSource>();
//   source->setClip(AudioClip::load("Sounds/ring"));
//   source->play();   // isPlaying() until the clip's length has passed
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Immutable once made; shared by the sources that play it.
class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds, std::string wav = {});
  const std::string& name() const { return name_; }
  double length() const { return length_; }
  // Samples per second: the WAV header's rate, kDefaultFrequency for a clip without a file.
  int frequency() const { return frequency_; }
  static constexpr int kDefaultFrequency = 44100;
  // The WAV file it was loaded from, for a sound device to play; empty for a clip made from a
  // name and a length.
  const std::string& wav() const { return wav_; }

  // A clip from the resources (Resources.h): the file as named, then with .wav appended. Its
  // length is read from the WAV header; a file that is not a readable WAV is nullptr.
  static std::shared_ptr<AudioClip> load(std::string_view path);
  // The length of WAV bytes, or nullopt when they are not a PCM WAV file.
  static std::optional<double> wavLength(std::string_view bytes);

  struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  };
  // The samples of a 16-bit PCM WAV file, or nullopt for anything else.
  static std::optional<Pcm> decodePcm(std::string_view bytes);

 private:
  std::string name_;
  double length_;
  std::string wav_;
  int frequency_ = kDefaultFrequency;
};

// Named groups a source may send to. "Master" always exists; volumes are in dB, 0 by default.
class AudioMixer {
 public:
  static constexpr const char* kMaster = "Master";
  static void setVolume(std::string_view group, float decibels);
  // 0 for a group that was never set.
  static float volume(std::string_view group);
  // Back to "Master" alone at 0 dB (the engine does it when it starts).
  static void reset();
};

class AudioSource : public Component {
 public:
  AudioSource();
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Setting a clip does not start it; setting none while playing stops.
  void setClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }
  const std::string& group() const { return group_; }
  void setGroup(std::string group) { group_ = std::move(group); }

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const { return time_; }
  // The same position in samples of the clip (0 without one). Setting it moves the play head
  // of a playing source, clamped to the clip; a stopped source starts again from 0 at play().
  int timeSamples() const;
  void setTimeSamples(int samples);

  // What was started, in order, for tests: object name and clip name.
  struct Played {
    std::string object;
    std::string clip;
    float volume;
    bool loop;
  };
  static const std::vector<Played>& playLog();
  static void clearPlayLog();

  // Called by the engine once per frame with the unscaled delta.
  static void advanceAll(double dt);
  // The sources playing now (a sound device reads them once per frame).
  static std::vector<const AudioSource*> playingSources();

 private:
  std::shared_ptr<AudioClip> clip_;
  std::string group_ = AudioMixer::kMaster;
  double time_ = 0;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace engine
