#pragma once
// A party of players against the stand-ins: the backend stand-in in this process on an
// ephemeral port with a fresh certificate folder, seeded with hash(test seed, "backend"), the
// zone-and-room stand-in on another (as jollivo-devserver serves it: devserver/zoneroom/GameZones.h),
// seeded with hash(test seed, "zone-room"), the realtime room hub seeded with
// hash(test seed, "realtime"), and N jollivo processes (AppProcess.h), each with its own
// data folder, device id, seed (hash(test seed, index)) and UTC start. The stand-ins' clock
// (ServerClock.h) is the party's while it lives: it starts at the same UTC time as the players.
//
// stepAll runs lockstep frames of kFrameSeconds: each steps the processes one at a time in
// index order and, after each, waits in real time (at most kSettleMillis, else the step fails
// naming the counter) until every process and stand-in is settled (unsettled() below); then it
// moves the stand-ins' clock on by the frame and waits for what that let go. So the stand-ins
// see the calls in a fixed order, and what a process sent in frame N reaches the processes after
// it in that frame and those before it in N + 1. What a latency control holds counts as
// settled and comes in the frame it is let go in.
//
// The run's ports and temp folder differ from run to run; mask() replaces them by "<port>" and
// "<dir>", the one mask under which two runs of a seed compare byte for byte. When the test
// has failed (or an error is on its way out of it), the destructor writes every process's
// exit status, log and a dump of what it shows then (or, for one that has ended or stopped
// answering, the last dump taken) to standard error, then ends each process by its pid.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/ContentHost.h"
#include "devserver/api/BackendApi.h"
#include "devserver/voice/VoiceHub.h"
#include "devserver/realtime/RoomHub.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/NetworkActivity.h"
#include "devserver/testing/AppProcess.h"

namespace devserver::testing {

// A 64-bit mix of a seed and a name: the seeds a party hands out.
uint64_t seedFor(uint64_t seed, std::string_view name);

// Leaves in a player's data folder the device's key/value store (framework/LocalStorage.h)
// as an earlier run of the app would have kept it, with these texts set; for Options::prepare.
// A product names a game's own store instead of the app-wide one.
void storeOnDevice(const std::filesystem::path& dataDir,
                   const std::vector<std::pair<std::string, std::string>>& texts, const std::string& product = "");

struct StandInReports {
  int64_t heldReplies = 0;  // the backend's, by its latency control
  std::vector<ZoneRoomServer::ClientReport> zoneRoom = {};
  std::vector<VoiceHub::ClientReport> voice = {};
  std::vector<RoomHub::ClientReport> realtime = {};
  std::vector<ChatHub::ClientReport> chat = {};
};
// "" when the processes (their counters, engine/NetworkActivity.h) and the stand-ins are
// settled, else the first thing that is not, naming the player and the counter: a received
// message not yet posted, a "zone-room", "voice", "realtime" or "chat" stream whose requests the stand-in has not
// all handled or whose messages the process has not all received, or more unary calls in flight
// than the stand-ins hold.
std::string unsettled(const std::vector<engine::NetworkActivity::Snapshot>& processes, const StandInReports& standIns);
// Waits in real time, as a lockstep frame does, until `unsettledNow` says "" or the party's
// settle time is over; what it said last.
std::string waitSettled(const std::function<std::string()>& unsettledNow);

// What under a player's data folder is not the app's own: a file that is not owner-only
// (0600), a folder that is not (0700), or a write's temporary file left behind; each named
// with its mode, relative to the folder.
std::vector<std::string> notOwnerOnly(const std::filesystem::path& folder);

// The app's log lines with each time ("12.317 info: ...") written as the frames since the
// first line's ("+270f info: ..."); lines without a time stay as they are.
std::string framesSinceFirstLine(std::string_view log);

class Party {
 public:
  static constexpr int64_t kUtcStartMillis = 1'704'067'200'000;  // 2024-01-01T00:00:00Z
  static constexpr int kFramesPerSecond = 60;
  static constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
  static constexpr int64_t kSettleMillis = 6000;  // as the app waits in its own commands (ControlChannel.h)

  struct Options {
    int players = 2;
    // Each process's flags beyond those of the party.
    std::function<std::vector<std::string>(int index)> args = {};
    // Runs before the stand-in serves (its interceptors are added here).
    std::function<void(BackendServer&)> beforeStart = {};
    // Runs once the stand-ins serve, before any player starts (to put documents in its config,
    // players in its store).
    std::function<void(BackendApi&)> beforePlayers = {};
    // Runs before each player's process first starts, given its data folder (to leave there
    // what an earlier run of the app would have).
    std::function<void(int index, const std::filesystem::path& dataDir)> prepare = {};
    // A content host of the shipped content folder, on the backend's certificates, as
    // jollivo-devserver runs it; the players get its address.
    bool content = false;
    // The folder of documents the game server's zones play (as jollivo-devserver's); empty:
    // the shipped ones.
    std::filesystem::path gameDocuments = {};
  };
  Party(uint64_t seed, Options options);
  ~Party();

  AppProcess& player(int index) { return *players_.at(static_cast<size_t>(index)); }
  // Quits the player's process and starts it again with the same flags, on the same data
  // folder; its log goes on in another file.
  AppProcess& restart(int index);
  // Starts the player's process again as restart does, once it has ended by itself or by a
  // signal the test sent.
  AppProcess& startAgain(int index);
  int size() const { return static_cast<int>(players_.size()); }
  BackendServer& backend() { return server_; }
  ZoneRoomServer& zoneRoom() { return *zoneRoom_; }
  // Lockstep frames run so far: the stand-ins' frame number.
  int64_t frame() const { return frame_; }
  // The stand-in's test controls.
  BackendApi& api() { return api_; }
  // The content host's test controls; only with Options::content.
  ContentHost& content() { return *content_; }
  const std::filesystem::path& folder() const { return folder_; }

  void stepAll(int frames);
  // Lockstep frames of `seconds` each: every process's clock and the stand-ins' move on by
  // that much in one frame, so a time-out of a minute runs out for all alike in no time.
  void stepAll(int frames, double seconds);
  // A command of one player that runs its frames (tap, type, until, ...; any command), its
  // network left to the party's settle as stepAll's are, so latency controls hold there too.
  vintor::JsonObjectPtr act(int index, const std::string& json);
  // Lockstep frames until `done` holds after one, at most maxFrames; whether it did.
  bool runUntil(const std::function<bool()>& done, int maxFrames);
  // The dump of a player, kept as its last one for the failure report.
  std::vector<std::string> dump(int index);

  std::string mask(std::string text) const;
  // The masked text from the line holding `marker` on (all of it when no line does), its times
  // as frames since the first timed line of it (framesSinceFirstLine): a game's own trace, without the sign-up
  // before it, whose voice registration lands a frame early or late against the backend's
  // replies and so moves every time after it by that frame.
  std::string maskedFrom(std::string text, std::string_view marker) const;

 private:
  // The player's command, an error naming the player.
  vintor::JsonObjectPtr command(int index, const std::string& json);
  void settle();
  std::string unsettledNow();

  std::filesystem::path folder_;
  BackendServer server_;
  BackendApi api_;
  std::unique_ptr<ZoneRoomServer> zoneRoom_;  // made once the backend has its certificates
  std::unique_ptr<ContentHost> content_;
  int64_t frame_ = 0;
  int64_t longFramesMillis_ = 0;  // what frames longer than kFrameSeconds added to the clock
  std::vector<std::unique_ptr<AppProcess>> players_;
  std::vector<std::vector<std::string>> flags_;
  std::vector<int> runs_;
  std::vector<std::vector<std::string>> lastDumps_;
};

}  // namespace devserver::testing
