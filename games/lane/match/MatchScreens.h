#pragma once
// The match scene's screens around the play, built by code under the match manager's object:
// the versus intro, the result popups and the game-over screens after a match against the bot and after two
// players on one phone. Each starts hidden. Main thread.
//
//   manager->vsScreen = BuildVsScreen(*managerObject);
#include "engine/GameObject.h"

namespace jollivo::lane {

class HC_VsScreen;
class HC_BotGameOverScript;
class HC_GameOverScript;
class HC_TutorialGameOverScript;
class HC_PvP_GameOverScript;
class HC_WinLosePopupScript;
class HC_OverTimePopupScript;
namespace Hornclash {
class AvatarNickNameScript;
}

engine::Handle<HC_VsScreen> BuildVsScreen(engine::GameObject& parent);
engine::Handle<HC_BotGameOverScript> BuildBotGameOverScreen(engine::GameObject& parent);
engine::Handle<HC_GameOverScript> BuildLocalGameOverScreen(engine::GameObject& parent);
engine::Handle<HC_TutorialGameOverScript> BuildTutorialGameOverScreen(engine::GameObject& parent);
engine::Handle<HC_PvP_GameOverScript> BuildPvPGameOverScreen(engine::GameObject& parent);
// The name-and-avatar screen, hidden: no flow opens it.
engine::Handle<Hornclash::AvatarNickNameScript> BuildAvatarNickNameScreen(engine::GameObject& parent);
// The overtime banner and the mana banner after it.
engine::Handle<HC_OverTimePopupScript> BuildOverTimeBanners(engine::GameObject& parent);
// One result popup, made at the end under its anchor; its sequence shows it.
engine::Handle<HC_WinLosePopupScript> BuildWinLosePopup(engine::GameObject& anchor);

}  // namespace jollivo::lane
