#pragma once
// The voice engine the calls layer talks to: it registers the player's account, joins and
// leaves voice channels with a token, mutes, sets volumes and tells who is speaking. No audio
// is captured or played here; membership, mutes and speaking levels are what it carries.
//
// Rules every engine keeps:
// - Calls return kOk (0) on success, else one of the codes below. What a call starts that the
//   far end decides (a registration, a join, a renewal) is told later through a handler.
// - Handlers are called only from Poll(), in the order things happened, never inside another
//   call: a Leave() is told (OnLeft) at the next Poll(), as are the offline reports it causes.
// - Registration comes before the join. A uid is the hub's, one per account for its run.
// - UserByUid may answer an empty account while a member has just joined; the account comes
//   with OnUserInfo.
// - Volume reports every interval of the app's clock (engine/Clock.h), from the last levels
//   the far end sent, each volume 0..255; the local speaker reports under its own uid. A muted
//   speaker reports 0, and the others see its remote audio state Stopped; a remote stream muted
//   here reports 0 here.
// - OnTokenWillExpire comes 30 s before the token's end, OnTokenRequested at its end; a renewal
//   with an empty token is kInvalidArgument.
// - Tokens and the app id are never logged.
//
//   std::unique_ptr<sdk::voice::IEngine> engine = factory.Make(appId);
//   engine->AddHandler(handler);
//   engine->RegisterAccount(appId, playerId);
//   engine->Join(token, channel, playerId);
//   engine->Poll();   // once a frame, on the main thread
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdk::voice {

enum Code : int {
  kOk = 0,
  kFailed = 1,
  kInvalidArgument = 2,
  kNotReady = 3,       // not connected yet, or no account registered
  kRefused = 4,        // the hub refused: a second channel, a full one, another account
  kNotInChannel = 5,
  kInvalidToken = 6,   // not one the backend issued for this channel and player
  kTokenExpired = 7,
  kConnectionLost = 8,
};

// The code's description, as ErrorText gives it.
std::string codeText(int code);

inline constexpr size_t kMaxAccountLength = 128;
// A channel name: 1 to 64 of letters, digits, space and !#$%&()+-:;<=.>?@[]^_{}|~,
bool isChannelName(const std::string& name);

struct UserInfo {
  uint32_t uid = 0;
  std::string account;
};

struct SpeakerVolume {
  uint32_t uid = 0;
  int volume = 0;          // 0..255
  bool voiceActive = false;  // with voice activity detection on: the speaker is heard
};

enum class RemoteAudioState { Stopped = 0, Decoding = 2 };
enum class OfflineReason { Quit = 0, Dropped = 1 };

class IHandler {
 public:
  virtual ~IHandler() = default;
  virtual void OnRegistered(uint32_t /*uid*/, const std::string& /*account*/) {}
  virtual void OnJoined(const std::string& /*channel*/, uint32_t /*uid*/, int /*elapsedMillis*/) {}
  virtual void OnLeft(int /*durationSeconds*/) {}
  virtual void OnRemoteJoined(uint32_t /*uid*/, int /*elapsedMillis*/) {}
  virtual void OnRemoteOffline(uint32_t /*uid*/, OfflineReason /*reason*/) {}
  virtual void OnVolumes(const std::vector<SpeakerVolume>& /*speakers*/, int /*totalVolume*/) {}
  virtual void OnError(int /*code*/, const std::string& /*message*/) {}
  virtual void OnUserInfo(uint32_t /*uid*/, const UserInfo& /*info*/) {}
  virtual void OnTokenRequested() {}
  virtual void OnTokenWillExpire(const std::string& /*token*/) {}
  virtual void OnRemoteAudioState(uint32_t /*uid*/, RemoteAudioState /*state*/, int /*elapsedMillis*/) {}
  virtual void OnLocalAudioMuted(bool /*muted*/) {}
  virtual void OnSpeakerphone(bool /*on*/) {}
  virtual void OnConnectionLost() {}
};

class IEngine {
 public:
  virtual ~IEngine() = default;

  // The handler is the caller's: it stays alive until removed.
  virtual void AddHandler(IHandler& handler) = 0;
  virtual void RemoveHandler(IHandler& handler) = 0;

  // Settings kept and passed through: what they mean for capture and playback is not ours.
  virtual int SetLogFilter(unsigned filter) = 0;
  virtual int SetChannelProfile(int profile) = 0;
  virtual int SetAudioProfile(int profile) = 0;
  virtual int SetAudioScenario(int scenario) = 0;
  virtual int SetParameter(const std::string& key, bool value) = 0;
  virtual int SetParameter(const std::string& key, int value) = 0;
  virtual int SetRecordingVolume(int volume) = 0;  // 0..400
  virtual int SetPlaybackVolume(int volume) = 0;   // 0..400
  virtual int SetSpeakerphone(bool on) = 0;
  // Every intervalMillis (0 or less: none); smoothing 0..10.
  virtual int SetVolumeIndication(int intervalMillis, int smoothing, bool detectVoice) = 0;

  virtual int MuteLocal(bool muted) = 0;
  virtual int MuteAllRemote(bool muted) = 0;
  virtual int MuteRemote(uint32_t uid, bool muted) = 0;
  virtual int SetRemoteVolume(uint32_t uid, int volume) = 0;  // as given: the scale is the caller's

  virtual int RegisterAccount(const std::string& appId, const std::string& account) = 0;
  virtual int Join(const std::string& token, const std::string& channel, const std::string& account) = 0;
  virtual int Leave() = 0;
  // Leaves `channel` when it is the one joined or being joined; otherwise does nothing.
  virtual int Leave(const std::string& channel) = 0;
  virtual int RenewToken(const std::string& token) = 0;

  virtual int UserByAccount(const std::string& account, UserInfo& info) const = 0;
  virtual int UserByUid(uint32_t uid, UserInfo& info) const = 0;
  virtual std::string ErrorText(int code) const = 0;

  // Calls the handlers for what happened since the last Poll.
  virtual void Poll() = 0;
};

class IEngineFactory {
 public:
  virtual ~IEngineFactory() = default;
  // A new engine for the app id; destroying it leaves its channel and ends its connection.
  virtual std::unique_ptr<IEngine> Make(const std::string& appId) = 0;
};

}  // namespace sdk::voice
