#pragma once
// A party of players against the stand-ins: the backend stand-in in this process on an
// ephemeral port with a fresh certificate folder, seeded with hash(test seed, "backend"), and
// N jollivo processes (AppProcess.h), each with its own data folder, device id, seed
// (hash(test seed, index)) and UTC start.
//
// stepAll runs lockstep frames: each steps the processes one at a time in index order, and a
// process answers its step only once its network has settled (at most 2 s, else the step
// fails naming the counter), so the stand-in sees the calls in a fixed order and what a process
// sent in frame N reaches the processes after it in that frame and those before it in N + 1.
//
// The run's ports and temp folder differ from run to run; mask() replaces them by "<port>" and
// "<dir>", the one mask under which two runs of a seed compare byte for byte. When the test
// has failed (or an error is on its way out of it), the destructor writes every process's
// exit status, log and last dump to standard error, then ends each process by its pid.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/testing/AppProcess.h"

namespace devserver::testing {

// A 64-bit mix of a seed and a name: the seeds a party hands out.
uint64_t seedFor(uint64_t seed, std::string_view name);

class Party {
 public:
  static constexpr int64_t kUtcStartMillis = 1'704'067'200'000;  // 2024-01-01T00:00:00Z

  struct Options {
    int players = 2;
    // Each process's flags beyond those of the party.
    std::function<std::vector<std::string>(int index)> args = {};
    // Runs before the stand-in serves (its interceptors are added here).
    std::function<void(BackendServer&)> beforeStart = {};
  };
  Party(uint64_t seed, Options options);
  ~Party();

  AppProcess& player(int index) { return *players_.at(static_cast<size_t>(index)); }
  int size() const { return static_cast<int>(players_.size()); }
  BackendServer& backend() { return server_; }
  // The stand-in's test controls.
  BackendApi& api() { return api_; }
  const std::filesystem::path& folder() const { return folder_; }

  void stepAll(int frames);
  // Lockstep frames until `done` holds after one, at most maxFrames; whether it did.
  bool runUntil(const std::function<bool()>& done, int maxFrames);
  // The dump of a player, kept as its last one for the failure report.
  std::vector<std::string> dump(int index);

  std::string mask(std::string text) const;

 private:
  std::filesystem::path folder_;
  BackendServer server_;
  BackendApi api_;
  std::vector<std::unique_ptr<AppProcess>> players_;
  std::vector<std::vector<std::string>> lastDumps_;
};

}  // namespace devserver::testing
