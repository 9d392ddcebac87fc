// Events a voice hub sends the app's voice engine: each input is a run of [2-byte length]
// [event bytes] that an in-process hub writes on the engine's stream, in order, before it ends
// the stream. The engine registers, joins, mutes and asks for volumes as the app does, and its
// clock moves a second a poll, so replies, members, levels and token ends all meet its state;
// an event that does not fit is dropped, and the stream's end is one connection loss, never a
// crash or a hang.
#include <grpcpp/grpcpp.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "fuzz/Quiet.h"
#include "sdk/voice/HubEngine.h"
#include "sdk/voice/proto/voice_hub.grpc.pb.h"

namespace wire = jollivo::voice;

namespace {

// The events of the input being run, taken by the stream the engine opens.
std::mutex scriptMutex;
std::vector<wire::Event> script;

class Hub final : public wire::VoiceHub::CallbackService {
  class Stream final : public grpc::ServerBidiReactor<wire::Request, wire::Event> {
   public:
    Stream() {
      {
        std::lock_guard lock(scriptMutex);
        events_ = script;
      }
      StartRead(&request_);
      Next();
    }
    void OnReadDone(bool ok) override {
      if (ok) StartRead(&request_);  // what the engine asks is read and let go
    }
    void OnWriteDone(bool ok) override {
      if (!ok) return Finish(grpc::Status::OK);
      Next();
    }
    void OnDone() override { delete this; }

   private:
    void Next() {
      if (at_ == events_.size()) return Finish(grpc::Status::OK);
      StartWrite(&events_[at_++]);
    }
    std::vector<wire::Event> events_;
    size_t at_ = 0;
    wire::Request request_;
  };

 public:
  grpc::ServerBidiReactor<wire::Request, wire::Event>* Connect(grpc::CallbackServerContext*) override {
    return new Stream;
  }
};

std::shared_ptr<grpc::Channel> hubChannel() {
  static std::shared_ptr<grpc::Channel> channel = [] {
    fuzzing::quiet();
    static Hub hub;
    grpc::ServerBuilder builder;
    builder.RegisterService(&hub);
    static std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
    if (!server) std::abort();
    return server->InProcessChannel(grpc::ChannelArguments());
  }();
  return channel;
}

struct Watcher : sdk::voice::IHandler {
  bool lost = false;
  size_t heard = 0;
  void OnConnectionLost() override { lost = true; }
  void OnRemoteJoined(uint32_t uid, int) override { heard += uid; }
  void OnUserInfo(uint32_t uid, const sdk::voice::UserInfo& info) override { heard += uid + info.account.size(); }
  void OnVolumes(const std::vector<sdk::voice::SpeakerVolume>& speakers, int total) override {
    heard += speakers.size() + size_t(total);
  }
  void OnError(int code, const std::string& message) override { heard += size_t(code) + message.size(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::shared_ptr<grpc::Channel> channel = hubChannel();
  {
    std::lock_guard lock(scriptMutex);
    script.clear();
    for (size_t at = 0; at + 2 <= size;) {
      const size_t length = size_t(data[at]) << 8 | data[at + 1];
      at += 2;
      if (length > size - at) break;
      wire::Event event;
      if (event.ParseFromArray(data + at, static_cast<int>(length))) script.push_back(std::move(event));
      at += length;
    }
  }
  int64_t now = 0;
  Watcher watcher;
  {
    sdk::voice::HubEngine engine({.channel = channel, .session = [] { return std::string("s"); },
                                  .nowMillis = [&now] { return now; }},
                                 "app");
    engine.AddHandler(watcher);
    engine.SetVolumeIndication(200, 3, true);
    engine.RegisterAccount("app", "p-1");
    engine.Join("t", "c", "p-1");
    engine.MuteRemote(1001, true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!watcher.lost) {
      if (std::chrono::steady_clock::now() > end) std::abort();  // the stream's end was never told
      engine.Poll();
      now += 1000;
      if (!watcher.lost) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    uint32_t uid = 0;
    for (const wire::Event& event : script) uid ^= event.joined().uid() ^ event.info().uid();
    sdk::voice::UserInfo info;
    (void)engine.UserByUid(uid, info);
    engine.RemoveHandler(watcher);
  }
  return watcher.heard == SIZE_MAX;
}
