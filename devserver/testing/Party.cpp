#include "devserver/testing/Party.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <exception>
#include <random>

#include "devserver/api/RandomText.h"

namespace devserver::testing {
namespace {

uint64_t splitmix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::filesystem::path freshFolder() {
  std::random_device entropy;
  auto path = std::filesystem::temp_directory_path() /
              ("jollivo-party-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
  std::filesystem::create_directories(path);
  return path;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

uint64_t seedFor(uint64_t seed, std::string_view name) {
  uint64_t hash = 14695981039346656037ULL;  // FNV-1a of the name, mixed with the seed
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ULL;
  return splitmix(seed ^ splitmix(hash));
}

Party::Party(uint64_t seed, Options options) : folder_(freshFolder()), server_({.certDir = folder_ / "certs"}) {
  seedRandomText(seedFor(seed, "backend"));
  api_ = addBackendApi(server_);
  if (options.beforeStart) options.beforeStart(server_);
  if (std::string error = server_.start(); !error.empty()) throw AppProcessError("the backend stand-in: " + error);
  const std::string port = std::to_string(server_.port());
  for (int i = 0; i < options.players; ++i) {
    const std::string name = "player-" + std::to_string(i);
    std::vector<std::string> flags = {"--backend-host", "localhost", "--backend-port", port,
                                      "--ca-file", server_.caFile().string(), "--ping-host", "127.0.0.1:" + port,
                                      "--data-dir", (folder_ / name).string(),
                                      "--advertising-id", "device-" + std::to_string(seedFor(seed, "device" + name)),
                                      "--seed", std::to_string(seedFor(seed, std::to_string(i))),
                                      "--utc-start", std::to_string(kUtcStartMillis)};
    if (options.args) {
      std::vector<std::string> more = options.args(i);
      flags.insert(flags.end(), more.begin(), more.end());
    }
    players_.push_back(std::make_unique<AppProcess>(JOLLIVO_APP_BINARY_PATH, flags, folder_ / (name + ".log")));
    lastDumps_.emplace_back();
  }
}

Party::~Party() {
  // An AppProcessError on its way out of the test is a failure gtest has not recorded yet.
  if (::testing::Test::HasFailure() || std::uncaught_exceptions() > 0) {
    for (int i = 0; i < size(); ++i) {
      std::cerr << "---- player " << i << " (pid " << player(i).pid() << ", "
                << player(i).ended().value_or("running") << ") log:\n"
                << player(i).log() << "---- player " << i << " last dump:\n";
      for (const std::string& line : lastDumps_[static_cast<size_t>(i)]) std::cerr << line << "\n";
    }
  }
  players_.clear();  // each ended by its pid
  server_.stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void Party::stepAll(int frames) {
  for (int frame = 0; frame < frames; ++frame)
    for (int i = 0; i < size(); ++i) {
      try {
        player(i).command(R"({"cmd":"step"})");
      } catch (const AppProcessError& error) {
        throw AppProcessError("player " + std::to_string(i) + ": " + error.what());
      }
    }
}

bool Party::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    stepAll(1);
    if (done()) return true;
  }
  return false;
}

std::vector<std::string> Party::dump(int index) {
  vintor::JsonObjectPtr reply = player(index).command(R"({"cmd":"dump"})");
  std::vector<std::string> lines;
  for (const vintor::JsonValue& line : *reply->at("lines").array()) lines.push_back(line.asString());
  lastDumps_.at(static_cast<size_t>(index)) = lines;
  return lines;
}

std::string Party::mask(std::string text) const {
  replaceAll(text, folder_.string(), "<dir>");
  replaceAll(text, std::to_string(server_.port()), "<port>");
  return text;
}

}  // namespace devserver::testing
