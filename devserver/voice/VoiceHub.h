#pragma once
// The stand-in's voice hub: voice channels with their members (by uid and account), mutes and
// speaking levels, over one stream per engine (sdk/voice/proto/voice_hub.proto). No audio
// travels; a party's speaking level is what a test sets.
//
// Rules it keeps:
// - A stream first registers an account under an app id with the backend session of that
//   account's player (PlayerStore::SessionOf); another's session or none is refused. The
//   account's uid is the hub's, from kFirstUid upwards, one per account for the hub's life.
//   A stream registers one account.
// - A join needs a token the Audio service issued (CallStore::VoiceGrantOf) for that channel
//   and that player, not run out (the stand-ins' clock, ServerClock.h); else the reply's code
//   is the engine's (sdk/voice/VoiceEngine.h). A member that joins its channel again, or
//   renews, only moves its token's end. A stream is in one channel at a time, and an account
//   in a channel once: a second stream of it joins only in the place of one that dropped.
// - Every request is answered once, in the order the stream sent them; what a request changes
//   reaches the channel's other members right after that reply: a joined member as `joined`
//   (uid only) then `info` (its account), a leaver as `offline`, a mute as `remoteAudio` and
//   new `levels`. A muted member's level is 0 to everyone.
// - A stream that breaks (or that DropPeer ends) leaves its member in the channel for
//   kDropNoticeMillis of the stand-ins' clock, then the others hear it offline, reason dropped.
//   A member whose token runs out is not ended by the hub: its engine asks for a token then,
//   and a join with a fresh one keeps it in.
// - Bounds: kMaxPeers streams, of them kMaxStreamsPerAccount registered to one account and
//   kMaxUnregisteredPerCaller not yet registered from one address (its port aside);
//   kMaxAccounts uids (one per account, each behind a session; when full, the uids of accounts
//   no stream holds are forgotten), kMaxMembers per channel; a stream with more than
//   kMaxQueued events waiting for it loses its stream, as a drop.
//
// Per stream it reports (ClientReports) the requests it has handled and the events it has let
// go, under the name its Welcome gave (the client's address), so the lockstep harness can tell
// the stream settled (engine/NetworkActivity.h); HoldEvents(k) holds every event by k frames of
// the stand-ins' clock, in order, and what it holds is reported apart.
//
//   hub->SetSpeaking("g-1", playerId, 120);   // test controls
//   hub->ExpireToken("g-1", playerId, std::chrono::seconds(0));
//   hub->FailNext(code);  hub->DropPeer("g-1", playerId);  hub->HoldEvents(3);
//
// Any thread; the hub locks. It calls a stream's hooks outside its lock.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ServerClock.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"

namespace devserver {

class CallStore;
class PlayerStore;

class VoiceHub {
 public:
  using PeerId = uint64_t;  // 0 is never an id
  static constexpr uint32_t kFirstUid = 1000;
  static constexpr int64_t kDropNoticeMillis = 5000;
  static constexpr size_t kMaxPeers = 10000;
  static constexpr size_t kMaxUnregisteredPerCaller = 64;  // from one address, its port aside
  static constexpr size_t kMaxStreamsPerAccount = 8;
  static constexpr size_t kMaxAccounts = 100000;
  static constexpr size_t kMaxMembers = 64;
  static constexpr size_t kMaxQueued = 4096;
  static constexpr int kMaxHoldFrames = 600;

  struct ClientReport {
    std::string peer;         // as its Welcome named it ("127.0.0.1:40112")
    int64_t processed = 0;    // requests handled
    int64_t sent = 0;         // events let go to it
    int64_t undelivered = 0;  // events HoldEvents holds for it
  };
  struct Member {
    uint32_t uid = 0;
    std::string account;
    bool muted = false;
    int64_t tokenEndsMillis = 0;  // server clock
  };
  // What the hub asks of a stream: that it write what is due, and that it end (a drop).
  struct Hooks {
    std::function<void()> wake;
    std::function<void()> end;
  };

  VoiceHub(std::shared_ptr<const PlayerStore> players, std::shared_ptr<CallStore> tokens);
  ~VoiceHub();  // stops the timer
  VoiceHub(const VoiceHub&) = delete;
  VoiceHub& operator=(const VoiceHub&) = delete;

  // --- What a stream asks of the hub ---
  // A new stream from `address`; its Welcome is the first event due. 0 when the hub is full.
  PeerId Connect(const std::string& address, Hooks hooks);
  void Handle(PeerId peer, const jollivo::voice::Request& request);
  // The peer's next event when it is due.
  std::optional<jollivo::voice::Event> TakeDue(PeerId peer);
  // The stream is gone: its member, if any, goes offline after kDropNoticeMillis.
  void Disconnected(PeerId peer);

  // --- Test controls ---
  // False when no member of the channel has the account.
  bool SetSpeaking(const std::string& channel, const std::string& account, int level);
  // The account's tokens for the channel (issued, and the member's) run out `in` from now, and
  // its engine is told; false when there is neither.
  bool ExpireToken(const std::string& channel, const std::string& account, std::chrono::seconds in);
  // The next request of any stream is answered with this code and changes nothing.
  void FailNext(int code);
  // Ends the member's stream as a network fault would; false when no such member.
  bool DropPeer(const std::string& channel, const std::string& account);
  void HoldEvents(int frames);
  std::vector<ClientReport> ClientReports() const;
  bool HoldsEvents() const;
  std::vector<Member> Members(const std::string& channel) const;
  // The channel a member of the account is in, none when it is in none.
  std::optional<std::string> ChannelOf(const std::string& account) const;
  std::optional<uint32_t> UidOf(const std::string& account) const;
  // The app ids streams registered under.
  std::set<std::string> AppIds() const;

 private:
  struct Queued {
    jollivo::voice::Event event;
    int64_t releaseFrame = 0;
  };
  struct Peer {
    std::string name;
    std::string caller;  // its address without the port
    Hooks hooks;
    std::deque<Queued> queue;
    int64_t processed = 0, queued = 0;
    std::string account;
    uint32_t uid = 0;
    std::string channel;
    bool muted = false;
    bool spoken = false;  // since it joined
    int level = 0;        // as the test set it: the engine keeps it in bounds
    int64_t tokenEndsMillis = 0;
    bool connected = true;
    int64_t offlineAtMillis = -1;  // a dropped member's notice time
  };
  using Wakes = std::vector<std::function<void()>>;

  // The reply's code; `after` gets what goes to this peer behind its reply.
  int HandleLocked(PeerId id, Peer& peer, const jollivo::voice::Request& request, jollivo::voice::Reply& reply,
                   std::vector<jollivo::voice::Event>& after, Wakes& wakes);
  int JoinLocked(PeerId id, Peer& peer, const jollivo::voice::Join& join, jollivo::voice::Reply& reply,
                 std::vector<jollivo::voice::Event>& after, Wakes& wakes);
  int TokenCheckLocked(const Peer& peer, const std::string& token, const std::string& channel, int64_t& endsMillis) const;
  void LeaveLocked(PeerId id, Peer& peer, int reason, Wakes& wakes);
  void SendLocked(Peer& to, jollivo::voice::Event event, Wakes& wakes);
  void ToOthersLocked(PeerId except, const std::string& channel, const jollivo::voice::Event& event, Wakes& wakes);
  void LevelsLocked(const std::string& channel, Wakes& wakes);
  jollivo::voice::Event LevelsEventLocked(const std::set<PeerId>& members) const;
  Peer* MemberLocked(const std::string& channel, const std::string& account, PeerId* id = nullptr);
  void DropLocked(PeerId id, Peer& peer, Wakes& wakes);
  // Lets go what is due and ends members whose drop notice is due.
  void Tick();
  bool PendingLocked() const;
  void RunTimer();

  std::shared_ptr<const PlayerStore> players_;
  std::shared_ptr<CallStore> tokens_;
  mutable std::mutex mutex_;
  std::map<PeerId, Peer> peers_;
  PeerId lastPeer_ = 0;
  std::map<std::string, uint32_t> uids_;  // by account
  uint32_t nextUid_ = kFirstUid;
  std::map<std::string, std::set<PeerId>> channels_;
  std::set<std::string> appIds_;
  int failNext_ = 0;
  int holdFrames_ = 0;

  // The timer lets held events and drop notices go under the system's clock; a manual clock
  // lets them go as it moves (frames_).
  std::condition_variable timerWakes_;
  bool stopping_ = false;
  std::thread timer_;
  ServerClock::Listener frames_;  // last: gone before what it touches
};

// The hub's gRPC face, on the backend's port.
class VoiceHubService final : public jollivo::voice::VoiceHub::CallbackService {
 public:
  VoiceHubService(std::shared_ptr<const PlayerStore> players, std::shared_ptr<CallStore> tokens)
      : hub_(std::make_shared<VoiceHub>(std::move(players), std::move(tokens))) {}
  const std::shared_ptr<VoiceHub>& hub() const { return hub_; }

  grpc::ServerBidiReactor<jollivo::voice::Request, jollivo::voice::Event>* Connect(
      grpc::CallbackServerContext* context) override;

 private:
  std::shared_ptr<VoiceHub> hub_;
};

}  // namespace devserver
