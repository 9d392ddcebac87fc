#include "games/lane/match/MatchScreens.h"

#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_VsScreen.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

constexpr int kVsDepth = 60;
constexpr int kGameOverDepth = 45;
constexpr int kScreenWidth = 720, kScreenHeight = 1280;

Handle<engine::ui::Button> ScreenButton(GameObject& parent, const char* name, const char* text, Vector3 at, int depth) {
  auto button = LaneSprite(name, parent, "HC_Button", 240, 84, true, at, depth);
  LaneLabel("Label", button->gameObject(), text, {}, depth + 1, 32);
  return button->gameObject().addComponent<engine::ui::Button>();
}

// A box that gives a band its size: a picture-less texture widget, which draws nothing.
Handle<engine::ui::Widget> Anchor(GameObject& parent, const char* name, Vector3 at) {
  Handle<engine::ui::Widget> anchor = LaneObject(name, parent, at)->addComponent<engine::ui::TextureWidget>();
  anchor->setSize(kScreenWidth, kScreenHeight / 2);
  return anchor;
}

// The local player's picture: a rendered texture over a default sprite.
void LocalAvatar(GameObject& parent, int height, int depth, Handle<engine::ui::TextureWidget>& picture,
                 Handle<GameObject>& sprite, Vector3 at = {}) {
  sprite = ObjectOf(LaneSprite("Icon", parent, "HC_Avatar", height, height, false, at, depth));
  picture = LaneObject("Picture", parent, at)->addComponent<engine::ui::TextureWidget>();
  picture->setSize(height, height);
  picture->setDepth(depth + 1);
  picture->gameObject().setActive(false);
}

}  // namespace

Handle<HC_VsScreen> BuildVsScreen(GameObject& parent) {
  auto root = LaneObject("VsScreen", parent);
  auto screen = root->addComponent<HC_VsScreen>();
  screen->m_OverlayBg = LaneSprite("Overlay", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {}, kVsDepth);
  screen->m_TopAnchor = Anchor(*root, "TopAnchor", {0, kScreenHeight / 4.0f, 0});
  screen->m_BottomAnchor = Anchor(*root, "BottomAnchor", {0, -kScreenHeight / 4.0f, 0});
  screen->m_TopBand = LaneSprite("TopBand", screen->m_TopAnchor->gameObject(), "HC_VsBandRed", kScreenWidth,
                                 kScreenHeight / 2, false, {}, kVsDepth + 1);
  screen->m_BottomBand = LaneSprite("BottomBand", screen->m_BottomAnchor->gameObject(), "HC_VsBandBlue", kScreenWidth,
                                    kScreenHeight / 2, false, {}, kVsDepth + 1);
  for (auto [line, name] : {std::pair{&screen->m_LeftLine, "LeftLine"}, std::pair{&screen->m_RightLine, "RightLine"}}) {
    *line = LaneSprite(name, *root, "HC_VsLine", kScreenWidth / 2, 10, false, {}, kVsDepth + 2);
    (*line)->gameObject().transform().setLocalRotation(engine::Quaternion::euler({0, 0, 12}));
  }
  screen->m_VsLogo = ObjectOf(LaneSprite("Logo", *root, "HC_VsLogo", 160, 160, false, {}, kVsDepth + 6));
  screen->m_RedContainer = LaneObject("Red", *root, {1200, 330, 0});
  screen->spr_RedPlayerIcon = LaneSprite("Icon", *screen->m_RedContainer, "HC_Avatar", 300, 300, false, {0, 40, 0},
                                         kVsDepth + 3);
  screen->lbl_RedPlayerName = LaneLabel("Name", *screen->m_RedContainer, "", {0, -150, 0}, kVsDepth + 4, 40);
  screen->m_BlueContainer = LaneObject("Blue", *root, {-1200, -330, 0});
  Handle<GameObject> blueIcon;
  LocalAvatar(*screen->m_BlueContainer, 300, kVsDepth + 3, screen->texture_BluePlayeriCon, blueIcon, {0, -40, 0});
  screen->spr_BluePlayerIcon = blueIcon->getComponent<engine::ui::Sprite>();
  screen->lbl_BluePlayerName = LaneLabel("Name", *screen->m_BlueContainer, "", {0, 150, 0}, kVsDepth + 4, 40);
  screen->m_WhiteFlash = LaneSprite("Flash", *root, "HC_Flash", kScreenWidth, kScreenHeight, false, {}, kVsDepth + 8);
  screen->m_WhiteFlash->setAlpha(0);
  screen->m_BackButton = ScreenButton(*root, "Back", "Back", {-220, 560, 0}, kVsDepth + 9);
  screen->m_RefreshButton = ScreenButton(*root, "Refresh", "Refresh", {220, 560, 0}, kVsDepth + 9);
  root->setActive(false);
  return screen;
}

Handle<HC_BotGameOverScript> BuildBotGameOverScreen(GameObject& parent) {
  auto root = LaneObject("BotGameOver", parent);
  auto screen = root->addComponent<HC_BotGameOverScript>();
  LaneSprite("Bg", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {}, kGameOverDepth);
  LaneSprite("Panel", *root, "HC_Popup", 560, 760, false, {0, 40, 0}, kGameOverDepth + 1);
  screen->lbl_ArenaIndex = LaneLabel("ArenaIndex", *root, "", {0, 360, 0}, kGameOverDepth + 2, 36);
  screen->lbl_ArenaName = LaneLabel("ArenaName", *root, "", {0, 310, 0}, kGameOverDepth + 2, 30);
  LocalAvatar(*root, HC_BotGameOverScript::kAvatarHeight, kGameOverDepth + 2, screen->texture_BluePlayeriCon,
              screen->m_BluePlayerIcon, {0, 140, 0});
  screen->lbl_BluePlayerName = LaneLabel("Name", *root, "", {0, 30, 0}, kGameOverDepth + 2, 34);
  screen->lbl_BluePlayerStatus = LaneLabel("Status", *root, "", {0, -60, 0}, kGameOverDepth + 2, 56);
  screen->m_MainMenuButton = ScreenButton(*root, "Home", "Home", {0, -250, 0}, kGameOverDepth + 2);
  root->setActive(false);
  return screen;
}

Handle<HC_GameOverScript> BuildLocalGameOverScreen(GameObject& parent) {
  auto root = LaneObject("GameOver", parent);
  auto screen = root->addComponent<HC_GameOverScript>();
  screen->m_OverLayBg = ObjectOf(LaneSprite("Overlay", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {},
                                            kGameOverDepth));
  screen->m_OverLayBg->setActive(false);
  screen->BgTopAnchor = Anchor(*root, "TopAnchor", {0, kScreenHeight / 4.0f, 0});
  screen->BgBottomAnchor = Anchor(*root, "BottomAnchor", {0, -kScreenHeight / 4.0f, 0});
  screen->BgTop = LaneSprite("BgTop", screen->BgTopAnchor->gameObject(), "HC_VsBandRed", kScreenWidth, kScreenHeight / 2,
                             false, {}, kGameOverDepth + 1);
  screen->BgBottom = LaneSprite("BgBottom", screen->BgBottomAnchor->gameObject(), "HC_VsBandBlue", kScreenWidth,
                                kScreenHeight / 2, false, {}, kGameOverDepth + 1);
  screen->lbl_ArenaIndex = LaneLabel("ArenaIndex", *root, "", {0, 40, 0}, kGameOverDepth + 3, 32);
  screen->lbl_ArenaName = LaneLabel("ArenaName", *root, "", {0, -10, 0}, kGameOverDepth + 3, 26);
  screen->m_RedPlayerBase = LaneObject("Red", *root, {1200, 300, 0});
  screen->m_RedPlayerIcon = LaneSprite("Icon", *screen->m_RedPlayerBase, "HC_Avatar", HC_GameOverScript::kAvatarHeight,
                                       HC_GameOverScript::kAvatarHeight, false, {-120, 0, 0}, kGameOverDepth + 2);
  screen->lbl_RedPlayerName = LaneLabel("Name", *screen->m_RedPlayerBase, "", {60, 30, 0}, kGameOverDepth + 2, 26);
  screen->lbl_RedPlayerStatus = LaneLabel("Status", *screen->m_RedPlayerBase, "", {60, -30, 0}, kGameOverDepth + 2, 36);
  screen->m_BluePlayerBase = LaneObject("Blue", *root, {-1200, -300, 0});
  LocalAvatar(*screen->m_BluePlayerBase, HC_GameOverScript::kAvatarHeight, kGameOverDepth + 2,
              screen->texture_BluePlayeriCon, screen->m_BluePlayerIcon, {-120, 0, 0});
  screen->lbl_BluePlayerName = LaneLabel("Name", *screen->m_BluePlayerBase, "", {60, 30, 0}, kGameOverDepth + 2, 26);
  screen->lbl_BluePlayerStatus = LaneLabel("Status", *screen->m_BluePlayerBase, "", {60, -30, 0}, kGameOverDepth + 2, 36);
  screen->m_ContinueButton = ScreenButton(*root, "Continue", "Replay", {-140, -560, 0}, kGameOverDepth + 4);
  screen->m_MainMenuButton = ScreenButton(*root, "Home", "Home", {140, -560, 0}, kGameOverDepth + 4);
  root->setActive(false);
  return screen;
}

}  // namespace jollivo::lane
