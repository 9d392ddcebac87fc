// The chat list's fill of its newest rows for a conversation of 10,000 loaded messages, beside
// the same fill for 12 (one pool): a fill binds the pool alone, so the two stay near each
// other whatever the conversation's length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "chat/screens/ChatTemplates.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ui/Root.h"
#include "framework/LocalStorage.h"
#include "framework/ScenePool.h"

namespace quenbrook {
namespace {

void BM_PopulateRecentMessages(benchmark::State& state) {
  const int count = int(state.range(0));
  engine::Engine engine(engine::Engine::Mode::Test);
  engine::ApplicationSettings settings;
  // Settings and cache go to a folder of the benchmark's own under the system's temporary
  // directory, which is removed at the end.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "jollivo-chat-grid-bench";
  settings.dataPath = folder / "data";
  settings.cachePath = folder / "cache";
  engine::Application::configure(settings);
  engine::Application::setScreenSize(1080, 1920);
  vintor::LocalStorage::Configure({});
  // The id matches the sender given to the player's own messages below, so those rows count as the
  // player's.
  PlayerProfile::SetId("me");
  {
    engine::Handle<engine::GameObject> root = engine::GameObject::create("UI Root");
    root->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
    root->addComponent<engine::Camera>()->orthographicSize = 1;

    std::vector<std::shared_ptr<QBChatMessage>> messages;
    for (int i = 0; i < count; ++i) {
      // Every third message is the player's own: 0, 3 and 6 are "me", while 1, 2, 4 and 5 are
      // "ann". The fill thus binds both kinds of row.
      const bool mine = i % 3 == 0;
      auto message = QBChatMessage::GetChatMessage("conv", mine ? "me" : "ann", "", "", mine ? "Me" : "Ann",
                                                   "message number " + std::to_string(i), 1'700'000'000 + i,
                                                   std::nullopt, mine, "", "", "");
      message->Id("m" + std::to_string(i));
      messages.push_back(message);
    }
    engine::Handle<QBChatGrid> grid = chat::BuildChatGrid(*root, 720, 960, 5);
    // The handler must be in place before the first fill, because it is what binds a message to a
    // row. It refers to messages without copying, so the vector must outlive the fills.
    grid->OnRowUpdate.add([&](int index, lists::QBPoolableGridItem& row) {
      static_cast<QBPoolableChatMessage&>(row).Initialize(messages[size_t(index)], nullptr, nullptr);
    });
    for (auto _ : state) {
      grid->PopulateRecentMessages(count, true, -1, -1);
      benchmark::DoNotOptimize(grid->GridItemList.data());
    }
    // The check stands outside the timed loop and so costs the result nothing. With 12 messages
    // the last row must hold index 11; an empty grid is caught first, before back() is called.
    if (grid->GridItemList.empty() || grid->GridItemList.back()->DataIndex != count - 1)
      state.SkipWithError("the newest message is not the last row");
  }
  vintor::ScenePool::ResetPool();
  PlayerProfile::ResetForTests();
  engine::Application::reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PopulateRecentMessages)->Arg(10'000)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quenbrook
