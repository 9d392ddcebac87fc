/*
 * Assembles the match scene and registers the builders of the game's three scenes.
 * BuildLudoInGameScene makes the root and attaches the controller, views and panels to it as
 * components. Its withHost flag governs two things together: the host template with its
 * initializer, and the online start.
 */
#include "games/board/shell/DicequestScenes.h"

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "games/board/match/EmojiChat.h"
#include "games/board/match/LudoBoardView.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/match/MatchPanels.h"
#include "games/board/menu/MainMenuScene.h"
#include "games/board/online/DQ_PauseScreenScript.h"
#include "games/board/online/OnlineMatchStart.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/online/ShowInfoScreen.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/mini/common/SceneParts.h"

namespace jollivo::dicequest {

void AddHostTemplate(engine::GameObject& root) {
  auto host = engine::GameObject::create("DQ_GameManagerTemplate", root);
  // Deactivated before any component is added, so none of them wakes on the template itself.
  host->setActive(false);
  // Three sources, two for effects: the last plays the menu music.
  for (int i = 0; i < 3; ++i) host->addComponent<engine::AudioSource>()->setLoop(i == 2);
  auto manager = host->addComponent<DQ_GameManager>();
  manager->ButtonTap = engine::AudioClip::load("R_Dicequest/Sounds/Audio/ButtonTap");
  manager->MenuSound = engine::AudioClip::load("R_Dicequest/Sounds/Audio/MenuSound");
  // The initializer sits on the root rather than on the inactive host, where it would not wake to
  // make the copy.
  root.addComponent<DQ_GameInitializer>()->m_GameManager = host;
}

void BuildLudoInGameScene(bool withHost) {
  auto root = common::BuildSceneTop(DQ_GameManager::kMatchScene);
  if (withHost) AddHostTemplate(*root);
  AddBackKeyManagers(*root);
  root->addComponent<PodiumScreen>();
  root->addComponent<LudoInGameScript>();
  root->addComponent<LudoBoardView>();
  root->addComponent<MatchPanels>();
  root->addComponent<DQ_PauseScreenScript>();
  root->addComponent<ShowInfoScreen>();
  root->addComponent<MatchEmojiChat>();
  if (withHost) root->addComponent<OnlineMatchStart>();
}

void RegisterDicequestScenes() {
  common::RegisterGameScene(DQ_GameManager::kMainScene, "Atlases/Dicequest", [] { BuildSplashScene(); });
  common::RegisterGameScene(DQ_GameManager::kMenuScene, "Atlases/Dicequest", [] { BuildMainMenuScene(); });
  // The lambda takes no argument, so the match is built with the default withHost of true.
  common::RegisterGameScene(DQ_GameManager::kMatchScene, "Atlases/Dicequest", [] { BuildLudoInGameScene(); });
}

}  // namespace jollivo::dicequest
