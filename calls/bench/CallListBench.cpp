// The call list's rebuild for 1,000 friends and 300 groups of 50 members, in µs per rebuild,
// beside a bare stable sort of 1,300 ready-made key tuples: what making the rows and reading
// their keys adds to the sort itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "calls/CallCoreManager.h"
#include "platform/chat/QBChatManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {
namespace {

// Friends and groups also give the row count that the rebuild is checked against and the key sort
// matches; members add no rows of their own.
constexpr int kFriends = 1'000, kGroups = 300, kMembers = 50;

// The index fixes the whole person, so each run works on the same data. 7919 and 10,007 share no
// factor, which puts the names out of index order with no repeats below 10,007: 1 gives Player
// 7919, 2 gives 15,838 % 10,007 = Player 5831.
std::shared_ptr<core::models::QBFriend> Person(int i) {
  auto user = std::make_shared<core::models::QBFriend>();
  user->playerId("p" + std::to_string(i));
  user->displayName("Player " + std::to_string((i * 7919) % 10'007));
  user->SetOnlineStatus(i % 3 == 0 ? core::models::OnlineStatus::Online : core::models::OnlineStatus::Offline);
  return user;
}

// Each call copies the vector of pointers, not the people, so a rebuild that asks for the friends
// pays for that copy.
struct Friends : QBFriendManager {
  core::QBFriendList JollivoFriends() override { return std::make_shared<std::vector<core::QBFriendPtr>>(list); }
  std::vector<core::QBFriendPtr> list;
};

struct Groups : QBChatManager {
  std::shared_ptr<ConversationList> Non1v1AudioChatGroups() override { return std::make_shared<ConversationList>(all); }
  ConversationList all;
};

void BM_GetFriendAndGroupList(benchmark::State& state) {
  engine::Engine engine(engine::Engine::Mode::Test);
  engine::ApplicationSettings settings;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "jollivo-call-list-bench";
  settings.dataPath = folder / "data";
  settings.cachePath = folder / "cache";
  engine::Application::configure(settings);
  Friends friends;
  for (int i = 0; i < kFriends; ++i) friends.list.push_back(Person(i));
  Groups chat;
  for (int g = 0; g < kGroups; ++g) {
    auto group = std::make_shared<QBChatConversation>();
    group->Id("group_channel_b" + std::to_string(g));
    group->Title("Group " + std::to_string((g * 31) % 997));
    group->CustomType("visible");
    QBChatConversation::MemberMap members;
    std::vector<std::string> ids;
    for (int m = 0; m < kMembers; ++m) {
      // Group g takes people g * 50 to g * 50 + 49, so groups 0 to 19 repeat the friends' ids in
      // objects of their own and the later groups hold people outside the friend list.
      std::shared_ptr<core::models::QBFriend> member = Person(g * kMembers + m);
      members[member->playerId()] = member;
      ids.push_back(member->playerId());
    }
    group->Members(members);
    group->UserIds(ids);
    chat.all.push_back(group);
  }
  // Both doubles live on this stack, so they are installed before the call manager is made and
  // taken out only after the block below has destroyed it.
  QBFriendManager::SetInstance(&friends);
  QBChatManager::SetInstance(&chat);
  {
    CallCoreManager calls;
    size_t rows = 0;
    for (auto _ : state) {
      calls.GetFriendAndGroupList([&](const CallCoreManager::Rows& list) { rows = list.size(); });
      benchmark::DoNotOptimize(rows);
    }
    // Checked outside the timed loop on the last rebuild's count; a wrong count reports an error
    // instead of a time for less work.
    if (rows != kFriends + kGroups) state.SkipWithError("the list lost rows");
  }
  QBChatManager::SetInstance(nullptr);
  QBFriendManager::SetInstance(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GetFriendAndGroupList)->Unit(benchmark::kMicrosecond);

void BM_StableSortOfKeys(benchmark::State& state) {
  using Keys = std::tuple<int, int, int64_t, std::string>;
  std::vector<Keys> keys;
  for (int i = 0; i < kFriends + kGroups; ++i)
    keys.emplace_back(i % 3 == 0 ? 1 : 0, i < kFriends ? 1 : 2, -1, "Player " + std::to_string((i * 7919) % 10'007));
  for (auto _ : state) {
    // A fresh copy for each pass, since sorting an already sorted vector would measure other work;
    // the copy is part of the reported time.
    std::vector<Keys> sorted = keys;
    // The numbers run high to low but the name low to high, so the tuple's own comparison would
    // not do. The third key is equal throughout, so ties on the first two go on to the string
    // compare.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Keys& a, const Keys& b) {
      if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
      if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
      if (std::get<2>(a) != std::get<2>(b)) return std::get<2>(a) > std::get<2>(b);
      return std::get<3>(a) < std::get<3>(b);
    });
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_StableSortOfKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenbrook
