#include "sdk/push/PushClient.h"

#include <grpcpp/grpcpp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/RetryBackoff.h"
#include "engine/Threads.h"
#include "sdk/push/proto/push.grpc.pb.h"

namespace sdk::push {

namespace {

constexpr auto kCallLimit = std::chrono::seconds(10);
constexpr size_t kTrayCap = 100;  // the oldest entries leave a full tray

std::string readToken(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string token;
  std::getline(in, token);
  return token;
}

void keep(std::vector<PushMessage>& list, PushMessage message) {
  if (list.size() >= kTrayCap) list.erase(list.begin());
  list.push_back(std::move(message));
}

}  // namespace

struct PushClient::Retry {
  std::mutex mutex;
  std::condition_variable rung;
  bool due = false, stopped = false;
  engine::TimerId timer = 0;
};

PushClient::PushClient(Options options) : options_(std::move(options)), retry_(std::make_shared<Retry>()) {}

PushClient::~PushClient() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    if (streamContext_) streamContext_->TryCancel();
  }
  engine::TimerId timer = 0;
  {
    std::lock_guard lock(retry_->mutex);
    retry_->stopped = true;
    timer = retry_->timer;
  }
  retry_->rung.notify_all();
  if (timer) engine::timers().cancel(timer);
  if (reader_.joinable()) reader_.join();
}

std::string PushClient::init(std::string appId, OpenedHandler onOpened) {
  if (reader_.joinable()) return "push: already started";
  appId_ = std::move(appId);
  onOpened_ = std::move(onOpened);
  grpc::ClientContext context;
  std::string error;
  token_ = registerDevice(context, readToken(options_.dataDir / "push-token"), error);
  if (token_.empty()) return "push: registering failed: " + error;
  if (onToken_) onToken_(token_);
  reader_ = std::thread([this, token = token_] { listen(token); });
  return {};
}

std::string PushClient::registerDevice(grpc::ClientContext& context, const std::string& known, std::string& error) {
  jollivo::push::RegisterRequest request;
  request.set_deviceid(options_.deviceId);
  request.set_knowntoken(known);
  jollivo::push::RegisterReply reply;
  context.set_deadline(std::chrono::system_clock::now() + kCallLimit);
  if (grpc::Status status = jollivo::push::PushHub::NewStub(options_.channel)->Register(&context, request, &reply); !status.ok()) {
    error = status.error_message();
    return {};
  }
  // Kept for the next run, which asks for the same token; one that cannot be kept costs a
  // new token then, so the push still starts.
  std::string kept = engine::createOwnerOnlyFolders(options_.dataDir);
  if (kept.empty()) kept = engine::writeFileAtomically(options_.dataDir / "push-token", reply.token() + "\n");
  if (!kept.empty()) engine::logApp(engine::LogLevel::Error, "push: the token is not kept: " + kept);
  return reply.token();
}

void PushClient::listen(std::string token) {
  auto stub = jollivo::push::PushHub::NewStub(options_.channel);
  jollivo::push::ListenRequest request;
  request.set_token(token);
  request.set_deviceid(options_.deviceId);
  engine::RetryBackoff backoff;
  bool registeredAgain = false;  // since the last wait: a token refused again waits its turn
  for (;;) {
    std::unique_lock lock(mutex_);
    if (stopped_) return;
    streamContext_ = std::make_unique<grpc::ClientContext>();
    grpc::ClientContext* context = streamContext_.get();
    lock.unlock();
    std::unique_ptr<grpc::ClientReader<jollivo::push::Push>> reader = stub->Listen(context, request);
    jollivo::push::Push push;
    bool heard = false;
    while (reader->Read(&push)) {
      heard = true;
      arrive({push.id(), push.title(), push.body(), push.datajson(), push.tag(), push.sound()});
    }
    grpc::Status ended = reader->Finish();
    // Another listener for this device took the stream over, or the device was given another
    // token: listening again would only take it back.
    if (ended.error_code() == grpc::StatusCode::ABORTED) {
      engine::logApp(engine::LogLevel::Warning, "push: the stream was taken over (" + ended.error_message() + ")");
      return;
    }
    {
      std::lock_guard stopping(mutex_);
      if (stopped_) return;  // the client ends, and cancelled the stream itself
    }
    if (heard) backoff.Reset();
    // A hub that does not know the token is another one than gave it (the service started
    // again and kept no devices): the device registers with it, asking for the same token,
    // and listens at once, the hub being up.
    if (ended.error_code() == grpc::StatusCode::NOT_FOUND && !registeredAgain) {
      registeredAgain = true;
      std::string error;
      std::string renewed = registerAgain(request.token(), error);
      if (!renewed.empty()) {
        engine::logApp(engine::LogLevel::Warning, "push: the hub did not know the token; registered again");
        request.set_token(renewed);
        backoff.Reset();
        continue;
      }
      ended = grpc::Status(grpc::StatusCode::UNAVAILABLE, "registering again failed: " + error);
    }
    registeredAgain = false;
    // The stream broke (the hub restarted, the network went): listen again, waiting longer
    // each time it breaks again without a push.
    if (!waitBeforeListening(backoff.Next(), ended.error_message())) return;
  }
}

// The reader thread's registration: cancelled as the stream is when the client ends, and its
// token handed to the main thread's next turn.
std::string PushClient::registerAgain(const std::string& known, std::string& error) {
  std::unique_lock lock(mutex_);
  if (stopped_) return {};
  streamContext_ = std::make_unique<grpc::ClientContext>();
  grpc::ClientContext* context = streamContext_.get();
  lock.unlock();
  std::string token = registerDevice(*context, known, error);
  lock.lock();
  if (stopped_) return {};
  if (!token.empty()) renewedToken_ = token;
  return token;
}

bool PushClient::waitBeforeListening(double seconds, const std::string& why) {
  std::unique_lock lock(retry_->mutex);
  if (retry_->stopped) return false;
  retry_->due = false;
  retry_->timer = engine::timers().schedule(std::llround(seconds * 1000), [retry = retry_] {
    std::lock_guard rung(retry->mutex);
    retry->due = true;
    retry->rung.notify_all();
  });
  // Said once the wait is set, so that whoever reads it finds the wait running.
  char after[32];
  std::snprintf(after, sizeof after, "%.1f s", seconds);
  engine::logApp(engine::LogLevel::Warning, "push: the stream ended (" + why + "); listening again in " + after);
  retry_->rung.wait(lock, [this] { return retry_->due || retry_->stopped; });
  retry_->timer = 0;
  return !retry_->stopped;
}

void PushClient::arrive(PushMessage message) {
  std::lock_guard lock(mutex_);
  keep(paused_ ? tray_ : arrived_, std::move(message));
}

void PushClient::update(int64_t nowMs) {
  std::vector<PushMessage> arrived;
  bool paused = false;
  std::optional<std::string> renewed;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(arrived_);
    paused = paused_;
    renewed.swap(renewedToken_);
  }
  if (renewed && *renewed != token_) {
    token_ = std::move(*renewed);
    if (onToken_) onToken_(token_);
  }
  for (auto due = scheduled_.begin(); due != scheduled_.end();) {
    if (due->fireAtMs > nowMs) {
      ++due;
      continue;
    }
    PushMessage fired{due->id, due->title, due->body, due->dataJson, {}, {}};
    due = scheduled_.erase(due);
    if (paused) {
      std::lock_guard lock(mutex_);
      keep(tray_, std::move(fired));
    } else {
      arrived.push_back(std::move(fired));
    }
  }
  for (const PushMessage& message : arrived)
    if (onMessage_) onMessage_(message, true);
}

void PushClient::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool PushClient::openFromTray(const std::string& id) {
  PushMessage opened;
  {
    std::lock_guard lock(mutex_);
    auto entry = std::find_if(tray_.begin(), tray_.end(), [&](const PushMessage& m) { return m.id == id; });
    if (entry == tray_.end()) return false;
    opened = std::move(*entry);
    tray_.erase(entry);
    paused_ = false;
  }
  if (onOpened_) onOpened_(opened.dataJson);
  return true;
}

std::vector<PushMessage> PushClient::tray() const {
  std::lock_guard lock(mutex_);
  return tray_;
}

void PushClient::createChannel(NotificationChannel channel) {
  deleteChannel(channel.id);
  channels_.push_back(std::move(channel));
}

void PushClient::deleteChannel(const std::string& id) {
  std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == id; });
}

void PushClient::schedule(LocalNotification notification) {
  cancel(notification.id);
  scheduled_.push_back(std::move(notification));
}

void PushClient::cancel(const std::string& id) {
  std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == id; });
}

void PushClient::cancelAll() { scheduled_.clear(); }

void PushClient::clearDisplayed() {
  std::lock_guard lock(mutex_);
  tray_.clear();
}

}  // namespace sdk::push
