#pragma once
// The app's push client, against the push hub (devserver/api/PushHub.h): init registers the
// device for its token (kept in the data folder, so a device keeps it across runs) and opens
// the device's one stream. A push that arrives while the app is in the foreground reaches
// onMessage(push, true) in the main thread's turn (update); one that arrives while it is
// paused goes to the tray, and tapping a tray entry resumes the app and calls onOpened with
// its data, once. Local notifications are kept on the device and fired by the app's clock:
// into the tray while paused, to onMessage while in the foreground. Push fields are another
// player's text: they are handed on as data and never read as markup or paths. A stream that
// breaks is opened again after the engine's retry back-off (engine/RetryBackoff.h: 0.5 s,
// doubling to 30 s while it breaks again without a push), timed by the engine's timers and so
// by the process's clock; unless the hub ended it because another listener for the device
// took it over (ABORTED): then this client listens no more. A hub that does not know the
// token (NOT_FOUND: the service started again, keeping no devices) is registered with again,
// for the same token where it gives it, and listened to at once; a token it gives otherwise
// reaches onToken in the next update.
//
//   sdk::push::PushClient push({.channel = channel, .deviceId = id, .dataDir = dir});
//   push.onToken([](const std::string& token) { ... });
//   push.onMessage([](const sdk::push::PushMessage& m, bool isForeground) { ... });
//   if (std::string error = push.init(appId, [](const std::string& dataJson) { ... }); !error.empty()) { ... }
//   push.update(nowMs);   // each frame
//
// Main thread, but for the stream's own reader thread, which only queues.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/rpc/GrpcForward.h"

namespace sdk::push {

struct PushMessage {
  std::string id, title, body;
  std::string dataJson = "{}";
  std::string tag, sound;
};

struct LocalNotification {
  std::string id = {}, title = {}, body = {};
  std::string dataJson = "{}";
  int64_t fireAtMs = 0;  // on the clock update() is given
};

struct NotificationChannel {
  std::string id, name;
  int importance = 0;
};

struct PushClientOptions {
  std::shared_ptr<grpc::Channel> channel;
  std::string deviceId;
  std::filesystem::path dataDir;  // the token is kept in it as "push-token"
};

class PushClient {
 public:
  using Options = PushClientOptions;
  using MessageHandler = std::function<void(const PushMessage&, bool isForeground)>;
  using OpenedHandler = std::function<void(const std::string& dataJson)>;

  explicit PushClient(Options options);
  ~PushClient();  // ends the stream
  PushClient(const PushClient&) = delete;
  PushClient& operator=(const PushClient&) = delete;

  void onToken(std::function<void(const std::string& token)> handler) { onToken_ = std::move(handler); }
  void onMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
  // Empty once registered and listening, otherwise why not.
  [[nodiscard]] std::string init(std::string appId, OpenedHandler onOpened);
  const std::string& token() const { return token_; }

  // The main thread's turn: pushes that arrived meanwhile, and local notifications due.
  void update(int64_t nowMs);
  void setPaused(bool paused);
  // Opens a tray entry: the app resumes and onOpened gets its data. False for no such entry.
  bool openFromTray(const std::string& id);
  std::vector<PushMessage> tray() const;

  void createChannel(NotificationChannel channel);
  void deleteChannel(const std::string& id);
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  void schedule(LocalNotification notification);  // replaces one with the same id
  void cancel(const std::string& id);
  void cancelAll();
  void clearDisplayed();  // empties the tray
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

  // The device's tags (merged into those sent before) and the external user id the push
  // service targets it by; kept on the device.
  void sendTags(const std::map<std::string, std::string>& tags) {
    for (const auto& [key, value] : tags) tags_[key] = value;
  }
  const std::map<std::string, std::string>& tags() const { return tags_; }
  void setExternalUserId(std::string id) { externalUserId_ = std::move(id); }
  const std::string& externalUserId() const { return externalUserId_; }

  void setBadge(int count) { badge_ = count; }
  int badge() const { return badge_; }

 private:
  void listen(std::string token);
  // The hub's token for the device, asking for `known` (kept in the data folder); empty, with
  // the hub's reason in `error`, when it refused.
  std::string registerDevice(grpc::ClientContext& context, const std::string& known, std::string& error);
  std::string registerAgain(const std::string& known, std::string& error);
  // Logs why the stream ended and waits; false once the client stops first.
  bool waitBeforeListening(double seconds, const std::string& why);
  void arrive(PushMessage message);

  Options options_;
  std::string appId_, token_;
  OpenedHandler onOpened_;
  MessageHandler onMessage_;
  std::function<void(const std::string&)> onToken_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  int badge_ = 0;
  std::map<std::string, std::string> tags_;
  std::string externalUserId_;

  mutable std::mutex mutex_;  // what the reader thread shares
  bool paused_ = false, stopped_ = false;
  // Shared with the engine's timer that ends the wait, which may fire after the client is gone.
  struct Retry;
  std::shared_ptr<Retry> retry_;
  std::vector<PushMessage> arrived_, tray_;
  std::optional<std::string> renewedToken_;  // given by a hub the device registered with again
  std::unique_ptr<grpc::ClientContext> streamContext_;
  std::thread reader_;
};

}  // namespace sdk::push
