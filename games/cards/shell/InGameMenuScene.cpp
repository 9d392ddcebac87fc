// The friends-mode game's menu over its screens, the settings switches, the sound player and
// the notice banner, built by code for the card-game scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Tweener.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/Profile.h"
#include "games/cards/shell/Setting_Manager.h"
#include "games/cards/shell/SettingsScreen.h"
#include "games/cards/shell/SoundManager.h"
#include "games/cards/shell/Toast.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;

// Menus use this depth up to +2 and popups start at +3, so a popup's shade covers the menu that
// opened it; the notice banner starts at +10, above both.
constexpr int kDepth = 50;  // over every screen and the deck popup
// Heights of the banner's centre, in a layout 1280 high whose top edge is at 640. The banner is
// 120 high, so at 760 its lower edge is at 700, out of sight, and at 540 its upper edge is at 600,
// just inside.
constexpr float kToastHidden = 760, kToastShown = 540;

// Adds the action to those the button already has. An object that is gone or has no Button is
// passed over silently, so a tap that does nothing may mean the wiring never took place.
void OnTap(const Handle<GameObject>& object, std::function<void()> action) {
  if (object)
    if (auto button = object->getComponent<engine::ui::Button>()) button->onClick.add(std::move(action));
}

// A screen-wide shade that takes the taps meant for what lies under it, and is a button.
Handle<GameObject> TapShade(const std::string& name, GameObject& parent, int depth) {
  Handle<engine::ui::Sprite> shade = ScenePicture(name, parent, "tl_shade", 720, 1280, {}, depth);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  // The size is given again once the collider is there and told to follow the sprite, so that the
  // tap area covers the full 720 by 1280.
  shade->setSize(720, 1280);
  shade->gameObject().addComponent<engine::ui::Button>();
  return engine::handleOf(shade->gameObject());
}

// Only labels the button with its word and its question; the tap that hands the entry to the menu
// is wired by the caller.
Handle<Setting> Entry(Handle<GameObject> button, const char* word, const char* question) {
  Handle<Setting> entry = button->addComponent<Setting>();
  entry->setting_name = word;
  entry->action_name = question;
  return entry;
}

// One menu: the shade that closes it (child 0) and its entries' card, which pops open (child 1).
Handle<GameObject> MenuPanel(const char* name, GameObject& root, Setting_Manager& menu, int rows) {
  Handle<GameObject> panel = GameObject::create(name, root);
  // The closure keeps a Handle and not the reference, so a tap that comes after the menu is gone
  // finds it empty and does nothing.
  OnTap(TapShade("Close", *panel, kDepth), [menu = Handle<Setting_Manager>(&menu)] {
    if (menu) menu->Init();
  });
  // 110 for each row plus 140 for the heading and margins: 690 for the host's five rows, 360 for
  // the player's two.
  const int height = 140 + rows * 110;
  Handle<engine::ui::Sprite> card = FramedPicture("Entries", *panel, "tl_popup", 520, height, {}, kDepth + 1);
  SceneText("Heading", card->gameObject(), "Menu", {0, float(height) / 2 - 60, 0}, kDepth + 2, 36);
  Handle<engine::ui::ScaleTween> pop = card->gameObject().addComponent<engine::ui::ScaleTween>();
  pop->from = {0.8f, 0.8f, 1};
  pop->duration = 0.2f;
  pop->setEnabled(false);
  panel->setActive(false);
  return panel;
}

Handle<GameObject> MenuButton(GameObject& menuPanel, const char* name, const char* caption, int row, int rows) {
  // The card is found by the name MenuPanel gave it and the result is used unchecked, so both
  // places must keep the same name.
  GameObject& card = menuPanel.transform().find("Entries")->gameObject();
  // Repeats MenuPanel's height formula, so rows must be the number given there. With five rows the
  // first button is at 345 - 150 = 195 and the last at 195 - 440 = -245; being 90 high, it ends 55
  // above the card's lower edge at -345.
  const float top = float(140 + rows * 110) / 2 - 150;
  return SceneButton(name, card, "tl_button", caption, 380, 90, {0, top - float(row) * 110, 0}, kDepth + 2, 32);
}

// A popup of the menu on its own shade: the card and a Close button at its foot.
Handle<GameObject> MenuPopup(const char* name, GameObject& root, Setting_Manager& menu, int height) {
  // The popup is the shade itself, so hiding it hides the card and buttons too. Unlike a menu's
  // shade it gets no tap action here: it holds back taps meant for the menu below, and Cancel is
  // the way out.
  Handle<GameObject> popup = TapShade(name, root, kDepth + 3);
  FramedPicture("Card", *popup, "tl_popup", 620, height, {}, kDepth + 4);
  Handle<GameObject> close = SceneButton("Cancel", *popup, "tl_button_alt", "Cancel", 220, 70,
                                         {0, -float(height) / 2 + 60, 0}, kDepth + 5, 28);
  OnTap(close, [menu = Handle<Setting_Manager>(&menu)] {
    if (menu) menu->Init();
  });
  popup->setActive(false);
  return popup;
}

}  // namespace

// Fills Setting_Manager's fields with the objects it works on and wires the taps that call it. The
// "Managers" child of top and its DeckManager, with the deck template set, must exist before this
// runs, as the template is read once, here.
void BuildInGameMenu(GameObject& top, const std::vector<Handle<GameObject>>& gameScreens) {
  Handle<GameObject> root = GameObject::create("InGameMenu", top);
  Handle<Setting_Manager> menu = root->addComponent<Setting_Manager>();

  menu->Admin_setting = MenuPanel("AdminMenu", *root, *menu, 5);
  Handle<Setting> end = Entry(MenuButton(*menu->Admin_setting, "end_game_btn", "End Game", 0, 5), Setting::kEndGame,
                              "End the game for everyone?");
  Handle<GameObject> change = MenuButton(*menu->Admin_setting, "change_deck_btn", "Change Deck", 1, 5);
  Handle<GameObject> remove = MenuButton(*menu->Admin_setting, "remove_players_btn", "Remove Players", 2, 5);
  Handle<GameObject> hostSettings = MenuButton(*menu->Admin_setting, "settings_btn", "Settings", 3, 5);
  Handle<Setting> hostLeaves = Entry(MenuButton(*menu->Admin_setting, "leave_game_btn", "Leave Game", 4, 5),
                                     Setting::kLeaveGame, "Leave this game?");
  menu->player_setting = MenuPanel("PlayerMenu", *root, *menu, 2);
  Handle<GameObject> playerSettings = MenuButton(*menu->player_setting, "settings_btn", "Settings", 0, 2);
  Handle<Setting> leaves =
      Entry(MenuButton(*menu->player_setting, "leave_game_btn", "Leave Game", 1, 2), Setting::kLeaveGame, "Leave this game?");
  // These three entries go through the menu's current setting; the host's other buttons open their
  // popups directly. Each closure copies its own entry, so one Confirm popup can serve them all.
  for (const Handle<Setting>& entry : {end, hostLeaves, leaves})
    OnTap(engine::handleOf(entry->gameObject()), [menu, entry] {
      if (menu) menu->setCurrentSetting(entry);
    });

  menu->Action_panel = MenuPopup("Confirm", *root, *menu, 360);
  menu->action_lbl = SceneText("Question", *menu->Action_panel, "", {0, 110, 0}, kDepth + 5, 34);
  menu->action_lbl->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  menu->action_lbl->setSize(560, 80);
  // Made without a caption: its label is handed to the menu, as the wording depends on the entry
  // chosen.
  Handle<GameObject> submit = SceneButton("Submit", *menu->Action_panel, "tl_button", "", 320, 90, {0, 10, 0}, kDepth + 5);
  menu->submit_btn_lbl = submit->transform().find("Label")->gameObject().getComponent<engine::ui::Label>();
  OnTap(submit, [menu] {
    if (menu) menu->SubmitAction();
  });

  menu->deck_selection_popup = MenuPopup("Decks", *root, *menu, 900);
  SceneText("Heading", *menu->deck_selection_popup, "Change the deck", {0, 390, 0}, kDepth + 5, 34);
  Handle<GameObject> deckList = GameObject::create("List", *menu->deck_selection_popup);
  deckList->transform().setLocalPosition({-300, 330, 0});  // the table lays its rows from their left edge
  menu->deck_container = deckList->addComponent<engine::ui::Table>();
  menu->deck_container->columns = 1;
  menu->deck_container->padding = {0, 8};
  // Without a "Managers" child or a DeckManager on it, deck_obj stays unset and the rest of the
  // menu is still built.
  if (engine::Transform* managers = top.transform().find("Managers"))
    if (Handle<DeckManager> decks = managers->gameObject().getComponent<DeckManager>()) menu->deck_obj = decks->mDeckTemplate;
  OnTap(change, [menu] {
    if (!menu) return;
    // Runs at every tap, before the popup is shown, and not once while the menu is built.
    menu->ListDecks();
    menu->deck_selection_popup->setActive(true);
  });

  menu->remove_player_panel = MenuPopup("Remove", *root, *menu, 700);
  SceneText("Heading", *menu->remove_player_panel, "Tap the players to remove", {0, 290, 0}, kDepth + 5, 32);
  Handle<GameObject> players = GameObject::create("Players", *menu->remove_player_panel);
  players->transform().setLocalPosition({-220, 170, 0});
  menu->player_table = players->addComponent<engine::ui::Table>();
  menu->player_table->columns = 4;
  menu->player_table->padding = {15, 40};
  // The template hangs under the menu's root and not under the player table, so it does not take a
  // cell there. The collider, button and tick are added to the template itself, so that a player
  // made from it can be tapped and marked.
  menu->player_ref = PlayerTemplate(*root, kDepth + 6);
  menu->player_ref->addComponent<engine::BoxCollider>();
  Handle<engine::ui::Sprite> frame = menu->player_ref->getComponent<engine::ui::Sprite>();
  frame->autoResizeBoxCollider = true;
  frame->setSize(110, 110);
  menu->player_ref->addComponent<engine::ui::Button>();
  ScenePicture("tick_img", *menu->player_ref, "tl_tick", 40, 40, {40, 40, 0}, kDepth + 8);
  menu->remove_player_btn =
      SceneButton("RemoveButton", *menu->remove_player_panel, "tl_button", "Remove", 280, 90, {0, -200, 0}, kDepth + 5);
  OnTap(menu->remove_player_btn, [menu] {
    if (menu) menu->RemovePlayers();
  });
  OnTap(remove, [menu] {
    if (!menu) return;
    // Here the panel is shown first and filled afterwards, the reverse of the deck popup.
    menu->remove_player_panel->setActive(true);
    menu->ListPlayers();
  });

  // The two switches, each shown with its stored value.
  Handle<GameObject> settings = MenuPopup("Settings", *root, *menu, 460);
  SceneText("Heading", *settings, "Settings", {0, 170, 0}, kDepth + 5, 36);
  Handle<SettingsScreen> switches = settings->addComponent<SettingsScreen>();
  // Capturing settings by reference holds because Switch is called only inside this function; the
  // tap closures, which outlive it, copy their handles.
  const auto Switch = [&settings](const char* name, const char* caption, float y) {
    Handle<GameObject> button = SceneButton(name, *settings, "tl_button_alt", caption, 420, 90, {0, y, 0}, kDepth + 5, 30);
    Handle<engine::ui::Toggle> toggle = button->addComponent<engine::ui::Toggle>();
    toggle->activeSprite =
        engine::handleOf(ScenePicture("On", *button, "tl_tick", 40, 40, {170, 0, 0}, kDepth + 7)->gameObject());
    return toggle;
  };
  switches->sfx = Switch("SoundEffects", "Sound effects", 70);
  switches->vibration = Switch("Vibration", "Vibration", -40);
  // The host's and the player's menus share this one popup, so the switches exist once.
  for (const Handle<GameObject>& button : {hostSettings, playerSettings})
    OnTap(button, [settings] {
      if (settings) settings->setActive(true);
    });

  // Beside the home button: the call button waits in the top right corner.
  for (const Handle<GameObject>& screen : gameScreens)
    OnTap(SceneButton("MenuButton", *screen, "tl_button_alt", "Menu", 140, 64, {-140, 580, 0}, 10, 28), [menu] {
      if (menu) menu->OpenSettings();
    });
}

// Music and effects get a source each, so that playing an effect does not take over the one the
// music uses. The clips are loaded last, with both sources in place.
void BuildSoundPlayer(GameObject& managers) {
  Handle<Tullimo::SoundManager> sounds = managers.addComponent<Tullimo::SoundManager>();
  sounds->bg_source = GameObject::create("Music", managers)->addComponent<engine::AudioSource>();
  sounds->sfx_source = GameObject::create("Effects", managers)->addComponent<engine::AudioSource>();
  sounds->LoadClips();
}

// The tween moves the parent object, so the card and its text travel together. The banner is never
// deactivated here: it waits above the screen with its tween off, at the tween's own starting
// point, so the first slide begins without a jump.
void BuildToast(GameObject& top) {
  Handle<GameObject> banner = GameObject::create("Toast", top);
  banner->transform().setLocalPosition({0, kToastHidden, 0});
  Handle<Toast> toast = banner->addComponent<Toast>();
  FramedPicture("Banner", *banner, "tl_popup", 660, 120, {}, kDepth + 10);
  toast->notif_text = SceneText("Text", *banner, "", {}, kDepth + 11, 28);
  toast->notif_text->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  // Leaves 20 at each side and 10 above and below inside the 660 by 120 card; a longer notice
  // shrinks to fit this box.
  toast->notif_text->setSize(620, 100);
  toast->toast_tween = banner->addComponent<engine::ui::PositionTween>();
  toast->toast_tween->from = {0, kToastHidden, 0};
  toast->toast_tween->to = {0, kToastShown, 0};
  toast->toast_tween->duration = 0.3f;
  toast->toast_tween->setEnabled(false);
}

}  // namespace jollivo::cards
