/*
 * Fills and shows the connection popup, and carries out its OK button. SetPopup stores where OK
 * leads for OkButtonOnTap to read later, and may start a routine that hides the popup by itself.
 */
#include "games/lane/menu/HC_NoConnectionAlert.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/core/SceneTop.h"
#include "shell/game/GameLoader.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;

void HC_NoConnectionAlert::SetPopup(const std::optional<std::string>& sHeader, const std::optional<std::string>& sMsg,
                                    const std::string& /*sOk: the button keeps its own text*/, bool isGoToMM,
                                    bool isAutoClose, bool isShowOk) {
  isGoToMainMenu = isGoToMM;
  gameObject().setActive(true);
  for (const auto& [label, text] : {std::pair{lbl_Header, sHeader}, std::pair{lbl_Msg, sMsg}}) {
    if (!label) continue;
    // An empty string still counts as text: the label stays active, but blank.
    label->gameObject().setActive(text.has_value());
    if (text) label->setText(*text);
  }
  if (m_OkButton) m_OkButton->gameObject().setActive(isShowOk);
  if (m_OverLay) m_OverLay->setActive(isShowOk);
  // The earlier timer is stopped even when no new one starts. A popup shown at 0 s and again at 2
  // s closes at 4.5 s, not 2.5 s.
  stopRoutine(autoClose_);
  if (isAutoClose) autoClose_ = startRoutine(AutoClose());
}

// Only hides the popup: unlike OK, it neither leaves the room nor loads the menu.
engine::Routine HC_NoConnectionAlert::AutoClose() {
  co_await engine::waitSeconds(kAutoCloseSeconds);
  gameObject().setActive(false);
}

void HC_NoConnectionAlert::OkButtonOnTap() {
  if (auto* rooms = Hornclash::PhotonGameManager::Instance()) rooms->LeaveRoom();
  if (!isGoToMainMenu) {
    gameObject().setActive(false);
    return;
  }
  // The time scale outlives the scene, so a stopped match would otherwise leave the menu stopped
  // too.
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

Handle<HC_NoConnectionAlert> BuildNoConnectionAlert(GameObject& parent, int depth) {
  Handle<GameObject> object = LaneObject("NoConnectionAlert", parent);
  Handle<GameObject> overlay = ObjectOf(LaneSprite("Overlay", *object, "HC_Overlay", 720, 1280, true, {}, depth));
  LaneSprite("Panel", *object, "HC_Popup", 560, 300, false, {}, depth + 1)->type = engine::ui::Sprite::Type::Sliced;
  auto alert = object->addComponent<HC_NoConnectionAlert>();
  alert->m_OverLay = overlay;
  alert->lbl_Header = LaneLabel("Header", *object, "", {0, 90, 0}, depth + 2, 40);
  alert->lbl_Msg = LaneLabel("Message", *object, "", {0, 10, 0}, depth + 2, 30);
  alert->m_OkButton = LaneButton("Ok", *object, "HC_Button", "Ok", 200, 80, {0, -90, 0}, depth + 2);
  alert->m_OkButton->onClick.add([alert] {
    if (alert) alert->OkButtonOnTap();
  });
  object->setActive(false);
  return alert;
}

}  // namespace jollivo::lane
