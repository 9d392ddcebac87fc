/*
 * Takes a room code, checks it, stores the join settings in PlayerProfile and loads the match
 * scene. The settings are static values written before the load, so the scene can read them when
 * it starts. Meanwhile a routine restarted on each showing animates the character, and short
 * messages hide themselves through a delayed call.
 */
#include "games/board/menu/DQ_EnterRoomIdScript.h"

#include <cctype>
#include <vector>

#include "engine/Collider.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/PlayerProfile.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {

DQ_EnterRoomIdScript::DQ_EnterRoomIdScript() { registerOperation("HideMessage", &DQ_EnterRoomIdScript::HideMessage); }

void DQ_EnterRoomIdScript::Start() {
  if (m_PlayButton) m_PlayButton->onClick.add([this] { PlayButtonOnTap(); });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
  if (m_RoomIdInput) m_RoomIdInput->onSubmit.add([this](const std::string&) { OnSubmitTap(); });
}

void DQ_EnterRoomIdScript::OnEnable() {
  if (m_RoomIdInput) {
    m_RoomIdInput->setValue("");
    m_RoomIdInput->setDefaultText("Tap to enter room code");
  }
  // A hidden object's routines stop: each showing starts the loop again.
  if (character) startRoutine(CharacterLoop(), "character");
}

// Cycles through still, one play of the current animation, and rest. The handle is tested again
// after each wait because the character may be gone by then.
engine::Routine DQ_EnterRoomIdScript::CharacterLoop() {
  character->timeScale = 0;
  // Dressing plays the idle at once: still again once dressed.
  if (!character->valid()) {
    std::vector<engine::Handle<engine::anim::SkeletonAnimation>> views(1, character);
    co_await DressPreviews(std::move(views));
  }
  for (;;) {
    if (character) character->timeScale = 0;
    co_await engine::waitSeconds(kCharacterStill);
    if (character) {
      character->timeScale = 1;
      if (const std::string animation = character->currentAnimationName(); !animation.empty())
        character->setAnimation(0, animation, false);
    }
    co_await engine::waitSeconds(kCharacterPlays);
    if (character) character->timeScale = 0;
    co_await engine::waitSeconds(kCharacterRests);
  }
}

void DQ_EnterRoomIdScript::CloseButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

// Codes of up to 5 UTF-16 units are refused; 6 or more pass, and no upper limit is checked here.
// "ab12cd" is stored as "AB12CD".
void DQ_EnterRoomIdScript::PlayButtonOnTap() {
  PlayTapSound();
  const std::string code = m_RoomIdInput ? m_RoomIdInput->value() : "";
  if (code.empty()) return ShowMessage("Please enter a Rooom Code!");
  if (engine::ui::InputField::utf16Length(code) <= 5) return ShowMessage("Room code must be 6 Digits!");
  std::string upper = code;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which bytes outside ASCII can give.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  PlayerProfile::RoomCode = upper;
  PlayerProfile::IsFriendMode = true;
  // Without a connection it stops here, before the loading screen shows and the button is
  // disabled, so the player can tap again.
  if (!ReachableElseAlert()) return;
  if (m_LoadingScreen) m_LoadingScreen->setActive(true);
  PlayerProfile::iPlayerNeedToJoinOnline = 4;
  PlayerProfile::IsCreateRoom = false;
  PlayerProfile::isOnLineMode = true;
  PlayerProfile::PlayerIndex = 0;
  PlayerProfile::isUpdatePhotonPlayerList = false;
  // Blocks a second tap from loading the scene twice.
  if (m_PlayButton)
    if (auto collider = m_PlayButton->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(false);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

void DQ_EnterRoomIdScript::ShowMessage(const std::string& text) {
  if (!lbl_AlertMsg) return;
  // Drops the earlier hide, so a new message stays for its full time.
  cancelInvoke("HideMessage");
  lbl_AlertMsg->setText(text);
  lbl_AlertMsg->gameObject().setActive(true);
  invoke("HideMessage", kMessageSeconds);
}

void DQ_EnterRoomIdScript::HideMessage() {
  if (lbl_AlertMsg) lbl_AlertMsg->gameObject().setActive(false);
}

}  // namespace jollivo::dicequest
