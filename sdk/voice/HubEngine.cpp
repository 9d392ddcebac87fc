/*
 * Carries a voice channel's membership, mutes, levels and tokens over one gRPC stream and turns
 * what comes back into handler calls. A call checks its arguments and state, records under a fresh
 * request id what it asked, and queues a message on Link, which writes one at a time. gRPC's
 * threads touch only Link, under its mutex; the engine's own state has no lock and belongs to the
 * main thread. Poll() tells what earlier calls left in later_, drains Link, matches replies to
 * pending_, applies channel events, then checks the token and volume deadlines. Once lost_ is set,
 * no further request is sent.
 */
#include "sdk/voice/HubEngine.h"

#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/Clock.h"
#include "engine/Handoff.h"
#include "engine/Log.h"
#include "engine/NetworkActivity.h"
#include "engine/Threads.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"

namespace sdk::voice {

namespace wire = jollivo::voice;

namespace {

constexpr size_t kMaxChannelLength = 64;
// Apply clamps incoming levels to this, so the volumes told to handlers stay in range whatever
// arrives.
constexpr int kMaxVolume = 255;
constexpr int kMaxSignalVolume = 400;
constexpr int kMaxSmoothing = 10;
// How long the end of an engine waits for the hub to see its leave before it cuts the stream.
constexpr auto kCloseLimit = std::chrono::seconds(2);

}  // namespace

// The length is counted in bytes and only ASCII passes: a letter such as é fails, since neither of
// its UTF-8 bytes falls in a range or in kMarks. The ranges are spelled out, so the locale has no
// say.
bool isChannelName(const std::string& name) {
  static constexpr std::string_view kMarks = " !#$%&()+-:;<=.>?@[]^_{}|~,";
  if (name.empty() || name.size() > kMaxChannelLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
  });
}

// A code outside the enum still gets a text that shows it: 42 gives "unknown error 42".
std::string codeText(int code) {
  switch (code) {
    case kOk: return "done";
    case kFailed: return "the operation failed";
    case kInvalidArgument: return "an argument is not valid";
    case kNotReady: return "the engine is not ready: no connection, or no account registered";
    case kRefused: return "the voice hub refused the request";
    case kNotInChannel: return "not in a channel";
    case kInvalidToken: return "the token is not valid for this channel and account";
    case kTokenExpired: return "the token has expired";
    case kConnectionLost: return "the connection to the voice hub was lost";
    default: return "unknown error " + std::to_string(code);
  }
}

// The stream: gRPC's reactor, which writes the requests in order and queues what arrives. The
// engine owns it and waits for its OnDone before letting it go.
class HubEngine::Link final : public grpc::ClientBidiReactor<wire::Request, wire::Event> {
 public:
  explicit Link(const std::shared_ptr<grpc::Channel>& channel) : stub_(wire::VoiceHub::NewStub(channel)) {
    engine::NetworkActivity::unaryStarted();  // until the welcome names the stream
    stub_->async()->Connect(&context_, this);
    // Writes start from the engine's thread, outside the reactions: the hold keeps the call
    // from finishing under one until the link lets go (the stream's end read, or Close).
    AddHold();
    // Registered ahead of StartCall, as the hold must be; gRPC begins the read once the call
    // starts. From here until OnReadDone, incoming_ is gRPC's to write.
    StartRead(&incoming_);
    StartCall();
  }

  // Requests that come after the end or after Close are dropped without a word; the engine learns
  // of the end through Take. sent_ counts what is queued, not what is written, and what was
  // counted before the welcome is reported when the stream gets its id.
  void Send(wire::Request request) {
    std::lock_guard lock(mutex_);
    if (done_ || closing_ || released_) return;
    outgoing_.push_back(std::move(request));
    ++sent_;
    if (stream_) engine::NetworkActivity::streamSent(stream_, sent_);
    PumpLocked();
  }

  // What arrived since the last take (inside a frame, before the frame: engine/Handoff.h);
  // `ended` holds why the stream ended, once it has, as an arrival would be, and all it
  // brought is taken.
  std::vector<wire::Event> Take(std::optional<std::string>& ended) {
    std::lock_guard lock(mutex_);
    std::vector<wire::Event> taken = arrivals_.take();
    // The end is handed over once, and only when no arrival is left behind, so Poll applies the
    // last events before it declares the stream lost.
    if (done_ && !endTold_ && arrivals_.empty() && engine::frameTakes(doneStamp_)) {
      endTold_ = true;
      ended = status_.ok() ? "the hub ended the stream" : status_.error_message();
    }
    return taken;
  }

  // Sends what is queued, then ends the stream; cut after kCloseLimit.
  void Close() {
    // Must run before the link is destroyed: gRPC goes on calling this object until OnDone, so
    // returning earlier would leave it with a dangling reactor. Waiting on the condition variable
    // frees the mutex, which the reactions need to write out the rest of the queue.
    std::unique_lock lock(mutex_);
    closing_ = true;
    if (!released_) {
      // Has to come before the hold is released: a write started from outside the reactions needs
      // the hold to keep the call from finishing under it.
      PumpLocked();  // what is left goes out from the reactions
      ReleaseLocked();
    }
    if (!doneSignal_.wait_for(lock, kCloseLimit, [this] { return done_; })) {
      context_.TryCancel();
      // No limit on this second wait: a cancelled call still ends in OnDone.
      doneSignal_.wait(lock, [this] { return done_; });
    }
  }

  void OnWriteDone(bool ok) override {
    std::lock_guard lock(mutex_);
    writing_ = false;
    // Only now may the message go, since gRPC reads it in place while writing. After a failed
    // write the rest of the queue is not pumped from here.
    outgoing_.pop_front();
    if (!ok) return;  // the stream broke: OnDone follows
    PumpLocked();
  }
  void OnReadDone(bool ok) override {
    if (!ok) {
      // The stream has ended: nothing more is written from outside, and the call may finish.
      std::lock_guard lock(mutex_);
      if (!released_) ReleaseLocked();
      return;
    }
    std::lock_guard lock(mutex_);
    // The first welcome is used up here to name the stream and never reaches the engine; from then
    // on the counts have a stream to be reported under.
    if (incoming_.has_welcome() && !stream_) {
      stream_ = engine::NetworkActivity::openStream("voice " + incoming_.welcome().name());
      engine::NetworkActivity::streamSent(stream_, sent_);
      engine::NetworkActivity::streamReceived(stream_, ++received_);
      engine::NetworkActivity::unaryPosted();
    } else {
      arrivals_.push(std::move(incoming_));
      if (stream_) engine::NetworkActivity::streamReceived(stream_, ++received_);
    }
    // Clears what the move or the welcome left behind, and must precede StartRead: gRPC may fill
    // incoming_ from another thread as soon as the read starts.
    incoming_.Clear();
    StartRead(&incoming_);
  }
  void OnDone(const grpc::Status& status) override {
    std::lock_guard lock(mutex_);
    // Balances the constructor's unaryStarted exactly once: a welcome has already ended that
    // count, so only the stream is left to close; without a welcome the count ends here.
    if (stream_) engine::NetworkActivity::closeStream(std::exchange(stream_, 0));
    else engine::NetworkActivity::unaryPosted();
    status_ = status;
    done_ = true;
    doneStamp_ = engine::handoffStamp();
    // Notified with the lock held, so the thread in Close cannot leave its wait and destroy the
    // condition variable before this call has returned.
    doneSignal_.notify_all();
  }

 private:
  // Caller holds mutex_ and has checked released_: the one AddHold allows one RemoveHold, yet both
  // Close and the failed read come here.
  void ReleaseLocked() {
    released_ = true;
    RemoveHold();
  }
  // Caller holds mutex_. gRPC allows one write in flight, so writing_ gates the next until
  // OnWriteDone. The half-close waits for an empty queue: with A and B queued at Close, A is
  // written, then B, then StartWritesDone is called.
  void PumpLocked() {
    if (writing_ || done_) return;
    if (!outgoing_.empty()) {
      writing_ = true;
      // gRPC keeps this pointer until OnWriteDone; a deque's push_back leaves it valid, where a
      // vector could move the message away.
      StartWrite(&outgoing_.front());
    } else if (closing_ && !writesDone_) {
      writesDone_ = true;
      StartWritesDone();
    }
  }

  std::unique_ptr<wire::VoiceHub::Stub> stub_;
  grpc::ClientContext context_;
  wire::Event incoming_;
  std::mutex mutex_;
  std::condition_variable doneSignal_;
  std::deque<wire::Request> outgoing_;  // the front is being written
  engine::Handoff<wire::Event> arrivals_;
  bool writing_ = false, closing_ = false, writesDone_ = false, done_ = false, endTold_ = false;
  uint64_t doneStamp_ = 0;  // when done_ came (engine/Handoff.h), told as an arrival would be
  bool released_ = false;  // the hold let go: only the reactions write from then on
  grpc::Status status_;
  engine::NetworkActivity::StreamId stream_ = 0;
  int64_t sent_ = 0, received_ = 0;
};

// The link reads the channel from options_, because the parameter has been moved from by then;
// this relies on options_ being declared ahead of link_ in the class.
HubEngine::HubEngine(HubEngineOptions options, std::string appId)
    : options_(std::move(options)), appId_(std::move(appId)), link_(std::make_unique<Link>(options_.channel)) {}

// Handlers are told nothing here. The leave is only queued by Send; Close then flushes it and
// waits for the stream's end.
HubEngine::~HubEngine() {
  if (!channel_.empty() && !lost_) {
    wire::Request leave;
    // The message has no fields to fill in: calling the mutable accessor is what marks it as
    // present in the request.
    leave.mutable_leave();
    (void)Send(std::move(leave), Asked::Leave);
  }
  link_->Close();
}

// The token, join and indication deadlines all use this one clock, so they can be compared with
// each other. Microseconds are cut down, not rounded: 1,999 gives 1.
int64_t HubEngine::Now() const {
  if (options_.nowMillis) return options_.nowMillis();
  return engine::clock().monotonicMicros() / 1000;
}

void HubEngine::Trace(const std::string& line) const {
  if (settings_.logFilter != 0) engine::logApp(engine::LogLevel::Info, "voice: " + line);
}

// kOk means queued, not accepted. Ids start at 1 and rise by one; the reply is looked up by id in
// ApplyReply. The join attempt is stored with every request but read only for joins.
int HubEngine::Send(wire::Request request, Asked asked) {
  if (lost_) return kNotReady;
  request.set_id(++lastRequest_);
  pending_[lastRequest_] = {asked, joinAttempt_};
  link_->Send(std::move(request));
  return kOk;
}

// Keeps a plain pointer it does not own; adding a handler twice still has it told once.
void HubEngine::AddHandler(IHandler& handler) {
  engine::assertMainThread("voice engine AddHandler");
  if (std::find(handlers_.begin(), handlers_.end(), &handler) == handlers_.end()) handlers_.push_back(&handler);
}

void HubEngine::RemoveHandler(IHandler& handler) {
  engine::assertMainThread("voice engine RemoveHandler");
  std::erase(handlers_, &handler);
}

// Walks a copy but asks the live list before each call. With A and B listed, if A removes B, B is
// skipped; a handler added meanwhile is first told by the next Tell.
void HubEngine::Tell(const std::function<void(IHandler&)>& call) {
  // A handler may remove itself or another while it is told.
  const std::vector<IHandler*> told = handlers_;
  for (IHandler* handler : told)
    if (std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) call(*handler);
}

void HubEngine::Later(std::function<void(IHandler&)> call) { later_.push_back(std::move(call)); }

int HubEngine::SetLogFilter(unsigned filter) {
  settings_.logFilter = filter;
  return kOk;
}

int HubEngine::SetChannelProfile(int profile) {
  if (profile < 0) return kInvalidArgument;
  settings_.channelProfile = profile;
  return kOk;
}

int HubEngine::SetAudioProfile(int profile) {
  if (profile < 0) return kInvalidArgument;
  settings_.audioProfile = profile;
  return kOk;
}

int HubEngine::SetAudioScenario(int scenario) {
  if (scenario < 0) return kInvalidArgument;
  settings_.audioScenario = scenario;
  return kOk;
}

// Both overloads share one map, so the last call for a key wins, even when it changes the value
// from bool to int.
int HubEngine::SetParameter(const std::string& key, bool value) {
  if (key.empty()) return kInvalidArgument;
  settings_.parameters[key] = value;
  return kOk;
}

int HubEngine::SetParameter(const std::string& key, int value) {
  if (key.empty()) return kInvalidArgument;
  settings_.parameters[key] = value;
  return kOk;
}

// Both ends are allowed: 400 is taken, 401 is refused and the old value stays.
int HubEngine::SetRecordingVolume(int volume) {
  if (volume < 0 || volume > kMaxSignalVolume) return kInvalidArgument;
  settings_.recordingVolume = volume;
  return kOk;
}

int HubEngine::SetPlaybackVolume(int volume) {
  if (volume < 0 || volume > kMaxSignalVolume) return kInvalidArgument;
  settings_.playbackVolume = volume;
  return kOk;
}

int HubEngine::SetSpeakerphone(bool on) {
  // Compared before the new value is stored, so setting the same state again tells nothing.
  if (on != settings_.speakerphone) Later([on](IHandler& h) { h.OnSpeakerphone(on); });
  settings_.speakerphone = on;
  return kOk;
}

int HubEngine::SetVolumeIndication(int intervalMillis, int smoothing, bool detectVoice) {
  if (smoothing < 0 || smoothing > kMaxSmoothing) return kInvalidArgument;
  settings_.indicationMillis = std::max(intervalMillis, 0);
  settings_.smoothing = smoothing;
  settings_.detectVoice = detectVoice;
  // Restarts the timer from now: joined, at 5,000 with an interval of 200, the next report is due
  // at 5,200. Outside a channel it stays at -1, and the join's reply arms it.
  nextIndication_ = joined_ && intervalMillis > 0 ? Now() + intervalMillis : -1;
  return kOk;
}

int HubEngine::MuteLocal(bool muted) {
  engine::assertMainThread("voice engine MuteLocal");
  if (lost_) return kNotReady;
  if (muted == mutedLocal_) return kOk;
  // Takes effect at once, without waiting for the reply, so Indicate silences the local speaker
  // from the next report. It needs no channel, and ForgetChannel leaves it as it is.
  mutedLocal_ = muted;
  wire::Request request;
  request.mutable_mutelocal()->set_muted(muted);
  Trace(muted ? "muting the microphone" : "unmuting the microphone");
  Later([muted](IHandler& h) { h.OnLocalAudioMuted(muted); });
  return Send(std::move(request), Asked::Mute);
}

// Nothing is sent: this only makes Indicate report remote speakers at 0. Single mutes are kept
// apart in mutedRemote_, so they outlive switching this off.
int HubEngine::MuteAllRemote(bool muted) {
  mutedAllRemote_ = muted;
  return kOk;
}

int HubEngine::MuteRemote(uint32_t uid, bool muted) {
  if (uid == 0) return kInvalidArgument;
  if (muted) mutedRemote_.insert(uid);
  else mutedRemote_.erase(uid);
  return kOk;
}

int HubEngine::SetRemoteVolume(uint32_t uid, int volume) {
  if (uid == 0) return kInvalidArgument;
  settings_.remoteVolumes[uid] = volume;
  return kOk;
}

int HubEngine::RegisterAccount(const std::string& appId, const std::string& account) {
  engine::assertMainThread("voice engine RegisterAccount");
  if (appId.empty() || account.empty() || account.size() > kMaxAccountLength) return kInvalidArgument;
  if (lost_) return kNotReady;
  // The same account again answers kOk without a request, so OnRegistered is not told a second
  // time.
  if (!account_.empty()) return account == account_ ? kOk : kRefused;
  // Set before the reply, so Join may follow at once; a refusal clears it again in ApplyReply.
  account_ = account;
  wire::Request request;
  request.mutable_register_()->set_appid(appId);
  request.mutable_register_()->set_account(account);
  if (options_.session) request.mutable_register_()->set_session(options_.session());
  Trace("registering account " + account);
  return Send(std::move(request), Asked::Register);
}

int HubEngine::Join(const std::string& token, const std::string& channel, const std::string& account) {
  engine::assertMainThread("voice engine Join");
  if (lost_ || account_.empty()) return kNotReady;
  if (account != account_ || token.empty() || !isChannelName(channel)) return kInvalidArgument;
  if (!channel_.empty() && channel_ != channel) return kRefused;
  // channel_ is taken when asked, not when joined, so a second channel is refused even while the
  // first is pending. Joining the same one again sends the new token but keeps the attempt number
  // and the start time, so OnJoined counts from the first request.
  if (channel_.empty()) {
    channel_ = channel;
    joinAskedAt_ = Now();
    ++joinAttempt_;
  }
  token_ = token;
  wire::Request request;
  request.mutable_join()->set_token(token);
  request.mutable_join()->set_channel(channel);
  request.mutable_join()->set_account(account);
  Trace("joining channel " + channel + " as " + account);
  return Send(std::move(request), Asked::Join);
}

int HubEngine::Leave() {
  engine::assertMainThread("voice engine Leave");
  if (channel_.empty()) return kOk;
  if (lost_) return kNotReady;
  // Worked out before ForgetChannel clears joined_. Joined at 10,000 and leaving at 75,900 gives
  // 65 whole seconds; a join still pending gives 0.
  const int seconds = joined_ ? static_cast<int>((Now() - joinedAt_) / 1000) : 0;
  Trace("leaving channel " + channel_);
  ForgetChannel();
  Later([seconds](IHandler& h) { h.OnLeft(seconds); });
  wire::Request request;
  request.mutable_leave();
  return Send(std::move(request), Asked::Leave);
}

int HubEngine::Leave(const std::string& channel) { return channel == channel_ ? Leave() : kOk; }

int HubEngine::RenewToken(const std::string& token) {
  engine::assertMainThread("voice engine RenewToken");
  if (token.empty()) return kInvalidArgument;
  if (channel_.empty()) return kNotInChannel;
  // The new token replaces the old at once, but the deadline moves only when the reply brings the
  // time left.
  token_ = token;
  wire::Request request;
  request.mutable_renew()->set_token(token);
  Trace("renewing the token of channel " + channel_);
  return Send(std::move(request), Asked::Renew);
}

// accounts_ is keyed by uid, so this is a linear search. It is not emptied on leaving, so members
// met earlier are still found. On kFailed, info is untouched.
int HubEngine::UserByAccount(const std::string& account, UserInfo& info) const {
  if (account.empty()) return kInvalidArgument;
  if (account == account_ && uid_ != 0) {
    info = {uid_, account_};
    return kOk;
  }
  for (const auto& [uid, known] : accounts_)
    if (known == account) {
      info = {uid, known};
      return kOk;
    }
  return kFailed;
}

int HubEngine::UserByUid(uint32_t uid, UserInfo& info) const {
  // uid_ is 0 until registration, so without the first test a query for 0 would match this engine.
  if (uid != 0 && uid == uid_) {
    info = {uid_, account_};
    return kOk;
  }
  if (auto known = accounts_.find(uid); known != accounts_.end()) {
    info = {uid, known->second};
    return kOk;
  }
  // A member who has just joined: its account comes with OnUserInfo.
  if (remotes_.count(uid)) {
    info = {uid, {}};
    return kOk;
  }
  return kFailed;
}

// Leaves joinAttempt_ and pending_ alone: ApplyReply needs them to recognise a late answer to a
// join that was given up.
void HubEngine::ForgetChannel() {
  channel_.clear();
  joined_ = false;
  token_.clear();
  tokenEndsAt_ = -1;
  remotes_.clear();
  levels_.clear();
  nextIndication_ = -1;
}

// Clearing both flags arms the two notices again. At 1,000,000 with 60,000 left, the token ends at
// 1,060,000 and the warning is due from 1,030,000; with under 30,000 left it is due at once.
void HubEngine::TokenLeft(int64_t millisLeft) {
  tokenEndsAt_ = Now() + millisLeft;
  willExpireTold_ = requestTold_ = false;
}

void HubEngine::Poll() {
  engine::assertMainThread("voice engine Poll");
  // Emptied before telling: a handler that calls the engine adds to a fresh list for the next Poll
  // instead of growing the one being walked.
  for (auto& call : std::exchange(later_, {})) Tell(call);
  std::optional<std::string> ended;
  std::vector<wire::Event> arrived = link_->Take(ended);
  for (const wire::Event& event : arrived) Apply(event);
  if (ended && !lost_) Lost(*ended);
  const int64_t now = Now();
  if (joined_ && tokenEndsAt_ >= 0) {
    if (!willExpireTold_ && now >= tokenEndsAt_ - kWillExpireMillis) {
      willExpireTold_ = true;
      // The token is copied, since a handler may renew it or leave while the others are still
      // being told.
      Tell([token = token_](IHandler& h) { h.OnTokenWillExpire(token); });
    }
    if (!requestTold_ && now >= tokenEndsAt_) {
      requestTold_ = true;
      Tell([](IHandler& h) { h.OnTokenRequested(); });
    }
  }
  // joined_ is tested afresh, because a handler told above may have left the channel.
  if (joined_ && nextIndication_ >= 0 && now >= nextIndication_) Indicate(now);
}

// Needs a positive interval, as it divides by it; nextIndication_ is 0 or more only when there is
// one. Due at 1,000 with an interval of 200 and now 1,650, it skips 3 + 1 steps to 1,800 and
// reports once.
void HubEngine::Indicate(int64_t now) {
  const int64_t interval = settings_.indicationMillis;
  // One report per step of the clock, however many frames it took.
  nextIndication_ += interval * ((now - nextIndication_) / interval + 1);
  std::vector<SpeakerVolume> speakers;
  int total = 0;
  for (const auto& [uid, level] : levels_) {
    const bool silenced = uid == uid_ ? mutedLocal_ : (mutedAllRemote_ || mutedRemote_.count(uid) > 0);
    const int volume = silenced ? 0 : level;
    speakers.push_back({uid, volume, settings_.detectVoice && volume > 0});
    // The total is the loudest remote speaker, not a sum: 40 and 90 give 90. The local speaker is
    // left out.
    if (uid != uid_) total = std::max(total, volume);
  }
  // Told after the loop, since a handler that leaves clears levels_.
  Tell([&](IHandler& h) { h.OnVolumes(speakers, total); });
}

void HubEngine::Apply(const wire::Event& event) {
  // Replies go first, because the join's own reply is what sets joined_ and would be dropped by
  // the next test.
  if (event.has_reply()) return ApplyReply(event);
  if (!joined_) return;  // what the hub told of a channel this engine has left
  const int64_t elapsed = Now() - joinedAt_;
  switch (event.kind_case()) {
    case wire::Event::kJoined: {
      const uint32_t uid = event.joined().uid();
      if (uid == 0 || uid == uid_) return;
      remotes_.insert(uid);
      Trace("member " + std::to_string(uid) + " joined");
      Tell([uid, elapsed](IHandler& h) { h.OnRemoteJoined(uid, static_cast<int>(elapsed)); });
      return;
    }
    case wire::Event::kInfo: {
      const UserInfo info{event.info().uid(), event.info().account()};
      if (info.uid == 0 || info.account.empty() || info.account.size() > kMaxAccountLength) return;
      // Stored before telling, so a handler that calls UserByUid already gets the account.
      accounts_[info.uid] = info.account;
      Tell([&info](IHandler& h) { h.OnUserInfo(info.uid, info); });
      return;
    }
    case wire::Event::kOffline: {
      const uint32_t uid = event.offline().uid();
      // A uid that is not a known member, or whose departure was already told, stops here.
      if (!remotes_.erase(uid)) return;
      levels_.erase(uid);
      // Any value other than Dropped is told as Quit, so the cast never yields a value outside the
      // enum.
      const auto reason = event.offline().reason() == static_cast<int>(OfflineReason::Dropped) ? OfflineReason::Dropped
                                                                                                 : OfflineReason::Quit;
      Trace("member " + std::to_string(uid) + " went offline");
      Tell([uid, reason](IHandler& h) { h.OnRemoteOffline(uid, reason); });
      return;
    }
    case wire::Event::kLevels:
      // Each message replaces the whole set, so a speaker it omits vanishes from the reports.
      // Unknown uids are skipped; a level of 300 becomes 255 and -5 becomes 0.
      levels_.clear();
      for (const wire::Level& level : event.levels().levels())
        if (level.uid() == uid_ || remotes_.count(level.uid()))
          levels_[level.uid()] = std::clamp(level.level(), 0, kMaxVolume);
      return;
    case wire::Event::kRemoteAudio: {
      const uint32_t uid = event.remoteaudio().uid();
      if (!remotes_.count(uid)) return;
      const RemoteAudioState state = event.remoteaudio().muted() ? RemoteAudioState::Stopped : RemoteAudioState::Decoding;
      Tell([uid, state, elapsed](IHandler& h) { h.OnRemoteAudioState(uid, state, static_cast<int>(elapsed)); });
      return;
    }
    case wire::Event::kTokenExpiry:
      TokenLeft(event.tokenexpiry().millisleft());
      return;
    default:
      return;
  }
}

// Each request is answered once: its entry is copied and erased before any handler runs, and an
// unknown id is ignored. After join, leave and join again, the first reply carries attempt 1
// against joinAttempt_ 2 and is dropped, so it cannot pass for the second.
void HubEngine::ApplyReply(const wire::Event& event) {
  const wire::Reply& reply = event.reply();
  auto found = pending_.find(reply.id());
  if (found == pending_.end()) return;
  const Pending pending = found->second;
  pending_.erase(found);
  // A join or renewal the engine has left behind since is no longer its business.
  const bool current = pending.asked != Asked::Join || (pending.attempt == joinAttempt_ && !channel_.empty());
  if (reply.code() != kOk) {
    if (pending.asked == Asked::Leave || !current) return;
    if (pending.asked == Asked::Register) account_.clear();
    // Only a first join gives up the channel; a refused repeat while already in keeps the
    // membership and just reports the error.
    if (pending.asked == Asked::Join && !joined_) ForgetChannel();
    const int code = reply.code();
    const std::string message = reply.message().empty() ? codeText(code) : reply.message();
    Trace("the hub refused: " + message);
    Tell([code, &message](IHandler& h) { h.OnError(code, message); });
    return;
  }
  switch (pending.asked) {
    case Asked::Register: {
      uid_ = reply.uid();
      const std::string account = account_;
      Trace("registered as uid " + std::to_string(uid_));
      Tell([uid = uid_, &account](IHandler& h) { h.OnRegistered(uid, account); });
      return;
    }
    case Asked::Join: {
      if (!current) return;
      // Ahead of the joined_ test, so a repeated join also moves the deadline to that of the fresh
      // token.
      TokenLeft(reply.tokenmillisleft());
      if (joined_) return;  // a join again with a fresh token: still in
      joined_ = true;
      joinedAt_ = Now();
      nextIndication_ = settings_.indicationMillis > 0 ? joinedAt_ + settings_.indicationMillis : -1;
      // Copied because a handler may leave from OnJoined, which clears channel_ while the next
      // handler has yet to read it.
      const std::string channel = channel_;
      const int elapsed = static_cast<int>(joinedAt_ - joinAskedAt_);
      Trace("joined channel " + channel);
      Tell([&channel, uid = uid_, elapsed](IHandler& h) { h.OnJoined(channel, uid, elapsed); });
      return;
    }
    case Asked::Renew:
      // A renewal answered after leaving must not set a deadline again.
      if (joined_) TokenLeft(reply.tokenmillisleft());
      return;
    case Asked::Leave:
    case Asked::Mute:
      return;
  }
}

void HubEngine::Lost(const std::string& why) {
  // Set before telling, so a join or registration tried from a handler gets kNotReady.
  lost_ = true;
  engine::logApp(engine::LogLevel::Warning, "voice: the hub's stream ended (" + why + ")");
  ForgetChannel();
  // Two rounds: every handler hears of the loss before one hears the error. OnLeft is not told
  // here, although the channel is already forgotten.
  Tell([](IHandler& h) { h.OnConnectionLost(); });
  Tell([&why](IHandler& h) { h.OnError(kConnectionLost, codeText(kConnectionLost) + ": " + why); });
}

}  // namespace sdk::voice
