/*
 * Builds the splash and main menu scenes in code: each helper makes one screen's objects, adds its
 * script and fills the script's handles, then returns what later steps need. What the screens do
 * lives in those scripts; here are positions, depths and links. BuildMainMenuScene sets the order,
 * making shared screens such as the skin picker, the alert and the store before the screens that
 * take them, and closing two-way links once both ends exist. The menu object sleeps until its
 * handles are filled. Positions are relative to the parent object.
 */
#include "games/board/menu/MainMenuScene.h"

#include <array>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/Collider.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/menu/DQ_DailyRewardScript.h"
#include "games/board/menu/DQ_EnterRoomIdScript.h"
#include "games/board/menu/DQ_GameModeScript.h"
#include "games/board/menu/CoinStoreWidgets.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/menu/GameModeScript.h"
#include "games/board/menu/LudoSplashScript.h"
#include "games/board/menu/MainMenuScript.h"
#include "games/board/menu/MenuDialogs.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/menu/RulesScript.h"
#include "games/board/menu/SelectYourColorScreenScript.h"
#include "games/board/shell/AndroidBackKeyManager.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_ProfileScreenScript.h"
#include "games/board/shell/DQ_SelectOnlineScript.h"
#include "games/board/shell/DQ_SettingsScreenScript.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/shell/DicequestScenes.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfileiConScript.h"
#include "framework/UtilPictures.h"
#include "games/mini/common/SceneParts.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;

// Base depth of the set-up screens; a higher depth draws over a lower one. Screens opened from
// others add to it: room code, heroes and rules 40, skin picker 50, daily rewards, settings and
// the profile screens 60, store and nickname 70, exit and avatar picker 80, the coin alert 90, the
// alert popup 100. A new screen needs an offset above the screen that opens it.
constexpr int kScreenDepth = 200;
// The colour screen's index order for its buttons, frames and characters. The pass-and-play rows,
// the online set-up and the heroes screen each have an order of their own, so an index must not be
// carried from one to another.
constexpr std::array<const char*, 4> kColours = {"Blue", "Red", "Green", "Yellow"};

// The sprite must exist, as it is dereferenced; this serves scripts that only switch an object on
// and off and so keep the object, not the sprite.
Handle<GameObject> ObjectOf(const Handle<engine::ui::Sprite>& sprite) { return Handle<GameObject>(&sprite->gameObject()); }

Handle<engine::ui::Sprite> SlicedSprite(const std::string& name, GameObject& parent, const std::string& sprite, int w, int h,
                                        engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> picture = common::MakeSprite(name, parent, sprite, w, h, at, depth);
  // Sliced stretches the middle and keeps the border's thickness, which lets one frame picture
  // serve several shapes: dq_select_wide is used at 190 x 100, 260 x 110 and 166 x 236.
  picture->type = engine::ui::Sprite::Type::Sliced;
  return picture;
}

Handle<GameObject> LoadingOverlay(GameObject& parent, int depth) {
  Handle<GameObject> loading = GameObject::create("Loading", parent);
  // The shade is tappable and covers 720 x 1280, so while a scene loads it takes the taps meant
  // for the buttons under it. For that the caller must pass a depth above the rest of its screen.
  common::MakeTappable("Shade", *loading, "dq_loading", 720, 1280, {}, depth);
  MenuLabel(*loading, "Label", "Loading...", {}, 48, depth + 1);
  loading->setActive(false);
  return loading;
}

// A character preview: the UI camera draws its figure on the screen's panel.
Handle<engine::anim::SkeletonAnimation> Preview(GameObject& parent, const std::string& name, engine::Vector3 at, int depth) {
  Handle<GameObject> holder = GameObject::create(name, parent);
  holder->transform().setLocalPosition(at);
  // The default size; callers that need a smaller figure set the scale again afterwards, as the
  // pass-and-play rows (0.75) and the menu's showcase (0.8) do.
  holder->transform().setLocalScale({1.2f, 1.2f, 1});
  Handle<engine::anim::SkeletonAnimation> figure = holder->addComponent<engine::anim::SkeletonAnimation>();
  // The figure is no sprite, so this widget gives it a depth and with it a place among the panel's
  // sprites and labels.
  holder->addComponent<engine::ui::FigureWidget>()->setDepth(depth);
  return figure;
}

// The mode choice: fast, classic, fast classic, each with its tick.
void AddModeChoice(GameObject& panel, float y, int depth) {
  Handle<GameObject> holder = GameObject::create("GameMode", panel);
  holder->transform().setLocalPosition({0, y, 0});
  Handle<DQ_GameModeScript> modes = holder->addComponent<DQ_GameModeScript>();
  // Names, captions, buttons and ticks share one index, and the assignments at the end tie it to
  // the script's named fields: 0 fast, 1 classic, 2 fast classic.
  const std::array<const char*, 3> names = {"Fast", "Classic", "FastClassic"};
  const std::array<const char*, 3> texts = {"Fast", "Classic", "Fast Classic"};
  std::array<Handle<GameObject>, 3> ticks;
  std::array<Handle<engine::ui::Button>, 3> buttons;
  for (size_t i = 0; i < 3; ++i) {
    // Centres fall at -190, 0 and 190; with buttons 180 wide that leaves a gap of 10.
    buttons[i] = MenuButton(*holder, names[i], "dq_button", 180, 80, {-190.0f + 190 * float(i), 0, 0}, texts[i], depth);
    // MenuButton makes the caption itself and returns only the button, so the label has to be
    // looked up under it to change its size.
    buttons[i]->gameObject().getComponentInChildren<engine::ui::Label>(true)->setFontSize(24);
    ticks[i] = ObjectOf(common::MakeSprite("Tick", buttons[i]->gameObject(), "dq_tick", 40, 40, {70, 30, 0}, depth + 2));
  }
  modes->m_FastModeButton = buttons[0], modes->m_ClassicModeButton = buttons[1], modes->m_FastClassicModeButton = buttons[2];
  modes->m_Fast_Tick = ticks[0], modes->m_Classic_Tick = ticks[1], modes->m_FastClassic_Tick = ticks[2];
}

Handle<GameObject> BuildColourScreen(GameObject& top, const Handle<DQ_SkinScreenScript>& skins) {
  const int depth = kScreenDepth;
  Handle<GameObject> screen = MenuPanel(top, "SelectYourColor", 640, 960, depth);
  Handle<SelectYourColorScreenScript> colours = screen->addComponent<SelectYourColorScreenScript>();
  MenuLabel(*screen, "Title", "Select your colour", {0, 410, 0}, 44, depth + 3);
  for (size_t i = 0; i < 4; ++i) {
    const std::string colour = kColours[i];
    std::string sprite = colour + "_tab";
    // Sprite names start in lower case while the object names do not: 'B' - 'A' + 'a' is 'b', so
    // "Blue_tab" becomes "blue_tab". This holds only for names that begin with a capital A to Z.
    sprite[0] = static_cast<char>(sprite[0] - 'A' + 'a');
    const float x = -225.0f + 150 * float(i);
    auto button = MenuButton(*screen, colour, sprite, 110, 110, {x, 190, 0}, "", depth + 2);
    colours->m_ColourButtons[i] = button;
    colours->m_ColourSelected[i] =
        ObjectOf(common::MakeSprite("Selected", button->gameObject(), "dq_select", 140, 140, {}, depth + 4));
    // Each colour's character stands over its button.
    colours->characters[i] = Preview(*screen, colour + "Character", {x, 255, 0}, depth + 3);
  }
  // The caption is passed empty and the label made on its own below, because the script needs a
  // handle to it.
  colours->m_Bot1Button = MenuButton(*screen, "Bot1", "dq_button", 240, 90, {-140, 40, 0}, "", depth + 2);
  colours->m_Bot3Button = MenuButton(*screen, "Bot3", "dq_button", 240, 90, {140, 40, 0}, "", depth + 2);
  colours->lbl_2Player = MenuLabel(colours->m_Bot1Button->gameObject(), "Players", "2 Players", {}, 32, depth + 3);
  colours->lbl_4Player = MenuLabel(colours->m_Bot3Button->gameObject(), "Players", "4 Players", {}, 32, depth + 3);
  colours->m_Bot1Selected =
      ObjectOf(SlicedSprite("Selected", colours->m_Bot1Button->gameObject(), "dq_select_wide", 260, 110, {}, depth + 4));
  colours->m_Bot3Selected =
      ObjectOf(SlicedSprite("Selected", colours->m_Bot3Button->gameObject(), "dq_select_wide", 260, 110, {}, depth + 4));
  AddModeChoice(*screen, -110, depth + 2);
  colours->m_SkinsButton = MenuButton(*screen, "Skins", "dq_button", 200, 80, {0, -220, 0}, "Skins", depth + 2);
  // The same picker serves the pass-and-play screen, which is why that screen's script sets the
  // picker's callback again each time it is shown.
  colours->skinScreenScript = skins;
  colours->m_PlayButton = MenuButton(*screen, "Play", "dq_button", 280, 100, {0, -345, 0}, "Play", depth + 2);
  colours->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {285, 415, 0}, "", depth + 2);
  // Called only after m_CloseButton is filled, since the handle is an argument; earlier it would
  // pass an empty one.
  CloseOnBack(*screen, colours->m_CloseButton);
  // At 20 above the screen's base, and its label at 21, it covers the frames and ticks, which go
  // no higher than 4.
  colours->m_LoadingScreen = LoadingOverlay(*screen, depth + 20);
  return screen;
}

// The pass-and-play screen: the player counts, the four seat rows (red, yellow, green, blue)
// with their boxes, names and edit buttons, the two pair buttons behind the rows' halves.
Handle<GameObject> BuildPassAndPlayScreen(GameObject& top, const Handle<DQ_SkinScreenScript>& skins) {
  const int depth = kScreenDepth;
  Handle<GameObject> screen = MenuPanel(top, "PassAndPlay", 640, 1040, depth);
  Handle<GameModeScript> seats = screen->addComponent<GameModeScript>();
  MenuLabel(*screen, "Title", "Pass and Play", {0, 450, 0}, 44, depth + 3);
  for (size_t i = 0; i < 3; ++i) {
    // Index 0 is the two-player button, and GameModeScript::Start counts the same way (i + 2), so
    // the buttons must stay in the order 2, 3, 4.
    const std::string players = std::to_string(i + 2);
    auto button = MenuButton(*screen, "P" + players, "dq_button", 170, 80, {-190.0f + 190 * float(i), 325, 0}, "", depth + 2);
    seats->m_PlayerCountButtons[i] = button;
    seats->m_SelectedBgs[i] = ObjectOf(SlicedSprite("Selected", button->gameObject(), "dq_select_wide", 190, 100, {}, depth + 4));
    seats->lbl_Players[i] = MenuLabel(button->gameObject(), "Players", players + " Players", {}, 28, depth + 3);
  }
  // The order is also the pairing: GameModeScript's first pair takes rows 0 and 1, its second rows
  // 2 and 3. Reordering the colours changes who plays whom.
  const std::array<const char*, 4> rows = {"Red", "Yellow", "Green", "Blue"};
  // Rows stand at 205, 100, -5 and -110, so each pair button is centred on its two rows: (205 +
  // 100) / 2 is about 152, and (-5 - 110) / 2 about -58. At depth + 2 they lie under the rows' own
  // widgets, which start at depth + 5.
  seats->PlayerBgButton1 = MenuButton(*screen, "Pair1", "dq_pair", 600, 200, {0, 152, 0}, "", depth + 2);
  seats->PlayerBgButton2 = MenuButton(*screen, "Pair2", "dq_pair", 600, 200, {0, -58, 0}, "", depth + 2);
  for (size_t i = 0; i < 4; ++i) {
    const std::string colour = rows[i];
    // The object's name is data: GameModeScript passes it to the match as the seat ("RedPlayer")
    // and uses it to read and store the colour's name. Renaming the object breaks both.
    Handle<GameObject> row = GameObject::create(colour + "Player", *screen);
    row->transform().setLocalPosition({0, 205.0f - 105 * float(i), 0});
    Handle<UserSelectScript> user = row->addComponent<UserSelectScript>();
    seats->arrUserSelect[i] = user;
    // Numbered by row: red 1, yellow 2, green 3, blue 4. These are not the skin ids, where green
    // is 2, blue 3 and yellow 4.
    user->avatarIndex = int(i) + 1;
    user->CheckBox = MenuButton(*row, "CheckBox", "curcal1", 70, 70, {-240, 0, 0}, "", depth + 5);
    user->m_CheckBoxOn = ObjectOf(common::MakeSprite("On", user->CheckBox->gameObject(), "dq_tick", 50, 50, {}, depth + 6));
    std::string tab = colour + "_tab";
    tab[0] = static_cast<char>(tab[0] - 'A' + 'a');
    common::MakeSprite("Colour", *row, tab, 70, 70, {-150, 0, 0}, depth + 5);
    // The colour's character stands on its square; the characters go blue, red, green, yellow.
    constexpr std::array<size_t, 4> kCharacterOf = {1, 3, 2, 0};
    // Yellow is row 1 and goes to characters[3], blue is row 3 and goes to characters[0]. Storing
    // by the row index would dress two rows in each other's colours.
    seats->characters[kCharacterOf[i]] = Preview(*row, "Character", {-150, -32, 0}, depth + 6);
    seats->characters[kCharacterOf[i]]->gameObject().transform().setLocalScale({0.75f, 0.75f, 1});
    // Tappable because the input sits on the field itself.
    Handle<engine::ui::Sprite> field = common::MakeTappable("Name", *row, "dq_field", 280, 70, {50, 0, 0}, depth + 5);
    field->type = engine::ui::Sprite::Type::Sliced;
    // Two labels share this spot. This one holds the name that Play reads; the input's own label,
    // one step higher, shows what is being typed. EditNameOnTap empties the input's text.
    user->lbl_Name = MenuLabel(field->gameObject(), "Label", "", {}, 32, depth + 6);
    user->EditNameInput = field->gameObject().addComponent<engine::ui::InputField>();
    user->EditNameInput->label = MenuLabel(field->gameObject(), "Input", "", {0, 0, 0}, 32, depth + 7);
    // The other name fields, in NameField and on the statistics popup, use the same limit of 12;
    // change them together.
    user->EditNameInput->characterLimit = 12;
    // The index is what the script passes to EditNameOnTap, so it must stay the row's own.
    seats->m_EditNameButtons[i] = MenuButton(*row, "Edit", "dq_edit", 70, 70, {240, 0, 0}, "", depth + 5);
  }
  // A second set of mode buttons beside the colour screen's. Both read and write the profile's
  // iGameMode, so a mode chosen on one is ticked on the other when that one is next shown.
  AddModeChoice(*screen, -280, depth + 2);
  seats->m_SkinsButton = MenuButton(*screen, "Skins", "dq_button", 160, 80, {230, -410, 0}, "Skins", depth + 2);
  seats->skinScreenScript = skins;
  seats->m_PlayButton = MenuButton(*screen, "Play", "dq_button", 280, 100, {0, -410, 0}, "Play", depth + 2);
  seats->m_BackButton = MenuButton(*screen, "Back", "dq_close", 80, 80, {280, 415, 0}, "", depth + 2);
  CloseOnBack(*screen, seats->m_BackButton);
  seats->m_LoadingScreen = LoadingOverlay(*screen, depth + 20);
  return screen;
}

Handle<GameObject> BuildRoomCodeScreen(GameObject& top) {
  const int depth = kScreenDepth + 40;  // over the friends screen it comes from
  Handle<GameObject> screen = MenuPanel(top, "EnterRoomId", 640, 640, depth);
  Handle<DQ_EnterRoomIdScript> code = screen->addComponent<DQ_EnterRoomIdScript>();
  MenuLabel(*screen, "Title", "Enter Room Code", {0, 240, 0}, 44, depth + 3);
  Handle<engine::ui::Sprite> field = common::MakeTappable("RoomId", *screen, "dq_field", 460, 100, {0, 90, 0}, depth + 2);
  field->type = engine::ui::Sprite::Type::Sliced;
  // No characterLimit is set, unlike on the name fields, because long codes are accepted as typed.
  code->m_RoomIdInput = field->gameObject().addComponent<engine::ui::InputField>();
  code->m_RoomIdInput->label = MenuLabel(field->gameObject(), "Label", "", {}, 36, depth + 3);
  code->lbl_AlertMsg = MenuLabel(*screen, "AlertMsg", "", {0, -20, 0}, 30, depth + 3);
  // Starts hidden; it has text only while the script shows a message.
  code->lbl_AlertMsg->gameObject().setActive(false);
  code->m_PlayButton = MenuButton(*screen, "Play", "dq_button", 280, 100, {0, -160, 0}, "Join", depth + 2);
  code->character = Preview(*screen, "Character", {-225, -215, 0}, depth + 3);
  code->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {280, 280, 0}, "", depth + 2);
  CloseOnBack(*screen, code->m_CloseButton);
  code->m_LoadingScreen = LoadingOverlay(*screen, depth + 20);
  return screen;
}

// The four colours' buttons (red, green, blue, yellow) and, over them, the pack's characters in
// the previews' order (blue, red, green, yellow).
void AddColoursAndPreviews(GameObject& screen, MatchSetupScript& setup, float y, int depth) {
  // This is the order of the set-up scripts' m_ColourButtons. It differs from the colour screen's
  // kColours and from the preview order below.
  constexpr std::array<const char*, 4> kSetupColours = {"Red", "Green", "Blue", "Yellow"};
  for (size_t i = 0; i < 4; ++i) {
    std::string sprite = std::string(kSetupColours[i]) + "_tab";
    sprite[0] = static_cast<char>(sprite[0] - 'A' + 'a');
    setup.m_ColourButtons[i] =
        MenuButton(screen, kSetupColours[i], sprite, 100, 100, {-225.0f + 150 * float(i), y, 0}, "", depth + 2);
  }
  // Each character stands over its colour's button.
  constexpr std::array<size_t, 4> kButtonOf = {2, 0, 1, 3};
  constexpr std::array<const char*, 4> kPreviewNames = {"BluePreview", "RedPreview", "GreenPreview", "YellowPreview"};
  // Blue, preview 0, maps to button 2 and so stands at x = -225 + 150 x 2 = 75, 70 above that
  // button; red, preview 1, maps to button 0 at -225. If the button order changes, kButtonOf must
  // change with it.
  for (size_t i = 0; i < 4; ++i)
    setup.previews[i] = Preview(screen, kPreviewNames[i], {-225.0f + 150 * float(kButtonOf[i]), y + 70, 0}, depth + 3);
}

// The bet's stepper and its two labels, the skins button beside them.
void AddBetStepper(GameObject& screen, MatchSetupScript& setup, float y, int depth) {
  setup.m_DecButton = MenuButton(screen, "Dec", "dq_arrow_left", 80, 80, {-170, y, 0}, "", depth + 2);
  setup.m_IncButton = MenuButton(screen, "Inc", "dq_arrow_right", 80, 80, {170, y, 0}, "", depth + 2);
  // The field is only a backdrop: it lies at the arrows' depth, and the bet's figure is drawn one
  // step above it.
  common::MakeSprite("EntryBg", screen, "dq_field", 220, 80, {0, y, 0}, depth + 2)->type = engine::ui::Sprite::Type::Sliced;
  setup.lbl_EntryValue = MenuLabel(screen, "EntryValue", "", {0, y, 0}, 36, depth + 3);
  // Prize and skins button hang 120 below the stepper, so the y passed in moves the whole group:
  // -120 puts them at -240 on the online screen, -20 at -140 on the friends screen, where two
  // buttons need the room below.
  setup.lbl_WinPrice = MenuLabel(screen, "WinPrice", "", {-110, y - 120, 0}, 30, depth + 3);
  // The width stays 220 and only the height grows, so a longer prize text wraps downwards. The
  // label spans -220 to 0, clear of the skins button, which begins at 30.
  setup.lbl_WinPrice->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  setup.lbl_WinPrice->setSize(220, 80);
  setup.m_SkinsButton = MenuButton(screen, "Skins", "dq_button", 200, 80, {130, y - 120, 0}, "Skins", depth + 2);
}

// What both set-up screens end with: close, the loading overlay, the alert and the picker.
void FinishSetupScreen(GameObject& screen, MatchSetupScript& setup, const Handle<DQ_InsufficientCoinGem>& alert,
                       const Handle<DQ_HerosScreenScript>& skins, int depth) {
  setup.m_CloseButton = MenuButton(screen, "Close", "dq_close", 80, 80, {280, 460, 0}, "", depth + 2);
  CloseOnBack(screen, setup.m_CloseButton);
  // Made on the given screen at its depth + 20, above the rest of that screen; the two set-up
  // screens each get their own.
  setup.m_LoadingScreen = LoadingOverlay(screen, depth + 20);
  setup.insufficientCoinGem = alert;
  // Here the skins button leads to the heroes screen, where packs are bought and chosen, not to
  // the small picker used by the colour and pass-and-play screens.
  setup.herosScreenScript = skins;
}

Handle<GameObject> BuildOnlineScreen(GameObject& top, const Handle<DQ_InsufficientCoinGem>& alert,
                                     const Handle<DQ_HerosScreenScript>& skins) {
  const int depth = kScreenDepth;
  Handle<GameObject> screen = MenuPanel(top, "SelectOnline", 640, 1000, depth);
  Handle<DQ_SelectOnlineScript> setup = screen->addComponent<DQ_SelectOnlineScript>();
  MenuLabel(*screen, "Title", "Play Online", {0, 430, 0}, 44, depth + 3);
  AddColoursAndPreviews(*screen, *setup, 170, depth);
  // Needs m_ColourButtons, so it comes after AddColoursAndPreviews; the frames hang on the buttons
  // and share their index. The friends screen has no such frames.
  for (size_t i = 0; i < 4; ++i)
    setup->m_ColourSelected[i] =
        ObjectOf(common::MakeSprite("Selected", setup->m_ColourButtons[i]->gameObject(), "dq_select", 130, 130, {}, depth + 4));
  setup->m_Bot1Button = MenuButton(*screen, "Bot1", "dq_button", 240, 90, {-140, 20, 0}, "", depth + 2);
  setup->m_Bot3Button = MenuButton(*screen, "Bot3", "dq_button", 240, 90, {140, 20, 0}, "", depth + 2);
  setup->lbl_2Player = MenuLabel(setup->m_Bot1Button->gameObject(), "Players", "2 Players", {}, 32, depth + 3);
  setup->lbl_4Player = MenuLabel(setup->m_Bot3Button->gameObject(), "Players", "4 Players", {}, 32, depth + 3);
  setup->m_Bot1Selected =
      ObjectOf(SlicedSprite("Selected", setup->m_Bot1Button->gameObject(), "dq_select_wide", 260, 110, {}, depth + 4));
  setup->m_Bot3Selected =
      ObjectOf(SlicedSprite("Selected", setup->m_Bot3Button->gameObject(), "dq_select_wide", 260, 110, {}, depth + 4));
  AddBetStepper(*screen, *setup, -120, depth);
  // The buttons that start a match are made by each screen and not by the shared helpers, because
  // the friends screen has two of them, create and join.
  setup->m_PlayButton = MenuButton(*screen, "Play", "dq_button", 300, 100, {0, -400, 0}, "Play", depth + 2);
  FinishSetupScreen(*screen, *setup, alert, skins, depth);
  return screen;
}

Handle<GameObject> BuildFriendsScreen(GameObject& top, const Handle<GameObject>& roomCode,
                                      const Handle<DQ_InsufficientCoinGem>& alert, const Handle<DQ_HerosScreenScript>& skins) {
  const int depth = kScreenDepth;
  Handle<GameObject> screen = MenuPopup(top, "PlayWithFriend", 640, 1000, depth);
  Handle<DQ_PlayWithFriendScript> setup = screen->addComponent<DQ_PlayWithFriendScript>();
  MenuLabel(*screen, "Title", "Play with Friends", {0, 430, 0}, 44, depth + 3);
  AddColoursAndPreviews(*screen, *setup, 170, depth);
  AddBetStepper(*screen, *setup, -20, depth);
  setup->m_CreatRoomButton = MenuButton(*screen, "Create", "dq_button", 300, 100, {0, -280, 0}, "Create Room", depth + 2);
  setup->m_JoinRoomButton = MenuButton(*screen, "Join", "dq_button", 300, 100, {0, -400, 0}, "Join Room", depth + 2);
  // The code screen is built before this one and sits 40 higher, so it opens over this screen.
  setup->m_EnterRoomIdScreen = roomCode;
  FinishSetupScreen(*screen, *setup, alert, skins, depth);
  return screen;
}

// The skin picker over the set-up screens: the current pack's four characters, each its button.
Handle<DQ_SkinScreenScript> BuildSkinScreen(GameObject& top) {
  // Above the screens that open it, whose highest widget is the loading label at kScreenDepth +
  // 21.
  const int depth = kScreenDepth + 50;
  Handle<GameObject> screen = MenuPanel(top, "SkinScreen", 640, 560, depth);
  Handle<DQ_SkinScreenScript> picker = screen->addComponent<DQ_SkinScreenScript>();
  MenuLabel(*screen, "Title", "Choose a Skin", {0, 220, 0}, 44, depth + 3);
  for (size_t i = 0; i < 4; ++i) {
    const float x = -225.0f + 150 * float(i);
    // Button, preview and tick share the index, while the object names count from 1: index 0 is
    // "Skin1".
    picker->m_SkinButtons[i] = MenuButton(*screen, "Skin" + std::to_string(i + 1), "dq_select", 130, 130, {x, -40, 0}, "", depth + 2);
    picker->previews[i] = Preview(*screen, "Preview" + std::to_string(i + 1), {x, -60, 0}, depth + 3);
    // Hung on the button but drawn at depth + 5, above the character at depth + 3, which would
    // otherwise cover it.
    picker->arrTickMark[i] =
        ObjectOf(common::MakeSprite("Tick", picker->m_SkinButtons[i]->gameObject(), "dq_tick", 44, 44, {45, 50, 0}, depth + 5));
  }
  picker->m_ClosedButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {280, 240, 0}, "", depth + 2);
  CloseOnBack(*screen, picker->m_ClosedButton);
  return picker;
}

// One pack's tile in the heroes screen's row: its background takes the tap.
Handle<DQ_PackItemScript> PackTile(GameObject& table, int k, int depth) {
  Handle<GameObject> object = GameObject::create(std::to_string(k), table);
  // Tiles run right from -240 in steps of 160. The strip shows -340 to 340, so tiles 0 to 3 (the
  // last at 240) are in view, and tile 4 at 400 has to be scrolled in.
  object->transform().setLocalPosition({-240.0f + 160 * float(k), 0, 0});
  object->transform().setLocalScale({0.95f, 0.95f, 1});
  Handle<DQ_PackItemScript> tile = object->addComponent<DQ_PackItemScript>();
  tile->spr_PackBg = common::MakeTappable("Bg", *object, "dq_panel", 150, 220, {}, depth);
  tile->spr_PackBg->type = engine::ui::Sprite::Type::Sliced;
  // The heroes screen knows its tiles by their own objects, not their backgrounds.
  engine::ui::EventListener::get(tile->spr_PackBg->gameObject()).onClick.add([tile](GameObject&) {
    if (tile) tile->PackBgOnTap(tile->gameObject());
  });
  // The field takes a list of frames; a tile here has just one.
  tile->arrSelectedBg = {ObjectOf(SlicedSprite("Selected", *object, "dq_select_wide", 166, 236, {}, depth + 1))};
  // The name and the price stand inside the frame, clear of its border and of the character.
  tile->m_Skeleton = Preview(*object, "Character", {0, -28, 0}, depth + 2);
  tile->lbl_PackName = MenuLabel(*object, "Name", "", {0, 82, 0}, 24, depth + 3);
  // Icon and amount share this parent, so both can be hidden by one switch.
  tile->m_PackPriceBg = GameObject::create("Price", *object);
  tile->m_PackPriceBg->transform().setLocalPosition({0, -76, 0});
  tile->sprt_CoinGem = common::MakeSprite("Icon", *tile->m_PackPriceBg, "coin_icon", 40, 40, {-40, 0, 0}, depth + 3);
  tile->lbl_PackPrice = MenuLabel(*tile->m_PackPriceBg, "Label", "", {20, 0, 0}, 26, depth + 3);
  return tile;
}

// The heroes screen: the player's coins and gems, the chosen pack's four characters, its name,
// detail and price or select, and the row of pack tiles.
Handle<DQ_HerosScreenScript> BuildHeroesScreen(GameObject& top, const Handle<DQ_InsufficientCoinGem>& alert) {
  const int depth = kScreenDepth + 40;
  Handle<GameObject> screen = MenuPopup(top, "Heroes", 700, 1200, depth);
  Handle<DQ_HerosScreenScript> heroes = screen->addComponent<DQ_HerosScreenScript>();
  MenuLabel(*screen, "Title", "Heroes", {0, 540, 0}, 48, depth + 3);
  // Each counter on a pill that opens the store's page of its currency.
  heroes->m_CoinsButton = MenuButton(*screen, "CoinsButton", "dq_field", 220, 64, {-200, 450, 0}, "", depth + 2);
  heroes->m_GemsButton = MenuButton(*screen, "GemsButton", "dq_field", 220, 64, {120, 450, 0}, "", depth + 2);
  common::MakeSprite("CoinIcon", *screen, "coin_icon", 50, 50, {-260, 450, 0}, depth + 3);
  heroes->lbl_CoinsCount = MenuLabel(*screen, "Coins", "", {-170, 450, 0}, 32, depth + 3);
  common::MakeSprite("GemIcon", *screen, "gems_icon", 50, 50, {60, 450, 0}, depth + 3);
  heroes->lbl_GemsCount = MenuLabel(*screen, "Gems", "", {150, 450, 0}, 32, depth + 3);
  // The heroes screen's own order. One index ties together the character, its tap button, its
  // speech bubble, the bubble's label and the voice panel, so these must be filled in the same
  // pass.
  constexpr std::array<const char*, 4> kCharacters = {"Green", "Red", "Blue", "Yellow"};
  for (size_t i = 0; i < 4; ++i) {
    const float x = -240.0f + 160 * float(i);
    heroes->characters[i] = Preview(*screen, kCharacters[i], {x, 200, 0}, depth + 3);
    // Preview makes only the figure, so a separate button lies over it, one depth higher, to take
    // the tap.
    heroes->avatarButtons[i] = MenuButton(*screen, std::string(kCharacters[i]) + "Button", "dq_tap", 140, 160, {x, 210, 0}, "", depth + 4);
    heroes->speechBubbles[i] = SlicedSprite(std::string(kCharacters[i]) + "Speech", *screen, "dq_speech", 156, 70, {x, 330, 0}, depth + 5);
    // The bubble stays active but unseen; raising the alpha is enough to show it with its text.
    heroes->speechBubbles[i]->setAlpha(0);
    heroes->lbl_MSG[i] = MenuLabel(heroes->speechBubbles[i]->gameObject(), "Label", "", {}, 20, depth + 6);
    // Text of varying length has to stay in the bubble, so it shrinks to the 140 x 56 set below,
    // which leaves 8 at the sides and 7 above and below within 156 x 70.
    heroes->lbl_MSG[i]->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
    heroes->lbl_MSG[i]->setSize(140, 56);
    // The developer's voice buttons under the character, two by two.
    Handle<GameObject> panel = GameObject::create(std::string(kCharacters[i]) + "Taunts", *screen);
    panel->transform().setLocalPosition({x, 95, 0});
    Handle<TauntTestingScripts> testing = panel->addComponent<TauntTestingScripts>();
    // Offsets of 38 and 22 each way with buttons 72 x 40 leave gaps of 4. A panel is then 148
    // wide, inside the 160 between characters, so neighbouring panels do not touch. The lambda
    // captures by reference and is used only within this pass of the loop.
    auto voice = [&](const char* name, const char* caption, float dx, float dy) {
      return MenuButton(*panel, name, "dq_button", 72, 40, {dx, dy, 0}, caption, depth + 4);
    };
    testing->m_Get_out_Button = voice("GetOut", "Out", -38, 22);
    testing->m_Home_Button = voice("Home", "Home", 38, 22);
    testing->m_Cut_Button = voice("Cut", "Cut", -38, -22);
    testing->m_Get_Cut_Button = voice("GetCut", "Hit", 38, -22);
    heroes->tauntTesting[i] = testing;
  }
  heroes->m_Ribbon = ObjectOf(SlicedSprite("Ribbon", *screen, "dq_ribbon", 560, 76, {0, 20, 0}, depth + 2));
  heroes->lbl_PackName = MenuLabel(*screen, "PackName", "", {0, 20, 0}, 44, depth + 3);
  heroes->lbl_PackDetail = MenuLabel(*screen, "PackDetail", "", {0, -50, 0}, 28, depth + 3);
  heroes->lbl_PackDetail->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  heroes->lbl_PackDetail->setSize(600, 60);
  // Select and the buy button with its price share the strip at y = -160: Select spans -130 to 130
  // and Buy -230 to -10. They overlap, so only one of the two sets can sensibly show at a time.
  heroes->m_SelectButton = MenuButton(*screen, "Select", "dq_button", 260, 90, {0, -160, 0}, "", depth + 2);
  heroes->lbl_Select = MenuLabel(heroes->m_SelectButton->gameObject(), "Caption", "Select", {}, 34, depth + 3);
  heroes->m_BuyButton = MenuButton(*screen, "Buy", "dq_button", 220, 90, {-120, -160, 0}, "Buy", depth + 2);
  heroes->PriceTapBg = GameObject::create("Price", *screen);
  heroes->PriceTapBg->transform().setLocalPosition({120, -160, 0});
  heroes->sprt_CoinGem = common::MakeSprite("Icon", *heroes->PriceTapBg, "coin_icon", 80, 80, {-60, 0, 0}, depth + 3);
  heroes->lbl_PackPrice = MenuLabel(*heroes->PriceTapBg, "Label", "", {30, 0, 0}, 36, depth + 3);
  // The tiles scroll sideways in a clipped strip; a drag on any tile moves the list.
  Handle<GameObject> list = GameObject::create("PackList", *screen);
  list->transform().setLocalPosition({0, -380, 0});
  auto clip = list->addComponent<engine::ui::Panel>();
  clip->clipping = engine::ui::Panel::Clipping::SoftClip;
  // Centre x and y, then width and height. At 260 high the strip leaves room for a tile's
  // selection frame, 236 x 0.95, or about 224.
  clip->baseClipRegion = engine::Vector4{0, 0, 680, 260};
  Handle<engine::ui::ScrollView> scroll = list->addComponent<engine::ui::ScrollView>();
  scroll->movement = engine::ui::ScrollView::Movement::Horizontal;
  heroes->m_ScrollView_l3 = scroll;
  heroes->m_Table = GameObject::create("Packs", *list);
  heroes->m_Center = heroes->m_Table->addComponent<engine::ui::CenterOnChild>();
  // The script calls this when it wants a tile, which can be after this function has returned, so
  // depth and scroll are captured by value; capturing them by reference would leave them dangling.
  heroes->makeTile = [depth, scroll](GameObject& table, int k) {
    Handle<DQ_PackItemScript> tile = PackTile(table, k, depth + 4);
    // The background is the tile's tappable part and so receives the drag as well; this passes the
    // drag on to the list. PackTile knows nothing of the list, so the link is made here.
    tile->spr_PackBg->gameObject().addComponent<engine::ui::DragScrollView>()->scrollView = scroll;
    return tile;
  };
  heroes->m_BackButton = MenuButton(*screen, "Back", "dq_close", 80, 80, {-290, 550, 0}, "", depth + 2);
  CloseOnBack(*screen, heroes->m_BackButton);
  heroes->insufficientCoinGem = alert;
  return heroes;
}

// The daily panel: seven cells, three a row and the seventh wide under them.
Handle<DQ_DailyRewardScript> BuildDailyRewards(GameObject& top, const Handle<GameObject>& coinIcon, const Handle<GameObject>& gemIcon) {
  const int depth = kScreenDepth + 60;
  // The script sits on this outer object and the visible panel is a child, kept as
  // m_DailyRewardContainer. The child can be hidden while the script and the flying icon, which
  // also hangs on the outer object, stay active.
  Handle<GameObject> screen = GameObject::create("DailyRewards", top);
  Handle<DQ_DailyRewardScript> panel = screen->addComponent<DQ_DailyRewardScript>();
  Handle<GameObject> body = MenuPanel(*screen, "Body", 640, 1000, depth);
  MenuLabel(*body, "Title", "Daily Rewards", {0, 420, 0}, 44, depth + 3);
  // Day 5 gives (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so x = -180 + 180 = 0 and y = 250 - 205 = 45.
  // Day 7 leaves the grid: centred at -150 and 500 wide instead of 140.
  for (int day = 1; day <= 7; ++day) {
    const bool wide = day == 7;
    const float x = wide ? 0 : -180.0f + 180 * float((day - 1) % 3);
    const float y = wide ? -150.0f : 250.0f - 205 * float((day - 1) / 3);
    Handle<GameObject> cell = GameObject::create("Day" + std::to_string(day), *body);
    cell->transform().setLocalPosition({x, y, 0});
    Handle<DQ_DailyItemScript> item = cell->addComponent<DQ_DailyItemScript>();
    item->sprt_ClaimBg = common::MakeTappable("Bg", *cell, "daily_noramal_bg", wide ? 500 : 140, 180, {}, depth + 2);
    item->sprt_ClaimBg->type = engine::ui::Sprite::Type::Sliced;
    item->lbl_DayNumber = MenuLabel(*cell, "Day", "", {0, 60, 0}, 26, depth + 4);
    item->sprt_ItemIcon = common::MakeSprite("Icon", *cell, "coin_icon", 64, 64, {0, 0, 0}, depth + 3);
    item->lbl_RewardQuantity = MenuLabel(*cell, "Quantity", "", {0, -60, 0}, 28, depth + 4);
    item->m_Tick_Mark = ObjectOf(common::MakeSprite("Tick", *cell, "dq_tick", 48, 48, {wide ? 220.0f : 50.0f, 70, 0}, depth + 5));
    item->m_Tick_Mark->setActive(false);
    // Added in day order, so listRewards[0] is day 1; the list index is one less than the day.
    panel->listRewards.push_back(item);
  }
  panel->m_ClaimButton = MenuButton(*body, "Claim", "dq_button", 280, 100, {0, -330, 0}, "", depth + 2);
  panel->m_ClaimText = MenuLabel(panel->m_ClaimButton->gameObject(), "Label", "Claim", {}, 36, depth + 3);
  // Low enough in its corner to stay clear of the app's call button.
  panel->m_ClosedButton = MenuButton(*body, "Close", "dq_close", 80, 80, {280, 415, 0}, "", depth + 2);
  CloseOnBack(*body, panel->m_ClosedButton);
  Handle<engine::ui::Sprite> icon = common::MakeSprite("CoinGemIcon", *screen, "coin_icon", 50, 50, {}, depth + 10);
  // Kept hidden where it stands: it only provides the icon for the reward flight, whose targets
  // are the two bar icons passed in.
  icon->gameObject().setActive(false);
  panel->prfb_CoinGemIcon = ObjectOf(icon);
  panel->m_DailyRewardContainer = body;
  panel->hud_CoinIcon = coinIcon;
  panel->hud_GemIcon = gemIcon;
  // Hidden last, after the cells are in place. This outer object is the one the menu keeps as
  // m_DailyRewardsScreen.
  screen->setActive(false);
  return panel;
}

// The top bar's figures beside the coin and gem icons, and the hourly gift under the daily
// one: its box (which lifts when it opens), the free badge and coins on the open box, the
// reward that rises from it and the countdown under it.
Handle<DQ_TopHudScript> BuildTopHud(GameObject& menu, const Handle<GameObject>& coinIcon) {
  Handle<GameObject> bar = GameObject::create("TopHud", menu);
  // The script's Start wires the buttons and the gift just once and skips missing ones, so the
  // handles must be filled before the bar wakes. The menu object above it is still inactive here,
  // which gives that time.
  Handle<DQ_TopHudScript> hud = bar->addComponent<DQ_TopHudScript>();
  // The figures' pills open the store's coin and gem pages (under the menu's icons, at 2).
  hud->m_CoinsButton = MenuButton(*bar, "CoinsButton", "dq_field", 170, 64, {-45, 560, 0}, "", 1);
  hud->m_GemsButton = MenuButton(*bar, "GemsButton", "dq_field", 170, 64, {135, 560, 0}, "", 1);
  hud->lbl_Coins = MenuLabel(*bar, "CoinsLabel", "", {-10, 560, 0}, 30, 3);
  hud->lbl_Gems = MenuLabel(*bar, "GemsLabel", "", {170, 560, 0}, 30, 3);
  hud->lbl_LevelNumber = MenuLabel(*bar, "Level", "", {-150, 505, 0}, 24, 3);
  common::MakeSprite("XpBarBack", *bar, "dq_xp_bar_back", 170, 18, {-150, 478, 0}, 3)->type = engine::ui::Sprite::Type::Sliced;
  // Same place and size as its backing, one step higher. Filled draws only the given share of the
  // picture, so a fill of 0.5 shows 85 of the 170 and lets the backing show for the rest.
  hud->XpBar = common::MakeSprite("XpBar", *bar, "dq_xp_bar", 170, 18, {-150, 478, 0}, 4);
  hud->XpBar->type = engine::ui::Sprite::Type::Filled;
  hud->XpBar->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  Handle<GameObject> holder = GameObject::create("Gift", *bar);
  holder->transform().setLocalPosition({280, 440, 0});
  Handle<engine::ui::Button> box = MenuButton(*holder, "Box", BonusScript::kClosed, 100, 100, {}, "", 3);
  Handle<BonusScript> bonus = holder->addComponent<BonusScript>();
  // This field holds the box's sprite, whose picture starts as kClosed; the tap itself arrives
  // through the button's onClick below.
  bonus->GiftButton = box->gameObject().getComponent<engine::ui::Sprite>();
  bonus->bIsMainMenuScene = true;
  // The badge and the coins hang on the box and so lift with it. The reward label hangs on the
  // holder and the countdown on the bar, so those two do not move with the box.
  bonus->lbl_Free = ObjectOf(SlicedSprite("Free", box->gameObject(), "dq_button", 90, 34, {0, -40, 0}, 5));
  MenuLabel(*bonus->lbl_Free, "Label", "FREE", {}, 24, 6);
  bonus->lbl_Free->setActive(false);
  bonus->m_CoinsIcons = ObjectOf(common::MakeSprite("Coins", box->gameObject(), "coin_icon", 36, 36, {34, 30, 0}, 5));
  bonus->m_CoinsIcons->setActive(false);
  bonus->lbl_Reward = MenuLabel(*holder, "Reward", "", {0, 50, 0}, 34, 6);
  bonus->lbl_Reward->gameObject().setActive(false);
  bonus->lbl_RemainingTimer = MenuLabel(*bar, "GiftTimer", "", {280, 370, 0}, 26, 3);
  box->onClick.add([bonus] {
    if (bonus) bonus->GiftButtonOnTap();
  });
  hud->bonus = bonus;
  // Depth 100 puts the coins over the menu and its bars but under the screens, which begin at 200.
  Handle<engine::ui::Sprite> flying = common::MakeSprite("FlyingCoin", *bar, "coin_icon", 40, 40, {}, 100);
  flying->gameObject().setActive(false);
  hud->prfb_CoinGemIcon = ObjectOf(flying);
  hud->m_CoinIcon = coinIcon;
  return hud;
}

// Gets no CloseOnBack, unlike the set-up screens; the object is handed to MenuManagerScript as its
// exitScreen instead.
Handle<GameObject> BuildExitScreen(GameObject& top) {
  const int depth = kScreenDepth + 80;
  Handle<GameObject> screen = MenuPanel(top, "ExitScreen", 600, 420, depth);
  Handle<ExitScreenScript> exit = screen->addComponent<ExitScreenScript>();
  MenuLabel(*screen, "Message", "Do you want to quit?", {0, 80, 0}, 40, depth + 3);
  exit->m_YesButton = MenuButton(*screen, "Yes", "dq_button", 200, 90, {-120, -90, 0}, "Yes", depth + 2);
  exit->m_NoButton = MenuButton(*screen, "No", "dq_button", 200, 90, {120, -90, 0}, "No", depth + 2);
  return screen;
}

Handle<DQ_AlertPopup> BuildAlertPopup(GameObject& top) {
  // The highest of the popups, so a message can show over whichever of them is open; only the
  // menu's own loading overlay, at 400, lies above.
  const int depth = kScreenDepth + 100;
  Handle<GameObject> screen = MenuPanel(top, "AlertPopup", 600, 460, depth);
  Handle<DQ_AlertPopup> alert = screen->addComponent<DQ_AlertPopup>();
  alert->lbl_Title = MenuLabel(*screen, "Title", "", {0, 150, 0}, 44, depth + 3);
  alert->lbl_Msg = MenuLabel(*screen, "Message", "", {0, 30, 0}, 32, depth + 3);
  alert->m_OkayButton = MenuButton(*screen, "Okay", "dq_button", 220, 90, {0, -130, 0}, "", depth + 2);
  // The button's text is set by the script for each alert, so its label is made apart from the
  // button and kept.
  alert->lbl_ButtonText = MenuLabel(alert->m_OkayButton->gameObject(), "Label", "", {}, 32, depth + 3);
  return alert;
}

// The player's row under the title: the free-coin button with the coins, the name with its
// input and edit button.
// A name's field: its label while it shows, and the input that takes its place for an edit.
std::pair<Handle<engine::ui::Label>, Handle<engine::ui::InputField>> NameField(GameObject& parent, int w, int h,
                                                                               engine::Vector3 at, int size, int depth) {
  Handle<engine::ui::Sprite> field = common::MakeSprite("Name", parent, "dq_field", w, h, at, depth);
  field->type = engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::Label> label = MenuLabel(field->gameObject(), "Label", "", {}, size, depth + 1);
  // The input gets a child of its own, so it can be hidden or shown without touching the field or
  // the label beside it. On the pass-and-play rows the input sits on the field itself.
  Handle<GameObject> holder = GameObject::create("Input", field->gameObject());
  Handle<engine::ui::InputField> input = holder->addComponent<engine::ui::InputField>();
  input->label = MenuLabel(*holder, "Label", "", {}, size, depth + 1);
  input->characterLimit = 12;
  // Label first, input second: callers unpack the pair by position.
  return {label, input};
}

Handle<PlayerProfileiConScript> AddProfilePanel(GameObject& menu) {
  constexpr int depth = 3;
  Handle<GameObject> row = GameObject::create("Profile", menu);
  // Held inactive while the script is added and its handles are filled, so it cannot wake half set
  // up, whatever state the menu object is in. Turning the row on at the end takes effect once the
  // menu itself is active.
  row->setActive(false);
  row->transform().setLocalPosition({0, 320, 0});
  Handle<PlayerProfileiConScript> panel = row->addComponent<PlayerProfileiConScript>();
  panel->m_FreeCoinButton = MenuButton(*row, "FreeCoin", "coin_icon", 64, 64, {-280, 0, 0}, "", depth);
  panel->lbl_Coins = MenuLabel(*row, "Coins", "", {-205, 0, 0}, 28, depth);
  std::tie(panel->lbl_PlayerName, panel->InputName) = NameField(*row, 280, 70, {0, 0, 0}, 32, depth);
  panel->m_EditNameButton = MenuButton(*row, "Edit", "dq_edit", 70, 70, {185, 0, 0}, "", depth);
  panel->m_PlayerIconButton = MenuButton(*row, "PlayerIcon", "dq_tab_heroes", 64, 64, {275, 0, 0}, "", depth);
  row->setActive(true);
  return panel;
}

// The profile screen the panel's player button opens.
void BuildProfileScreen(GameObject& top, const Handle<PlayerProfileiConScript>& panel) {
  const int depth = kScreenDepth + 60;
  Handle<GameObject> screen = MenuPanel(top, "PlayerProfile", 600, 460, depth);
  auto profile = screen->addComponent<PlayerProfileScript>();
  MenuLabel(*screen, "Title", "Profile", {0, 160, 0}, 44, depth + 3);
  std::tie(profile->lbl_PlayerName, profile->InputName) = NameField(*screen, 360, 80, {0, 40, 0}, 34, depth + 2);
  profile->m_EditNameButton = MenuButton(*screen, "EditName", "dq_button", 200, 84, {0, -110, 0}, "", depth + 2);
  profile->lbl_EditName = MenuLabel(profile->m_EditNameButton->gameObject(), "Caption", "Edit", {}, 32, depth + 3);
  profile->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 70, 70, {260, 190, 0}, "", depth + 2);
  CloseOnBack(*screen, profile->m_CloseButton);
  // Panel and screen each hold the other, so the panel is built first and passed in, and both
  // links are set here where both exist.
  profile->playerProfileiConScript = panel;
  panel->playerProfileScript = profile;
}

// The avatar picker the profile popup's avatar opens: every visible avatar, four a row.
Handle<AvatarScreenScript> BuildAvatarScreen(GameObject& top) {
  const int depth = kScreenDepth + 80;
  Handle<GameObject> screen = MenuPanel(top, "AvatarScreen", 600, 640, depth);
  Handle<AvatarScreenScript> avatars = screen->addComponent<AvatarScreenScript>();
  MenuLabel(*screen, "Title", "Choose an Avatar", {0, 260, 0}, 44, depth + 3);
  // Only an empty holder is made here. The script gets the holder and a base depth for the avatars
  // it puts in it, so those are drawn above the panel.
  avatars->m_Grid = GameObject::create("Grid", *screen);
  avatars->m_Grid->transform().setLocalPosition({0, 150, 0});
  avatars->depth = depth + 3;
  avatars->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 70, 70, {260, 280, 0}, "", depth + 2);
  CloseOnBack(*screen, avatars->m_CloseButton);
  return avatars;
}

// The name-and-avatar screen of a profile not yet made: a random name to edit, every avatar.
Handle<AvatarNickNameScript> BuildNickNameScreen(GameObject& top) {
  const int depth = kScreenDepth + 70;
  Handle<GameObject> screen = MenuPanel(top, "AvatarNickName", 600, 760, depth);
  Handle<AvatarNickNameScript> nickname = screen->addComponent<AvatarNickNameScript>();
  MenuLabel(*screen, "Title", "Your name and avatar", {0, 320, 0}, 40, depth + 3);
  // Only the input is kept. The field's other label stays in place with empty text and so shows
  // nothing.
  nickname->m_PlayerInput = NameField(*screen, 360, 80, {0, 220, 0}, 34, depth + 2).second;
  nickname->m_Grid = GameObject::create("Grid", *screen);
  nickname->m_Grid->transform().setLocalPosition({0, 110, 0});
  nickname->depth = depth + 3;
  // The confirming button is stored as m_CloseButton, and it is the one button made for this
  // screen. There is no CloseOnBack call, so the back key is not tied to it here.
  nickname->m_CloseButton = MenuButton(*screen, "Confirm", "dq_button", 240, 90, {0, -310, 0}, "Confirm", depth + 2);
  return nickname;
}

// The statistics popup the top bar's avatar opens: name, avatar, id, level, then a row a figure.
void BuildStatisticsScreen(GameObject& top, GameObject& menu, const Handle<DQ_TopHudScript>& hud) {
  const int depth = kScreenDepth + 60;
  Handle<GameObject> screen = MenuPopup(top, "ProfileScreen", 600, 900, depth);
  Handle<DQ_ProfileScreenScript> profile = screen->addComponent<DQ_ProfileScreenScript>();
  MenuLabel(*screen, "Title", "Profile", {0, 390, 0}, 44, depth + 3);
  profile->m_AvatarButton = MenuButton(*screen, "Avatar", "UserIcon_01", 120, 120, {0, 270, 0}, "", depth + 3);
  // The avatar is button and picture at once: the script keeps the sprite of the same object to
  // change what it shows.
  profile->sprt_Avatar = profile->m_AvatarButton->gameObject().getComponent<engine::ui::Sprite>();
  // Parented to the scene's top and not to this popup, and 20 higher, so it opens over the popup.
  profile->avatarScreen = BuildAvatarScreen(top);
  Handle<engine::ui::Sprite> field = common::MakeTappable("Name", *screen, "dq_field", 360, 80, {0, 150, 0}, depth + 2);
  field->type = engine::ui::Sprite::Type::Sliced;
  // The input is on the tappable field, so a tap on the name starts the edit; this popup has no
  // edit button.
  profile->EditNameInput = field->gameObject().addComponent<engine::ui::InputField>();
  profile->EditNameInput->label = MenuLabel(field->gameObject(), "Label", "", {}, 34, depth + 3);
  profile->EditNameInput->characterLimit = 12;
  profile->lbl_PlayerID = MenuLabel(*screen, "PlayerID", "", {0, 80, 0}, 28, depth + 3);
  profile->lbl_LevelNumber = MenuLabel(*screen, "Level", "", {0, 30, 0}, 30, depth + 3);
  // Each pair joins a caption to the script's field for that figure, and the loop stores the new
  // value label through the member pointer. A new figure needs one more pair. Rows start at -40
  // and step by 60, so the seventh stands at -400, near the foot of a popup 900 high.
  const std::pair<const char*, Handle<engine::ui::Label> DQ_ProfileScreenScript::*> rows[] = {
      {"Rounds", &DQ_ProfileScreenScript::lbl_TotalRoundsCount},      {"Wins", &DQ_ProfileScreenScript::lbl_WinsCount},
      {"Win rate", &DQ_ProfileScreenScript::lbl_WinRate},             {"Online wins", &DQ_ProfileScreenScript::lbl_OnlineWinsCount},
      {"Computer wins", &DQ_ProfileScreenScript::lbl_ComputerWinsCount}, {"Friends wins", &DQ_ProfileScreenScript::lbl_FriendsWinsCount},
      {"Best streak", &DQ_ProfileScreenScript::lbl_WinStreak}};
  float y = -40;
  for (const auto& [name, label] : rows) {
    Handle<GameObject> row = GameObject::create(name, *screen);
    row->transform().setLocalPosition({0, y, 0});
    y -= 60;
    MenuLabel(*row, "Name", name, {-110, 0, 0}, 30, depth + 3);
    (*profile).*label = MenuLabel(*row, "Value", "", {170, 0, 0}, 30, depth + 3);
  }
  profile->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 70, 70, {260, 410, 0}, "", depth + 2);
  CloseOnBack(*screen, profile->m_CloseButton);
  // Shared by the avatar button and the rendered picture, so both open the popup alike. The handle
  // is copied because the taps come long after this function has returned.
  auto open = [screen] {
    PlayTapSound();
    if (screen) screen->setActive(true);
  };
  Handle<engine::ui::Button> avatar = MenuButton(menu, "ProfileButton", "UserIcon_01", 90, 90, {-280, 440, 0}, "");
  avatar->onClick.add(open);
  // The rendered avatar takes the button's place once it comes, and its taps.
  Handle<engine::ui::TextureWidget> rendered = vintor::Util::CreateTexture(menu, "ProfilePicture", 90, 90, 3);
  rendered->transform().setLocalPosition({-280, 440, 0});
  // A texture widget is no button, so it gets its own collider and listener. autoResizeBoxCollider
  // keeps the tap area to the widget's size, which matters because the bar resizes the picture to
  // 60 high when it arrives.
  rendered->gameObject().addComponent<engine::BoxCollider>();
  rendered->autoResizeBoxCollider = true;
  rendered->setSize(90, 90);
  engine::ui::EventListener::get(rendered->gameObject()).onClick.add([open](GameObject&) { open(); });
  // Hidden at the same spot as the avatar button until a render arrives; UpdateThisSCreen then
  // shows it and hides the button's object, so only one of them takes taps.
  rendered->gameObject().setActive(false);
  hud->sprt_Avatar = avatar->gameObject().getComponent<engine::ui::Sprite>();
  hud->txt_PlayeriCon = rendered;
  // Under the avatar, clear of the title.
  hud->lbl_PlayerName = MenuLabel(hud->gameObject(), "PlayerName", "", {-280, 381, 0}, 24, 3);
}

// The rules: a clipped view of the text, which scrolls itself once shown.
void BuildRulesScreen(GameObject& top, const Handle<GameObject>& mainMenu) {
  const int depth = kScreenDepth + 40;
  Handle<GameObject> screen = MenuPopup(top, "Rules", 640, 1040, depth);
  MenuLabel(*screen, "Title", "Rules", {0, 450, 0}, 48, depth + 3);
  Handle<GameObject> view = GameObject::create("View", *screen);
  auto clip = view->addComponent<engine::ui::Panel>();
  clip->clipping = engine::ui::Panel::Clipping::SoftClip;
  // Centre (0, -30), 600 by 820: text shows between y = 380 and y = -440, which keeps it under the
  // title at 450.
  clip->baseClipRegion = engine::Vector4{0, -30, 600, 820};
  auto scroll = view->addComponent<engine::ui::ScrollView>();
  scroll->movement = engine::ui::ScrollView::Movement::Vertical;
  // What the finger takes hold of: the text's whole column, drawn clear.
  auto area = common::MakeTappable("DragArea", *view, "dq_loading", 600, 1900, {0, -400, 0}, depth + 2);
  // Unseen but still there to be dragged. It is centred at -400 and 1900 high, so it reaches from
  // 550 down to -1350 and covers the last of the 13 rules, at 330 - 12 x 130 = -1230. A fourteenth
  // would stand at -1360, below it, so the height must grow with the list.
  area->setAlpha(0);
  area->gameObject().addComponent<engine::ui::DragScrollView>()->scrollView = scroll;
  static constexpr const char* kRules[] = {
      "On your turn, tap your dice to roll it.",
      "A 6 brings a token out of its yard.",
      "Tap a ringed token to move it by the number rolled.",
      "A token that lands on another colour's token sends it back to its yard.",
      "Safe cells and stars keep every token safe.",
      "A 6, a capture or a token reaching home gives another roll.",
      "Fast: the first token home wins.",
      "Classic: all 4 tokens home to win.",
      "Fast forward: classic mode with the tokens already on the board.",
      "Online every step of a turn has 8 seconds.",
      "Three missed rolls end your match.",
      "Play with friends: share your room code; the room's maker starts the match.",
      "Winners share the bets as the prize panel shows.",
  };
  float y = 330;
  for (size_t i = 0; i < std::size(kRules); ++i, y -= 130) {
    auto line = MenuLabel(*view, "Rule" + std::to_string(i), kRules[i], {0, y, 0}, 32, depth + 3);
    // Long rules wrap within the 560 width and grow in height; the lines are a fixed 130 apart, so
    // a rule taller than that would run into the next.
    line->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    line->setSize(560, 100);
  }
  // Added to the scene's top and not to the panel, so the script stays active while the panel is
  // hidden and can be called to show it.
  Handle<RulesScript> rules = top.addComponent<RulesScript>();
  rules->m_Panel = screen;
  rules->m_ScrollView = scroll;
  rules->m_MainMenu = mainMenu;
  rules->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {280, 470, 0}, "", depth + 2);
  CloseOnBack(*screen, rules->m_CloseButton);
  MenuButton(*mainMenu, "RulesButton", "dq_button", 240, 80, {0, -380, 0}, "Rules")->onClick.add([rules] {
    if (rules) rules->ShowRulesScreen();
  });
}

Handle<DQ_BottomHudScript> AddBottomHud(GameObject& menu) {
  Handle<GameObject> bar = GameObject::create("BottomHud", menu);
  bar->transform().setLocalPosition({0, -560, 0});
  Handle<DQ_BottomHudScript> tabs = bar->addComponent<DQ_BottomHudScript>();
  const std::array<const char*, 3> names = {"Heros", "Play", "Settings"};
  for (size_t i = 0; i < 3; ++i) {
    const float x = -220.0f + 220 * float(i);
    const std::string sprite = std::string("dq_tab_") + (i == 0 ? "heroes" : i == 1 ? "play" : "settings");
    // A lit picture is a plain sprite and an unlit one is tappable, so the tab already chosen
    // takes no taps. Both lie at the same place and depth, so the script must show one of the two
    // at a time.
    tabs->m_OnButtons[i] = ObjectOf(common::MakeSprite(std::string(names[i]) + "On", *bar, sprite + "_on", 130, 130, {x, 0, 0}, 5));
    tabs->m_OffButtons[i] = ObjectOf(common::MakeTappable(std::string(names[i]) + "Off", *bar, sprite, 120, 120, {x, 0, 0}, 5));
  }
  return tabs;
}

// The settings the bottom bar's settings tab opens: the four switches, the hidden developer
// row, privacy and rate buttons and version, and the first pack's character in its idle loop.
void BuildSettingsScreen(GameObject& top, const Handle<DQ_BottomHudScript>& tabs) {
  const int depth = kScreenDepth + 60;
  // Every showing sets the panel's height to 480: the rows fit in it, the character stands on it.
  Handle<GameObject> screen = MenuPopup(top, "Settings", 640, 480, depth);
  Handle<DQ_SettingsScreenScript> settings = screen->addComponent<DQ_SettingsScreenScript>();
  // Found by the name "Panel", which is the child MenuPopup makes for its background. The result
  // is used unchecked, so renaming that child would break this line.
  settings->sprt_Rect_Bg = screen->transform().find("Panel")->gameObject().getComponent<engine::ui::Sprite>();
  MenuLabel(*screen, "Title", "Settings", {0, 195, 0}, 44, depth + 3);
  // Fills settings->switches, so it has to run before the loop below, which would otherwise find
  // no rows to scale.
  AddPreferenceRows(*screen, settings->switches, 120, 95, depth);
  // The pause panel's rows, a little smaller, so four fit the settings' 480.
  for (const PreferenceSwitch& toggle : settings->switches)
    toggle.icon->gameObject().transform().parent()->setLocalScale({0.85f, 0.85f, 1});
  // Name and toggle share this object, so the script can show or hide the developer row with one
  // switch.
  settings->m_CheatButtonBG = GameObject::create("Cheat", *screen);
  settings->m_CheatButtonBG->transform().setLocalPosition({0, -150, 0});
  MenuLabel(*settings->m_CheatButtonBG, "Name", "Developer", {-140, 0, 0}, 34, depth + 5);
  settings->m_CheatCodeOnOffButton =
      MenuButton(*settings->m_CheatButtonBG, "Toggle", PreferenceSwitch::sOff, 60, 104, {100, 0, 0}, "", depth + 5);
  settings->m_PrivacyPolictButton = MenuButton(*screen, "Privacy", "dq_button", 240, 80, {-140, -300, 0}, "Privacy", depth + 2);
  settings->m_RateUsButton = MenuButton(*screen, "RateUs", "dq_button", 240, 80, {140, -300, 0}, "Rate Us", depth + 2);
  settings->lbl_AppVersion = MenuLabel(*screen, "Version", "", {0, -380, 0}, 26, depth + 3);
  // In the panel's top-left corner beside the title, clear of the rows: drawn over the shade,
  // the character stands on the popup, not on the menu under it.
  settings->m_Character = Preview(*screen, "Character", {-235, 110, 0}, depth + 3);
  settings->m_CloseButton = MenuButton(*screen, "Close", "dq_close", 80, 80, {280, 200, 0}, "", depth + 2);
  CloseOnBack(*screen, settings->m_CloseButton);
  // The settings and the bottom bar refer to each other, so the bar is built first and both links
  // are made here.
  settings->bottomHudScript = tabs;
  tabs->m_SettingsScreen = screen;
}

}  // namespace

void BuildSplashScene() {
  Handle<GameObject> top = common::BuildSceneTop(DQ_GameManager::kMainScene);
  AddHostTemplate(*top);
  common::MakeSprite("Background", *top, "dq_background", 720, 1280, {}, 0);
  MenuLabel(*top, "Title", EventParameterMapping::APP_NAME, {0, 80, 0}, 80, 2);
  common::MakeSprite("Dice", *top, "Dice_6", 160, 160, {0, -120, 0}, 2);
  // Added last: its Start begins the delay after which the main menu loads, and the rest of this
  // scene is still pictures and text.
  top->addComponent<LudoSplashScript>();
}

void BuildMainMenuScene() {
  Handle<GameObject> top = common::BuildSceneTop(DQ_GameManager::kMenuScene);
  AddBackKeyManagers(*top);
  AddHostTemplate(*top);
  common::MakeSprite("Background", *top, "dq_background", 720, 1280, {}, 0);
  Handle<GameObject> menuObject = GameObject::create("MainMenu", *top);
  MenuLabel(*menuObject, "Title", EventParameterMapping::APP_NAME, {0, 420, 0}, 72, 2);
  // The screens first: the menu's handles must be set before the menu object wakes.
  Handle<DQ_SkinScreenScript> skinPicker = BuildSkinScreen(*top);
  Handle<GameObject> colourScreen = BuildColourScreen(*top, skinPicker);
  Handle<GameObject> passAndPlay = BuildPassAndPlayScreen(*top, skinPicker);
  Handle<GameObject> roomCode = BuildRoomCodeScreen(*top);
  Handle<DQ_InsufficientCoinGem> notEnoughCoins = BuildInsufficientAlert(*top, kScreenDepth + 90);
  // Over the heroes screen and the set-up screens, under the alert.
  Handle<DQ_StoreScreenScript> store = BuildStoreScreen(*top, notEnoughCoins, kScreenDepth + 70);
  notEnoughCoins->storeScreen = store;
  // Built before the online and friends screens, which take it as their skin picker.
  Handle<DQ_HerosScreenScript> heroes = BuildHeroesScreen(*top, notEnoughCoins);
  heroes->storeScreen = store;
  Handle<GameObject> online = BuildOnlineScreen(*top, notEnoughCoins, heroes);
  Handle<GameObject> friends = BuildFriendsScreen(*top, roomCode, notEnoughCoins, heroes);
  // From here to the end of the function the menu object is inactive, so the scripts added to it
  // and under it, among them the top and bottom bars and the profile row, do not wake until their
  // handles are filled.
  menuObject->setActive(false);
  Handle<MainMenuScript> menu = menuObject->addComponent<MainMenuScript>();
  menu->m_PlayWithComp = MenuButton(*menuObject, "VsComputer", "dq_button", 420, 110, {0, 180, 0}, "vs Computer");
  menu->m_PlayWithLocalMul = MenuButton(*menuObject, "PassAndPlay", "dq_button", 420, 110, {0, 40, 0}, "Pass and Play");
  menu->m_OnLineButton = MenuButton(*menuObject, "Online", "dq_button", 420, 110, {0, -100, 0}, "Play Online");
  menu->m_PlayWithFriendButton = MenuButton(*menuObject, "Friends", "dq_button", 420, 110, {0, -240, 0}, "Play with Friends");
  // The showcase: views 1 to 7 beside the play buttons and the rules button, small, behind the
  // bars.
  constexpr std::array<engine::Vector3, 7> kShowcase = {{{-295, 190, 0}, {295, 190, 0}, {-295, -30, 0}, {295, -30, 0},
                                                          {-295, -400, 0}, {-295, -250, 0}, {295, -250, 0}}};
  for (size_t i = 0; i < kShowcase.size(); ++i) {
    // Array index 0 is view 1; only the object name carries the larger number.
    menu->showcaseViews[i] = Preview(*menuObject, "Showcase" + std::to_string(i + 1), kShowcase[i], 2);
    menu->showcaseViews[i]->gameObject().transform().setLocalScale({0.8f, 0.8f, 1});
  }
  menu->m_HomeButton = MenuButton(*menuObject, "Home", "button_Home", 110, 110, {-280, 560, 0}, "");
  menu->m_DailyRewardButton = MenuButton(*menuObject, "DailyReward", "dq_gift", 110, 110, {280, 560, 0}, "");
  // The top bar's coin and gem icons: the reward flights land on them.
  Handle<GameObject> coinIcon = ObjectOf(common::MakeSprite("Coins", *menuObject, "coin_icon", 50, 50, {-90, 560, 0}, 2));
  Handle<GameObject> gemIcon = ObjectOf(common::MakeSprite("Gems", *menuObject, "gems_icon", 50, 50, {90, 560, 0}, 2));
  Handle<DQ_TopHudScript> hud = BuildTopHud(*menuObject, coinIcon);
  hud->storeScreen = store;
  menu->dailyRewardScript = BuildDailyRewards(*top, coinIcon, gemIcon);
  // The daily panel knows nothing of the top bar and reports a change through this listener. The
  // handle is copied and checked, as the call comes later.
  menu->dailyRewardScript->topHudRefreshListener = [hud] {
    if (hud) hud->UpdateCoinsGems();
  };
  menu->m_DailyRewardsScreen = Handle<GameObject>(&menu->dailyRewardScript->gameObject());
  Handle<DQ_BottomHudScript> tabs = AddBottomHud(*menuObject);
  BuildSettingsScreen(*top, tabs);
  // The heroes screen was built long before the bottom bar, so the two are linked here, once both
  // exist.
  tabs->m_HerosScreen = heroes;
  heroes->bottomHudScript = tabs;
  Handle<PlayerProfileiConScript> profilePanel = AddProfilePanel(*menuObject);
  BuildProfileScreen(*top, profilePanel);
  profilePanel->avatarNickNameScript = BuildNickNameScreen(*top);
  BuildRulesScreen(*top, menuObject);
  // Also gives the top bar its avatar sprite, picture and name label, so it must run before the
  // menu wakes: OnEnable fetches the render only if the picture's handle is set.
  BuildStatisticsScreen(*top, *menuObject, hud);
  // Depth 400 lies above the popups, the highest of which has its base at 300, although the
  // overlay belongs to the menu object.
  menu->m_LoadingScreen = LoadingOverlay(*menuObject, 400);
  menu->selectYourColorScreen = colourScreen;
  menu->gameModeScreen = passAndPlay;
  menu->selectOnlineScreen = online;
  menu->m_PlayWithFriendScreen = friends;
  BuildAlertPopup(*top);
  // On the scene's top and not on the menu object, so it goes on running while the menu is hidden.
  // It gets the same set-up screens as the menu script.
  Handle<MenuManagerScript> manager = top->addComponent<MenuManagerScript>();
  manager->exitScreen = BuildExitScreen(*top);
  manager->mainMenu = menuObject;
  manager->selectYourColorScreen = colourScreen;
  manager->gameModeScreen = passAndPlay;
  // Must stay last. This wakes the scripts under the menu, and their OnEnable and Start read the
  // handles set above; a handle filled after this line could be missed by wiring that is done only
  // once.
  menuObject->setActive(true);
}

}  // namespace jollivo::dicequest
