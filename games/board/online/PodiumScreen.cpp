#include "games/board/online/PodiumScreen.h"

#include <algorithm>
#include <array>

#include "engine/Collider.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/BoardLabel.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/PlayerProfile.h"
#include "games/board/shell/Util.h"
#include "games/mini/common/SceneParts.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kDepth = 600;

}  // namespace

void PodiumScreen::Awake() {
  RegisterInstance();
  m_Podium = GameObject::create("Podium", gameObject());
  common::MakeTappable("Shade", *m_Podium, "dq_loading", 720, 1280, {}, kDepth);
  common::MakeSprite("Panel", *m_Podium, "dq_panel", 600, 760, {}, kDepth + 1)->type = engine::ui::Sprite::Type::Sliced;
  MakeBoardLabel("Title", *m_Podium, {0, 300, 0}, 56, kDepth + 3)->setText("Results");
  for (int row = 0; row < 4; ++row) m_Rows.push_back(MakeBoardLabel("Row" + std::to_string(row), *m_Podium, {0, 170.0f - 90 * row, 0}, 40, kDepth + 3));
  auto button = [this](const char* name, const char* sprite, float x) {
    return MenuButton(*m_Podium, name, sprite, 120, 120, {x, -260, 0}, "", kDepth + 2);
  };
  m_HomeButton = button("Home", "button_Home", -110);
  m_OnlineHomeButton = button("OnlineHome", "button_Home", 0);
  m_ReplayButton = button("Replay", "button_Replay", 110);
  m_HomeButton->onClick.add([this] { HomeButtonTap(); });
  m_OnlineHomeButton->onClick.add([this] { HomeButtonTap(); });
  m_ReplayButton->onClick.add([this] { ReplayButtonTap(); });
  m_Podium->setActive(false);
}

void PodiumScreen::UpdatePodiumRank(const std::vector<PlayerData>& records, int coins, int gems) {
  ranks = records;
  coinsBefore = coins;
  gemsBefore = gems;
  ++shown;
  std::vector<PlayerData> byPlace = records;
  std::stable_sort(byPlace.begin(), byPlace.end(), [](const PlayerData& a, const PlayerData& b) { return a.iPos < b.iPos; });
  static constexpr std::array<const char*, 4> kPlaces = {"1st", "2nd", "3rd", "4th"};
  for (size_t row = 0; row < m_Rows.size(); ++row)
    m_Rows[row]->setText(row < byPlace.size() ? std::string(kPlaces[row]) + "  " + byPlace[row].sName : "");
  const bool online = PlayerProfile::isOnLineMode;
  m_HomeButton->gameObject().setActive(!online);
  m_OnlineHomeButton->gameObject().setActive(online);
  m_ReplayButton->gameObject().setActive(!online);
  m_Podium->setActive(true);
}

void PodiumScreen::ButtonsOff() {
  for (auto* button : {&m_HomeButton, &m_ReplayButton, &m_OnlineHomeButton})
    if (auto collider = (*button)->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(false);
}

void PodiumScreen::HomeButtonTap() {
  ButtonsOff();
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  LeaveRoomAndGame();
  PlayTapSound();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
}

void PodiumScreen::ReplayButtonTap() {
  std::vector<int> skins;
  for (int skin = 1; skin <= 4; ++skin)
    if (skin != PlayerProfile::CurrentSkinId()) skins.push_back(skin);
  PlayerProfile::listOfSkinIDs = Util::Shuffle(skins);
  ButtonsOff();
  PlayerProfile::round_start_type = "restart";
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  PlayTapSound();
  DQ_MatchEndAPI::Instance().StartMatch(PlayerProfile::round_type == "vs_computer" ? quenbrook::GameMode::Solo
                                                                                    : quenbrook::GameMode::Local);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

}  // namespace jollivo::dicequest
