#pragma once
// The backend stand-in the frame benchmarks start in their process, with one registered
// player, whom the device's store holds as an earlier sign-in left it; with `withGames`, the
// content host and the zone-and-room game server beside it on its certificates, playing the
// shipped game documents as jollivo-devserver serves them. Compiled on its own, so the
// benchmarks' file compiles none of the stand-ins. A stand-in that does not start throws.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sdk/links/LinkParameters.h"

namespace app {

class BenchStandIn {
 public:
  static constexpr const char* kDevice = "bench-device";

  BenchStandIn(const std::filesystem::path& certs, bool withGames);
  ~BenchStandIn();

  void registerPlayer();
  int port() const;
  std::filesystem::path caFile() const;
  bool withGames() const;
  std::string gamesAddress() const;  // "127.0.0.1:<port>" of the game server
  std::string contentUrl() const;
  // A link's code, as the link service makes one for the app.
  std::string createLink(const sdk::links::LinkParameters& parameters);
  // A file of the shipped content folder, which the content host serves.
  std::optional<std::string> shippedContent(const std::string& relative) const;
  // The content host serves these bytes at the path in place of its file.
  void serveWrongBytes(const std::string& path, std::string bytes);

 private:
  struct Servers;
  std::unique_ptr<Servers> servers_;
};

}  // namespace app
