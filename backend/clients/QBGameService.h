#pragma once
// The game-service facade of the live SDK: tournaments and leaderboards over the shared
// channel, which it also hands to the wrappers made after start-up (GetChannel). Only the
// channel is here so far; the tournament and leaderboard operations come with their
// clients.
//
//   QBGameService games(channel);
//   QBMatchManager matches(games.GetChannel());
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <utility>

namespace quenbrook {

class IQBGameService {
 public:
  virtual ~IQBGameService() = default;
  virtual std::shared_ptr<grpc::Channel> GetChannel() const = 0;
};

class QBGameService final : public IQBGameService {
 public:
  explicit QBGameService(std::shared_ptr<grpc::Channel> channel) : channel_(std::move(channel)) {}
  std::shared_ptr<grpc::Channel> GetChannel() const override { return channel_; }

 private:
  std::shared_ptr<grpc::Channel> channel_;
};

}  // namespace quenbrook
