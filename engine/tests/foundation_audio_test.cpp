// Audio headless: what plays is logged, and a clip ends after its length on unscaled time.
#include <fstream>

#include "core_support.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "foundation_support.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::TempFolder;
using testing::wav;

class AudioTest : public EngineTest {
 protected:
  // The object's name matters: the play log reports it for each sound.
  Handle<AudioSource> source(const char* name = "Speaker") {
    return GameObject::create(name)->addComponent<AudioSource>();
  }
};

// This uses no fixture, hence no engine, so it sets and clears the resource root itself.
TEST(AudioClips, TheLengthComesFromTheWavHeaderAndAnythingElseIsNoClip) {
  EXPECT_DOUBLE_EQ(*AudioClip::wavLength(wav(1.5)), 1.5);
  EXPECT_FALSE(AudioClip::wavLength("RIFF....WAVE"));
  EXPECT_FALSE(AudioClip::wavLength("not a sound"));
  // Keeps the 44 header bytes and 8000 bytes of sound. At 8000 samples a second and 2 bytes a
  // sample that is 8000 / 16000 = 0.5 s, although the header still announces 2 s.
  std::string truncated = wav(2.0).substr(0, 44 + 8000);
  EXPECT_DOUBLE_EQ(*AudioClip::wavLength(truncated), 0.5) << "a cut-off file plays what it has";

  TempFolder dir;
  Resources::setRoot(dir.path);
  std::filesystem::create_directories(dir.path / "Sounds");
  std::ofstream(dir.path / "Sounds/ring.wav", std::ios::binary) << wav(0.25);
  std::ofstream(dir.path / "Sounds/note.wav", std::ios::binary) << "text";
  auto ring = AudioClip::load("Sounds/ring");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->name(), "ring");
  EXPECT_DOUBLE_EQ(ring->length(), 0.25);
  // A file that is there but holds no sound gives the same null as a missing one.
  EXPECT_EQ(AudioClip::load("Sounds/note"), nullptr);
  EXPECT_EQ(AudioClip::load("Sounds/none"), nullptr);
  Resources::setRoot({});
}

TEST_F(AudioTest, APositionInSamplesFollowsTheClipsRateAndMovesAPlayingHead) {
  auto speaker = source();
  EXPECT_EQ(speaker->timeSamples(), 0) << "no clip, no position";
  speaker->setClip(std::make_shared<AudioClip>("count", 2.0, wav(2.0)));
  EXPECT_EQ(speaker->clip()->frequency(), 8000) << "the file's rate";
  EXPECT_EQ(AudioClip("named", 1.0).frequency(), AudioClip::kDefaultFrequency);
  speaker->play();
  // 30 frames of 1/60 s make 0.5 s, and 0.5 * 8000 = 4000 samples.
  engine.runFrames(30, 1.0 / 60);
  EXPECT_EQ(speaker->timeSamples(), 4000);
  speaker->setTimeSamples(12000);
  EXPECT_DOUBLE_EQ(speaker->time(), 1.5);
  // From 1.5 s there is 0.5 s left, which is 30 frames; the extra one leaves room for rounding.
  engine.runFrames(31, 1.0 / 60);
  EXPECT_FALSE(speaker->isPlaying()) << "it goes on from where it was put";
  speaker->play();
  // 99999 / 8000 is about 12.5 s, far past the end of the 2 s clip.
  speaker->setTimeSamples(99999);
  EXPECT_DOUBLE_EQ(speaker->time(), 2.0) << "clamped to the clip";
}

TEST_F(AudioTest, AClipPlaysForItsLengthInUnscaledTimeAndALoopGoesOn) {
  auto once = source("Once"), looping = source("Loop");
  once->setClip(std::make_shared<AudioClip>("beep", 0.5));
  looping->setClip(std::make_shared<AudioClip>("music", 0.5));
  looping->setLoop(true);
  // Scaled time stands still from here on, so any progress comes from unscaled time.
  Time::setTimeScale(0);
  once->play();
  looping->play();
  // 29 frames are about 0.483 s, just short of the clip's 0.5 s; the single step after them
  // reaches the end.
  engine.runFrames(29, 1.0 / 60);
  EXPECT_TRUE(once->isPlaying()) << "a paused game does not stop its sounds";
  engine.step(1.0 / 60);
  EXPECT_FALSE(once->isPlaying());
  // By now 90 frames, or 1.5 s, have passed. The loop's position has wrapped around instead of
  // growing, so it stays below one length.
  engine.runFrames(60, 1.0 / 60);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_LT(looping->time(), 0.5);
  looping->stop();
  EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndCutsAndASourceWithoutAClipPlaysNothing) {
  auto speaker = source();
  // A play without a clip leaves no log entry either, which is why the log later holds two entries
  // and "b" is at index 1.
  speaker->play();
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_TRUE(AudioSource::playLog().empty());
  speaker->setClip(std::make_shared<AudioClip>("a", 1.0));
  speaker->setVolume(2);
  speaker->play();
  engine.runFrames(30, 1.0 / 60);
  speaker->setClip(std::make_shared<AudioClip>("b", 1.0));
  speaker->play();
  // Clip "a" had run for 0.5 s; the new play starts from zero and does not take over that
  // position.
  EXPECT_DOUBLE_EQ(speaker->time(), 0.0);
  ASSERT_EQ(AudioSource::playLog().size(), 2u);
  EXPECT_EQ(AudioSource::playLog()[1].clip, "b");
  EXPECT_EQ(AudioSource::playLog()[1].object, "Speaker");
  EXPECT_EQ(AudioSource::playLog()[1].volume, 1.0f) << "volume is clamped to 1";
  // Taking the clip away also ends the playback.
  speaker->setClip(nullptr);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioTest, TheMixerHasAMasterGroupAndRemembersVolumesInDecibels) {
  EXPECT_EQ(AudioMixer::volume(AudioMixer::kMaster), 0.0f);
  AudioMixer::setVolume("Master", -40);
  // A group needs no set-up before its volume is set, and one that was never set reads 0 dB, which
  // is unchanged loudness.
  AudioMixer::setVolume("Games", -6);
  EXPECT_EQ(AudioMixer::volume("Master"), -40.0f);
  EXPECT_EQ(AudioMixer::volume("Games"), -6.0f);
  AudioMixer::reset();
  EXPECT_EQ(AudioMixer::volume("Master"), 0.0f);
  EXPECT_EQ(AudioMixer::volume("Games"), 0.0f);
}

}  // namespace
}  // namespace engine
