/*
 * Supplies the facade with the shell's catalogues, games and environment hook, and owns the
 * running facade. ShellFacadeParts() bundles the parts, ShellFacade takes such a bundle and builds
 * a Run from it, and callers reach the manager through operator*.
 */
#include "shell/FacadeParts.h"

#include <memory>

#include "engine/GameObject.h"
#include "platform/facade/FacadeEnvironments.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/CatalogueSync.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/ShellCatalogues.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {

namespace {

// Holds no state of its own: each call is answered from GameLoader or QBGameManager at that
// moment.
class ShellHostedGames final : public HostedGames {
 public:
  std::shared_ptr<GameItem> LoadedItem() override { return GameLoader::LoadedItem(); }
  Facts FactsOf(const std::shared_ptr<GameItem>& item) override {
    // No item gives default facts, while an item without an id gives an empty id beside its other
    // facts.
    if (!item) return {};
    return {item->Id().value_or(""), item->GameCode(), item->GameProduct(), item->SupportAudioChat()};
  }
  std::string GameCode() override { return GameLoader::GameCode(); }
  vintor::JsonObjectPtr DeepLinkData() override { return GameLoader::DeepLinkData(); }
  void ClearDeeplinkData() override { GameLoader::ClearDeeplinkData(); }
  bool IsInGame() override { return QBGameManager::IsInGame(); }
  void UnloadGame() override { GameLoader::UnloadGame(nullptr); }
  // The game manager sets onboarding up itself when it starts; only a running one is told
  // again.
  void InitOnboarding() override {
    if (auto manager = engine::GameObject::findObjectOfType<QBGameManager>()) manager->InitOnboarding();
  }
};

}  // namespace

core::FacadeParts ShellFacadeParts() {
  return {.catalogues = std::make_shared<ShellCatalogues>(),
          .games = std::make_shared<ShellHostedGames>(),
          .addToEnvironment = [](ClientEnvironment& env) { CatalogueSync::AddTo(env); }};
}

// Made in this order and removed in the other: the facade goes before the environments it answers.
struct ShellFacade::Run {
  // Members are initialised in the order they are declared, so environments reads parts while they
  // are still whole and only then does facade move them. Swapping the two declarations would do
  // the move first.
  explicit Run(core::FacadeParts parts) : environments(parts), facade(std::move(parts)) {}
  core::FacadeEnvironments environments;
  core::QBSDKManager::Made facade;
};

ShellFacade::ShellFacade(core::FacadeParts parts) : run_(std::make_unique<Run>(std::move(parts))) {}
// Defined here because unique_ptr needs the complete Run to delete it.
ShellFacade::~ShellFacade() = default;

// The reference is valid only as long as this ShellFacade lives.
core::QBSDKManager& ShellFacade::operator*() const { return *run_->facade; }

}  // namespace quenbrook
