#pragma once
// The voice engine over the voice hub (devserver/voice/VoiceHub.h): one TLS stream per engine
// on the channel it is given, which the engine opens when made and ends when destroyed (leaving
// its channel first). It keeps the rules of VoiceEngine.h; beyond them:
// - Requests go up in call order; the hub's replies and the channel's changes come back on the
//   stream's reader (gRPC's thread), which only queues them for Poll().
// - The stream is counted as "voice <address>" (engine/NetworkActivity.h), the address the hub
//   names it by in its first message; until that comes, opening it counts as a call in flight.
// - A stream that breaks is not opened again: the engine reports OnConnectionLost and an
//   error, leaves its channel, and answers kNotReady from then on; a new engine connects anew.
// - With a log filter other than 0 it logs what it asks and hears, never a token or the app id.
//
//   sdk::voice::HubEngineFactory factory(channel);
//   std::unique_ptr<sdk::voice::IEngine> engine = factory.Make(appId);
//
// Main thread, but for the stream's reactor, which only queues.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "sdk/rpc/GrpcForward.h"
#include "sdk/voice/VoiceEngine.h"

namespace jollivo::voice {
class Event;
class Request;
}  // namespace jollivo::voice

namespace sdk::voice {

struct HubEngineOptions {
  std::shared_ptr<grpc::Channel> channel;
  // The backend session of the player the engine registers, read at registration.
  std::function<std::string()> session = {};
  // The app's clock in milliseconds; engine::clock()'s monotonic one when none.
  std::function<int64_t()> nowMillis = {};
};

class HubEngine final : public IEngine {
 public:
  static constexpr int64_t kWillExpireMillis = 30'000;

  // What the engine keeps of the settings it only passes through.
  struct Settings {
    unsigned logFilter = 0;
    int channelProfile = 0, audioProfile = 0, audioScenario = 0;
    int recordingVolume = 100, playbackVolume = 100;
    bool speakerphone = false;
    int indicationMillis = 0, smoothing = 3;
    bool detectVoice = false;
    std::map<std::string, std::variant<bool, int>> parameters;
    std::map<uint32_t, int> remoteVolumes;
  };

  HubEngine(HubEngineOptions options, std::string appId);
  ~HubEngine() override;
  HubEngine(const HubEngine&) = delete;
  HubEngine& operator=(const HubEngine&) = delete;

  void AddHandler(IHandler& handler) override;
  void RemoveHandler(IHandler& handler) override;

  int SetLogFilter(unsigned filter) override;
  int SetChannelProfile(int profile) override;
  int SetAudioProfile(int profile) override;
  int SetAudioScenario(int scenario) override;
  int SetParameter(const std::string& key, bool value) override;
  int SetParameter(const std::string& key, int value) override;
  int SetRecordingVolume(int volume) override;
  int SetPlaybackVolume(int volume) override;
  int SetSpeakerphone(bool on) override;
  int SetVolumeIndication(int intervalMillis, int smoothing, bool detectVoice) override;

  int MuteLocal(bool muted) override;
  int MuteAllRemote(bool muted) override;
  int MuteRemote(uint32_t uid, bool muted) override;
  int SetRemoteVolume(uint32_t uid, int volume) override;

  int RegisterAccount(const std::string& appId, const std::string& account) override;
  int Join(const std::string& token, const std::string& channel, const std::string& account) override;
  int Leave() override;
  int Leave(const std::string& channel) override;
  int RenewToken(const std::string& token) override;

  int UserByAccount(const std::string& account, UserInfo& info) const override;
  int UserByUid(uint32_t uid, UserInfo& info) const override;
  std::string ErrorText(int code) const override { return codeText(code); }

  void Poll() override;

  const Settings& settings() const { return settings_; }
  const std::string& channel() const { return channel_; }
  bool joined() const { return joined_; }

 private:
  class Link;
  enum class Asked { Register, Join, Leave, Renew, Mute };
  struct Pending {
    Asked asked;
    uint64_t attempt = 0;  // a join's
  };

  int64_t Now() const;
  int Send(jollivo::voice::Request request, Asked asked);
  void Apply(const jollivo::voice::Event& event);
  void ApplyReply(const jollivo::voice::Event& event);
  void Lost(const std::string& why);
  void ForgetChannel();
  void TokenLeft(int64_t millisLeft);
  void Indicate(int64_t now);
  void Tell(const std::function<void(IHandler&)>& call);
  void Later(std::function<void(IHandler&)> call);
  void Trace(const std::string& line) const;

  HubEngineOptions options_;
  std::string appId_;  // never logged
  std::vector<IHandler*> handlers_;
  Settings settings_;
  std::unique_ptr<Link> link_;
  bool lost_ = false;

  int64_t lastRequest_ = 0;
  std::map<int64_t, Pending> pending_;
  std::vector<std::function<void(IHandler&)>> later_;  // what a call tells at the next Poll

  std::string account_;
  uint32_t uid_ = 0;
  std::map<uint32_t, std::string> accounts_;  // by uid, as the hub told them

  std::string channel_;  // joined or being joined
  bool joined_ = false;
  uint64_t joinAttempt_ = 0;
  int64_t joinAskedAt_ = 0, joinedAt_ = 0;
  std::string token_;  // never logged
  int64_t tokenEndsAt_ = -1;
  bool willExpireTold_ = false, requestTold_ = false;

  std::set<uint32_t> remotes_;
  std::map<uint32_t, int> levels_;  // the hub's last, in bounds
  bool mutedLocal_ = false, mutedAllRemote_ = false;
  std::set<uint32_t> mutedRemote_;
  int64_t nextIndication_ = -1;
};

class HubEngineFactory final : public IEngineFactory {
 public:
  explicit HubEngineFactory(HubEngineOptions options) : options_(std::move(options)) {}
  std::unique_ptr<IEngine> Make(const std::string& appId) override {
    return std::make_unique<HubEngine>(options_, appId);
  }

 private:
  HubEngineOptions options_;
};

}  // namespace sdk::voice
