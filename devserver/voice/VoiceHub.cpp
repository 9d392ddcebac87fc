/*
 * Keeps voice channels in memory for clients that each hold one bidirectional gRPC stream: a
 * stream registers an account with its player session, joins a channel with a token and then hears
 * about the other members. A request enters through Handle, which changes peers and channels under
 * one mutex and queues the reply and the resulting events; the stream takes them out again through
 * TakeDue. Hooks into the streams are gathered while the mutex is held and called after its
 * release, since a stream locks itself first and the hub second. A timer thread releases held
 * events and reports dropped members after a delay.
 */
#include "devserver/voice/VoiceHub.h"

#include <algorithm>

#include "devserver/api/AudioService.h"
#include "devserver/api/HubStream.h"
#include "devserver/api/PlayerStore.h"
#include "sdk/voice/VoiceEngine.h"

namespace devserver {

namespace voice = jollivo::voice;
namespace codes = sdk::voice;

namespace {

constexpr size_t kMaxAppIdLength = 64;
// Once this many distinct ids are kept, registrations with further ones still succeed, but their
// ids are not recorded.
constexpr size_t kMaxAppIds = 64;
constexpr size_t kMaxTokenLength = 256;
// Whole milliseconds, rounded down, so a step is no longer than a frame: 30 frames a second would
// give 33 ms.
constexpr auto kTimerStep = std::chrono::milliseconds(1000 / ServerClock::kSystemFramesPerSecond);

// "ipv4:127.0.0.1:40112" as "127.0.0.1:40112".
std::string addressOf(const std::string& peer) {
  for (std::string_view scheme : {"ipv4:", "ipv6:"})
    if (peer.starts_with(scheme)) return peer.substr(scheme.size());
  // A peer of another scheme, such as a unix socket, keeps its whole text.
  return peer;
}

voice::Event joinedEvent(uint32_t uid) {
  voice::Event event;
  event.mutable_joined()->set_uid(uid);
  return event;
}

voice::Event infoEvent(uint32_t uid, const std::string& account) {
  voice::Event event;
  event.mutable_info()->set_uid(uid);
  event.mutable_info()->set_account(account);
  return event;
}

voice::Event remoteAudioEvent(uint32_t uid, bool muted) {
  voice::Event event;
  event.mutable_remoteaudio()->set_uid(uid);
  event.mutable_remoteaudio()->set_muted(muted);
  return event;
}

}  // namespace

// The thread starts while the constructor runs, so the members RunTimer and Tick use must be
// declared ahead of timer_. The frame callback drops its argument because Tick reads the clock
// itself.
VoiceHub::VoiceHub(std::shared_ptr<const PlayerStore> players, std::shared_ptr<CallStore> tokens)
    : players_(std::move(players)),
      tokens_(std::move(tokens)), timer_([this] { RunTimer(); }), frames_([this](int64_t) { Tick(); }) {}

VoiceHub::~VoiceHub() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex: the timer tests this flag and begins its wait without letting go of the
    // lock in between, so the notification cannot slip past it and leave the join below waiting.
    stopping_ = true;
  }
  timerWakes_.notify_all();
  // The last stream to let go of the hub may be the one the timer was waking.
  if (timer_.get_id() == std::this_thread::get_id()) timer_.detach();
  else timer_.join();
}

// Adds a peer for a new stream, or returns 0, which Open turns into a RESOURCE_EXHAUSTED status. A
// dropped peer that still waits for its offline notice is in peers_ and counts toward kMaxPeers.
VoiceHub::PeerId VoiceHub::Connect(const std::string& address, Hooks hooks) {
  std::lock_guard lock(mutex_);
  if (peers_.size() >= kMaxPeers) return 0;
  // Streams of one connection share its address: the later ones are numbered.
  const std::string base = addressOf(address);
  // Until it registers, a stream counts for its address without the port (a fresh connection
  // is no fresh share); once registered, for its account.
  const std::string caller = base.substr(0, base.rfind(':'));
  if (size_t(std::count_if(peers_.begin(), peers_.end(), [&](const auto& p) {
        return p.second.connected && p.second.account.empty() && p.second.caller == caller;
      })) >= kMaxUnregisteredPerCaller)
    return 0;
  std::string name = base;
  auto taken = [&] {
    return std::any_of(peers_.begin(), peers_.end(), [&](const auto& p) { return p.second.name == name; });
  };
  for (int n = 2; taken(); ++n) name = base + "#" + std::to_string(n);
  const PeerId id = ++lastPeer_;
  Peer& peer = peers_[id];
  peer.name = name;
  peer.caller = caller;
  peer.hooks = std::move(hooks);
  voice::Event welcome;
  welcome.mutable_welcome()->set_name(name);
  Wakes ignored;  // the stream writes its welcome once it is set up
  SendLocked(peer, std::move(welcome), ignored);
  return id;
}

// Queues the reply first and then the events in `after`, which are those the requester must not
// see before its reply. Events for other members are queued while the request is carried out. A
// request from a dropped or unknown stream goes unanswered.
void VoiceHub::Handle(PeerId id, const voice::Request& request) {
  Wakes wakes;
  {
    std::lock_guard lock(mutex_);
    auto found = peers_.find(id);
    if (found == peers_.end() || !found->second.connected) return;
    Peer& peer = found->second;
    ++peer.processed;
    voice::Event answer;
    voice::Reply& reply = *answer.mutable_reply();
    reply.set_id(request.id());
    std::vector<voice::Event> after;
    // The exchange clears the code, so exactly one request fails, from whichever stream comes
    // first. HandleLocked is skipped for it, so neither peer nor channel changes.
    if (int failed = std::exchange(failNext_, 0); failed != 0) {
      reply.set_code(failed);
      reply.set_message("the hub was told to fail this request");
    } else {
      reply.set_code(HandleLocked(id, peer, request, reply, after, wakes));
      // A message set for the particular case stays; other failures get the general text of their
      // code.
      if (reply.code() != codes::kOk && reply.message().empty()) reply.set_message(codes::codeText(reply.code()));
    }
    SendLocked(peer, std::move(answer), wakes);
    for (voice::Event& event : after) SendLocked(peer, std::move(event), wakes);
  }
  // Hooks run here, outside the lock, because a woken stream calls TakeDue, which takes the hub's
  // mutex again.
  for (auto& wake : wakes) wake();
}

// Carries out one request and returns the code for its reply. Register must come before a join,
// and leave and renew need a channel; a mute is accepted at any point.
int VoiceHub::HandleLocked(PeerId id, Peer& peer, const voice::Request& request, voice::Reply& reply,
                           std::vector<voice::Event>& after, Wakes& wakes) {
  switch (request.op_case()) {
    case voice::Request::kRegister: {
      const voice::Register& asked = request.register_();
      if (asked.appid().empty() || asked.appid().size() > kMaxAppIdLength || asked.account().empty() ||
          asked.account().size() > codes::kMaxAccountLength)
        return codes::kInvalidArgument;
      // An empty or overlong session is not looked up and ends in the same refusal as an unknown
      // one.
      std::optional<PlayerSession> session =
          asked.session().empty() || asked.session().size() > kMaxTokenLength ? std::nullopt
                                                                              : players_->SessionOf(asked.session());
      if (!session || session->playerId != asked.account()) {
        reply.set_message("the session is not this account's");
        return codes::kRefused;
      }
      // A stream stays with its first account. Registering the same account again passes, and
      // skips the stream count below because this stream is already part of it.
      if (!peer.account.empty() && peer.account != asked.account()) {
        reply.set_message("this stream registered another account");
        return codes::kRefused;
      }
      // This stream's account is still empty here, so the count covers the account's other live
      // streams only.
      if (peer.account.empty() && size_t(std::count_if(peers_.begin(), peers_.end(), [&](const auto& p) {
                                      return p.second.connected && p.second.account == asked.account();
                                    })) >= kMaxStreamsPerAccount) {
        reply.set_message("the account holds " + std::to_string(kMaxStreamsPerAccount) + " streams already");
        return codes::kRefused;
      }
      auto uid = uids_.find(asked.account());
      if (uid == uids_.end()) {
        // The sweep runs only when the table is full, so an account normally finds its old uid
        // when it reconnects. A dropped peer awaiting its notice still protects its entry. The
        // counter moves on with each new entry, so an account that was swept out returns with a
        // different uid.
        if (uids_.size() >= kMaxAccounts)  // the uids of accounts no stream holds make room
          std::erase_if(uids_, [&](const auto& entry) {
            return std::none_of(peers_.begin(), peers_.end(), [&](const auto& p) { return p.second.account == entry.first; });
          });
        if (uids_.size() >= kMaxAccounts) {
          reply.set_message("the hub gives no more uids");
          return codes::kRefused;
        }
        uid = uids_.emplace(asked.account(), nextUid_++).first;
      }
      peer.account = asked.account();
      peer.uid = uid->second;
      if (appIds_.size() < kMaxAppIds) appIds_.insert(asked.appid());
      reply.set_uid(peer.uid);
      return codes::kOk;
    }
    case voice::Request::kJoin:
      return JoinLocked(id, peer, request.join(), reply, after, wakes);
    case voice::Request::kLeave:
      if (peer.channel.empty()) return codes::kNotInChannel;
      LeaveLocked(id, peer, static_cast<int>(codes::OfflineReason::Quit), wakes);
      return codes::kOk;
    case voice::Request::kRenew: {
      if (peer.channel.empty()) return codes::kNotInChannel;
      int64_t ends = 0;
      // The new token must be for the channel the stream is in. On refusal the old end time stays.
      if (int refused = TokenCheckLocked(peer, request.renew().token(), peer.channel, ends)) return refused;
      peer.tokenEndsMillis = ends;
      reply.set_channel(peer.channel);
      reply.set_tokenmillisleft(ends - ServerClock::unixMillis());
      return codes::kOk;
    }
    case voice::Request::kMuteLocal: {
      const bool muted = request.mutelocal().muted();
      // Repeating the current state sends nothing. The flag is kept outside channels too, and
      // JoinLocked announces it on entry.
      if (muted == peer.muted) return codes::kOk;
      peer.muted = muted;
      if (!peer.channel.empty()) {
        ToOthersLocked(id, peer.channel, remoteAudioEvent(peer.uid, muted), wakes);
        // A mute changes the reported level of a member who has spoken. The levels go to the whole
        // channel, the requester included, whose queue gets them ahead of the reply.
        if (peer.spoken) LevelsLocked(peer.channel, wakes);
      }
      return codes::kOk;
    }
    case voice::Request::OP_NOT_SET:
      break;
  }
  reply.set_message("a request without an operation");
  return codes::kInvalidArgument;
}

// Checks that a token was granted for this channel and this peer's account and has not ended; a
// token ending at this very millisecond counts as expired. Callers use the result as a condition,
// so kOk has to be 0. endsMillis is written only on success.
int VoiceHub::TokenCheckLocked(const Peer& peer, const std::string& token, const std::string& channel,
                               int64_t& endsMillis) const {
  if (token.empty() || token.size() > kMaxTokenLength) return codes::kInvalidToken;
  std::optional<VoiceGrant> grant = tokens_->VoiceGrantOf(token);
  if (!grant || grant->channel != channel || grant->player != peer.account) return codes::kInvalidToken;
  if (grant->endsMillis <= ServerClock::unixMillis()) return codes::kTokenExpired;
  endsMillis = grant->endsMillis;
  return codes::kOk;
}

int VoiceHub::JoinLocked(PeerId id, Peer& peer, const voice::Join& join, voice::Reply& reply,
                         std::vector<voice::Event>& after, Wakes& wakes) {
  if (peer.account.empty()) {
    reply.set_message("register an account before the join");
    return codes::kNotReady;
  }
  // The account is named again in the join and must be the registered one, which the token's grant
  // is compared with next.
  if (join.account() != peer.account || !codes::isChannelName(join.channel())) return codes::kInvalidArgument;
  int64_t ends = 0;
  if (int refused = TokenCheckLocked(peer, join.token(), join.channel(), ends)) return refused;
  reply.set_channel(join.channel());
  reply.set_tokenmillisleft(ends - ServerClock::unixMillis());
  if (peer.channel == join.channel()) {  // joining again with a fresh token keeps the member in
    peer.tokenEndsMillis = ends;
    return codes::kOk;
  }
  if (!peer.channel.empty()) {
    reply.set_message("leave the channel before joining another");
    return codes::kRefused;
  }
  std::set<PeerId>& members = channels_[join.channel()];
  // The same account on an earlier stream gives its place to this one once that stream has
  // dropped; while it lives, the account is in the channel already.
  for (PeerId other : std::set<PeerId>(members)) {
    Peer& earlier = peers_.at(other);
    if (earlier.uid != peer.uid) continue;
    if (earlier.connected) {
      reply.set_message("the account is in the channel on another stream");
      return codes::kRefused;
    }
    members.erase(other);
    earlier.channel.clear();
    earlier.offlineAtMillis = -1;
    if (!earlier.connected) peers_.erase(other);
  }
  if (members.size() >= kMaxMembers) {
    if (members.empty()) channels_.erase(join.channel());
    reply.set_message("the channel is full");
    return codes::kRefused;
  }
  // Describes the members already present, gathered before this peer is inserted so that it is not
  // told about itself. Only muted members get a mute event; without one a member is to be taken as
  // unmuted.
  bool spoken = false;
  for (PeerId other : members) {
    const Peer& member = peers_.at(other);
    after.push_back(joinedEvent(member.uid));
    after.push_back(infoEvent(member.uid, member.account));
    if (member.muted) after.push_back(remoteAudioEvent(member.uid, true));
    spoken = spoken || member.spoken;
  }
  members.insert(id);
  peer.channel = join.channel();
  peer.tokenEndsMillis = ends;
  // Speaking starts afresh with each join, so the newcomer is missing from the levels event below
  // until SetSpeaking names it.
  peer.spoken = false;
  // Joined goes out first, so the others know the uid before its account and mute state arrive.
  ToOthersLocked(id, peer.channel, joinedEvent(peer.uid), wakes);
  ToOthersLocked(id, peer.channel, infoEvent(peer.uid, peer.account), wakes);
  if (peer.muted) ToOthersLocked(id, peer.channel, remoteAudioEvent(peer.uid, true), wakes);
  if (spoken) after.push_back(LevelsEventLocked(members));
  return codes::kOk;
}

// Takes the peer out of its channel and tells those who remain. The peer itself stays in peers_;
// Tick or Disconnected erases it. Clearing offlineAtMillis keeps a second notice from following.
void VoiceHub::LeaveLocked(PeerId id, Peer& peer, int reason, Wakes& wakes) {
  const std::string channel = std::exchange(peer.channel, {});
  peer.spoken = false;
  peer.offlineAtMillis = -1;
  auto members = channels_.find(channel);
  if (members == channels_.end()) return;
  members->second.erase(id);
  voice::Event offline;
  offline.mutable_offline()->set_uid(peer.uid);
  offline.mutable_offline()->set_reason(reason);
  // Sending may mark other members as dropped but does not touch channels_, so the iterator is
  // still good for the check below.
  ToOthersLocked(id, channel, offline, wakes);
  if (members->second.empty()) channels_.erase(members);
}

// Queues one event for a peer; nothing is written here. The caller must run the gathered wakes
// after unlocking, or the stream does not learn of the event.
void VoiceHub::SendLocked(Peer& to, voice::Event event, Wakes& wakes) {
  if (!to.connected) return;
  if (to.queue.size() >= kMaxQueued) {
    // A stream that reads nothing is dropped, as the network would drop it.
    to.queue.clear();
    to.connected = false;
    // The peer remains a member for kDropNoticeMillis, which leaves its account time to return on
    // a new stream before the others hear of it.
    if (!to.channel.empty()) to.offlineAtMillis = ServerClock::unixMillis() + kDropNoticeMillis;
    if (to.hooks.end) wakes.push_back(to.hooks.end);
    timerWakes_.notify_all();
    return;
  }
  // Zero means due at once. If the last queued event is due at frame 120 and the hold goes back to
  // 0 at frame 110, an event sent then still waits at least until 120, which keeps the queue in
  // order.
  int64_t release = 0;
  // Behind what is held, whatever its own delay.
  if (holdFrames_ > 0 || (!to.queue.empty() && to.queue.back().releaseFrame > ServerClock::frame()))
    release = std::max(ServerClock::releaseFrame(holdFrames_), to.queue.empty() ? 0 : to.queue.back().releaseFrame);
  to.queue.push_back({std::move(event), release});
  ++to.queued;
  // For a held event the timer is roused, since it may be sleeping without a limit; the stream
  // gets its wake from Tick once the event is due.
  if (release > 0) timerWakes_.notify_all();
  else if (to.hooks.wake) wakes.push_back(to.hooks.wake);
}

void VoiceHub::ToOthersLocked(PeerId except, const std::string& channel, const voice::Event& event, Wakes& wakes) {
  auto members = channels_.find(channel);
  if (members == channels_.end()) return;
  for (PeerId id : members->second)
    if (id != except) SendLocked(peers_.at(id), event, wakes);
}

void VoiceHub::LevelsLocked(const std::string& channel, Wakes& wakes) {
  auto members = channels_.find(channel);
  if (members == channels_.end()) return;
  const voice::Event levels = LevelsEventLocked(members->second);
  for (PeerId id : members->second) SendLocked(peers_.at(id), levels, wakes);
}

// Lists the members who have spoken since they joined. A muted one shows 0 but keeps its level: 80
// reads as 0 while muted and as 80 again afterwards.
voice::Event VoiceHub::LevelsEventLocked(const std::set<PeerId>& members) const {
  voice::Event levels;
  levels.mutable_levels();  // an event of levels even when nobody has spoken
  for (PeerId id : members) {
    const Peer& member = peers_.at(id);
    if (!member.spoken) continue;
    voice::Level& level = *levels.mutable_levels()->add_levels();
    level.set_uid(member.uid);
    level.set_level(member.muted ? 0 : member.level);
  }
  return levels;
}

// JoinLocked lets an account into a channel once, so the first match is the only one. The match
// may be a dropped peer awaiting its notice, and the pointer holds only while the mutex does.
VoiceHub::Peer* VoiceHub::MemberLocked(const std::string& channel, const std::string& account, PeerId* id) {
  auto members = channels_.find(channel);
  if (members == channels_.end()) return nullptr;
  for (PeerId member : members->second) {
    Peer& peer = peers_.at(member);
    if (peer.account != account) continue;
    if (id) *id = member;
    return &peer;
  }
  return nullptr;
}

// Hands over at most one event and looks only at the front, so a held event also holds back those
// behind it. Streams call this with their own mutex held, which fixes the lock order: stream, then
// hub.
std::optional<voice::Event> VoiceHub::TakeDue(PeerId id) {
  std::lock_guard lock(mutex_);
  auto found = peers_.find(id);
  if (found == peers_.end() || !found->second.connected || found->second.queue.empty()) return std::nullopt;
  Queued& next = found->second.queue.front();
  if (next.releaseFrame > ServerClock::frame()) return std::nullopt;
  voice::Event event = std::move(next.event);
  found->second.queue.pop_front();
  return event;
}

// The end of a stream, told by its reactor. Outside a channel the peer goes at once; inside one it
// stays as a disconnected member until Tick reports it or the account joins again.
void VoiceHub::Disconnected(PeerId id) {
  std::lock_guard lock(mutex_);
  auto found = peers_.find(id);
  if (found == peers_.end()) return;
  Peer& peer = found->second;
  peer.connected = false;
  peer.queue.clear();
  if (peer.channel.empty()) {
    peers_.erase(found);
    return;
  }
  // A deadline set by an earlier drop is kept, so the stream's end does not postpone the notice.
  if (peer.offlineAtMillis < 0) peer.offlineAtMillis = ServerClock::unixMillis() + kDropNoticeMillis;
  timerWakes_.notify_all();
}

// Ends a stream from the hub's side. Unsent events are lost, and the end hook makes the stream
// finish its call.
void VoiceHub::DropLocked(PeerId, Peer& peer, Wakes& wakes) {
  if (!peer.connected) return;
  peer.connected = false;
  peer.queue.clear();
  if (!peer.channel.empty()) peer.offlineAtMillis = ServerClock::unixMillis() + kDropNoticeMillis;
  if (peer.hooks.end) wakes.push_back(peer.hooks.end);
  timerWakes_.notify_all();
}

// Does the work that depends on time: reports members whose deadline has passed, erases peers that
// are gone, and wakes streams whose front event is due.
void VoiceHub::Tick() {
  Wakes wakes;
  {
    std::lock_guard lock(mutex_);
    const int64_t now = ServerClock::unixMillis();
    const int64_t frame = ServerClock::frame();
    for (auto it = peers_.begin(); it != peers_.end();) {
      Peer& peer = it->second;
      if (peer.offlineAtMillis >= 0 && now >= peer.offlineAtMillis)
        LeaveLocked(it->first, peer, static_cast<int>(codes::OfflineReason::Dropped), wakes);
      // Tested after the leave above, which empties the channel, so a peer reported as dropped is
      // erased in the same pass.
      if (!peer.connected && peer.channel.empty()) {
        it = peers_.erase(it);
        continue;
      }
      if (!peer.queue.empty() && peer.queue.front().releaseFrame <= frame && peer.hooks.wake)
        wakes.push_back(peer.hooks.wake);
      ++it;
    }
  }
  for (auto& wake : wakes) wake();
}

// Tells whether the timer has anything to wait for. The last event is enough to test: an event
// behind a held one is held at least as long, so if the last is due, all are.
bool VoiceHub::PendingLocked() const {
  const int64_t frame = ServerClock::frame();
  return std::any_of(peers_.begin(), peers_.end(), [&](const auto& entry) {
    const Peer& peer = entry.second;
    return peer.offlineAtMillis >= 0 || (!peer.queue.empty() && peer.queue.back().releaseFrame > frame);
  });
}

void VoiceHub::RunTimer() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!PendingLocked()) {
      // Sleeps without a limit while nothing is pending. Code that adds a deadline or a held event
      // must therefore notify timerWakes_, as SendLocked, DropLocked and Disconnected do.
      timerWakes_.wait(lock);
      continue;
    }
    timerWakes_.wait_for(lock, kTimerStep);
    if (stopping_) break;
    // Tick locks the mutex itself and calls hooks. It runs after each step without asking
    // PendingLocked again, because an event that fell due during the wait no longer counts as
    // pending, yet its stream needs the wake.
    lock.unlock();
    Tick();
    lock.lock();
  }
}

// Sets a member's level and sends the channel's levels to all its members, the speaker included.
// Level 0 still marks the member as having spoken, so it stays listed. False means the account is
// not in the channel.
bool VoiceHub::SetSpeaking(const std::string& channel, const std::string& account, int level) {
  Wakes wakes;
  {
    std::lock_guard lock(mutex_);
    Peer* member = MemberLocked(channel, account);
    if (!member) return false;
    member->spoken = true;
    member->level = level;
    LevelsLocked(channel, wakes);
  }
  for (auto& wake : wakes) wake();
  return true;
}

// Moves the end of the account's voice tokens in the store and, if it is in the channel, of its
// membership. For 30 seconds the end is now plus 30000 ms, and the member is told the time left.
// Tick does not look at tokenEndsMillis, so the member stays in after that. True if either part
// found something.
bool VoiceHub::ExpireToken(const std::string& channel, const std::string& account, std::chrono::seconds in) {
  Wakes wakes;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    const int64_t ends = ServerClock::unixMillis() + std::chrono::duration_cast<std::chrono::milliseconds>(in).count();
    found = tokens_->EndVoiceTokens(channel, account, ends);
    if (Peer* member = MemberLocked(channel, account)) {
      found = true;
      member->tokenEndsMillis = ends;
      voice::Event expiry;
      expiry.mutable_tokenexpiry()->set_millisleft(ends - ServerClock::unixMillis());
      SendLocked(*member, std::move(expiry), wakes);
    }
  }
  for (auto& wake : wakes) wake();
  return found;
}

// Replaces a code not yet used; 0 takes it back.
void VoiceHub::FailNext(int code) {
  std::lock_guard lock(mutex_);
  failNext_ = code;
}

// Cuts a member's stream but leaves it in the channel until the delayed notice. A second call
// before then returns false, as the member is no longer connected.
bool VoiceHub::DropPeer(const std::string& channel, const std::string& account) {
  Wakes wakes;
  {
    std::lock_guard lock(mutex_);
    PeerId id = 0;
    Peer* member = MemberLocked(channel, account, &id);
    if (!member || !member->connected) return false;
    DropLocked(id, *member, wakes);
  }
  for (auto& end : wakes) end();
  return true;
}

// Applies to events queued from now on; those already queued keep their release frame.
void VoiceHub::HoldEvents(int frames) {
  std::lock_guard lock(mutex_);
  holdFrames_ = std::clamp(frames, 0, kMaxHoldFrames);
}

std::vector<VoiceHub::ClientReport> VoiceHub::ClientReports() const {
  std::lock_guard lock(mutex_);
  const int64_t frame = ServerClock::frame();
  std::vector<ClientReport> reports;
  for (const auto& [id, peer] : peers_) {
    if (!peer.connected) continue;
    const auto held = std::count_if(peer.queue.begin(), peer.queue.end(),
                                    [&](const Queued& queued) { return queued.releaseFrame > frame; });
    // Splits the events ever queued for the stream into due and held: of 10 with 3 held, it
    // reports 7 and 3. A due event counts among the 7 even if the stream has not taken it yet.
    reports.push_back({peer.name, peer.processed, peer.queued - held, held});
  }
  return reports;
}

// Like PendingLocked without the offline deadlines: only held events count.
bool VoiceHub::HoldsEvents() const {
  std::lock_guard lock(mutex_);
  const int64_t frame = ServerClock::frame();
  return std::any_of(peers_.begin(), peers_.end(), [&](const auto& entry) {
    return !entry.second.queue.empty() && entry.second.queue.back().releaseFrame > frame;
  });
}

std::vector<VoiceHub::Member> VoiceHub::Members(const std::string& channel) const {
  std::lock_guard lock(mutex_);
  std::vector<Member> members;
  if (auto found = channels_.find(channel); found != channels_.end())
    for (PeerId id : found->second) {
      const Peer& peer = peers_.at(id);
      members.push_back({peer.uid, peer.account, peer.muted, peer.tokenEndsMillis});
    }
  // The set is ordered by peer id, which follows connection order, so the list is sorted to give
  // order by uid. Dropped members appear until their notice.
  std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.uid < b.uid; });
  return members;
}

std::optional<std::string> VoiceHub::ChannelOf(const std::string& account) const {
  std::lock_guard lock(mutex_);
  // An account may hold several streams; those outside a channel are passed over, and the first
  // one inside a channel decides.
  for (const auto& [id, peer] : peers_)
    if (peer.account == account && !peer.channel.empty()) return peer.channel;
  return std::nullopt;
}

// Still answers after the account's streams have ended, until a registration finds the table full
// and clears the entry.
std::optional<uint32_t> VoiceHub::UidOf(const std::string& account) const {
  std::lock_guard lock(mutex_);
  auto found = uids_.find(account);
  if (found == uids_.end()) return std::nullopt;
  return found->second;
}

std::set<std::string> VoiceHub::AppIds() const {
  std::lock_guard lock(mutex_);
  return appIds_;
}

// One Connect stream, written to as events fall due (HubStream.h). The hub reaches it only
// through its hooks, which let go of it once it is gone.
class VoiceStream : public HubStream<grpc::ServerBidiReactor<voice::Request, voice::Event>, voice::Event> {
 public:
  class Reactor;
  static grpc::ServerBidiReactor<voice::Request, voice::Event>* Open(std::shared_ptr<VoiceHub> hub,
                                                                     const std::string& address);
  void End() {
    std::lock_guard lock(mutex_);
    FinishLocked({grpc::StatusCode::UNAVAILABLE, "the hub dropped the stream"});
  }

 private:
  explicit VoiceStream(std::shared_ptr<VoiceHub> hub) : hub_(std::move(hub)) {}
  // Called with the stream's mutex held, so TakeDue must not call back into the stream.
  std::optional<voice::Event> NextDueLocked() override { return hub_->TakeDue(id_); }

  // Streams keep the hub alive, while the hub's hooks hold only weak pointers to them, so the two
  // do not own each other in a circle.
  std::shared_ptr<VoiceHub> hub_;
  VoiceHub::PeerId id_ = 0;
};

// Takes gRPC's callbacks for one stream and deletes itself in OnDone. The next read starts only
// after Handle returns, so requests are handled in order and request_ is not overwritten while in
// use.
class VoiceStream::Reactor final : public grpc::ServerBidiReactor<voice::Request, voice::Event> {
 public:
  explicit Reactor(std::shared_ptr<VoiceStream> stream) : stream_(std::move(stream)) {}

  void Read() { StartRead(&request_); }
  void OnReadDone(bool ok) override {
    if (!ok) {  // the engine is done sending, or the stream broke
      std::lock_guard lock(stream_->mutex_);
      return stream_->FinishLocked(grpc::Status::OK);
    }
    // Called without the stream's mutex, because Handle may end by running this stream's own
    // hooks, and End takes that mutex.
    stream_->hub_->Handle(stream_->id_, request_);
    std::lock_guard lock(stream_->mutex_);
    // The stream may have finished while the request was handled, and then no new read may start.
    if (!stream_->finished_) Read();
  }
  void OnWriteDone(bool ok) override { stream_->WriteDone(ok); }
  void OnCancel() override { stream_->Cancelled(); }
  void OnDone() override {
    stream_->Gone();
    // For a stream that was refused, id_ is 0, which belongs to no peer, so this does nothing.
    stream_->hub_->Disconnected(stream_->id_);
    delete this;
  }

 private:
  std::shared_ptr<VoiceStream> stream_;
  voice::Request request_;
};

grpc::ServerBidiReactor<voice::Request, voice::Event>* VoiceStream::Open(std::shared_ptr<VoiceHub> hub,
                                                                       const std::string& address) {
  std::shared_ptr<VoiceStream> stream(new VoiceStream(hub));
  auto* reactor = new Reactor(stream);
  std::weak_ptr<VoiceStream> weak = stream;
  // Held through the whole setup: once Connect returns, another thread may call End, which must
  // wait until reactor_ and id_ are set.
  std::lock_guard lock(stream->mutex_);
  stream->reactor_ = reactor;
  stream->id_ = hub->Connect(address, {.wake = [weak] { if (auto s = weak.lock()) s->Wake(); },
                                       .end = [weak] { if (auto s = weak.lock()) s->End(); }});
  if (stream->id_ == 0) {
    // gRPC needs a reactor even for a refused call, so it is returned already finishing and OnDone
    // cleans it up.
    stream->FinishLocked({grpc::StatusCode::RESOURCE_EXHAUSTED,
                          "the hub holds as many streams as it keeps, in all or unregistered from this address"});
    return reactor;
  }
  reactor->Read();
  // Sends the welcome that Connect queued without a wake.
  stream->PumpLocked();
  return reactor;
}

grpc::ServerBidiReactor<voice::Request, voice::Event>* VoiceHubService::Connect(grpc::CallbackServerContext* context) {
  return VoiceStream::Open(hub_, context->peer());
}

}  // namespace devserver
