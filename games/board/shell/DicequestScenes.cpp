#include "games/board/shell/DicequestScenes.h"

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "games/board/match/LudoBoardView.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {
namespace {

// Until the splash and menus own the way in, entering the game plays the default match.
class DefaultMatchStart : public engine::Behaviour {
 protected:
  void Start() override {
    if (auto host = DQ_GameManager::Instance()) host->PlayDefaultMatch();
  }
};

// The host's template (inactive, so only its copy wakes) and the initializer that copies it.
void AddHost(engine::GameObject& root) {
  auto host = engine::GameObject::create("DQ_GameManagerTemplate", root);
  host->setActive(false);
  // Three sources, two for effects: the last stays out of their rotation.
  for (int i = 0; i < 3; ++i) host->addComponent<engine::AudioSource>();
  host->addComponent<DQ_GameManager>();
  root.addComponent<DQ_GameInitializer>()->m_GameManager = host;
}

}  // namespace

void BuildLudoInGameScene(bool withHost) {
  auto root = common::BuildSceneTop(DQ_GameManager::kMatchScene);
  if (withHost) AddHost(*root);
  root->addComponent<PodiumScreen>();
  root->addComponent<LudoInGameScript>();
  root->addComponent<LudoBoardView>();
}

void RegisterDicequestScenes() {
  engine::SceneManager::registerScene(DQ_GameManager::kMainScene, [] {
    auto root = engine::GameObject::create(DQ_GameManager::kMainScene);
    AddHost(*root);
    root->addComponent<DefaultMatchStart>();
  });
  common::RegisterGameScene(DQ_GameManager::kMatchScene, "Atlases/Dicequest", [] { BuildLudoInGameScene(); });
}

}  // namespace jollivo::dicequest
