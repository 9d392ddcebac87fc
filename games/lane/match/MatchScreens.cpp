/*
 * Assembles full-screen match views and smaller popups from sprites, labels, figures and buttons,
 * and gives each view's script handles to the widgets it will drive. A builder creates a root
 * under the object it receives, puts the script on it, fills the script's fields and returns the
 * script; texts that depend on the match stay empty, and no result is decided here. The
 * full-screen builders leave their root inactive, so the caller must activate it, while the
 * banners and the win/lose popup keep an active root and hide parts inside it. Overlap is settled
 * by depth numbers counted up from a base per screen, so a new widget has to be fitted into its
 * screen's range.
 */
#include "games/lane/match/MatchScreens.h"

#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/SceneTop.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "games/lane/match/HC_UnlockCard.h"
#include "games/lane/match/AvatarNickNameScript.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_OverTimePopupScript.h"
#include "games/lane/match/HC_VsScreen.h"
#include "games/lane/match/HC_WinLosePopupScript.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

namespace {

// The bases are spaced so that whole screens stack: the overtime banners start at 31, the win/lose
// popup at 38, the game-over screens at 45 and the versus screen at 60. Raising an offset within
// one screen far enough would push its widget into the next screen's range.
constexpr int kVsDepth = 60;
constexpr int kGameOverDepth = 45;
constexpr int kScreenWidth = 720, kScreenHeight = 1280;

Handle<engine::ui::Button> ScreenButton(GameObject& parent, const char* name, const char* text, Vector3 at, int depth) {
  return LaneButton(name, parent, "HC_Button", text, 240, 84, at, depth);
}

// A box that gives a band its size: a picture-less texture widget, which draws nothing.
Handle<engine::ui::Widget> Anchor(GameObject& parent, const char* name, Vector3 at) {
  // The box is 720 by 640, half the screen. Its callers place it at y 320 or -320 (1280 / 4), so
  // the upper box spans 0 to 640, the lower one -640 to 0, and the two bands meet exactly at the
  // middle.
  Handle<engine::ui::Widget> anchor = LaneObject(name, parent, at)->addComponent<engine::ui::TextureWidget>();
  anchor->setSize(kScreenWidth, kScreenHeight / 2);
  return anchor;
}

// The local player's picture: a rendered texture over a default sprite.
void LocalAvatar(GameObject& parent, int height, int depth, Handle<engine::ui::TextureWidget>& picture,
                 Handle<GameObject>& sprite, Vector3 at = {}) {
  // Both handles go back through reference parameters, straight into the script's fields where the
  // types match. The sprite and the picture share one place and size, with the picture one depth
  // higher so that it covers the sprite once it is shown.
  sprite = ObjectOf(LaneSprite("Icon", parent, "HC_Avatar", height, height, false, at, depth));
  picture = LaneObject("Picture", parent, at)->addComponent<engine::ui::TextureWidget>();
  picture->setSize(height, height);
  picture->setDepth(depth + 1);
  // While the picture is off, the default avatar sprite is what the player sees. Whoever assigns a
  // texture has to activate this object as well.
  picture->gameObject().setActive(false);
}

}  // namespace

Handle<HC_VsScreen> BuildVsScreen(GameObject& parent) {
  auto root = LaneObject("VsScreen", parent);
  auto screen = root->addComponent<HC_VsScreen>();
  screen->m_OverlayBg = LaneSprite("Overlay", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {}, kVsDepth);
  screen->m_TopAnchor = Anchor(*root, "TopAnchor", {0, kScreenHeight / 4.0f, 0});
  screen->m_BottomAnchor = Anchor(*root, "BottomAnchor", {0, -kScreenHeight / 4.0f, 0});
  // The band is a child of its anchor, not of the root, so moving the anchor carries the band with
  // it.
  screen->m_TopBand = LaneSprite("TopBand", screen->m_TopAnchor->gameObject(), "HC_VsBandRed", kScreenWidth,
                                 kScreenHeight / 2, false, {}, kVsDepth + 1);
  screen->m_BottomBand = LaneSprite("BottomBand", screen->m_BottomAnchor->gameObject(), "HC_VsBandBlue", kScreenWidth,
                                    kScreenHeight / 2, false, {}, kVsDepth + 1);
  // The pairs hold pointers to the script's handle fields, so the assignment through `line` fills
  // the fields themselves. Both lines start at the centre with the same 12 degree tilt.
  for (auto [line, name] : {std::pair{&screen->m_LeftLine, "LeftLine"}, std::pair{&screen->m_RightLine, "RightLine"}}) {
    *line = LaneSprite(name, *root, "HC_VsLine", kScreenWidth / 2, 10, false, {}, kVsDepth + 2);
    (*line)->gameObject().transform().setLocalRotation(engine::Quaternion::euler({0, 0, 12}));
  }
  screen->m_VsLogo = ObjectOf(LaneSprite("Logo", *root, "HC_VsLogo", 160, 160, false, {}, kVsDepth + 6));
  // The sides start outside the 720 wide view, whose right edge is at x 360: the red icon is 300
  // wide around x 1200, so it begins at 1050. Blue mirrors it at -1200. Until something moves the
  // containers, neither player is visible even on an active screen.
  screen->m_RedContainer = LaneObject("Red", *root, {1200, 330, 0});
  screen->spr_RedPlayerIcon = LaneSprite("Icon", *screen->m_RedContainer, "HC_Avatar", 300, 300, false, {0, 40, 0},
                                         kVsDepth + 3);
  screen->lbl_RedPlayerName = LaneLabel("Name", *screen->m_RedContainer, "", {0, -150, 0}, kVsDepth + 4, 40);
  screen->m_BlueContainer = LaneObject("Blue", *root, {-1200, -330, 0});
  Handle<GameObject> blueIcon;
  // LocalAvatar returns the sprite's object, but this script's field wants the Sprite component,
  // so a local handle takes the object and the component is fetched from it on the next line.
  LocalAvatar(*screen->m_BlueContainer, 300, kVsDepth + 3, screen->texture_BluePlayeriCon, blueIcon, {0, -40, 0});
  screen->spr_BluePlayerIcon = blueIcon->getComponent<engine::ui::Sprite>();
  screen->lbl_BluePlayerName = LaneLabel("Name", *screen->m_BlueContainer, "", {0, 150, 0}, kVsDepth + 4, 40);
  screen->m_WhiteFlash = LaneSprite("Flash", *root, "HC_Flash", kScreenWidth, kScreenHeight, false, {}, kVsDepth + 8);
  // The flash covers the whole screen above the logo and both players, so it has to start fully
  // transparent or it would hide them all. The two buttons sit one depth higher and stay visible
  // through a flash.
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
  LaneSprite("Panel", *root, "HC_Popup", 560, 760, false, {0, 40, 0}, kGameOverDepth + 1)->type =
      engine::ui::Sprite::Type::Sliced;
  screen->lbl_ArenaIndex = LaneLabel("ArenaIndex", *root, "", {0, 360, 0}, kGameOverDepth + 2, 36);
  screen->lbl_ArenaName = LaneLabel("ArenaName", *root, "", {0, 310, 0}, kGameOverDepth + 2, 30);
  // The avatar's size is read from the script's own constant, which keeps the size built here and
  // the one the script knows from drifting apart.
  LocalAvatar(*root, HC_BotGameOverScript::kAvatarHeight, kGameOverDepth + 2, screen->texture_BluePlayeriCon,
              screen->m_BluePlayerIcon, {0, 140, 0});
  screen->lbl_BluePlayerName = LaneLabel("Name", *root, "", {0, 30, 0}, kGameOverDepth + 2, 34);
  screen->lbl_BluePlayerStatus = LaneLabel("Status", *root, "", {0, -60, 0}, kGameOverDepth + 2, 56);
  screen->m_MainMenuButton = ScreenButton(*root, "Home", "Home", {0, -250, 0}, kGameOverDepth + 2);
  // The root goes off only after every part has been made. Single activation of the root then
  // shows the whole popup, apart from the local picture, which has its own switch.
  root->setActive(false);
  return screen;
}

namespace {

// The layout the local and the online screens share: the two bands, the arena, and a panel per
// player with its avatar, name and result; Home at the bottom.
template <class Screen>
Handle<Screen> TwoPanelScreen(GameObject& parent, const char* name, int avatarHeight) {
  // This compiles only for a Screen type that declares every field assigned below, under exactly
  // these names. Renaming a field in one of the two scripts breaks the build here rather than at
  // run time.
  auto root = LaneObject(name, parent);
  auto screen = root->template addComponent<Screen>();
  screen->m_OverLayBg = ObjectOf(LaneSprite("Overlay", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {},
                                            kGameOverDepth));
  // The overlay has its own switch inside the inactive root, so activating the root alone shows
  // the bands without the dimming layer.
  screen->m_OverLayBg->setActive(false);
  screen->BgTopAnchor = Anchor(*root, "TopAnchor", {0, kScreenHeight / 4.0f, 0});
  screen->BgBottomAnchor = Anchor(*root, "BottomAnchor", {0, -kScreenHeight / 4.0f, 0});
  screen->BgTop = LaneSprite("BgTop", screen->BgTopAnchor->gameObject(), "HC_VsBandRed", kScreenWidth, kScreenHeight / 2,
                             false, {}, kGameOverDepth + 1);
  screen->BgBottom = LaneSprite("BgBottom", screen->BgBottomAnchor->gameObject(), "HC_VsBandBlue", kScreenWidth,
                                kScreenHeight / 2, false, {}, kGameOverDepth + 1);
  // The arena's index and name lie across the seam at y 0 where the bands meet, and two depths
  // above the bands so that neither band covers them.
  screen->lbl_ArenaIndex = LaneLabel("ArenaIndex", *root, "", {0, 40, 0}, kGameOverDepth + 3, 32);
  screen->lbl_ArenaName = LaneLabel("ArenaName", *root, "", {0, -10, 0}, kGameOverDepth + 3, 26);
  // As on the versus screen, the player panels wait beyond the screen's edges, red to the right
  // and blue to the left. Icon, name and status are children of the panel's base, so moving the
  // base brings them all in together.
  screen->m_RedPlayerBase = LaneObject("Red", *root, {1200, 300, 0});
  screen->m_RedPlayerIcon = LaneSprite("Icon", *screen->m_RedPlayerBase, "HC_Avatar", avatarHeight, avatarHeight, false,
                                       {-120, 0, 0}, kGameOverDepth + 2);
  screen->lbl_RedPlayerName = LaneLabel("Name", *screen->m_RedPlayerBase, "", {60, 30, 0}, kGameOverDepth + 2, 26);
  screen->lbl_RedPlayerStatus = LaneLabel("Status", *screen->m_RedPlayerBase, "", {60, -30, 0}, kGameOverDepth + 2, 36);
  screen->m_BluePlayerBase = LaneObject("Blue", *root, {-1200, -300, 0});
  LocalAvatar(*screen->m_BluePlayerBase, avatarHeight, kGameOverDepth + 2, screen->texture_BluePlayeriCon,
              screen->m_BluePlayerIcon, {-120, 0, 0});
  screen->lbl_BluePlayerName = LaneLabel("Name", *screen->m_BluePlayerBase, "", {60, 30, 0}, kGameOverDepth + 2, 26);
  screen->lbl_BluePlayerStatus = LaneLabel("Status", *screen->m_BluePlayerBase, "", {60, -30, 0}, kGameOverDepth + 2, 36);
  root->setActive(false);
  return screen;
}

}  // namespace

Handle<HC_GameOverScript> BuildLocalGameOverScreen(GameObject& parent) {
  auto screen = TwoPanelScreen<HC_GameOverScript>(parent, "GameOver", HC_GameOverScript::kAvatarHeight);
  // The buttons are added to a root that TwoPanelScreen has already switched off, so they appear
  // together with the rest of the screen.
  GameObject& root = screen->gameObject();
  // Each button is 240 wide, so centres at -140 and 140 put the inner edges at -20 and 20, a gap
  // of 40. The field and object are named for continuing, while the player reads "Replay".
  screen->m_ContinueButton = ScreenButton(root, "Continue", "Replay", {-140, -560, 0}, kGameOverDepth + 4);
  screen->m_MainMenuButton = ScreenButton(root, "Home", "Home", {140, -560, 0}, kGameOverDepth + 4);
  return screen;
}

Handle<HC_PvP_GameOverScript> BuildPvPGameOverScreen(GameObject& parent) {
  auto screen = TwoPanelScreen<HC_PvP_GameOverScript>(parent, "PvPGameOver", HC_PvP_GameOverScript::kAvatarHeight);
  screen->m_MainMenuButton = ScreenButton(screen->gameObject(), "Home", "Home", {0, -560, 0}, kGameOverDepth + 4);
  // One pass per player: `base` is that player's panel, and the two pointers lead to the fields
  // the pass must fill. The trophy parts become children of the panel and so travel with it; the
  // reward label starts empty 40 above the count.
  for (auto [base, count, reward] :
       {std::tuple{screen->m_BluePlayerBase, &screen->lbl_Blue_TrophyCount, &screen->lbl_Blue_TrophyRewardCount},
        std::tuple{screen->m_RedPlayerBase, &screen->lbl_Red_TrophyCount, &screen->lbl_Red_TrophyRewardCount}}) {
    LaneSprite("Trophy", *base, "HC_Crown", 30, 24, false, {170, 0, 0}, kGameOverDepth + 2);
    *count = LaneLabel("TrophyCount", *base, "0", {215, 0, 0}, kGameOverDepth + 2, 26);
    *reward = LaneLabel("TrophyReward", *base, "", {215, 40, 0}, kGameOverDepth + 3, 26);
  }
  return screen;
}

Handle<HC_TutorialGameOverScript> BuildTutorialGameOverScreen(GameObject& parent) {
  auto root = LaneObject("TutorialGameOver", parent);
  auto screen = root->addComponent<HC_TutorialGameOverScript>();
  LaneSprite("Bg", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {}, kGameOverDepth);
  LaneSprite("Panel", *root, "HC_Popup", 560, 760, false, {0, 40, 0}, kGameOverDepth + 1)->type =
      engine::ui::Sprite::Type::Sliced;
  screen->lbl_ArenaIndex = LaneLabel("ArenaIndex", *root, "", {0, 360, 0}, kGameOverDepth + 2, 36);
  screen->lbl_ArenaName = LaneLabel("ArenaName", *root, "", {0, 310, 0}, kGameOverDepth + 2, 30);
  LocalAvatar(*root, HC_TutorialGameOverScript::kAvatarHeight, kGameOverDepth + 2, screen->texture_BluePlayeriCon,
              screen->m_BluePlayerIcon, {0, 160, 0});
  screen->lbl_BluePlayerName = LaneLabel("Name", *root, "", {0, 50, 0}, kGameOverDepth + 2, 34);
  // The progress bar and the "Training complete!" text occupy the same spot at y -60. They are
  // alternatives, so the text starts hidden, and showing it calls for hiding the bar.
  screen->m_TutorialProgressionContainer = LaneObject("Progress", *root, {0, -60, 0});
  LaneSprite("Bar", *screen->m_TutorialProgressionContainer, "HC_BarBg", 400, 30, false, {}, kGameOverDepth + 2)->type =
      engine::ui::Sprite::Type::Sliced;
  screen->spr_ProgressBarFiller = LaneSprite("Fill", *screen->m_TutorialProgressionContainer, "HC_ManaFill", 392, 22,
                                             false, {}, kGameOverDepth + 3);
  // In filled mode the fill amount decides how much of the sprite is drawn, so the script can move
  // the bar without resizing it. At 392 by 22 inside a 400 by 30 frame, the fill leaves a border
  // of 4 on every side.
  screen->spr_ProgressBarFiller->type = engine::ui::Sprite::Type::Filled;
  screen->spr_ProgressBarFiller->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  screen->m_TutorialCompleted = LaneObject("Completed", *root, {0, -60, 0});
  LaneLabel("Label", *screen->m_TutorialCompleted, "Training complete!", {}, kGameOverDepth + 3, 36);
  screen->m_TutorialCompleted->setActive(false);
  screen->m_VsBotButton = ScreenButton(*root, "VsBot", "Continue", {0, -250, 0}, kGameOverDepth + 2);
  // The label is found by position: this relies on LaneButton making the text the button's first
  // child. Putting another child before it would leave the script without its label.
  screen->lbl_ButtonText = screen->m_VsBotButton->gameObject().transform().child(0)->gameObject().getComponent<engine::ui::Label>();
  // Ten above the screen's base lifts the card over the panel, bar and button, whose depths end a
  // few steps above that base, while its own base of 55 stays under the versus screen's 60.
  screen->unlockCard = BuildUnlockCard(*root, kGameOverDepth + 10);
  root->setActive(false);
  return screen;
}

Handle<Hornclash::AvatarNickNameScript> BuildAvatarNickNameScreen(GameObject& parent) {
  auto root = LaneObject("AvatarNickName", parent);
  // Here the root is switched off before the script is added, not at the end as in the other
  // full-screen builders, so the script joins an object that is already inactive. Keep this order
  // when adding parts.
  root->setActive(false);
  auto screen = root->addComponent<Hornclash::AvatarNickNameScript>();
  LaneSprite("Bg", *root, "HC_Overlay", kScreenWidth, kScreenHeight, false, {}, kGameOverDepth);
  LaneSprite("Panel", *root, "HC_Popup", 640, 1100, false, {}, kGameOverDepth + 1)->type = engine::ui::Sprite::Type::Sliced;
  screen->spr_Player_iCon = LaneSprite("Avatar", *root, "HC_Avatar", 300, 300, false, {0, 330, 0}, kGameOverDepth + 2);
  // In this file LaneSprite's flag is true only for this field and for the avatar items' backs,
  // the sprites that also carry an input field or a button.
  auto field = LaneSprite("Name", *root, "HC_BarBg", 460, 70, true, {0, 120, 0}, kGameOverDepth + 2);
  field->type = engine::ui::Sprite::Type::Sliced;
  auto text = LaneLabel("Text", field->gameObject(), "", {}, kGameOverDepth + 3, 34);
  screen->m_PlayerInput = field->gameObject().addComponent<engine::ui::InputField>();
  // The input field writes into a separate label, which must exist first and lies one depth above
  // the field's background.
  screen->m_PlayerInput->label = text;
  screen->lbl_AlertMsg = LaneLabel("Alert", *root, "", {0, 60, 0}, kGameOverDepth + 3, 26);
  screen->lbl_AlertMsg->gameObject().setActive(false);
  // Items are laid out at their designed size (pictures 190 high) and shown at 0.6 of it.
  auto grid = LaneObject("Grid", *root, {-189, -20, 0});
  grid->transform().setLocalScale({0.6f, 0.6f, 1});
  screen->m_Grid = grid->addComponent<engine::ui::Grid>();
  // Cells of 210 shown at 0.6 are 126 apart. With the first column at the grid's own x of -189,
  // four columns fall at -189, -63, 63 and 189, centred on the screen. Changing the scale, the
  // cell size or the column count means working out that x again.
  screen->m_Grid->cellWidth = 210;
  screen->m_Grid->cellHeight = 210;
  screen->m_Grid->maxPerLine = 4;
  // A function stands in for a prefab: every call builds a new item under the object passed in. It
  // captures nothing, so it stays valid after this builder has returned.
  screen->prfb_AvatarItem = [](GameObject& under) {
    auto back = LaneSprite("Item", under, "HC_CardSlot", 200, 200, true, {}, kGameOverDepth + 2);
    auto item = back->gameObject().addComponent<Hornclash::AvatarNickNameItemScript>();
    item->m_Bg = back->gameObject().addComponent<engine::ui::Button>();
    // The mark is 206 wide against the item's 200, so it shows as a rim of 3 around the back. Its
    // depth lies between the back and the icon, which keeps the avatar visible when the item is
    // selected.
    item->SelecteBg = ObjectOf(LaneSprite("Selected", back->gameObject(), "HC_LaneLight", 206, 206, false, {}, kGameOverDepth + 3));
    item->SelecteBg->setActive(false);
    item->m_AvatarIcon = LaneSprite("Icon", back->gameObject(), "HC_Avatar", 100, 100, false, {}, kGameOverDepth + 4);
    return item;
  };
  screen->m_CloseButton = ScreenButton(*root, "Confirm", "OK", {0, -470, 0}, kGameOverDepth + 2);
  return screen;
}

Handle<HC_OverTimePopupScript> BuildOverTimeBanners(GameObject& parent) {
  constexpr int kDepth = 31;
  auto root = LaneObject("OverTimeBanners", parent, {0, 80, 0});
  auto banners = root->addComponent<HC_OverTimePopupScript>();
  // Each banner gets its own inactive object while the root stays active, so the script can show
  // one without the other. The lambda holds `root` by reference and must not outlive this
  // function.
  const auto banner = [&root](const char* name) {
    auto back = LaneSprite(name, *root, "HC_Popup", 520, 130, false, {}, kDepth);
    back->type = engine::ui::Sprite::Type::Sliced;
    back->gameObject().setActive(false);
    return ObjectOf(back);
  };
  banners->m_OverTimeCantainer = banner("OverTime");
  LaneLabel("Label", *banners->m_OverTimeCantainer, "OVERTIME", {}, kDepth + 1, 60);
  banners->m_Mana2X = banner("Mana2X");
  // A dark copy under the text, a little offset, reads on any field behind the banner.
  banners->lbl_x2mana1 = LaneLabel("Shadow", *banners->m_Mana2X, "", {3, -3, 0}, kDepth + 1, 56);
  // Both labels start empty and need the same text each time, or the shadow no longer matches the
  // words above it.
  banners->lbl_x2mana1->setColor({0, 0, 0, 0.6f});
  banners->lbl_x2mana2 = LaneLabel("Label", *banners->m_Mana2X, "", {}, kDepth + 2, 56);
  return banners;
}

Handle<HC_WinLosePopupScript> BuildWinLosePopup(GameObject& anchor) {
  // The popup's range of 38 to 42 puts it over the overtime banners and under the game-over
  // screens, which cover it when they open.
  constexpr int kDepth = 38;
  auto popup = LaneObject("WinLosePopup", anchor);
  // The container comes first, so that the script's creation hides it.
  auto container = LaneObject("Container", *popup);
  // The banner is a skeletal figure; its picture shows only when the figure's data is missing.
  auto bannerSkeleton = LaneFigure("BannerFigure", *container, HC_WinLosePopupScript::kBannerSkeleton, 420, 250, {}, kDepth);
  auto banner = LaneSprite("Banner", *container, "HC_VsBandBlue", 420, 250, false, {}, kDepth);
  // Exactly one of the two banners is meant to be seen. Both have the same size, place and depth,
  // so leaving the sprite on beside a valid figure would make them compete.
  banner->gameObject().setActive(!bannerSkeleton->valid());
  // Towers over the title's ribbon, the avatar left of it.
  auto towers = LaneObject("Towers", *container, {0, 52, 0});
  auto players = LaneObject("Player", *container, {0, -60, 0});
  std::array<Handle<engine::anim::SkeletonAnimation>, 3> towerFigures, crowns;
  for (int i = 0; i < 3; ++i) {
    // The offsets for i = 0, 1, 2 are -110, 0 and 110, which centres the row on its container.
    // Slot i of `crowns` belongs to the tower in slot i of `towerFigures`: same x, 44 higher and
    // one depth in front.
    const float x = float(i - 1) * 110;
    towerFigures[size_t(i)] = LaneFigure("Tower-" + std::to_string(i), *towers, HC_WinLosePopupScript::kTowerSkeleton, 72,
                                         66, {x, 0, 0}, kDepth + 1);
    crowns[size_t(i)] = LaneFigure("Crown-" + std::to_string(i), *towers, HC_WinLosePopupScript::kCrownSkeleton, 48, 38,
                                   {x, 44, 0}, kDepth + 2);
  }
  // The title's word rides its figure's "word" bone, over the ribbon.
  auto titleFigure = LaneFigure("TitleFigure", *container, HC_WinLosePopupScript::kTitleSkeleton, 240, 48, {0, -10, 0},
                                kDepth + 3);
  titleFigure->gameObject().setActive(false);  // until the sequence names the result
  auto title = LaneLabel("Result", *container, "", {0, -10, 0}, kDepth + 4, 40);
  // The label is a sibling of the title figure, not its child, and takes its place from the bone
  // through this follower. Switching the figure on therefore does not show the word: each has its
  // own switch, and both start off.
  auto rides = title->gameObject().addComponent<engine::anim::BoneFollower>();
  rides->setSkeleton(titleFigure);
  rides->setBone("word");
  title->gameObject().setActive(false);
  auto trophies = LaneObject("Trophies", *container, {150, -60, 0});
  auto script = popup->addComponent<HC_WinLosePopupScript>();
  script->m_Container = container;
  script->spr_Banner = banner;
  script->m_BannerSkeleton = bannerSkeleton;
  script->m_TowerContainer = towers;
  script->m_PlayerContainer = players;
  script->listTowers = towerFigures;
  script->listCrowns = crowns;
  script->lbl_Title = title;
  script->m_TitleSkeleton = titleFigure;
  script->m_TrophyGroup = trophies;
  // The count hangs under the trophy group, so hiding the group is enough to hide the number.
  script->lbl_TrophyCount = LaneLabel("Count", *trophies, "", {}, kDepth + 3, 28);
  script->spr_PlayerIcon = LaneSprite("Icon", *players, "HC_Avatar", 90, 90, false, {-165, 0, 0}, kDepth + 2);
  // This picture stays active, unlike the one LocalAvatar makes. Without a texture it draws
  // nothing, so the default icon one depth below shows through until a texture is set.
  script->texture_PlayerIcon = LaneObject("Picture", *players, {-165, 0, 0})->addComponent<engine::ui::TextureWidget>();
  script->texture_PlayerIcon->setSize(90, 90);
  script->texture_PlayerIcon->setDepth(kDepth + 3);
  script->lbl_PlayerName = LaneLabel("Name", *players, "", {0, 0, 0}, kDepth + 3, 28);
  return script;
}

}  // namespace jollivo::lane
