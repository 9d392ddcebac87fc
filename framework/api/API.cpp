#include "framework/api/API.h"

#include <exception>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"

namespace vintor::api {

namespace {

struct State {
  std::shared_ptr<api::Player> _Player;
  std::shared_ptr<FriendsCollection> _Friends;
};

State& state() {
  static State held;
  return held;
}

// The list in the cache file; none for a missing or empty file. Raises on a damaged one.
std::shared_ptr<FriendsCollection> readFriendsCache(const std::string& path) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text || text->empty()) return nullptr;
  JsonValue cached = ParseJson(*text);
  if (!cached.isNull() && !cached.isArray()) throw InvalidCastError("the friend list cache is not an array");
  return std::make_shared<FriendsCollection>(cached.array());
}

}  // namespace

std::shared_ptr<api::Player> API::Player() {
  engine::assertMainThread("API::Player");
  return state()._Player;
}

void API::Player(std::shared_ptr<api::Player> player) {
  engine::assertMainThread("API::Player");
  state()._Player = std::move(player);
}

std::shared_ptr<FriendsCollection> API::Friends() {
  engine::assertMainThread("API::Friends");
  if (state()._Friends) return state()._Friends;
  std::string path = FriendsCacheFilePath();
  if (path.empty()) return nullptr;
  try {
    state()._Friends = readFriendsCache(path);
  } catch (const std::exception& error) {
    engine::logWarning(std::string("friend list cache dropped: ") + error.what());
    state()._Friends = nullptr;
    UpdateLocalFriendsCache();
  }
  return state()._Friends;
}

void API::Friends(std::shared_ptr<FriendsCollection> friends) {
  engine::assertMainThread("API::Friends");
  state()._Friends = std::move(friends);
  UpdateLocalFriendsCache();
}

void API::UpdateLocalFriendsCache() {
  engine::assertMainThread("API::UpdateLocalFriendsCache");
  std::string path = FriendsCacheFilePath();
  if (path.empty()) return;
  const std::shared_ptr<FriendsCollection>& friends = state()._Friends;
  try {
    WriteTextFileAtomically(path, friends ? WriteJson(friends->GetRaw(), ControlChars::Escaped) : std::string());
  } catch (const std::exception& error) {
    engine::logWarning(std::string("friend list cache not written: ") + error.what());
  }
}

std::shared_ptr<PlayerFriend> API::GetFriendById(const std::optional<std::string>& id) {
  std::shared_ptr<FriendsCollection> friends = Friends();
  return friends ? friends->GetFriendById(id) : nullptr;
}

std::string API::FriendsCacheFilePath() {
  std::string folder = engine::Application::temporaryCachePath();
  return folder.empty() ? std::string() : folder + "/Friends";
}

void API::Reset() {
  engine::assertMainThread("API::Reset");
  state() = State{};
}

}  // namespace vintor::api
