/*
 * Builds the quiz's menu screens in code: each function hangs pictures, captions and keys under
 * one screen's object and stores their handles in that screen's fields, from which the screen
 * later works. Positions are relative to the parent object, and every widget's draw order is an
 * offset from the depth the caller passes, so a whole screen moves up or down with that one
 * number. Rows, items and pop-ups that appear later are built inactive. The shop and the invite
 * pop-up also read lists and texts from their layout entry.
 */
#include "games/quiz/screens/MenuScreensLayout.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Collider.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Table.h"
#include "framework/QBDebug.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/EditProfileScreen.h"
#include "games/quiz/screens/LayoutWidgets.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/screens/SettingsScreen.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/screens/UiInvitePopUp.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
using layout::Child;
using layout::Key;
using layout::Picture;
namespace ui = engine::ui;

// Dark text for the captions that lie on "bkr_button_ok"; other captions keep the white default.
constexpr engine::Color kInk{0.13f, 0.09f, 0.3f, 1};
constexpr engine::Color kOwnRow{0.95f, 0.66f, 0.23f, 1}, kGold{1, 0.84f, 0.3f, 1}, kSilver{0.75f, 0.8f, 0.86f, 1},
    kBronze{0.8f, 0.55f, 0.35f, 1};
// The shop's grid as the scene places it: three items a line.
constexpr int kCellWidth = 210, kCellHeight = 270, kPerLine = 3;
// A pop-up's widgets sit this far above its screen's.
constexpr int kPopUp = 20;

Handle<ui::Label> Caption(GameObject& parent, const std::string& name, const std::string& text, int size, int width, float x, float y,
                          int depth, engine::Color colour = engine::Color::white()) {
  return layout::Text(parent, name, text, size, width, x, y, depth, colour);
}

// A player card on `card`: the photo `photo` wide at (`photoX`, 0) and the name beside it.
Handle<Profile> PlayerCard(GameObject& card, int photo, float photoX, int nameSize, int nameWidth, float nameX, int depth) {
  // The photo and the name use depth + 2 and depth + 3, which leaves depth + 1 for a background
  // under the card, as in the leaderboard row.
  Handle<Profile> profile = card.addComponent<Profile>();
  profile->_Picture = layout::Texture(card, "Photo", photo, photoX, 0, depth + 2);
  profile->_NameLbl = Caption(card, "Name", "", nameSize, nameWidth, nameX, 0, depth + 3);
  return profile;
}

// A pop-up's shade: it covers the screen and takes the taps meant for what is under it.
void Shade(GameObject& popUp, int depth) {
  // Without the collider the shade would only be drawn and taps would reach the keys below. The
  // size is given again once the collider exists and auto-resize is on, so that the collider
  // follows it.
  Handle<ui::Sprite> shade = Picture(popUp, "Shade", "bkr_shade", 720, 1280, 0, 0, depth);
  shade->gameObject().addComponent<engine::BoxCollider>();
  shade->autoResizeBoxCollider = true;
  shade->setSize(720, 1280);
}

Handle<ShopItem> ShopItemTemplate(GameObject& screen, int depth) {
  Handle<GameObject> object = Child(screen, "ShopItem", 0, 0);
  // The template stays inactive, so it neither shows nor takes taps; a copy has to be activated by
  // whoever makes it.
  object->setActive(false);
  Handle<ShopItem> item = object->addComponent<ShopItem>();
  // Both backgrounds share one size, place and depth and cover each other exactly; which of them
  // shows is left to the item.
  item->_NormalBg = Picture(*object, "NormalBg", "bkr_panel", 190, 250, 0, 0, depth + 1);
  item->_HighlightBg = engine::handleOf(Picture(*object, "HighlightBg", "bkr_level_row", 190, 250, 0, 0, depth + 1)->gameObject());
  item->_IconSprite = Picture(*object, "Icon", "bkr_coin", 90, 90, 0, 50, depth + 2);
  item->_IconSprite->type = ui::Sprite::Type::Simple;
  // The texture takes the same 90 by 90 spot as the icon sprite, so an item can use either kind of
  // picture without a change of layout.
  item->_Icon = layout::Texture(*object, "IconPicture", 90, 0, 50, depth + 2);
  item->_TitleLbl = Caption(*object, "Title", "", 24, 170, 0, -20, depth + 3);
  item->_CostBG = Picture(*object, "CostBg", "bkr_button_ok", 160, 56, 0, -85, depth + 2);
  // The icon and the price are children of the cost background, so they move and hide with it.
  // Their positions count from its centre: x -50 here is x -50, y -85 in the item.
  item->_CostIcon = Picture(item->_CostBG->gameObject(), "CostIcon", "Coins", 36, 36, -50, 0, depth + 3);
  item->_CostIcon->type = ui::Sprite::Type::Simple;
  item->_CostLbl = Caption(item->_CostBG->gameObject(), "Cost", "", 28, 100, 18, 0, depth + 4, kInk);
  Handle<GameObject> discount = Child(*object, "Discount", 70, 105);
  Picture(*discount, "Back", "bkr_notice", 76, 60, 0, 0, depth + 4);
  item->_DiscountLbl = Caption(*discount, "Text", "", 18, 70, 0, 0, depth + 5);
  item->_DiscountObj = discount;
  // The whole item is the buy key.
  object->addComponent<engine::BoxCollider>()->size = {190, 250, 1};
  object->addComponent<ui::Button>();
  item->_Button = object;
  return item;
}

// A row's origin is its top left corner, not its centre: the background, 600 by 68 and centred at
// (300, -34), spans 0 to 600 across and 0 to -68 down. New widgets need positive x and negative y
// to stay inside.
Handle<LeaderboardItem> LeaderboardRow(GameObject& screen, int depth) {
  Handle<GameObject> object = Child(screen, "Row", 0, 0);
  object->setActive(false);
  Handle<LeaderboardItem> row = object->addComponent<LeaderboardItem>();
  row->_Bg = Picture(*object, "Bg", "bkr_level_row", 600, 68, 300, -34, depth + 1);
  row->_RankLabel = Caption(*object, "Rank", "", 28, 70, 40, -34, depth + 3);
  row->_Trophy = Picture(*object, "Trophy", "bkr_trophy", 40, 40, 95, -34, depth + 2);
  row->_Trophy->type = ui::Sprite::Type::Simple;
  Handle<GameObject> card = Child(*object, "Card", 250, -34);
  // The card sits at x 250, so the photo at -95 lands at 155 in the row and the name at 30 lands
  // at 280. The photo's left edge, 155 - 26 = 129, clears the trophy's right edge, 95 + 20 = 115.
  row->_Profile = PlayerCard(*card, 52, -95, 26, 180, 30, depth);
  row->_ScoreLabel = Caption(*object, "Score", "", 26, 90, 450, -34, depth + 3);
  row->_WinLabel = Caption(*object, "Wins", "", 26, 80, 550, -34, depth + 3);
  return row;
}

// A switch: its track is the key, its knob and the stroke shown while it is off.
Handle<GameObject> Toggle(GameObject& screen, const std::string& name, const std::string& caption, float y, int depth,
                          Handle<ui::Sprite>& knob, Handle<GameObject>& line) {
  // One call fills three fields of the settings screen: the knob and the stroke go out through the
  // references and the track's object is returned. The knob is built with the on picture, right of
  // the centre; the other state is the screen's work.
  Caption(screen, name + "Text", caption, 36, 320, -120, y, depth + 3);
  Handle<ui::Button> track = Key(screen, name, "bkr_toggle", 140, 64, 180, y, depth + 1);
  knob = Picture(track->gameObject(), "Knob", SettingsScreenScript::kOnSprite, 56, 56, 30, 5, depth + 2);
  knob->type = ui::Sprite::Type::Simple;
  line = engine::handleOf(Picture(track->gameObject(), "Line", "bkr_toggle_line", 100, 8, 0, 0, depth + 3)->gameObject());
  return engine::handleOf(track->gameObject());
}

// Names are compared exactly, case included. An unknown one is logged and gives no value, so a
// misspelt status costs its own message and not the whole pop-up.
std::optional<InviteStatus> StatusNamed(const std::string& name) {
  constexpr std::array<std::pair<const char*, InviteStatus>, 3> kStatuses{
      {{"Waiting", InviteStatus::Waiting}, {"GameStarted", InviteStatus::GameStarted}, {"GameEnded", InviteStatus::GameEnded}}};
  for (const auto& [known, status] : kStatuses)
    if (name == known) return status;
  vintor::QBDebug::LogError("the quiz's screens layout: \"" + name + "\" names no invite status");
  return std::nullopt;
}

}  // namespace

void LayOutShop(ShopScreen& shop, int depth, ButtonScreenMap back, const vintor::JsonObjectPtr& entry,
                engine::Handle<ProfileManager> profiles) {
  GameObject& screen = shop.gameObject();
  shop._BackKey = back;
  shop._ProfileManager = profiles;
  Handle<GameObject> stats = Child(screen, "Stats", 0, 287);
  shop._Stats = stats;
  // One balance is an icon 40 left of x and its number 30 right of it: coins at -200 put the icon
  // at -240 and the number at -170. The number reads "0" until the shop fills it in.
  auto balance = [&](GameObject& parent, const char* name, const char* sprite, float x) {
    Handle<ui::Sprite> icon = Picture(parent, std::string(name) + "Icon", sprite, 48, 48, x - 40, 0, depth + 2);
    icon->type = ui::Sprite::Type::Simple;
    return Caption(parent, name, "0", 32, 110, x + 30, 0, depth + 3);
  };
  shop._PlayerCoins = balance(*stats, "Coins", "bkr_coin", -200);
  shop._PlayerReveal = balance(*stats, "Reveals", "bkr_reveal_icon", 200);
  // Gems get an object of their own, so they can be hidden while coins and reveals stay.
  Handle<GameObject> gems = Child(*stats, "GemsHeader", 0, 0);
  shop._PlayerGems = balance(*gems, "Gems", "bkr_gem", 0);
  shop._GemsHeader = gems;
  shop._IAPBG = engine::handleOf(Picture(screen, "ItemsBack", "bkr_panel", 680, 640, 0, -68, depth + 1)->gameObject());
  Handle<GameObject> view = Child(screen, "Items", 0, -68);
  shop._IAPScrollView = view;
  // The first line's items stay clear of the balances above the area.
  Handle<GameObject> grid = Child(*view, "Grid", -kCellWidth, 120);
  // The grid starts one cell left of the centre, so three cells of 210 stand at -210, 0 and 210.
  // In the screen its first line is centred at -68 + 120 = 52, and an item 250 high reaches up to
  // 177, below the balances at 287.
  shop._Grid = grid->addComponent<ui::Grid>();
  shop._Grid->cellWidth = kCellWidth;
  shop._Grid->cellHeight = kCellHeight;
  shop._Grid->maxPerLine = kPerLine;
  // Put-away items take no cell, so the ones after them close up.
  shop._Grid->hideInactive = true;
  shop._ShopItemTemplate = ShopItemTemplate(screen, depth);
  // The entry must not be null. Without an "items" array the shop simply lists nothing, and an
  // element that is not a string is skipped without a message; the rest keep the document's order.
  if (const vintor::JsonValue* items = entry->find("items"); items && items->isArray())
    for (const vintor::JsonValue& id : *items->array())
      if (id.isString()) shop._ShopItemMap.push_back({std::string(id.asString())});

  // The highest widget of an item, its discount text, is at depth + 5, so a pop-up that starts at
  // depth + 20 covers the whole shop. Widgets added to the shop must stay below that.
  const int top = depth + kPopUp;
  Handle<GameObject> popUp = Child(screen, "PopUp", 0, 0);
  popUp->setActive(false);
  shop._PopUpObject = popUp;
  Shade(*popUp, top);
  Picture(*popUp, "Panel", "bkr_panel", 600, 460, 0, 40, top + 1);
  // The known and unknown contents are two groups over the same panel and key, so the pop-up
  // changes its content by switching groups.
  Handle<GameObject> known = Child(*popUp, "Known", 0, 0);
  shop._KnownObject = known;
  shop._PopupIcon = Picture(*known, "Icon", "bkr_coin", 120, 120, 0, 160, top + 2);
  shop._PopupIcon->type = ui::Sprite::Type::Simple;
  shop._PopUpInfoLabel = Caption(*known, "Info", "", 26, 540, 0, 40, top + 3);
  Handle<GameObject> unknown = Child(*popUp, "Unknown", 0, 0);
  shop._UnknownObject = unknown;
  Caption(*unknown, "Info", Text(entry, "unknownText"), 34, 480, 0, 100, top + 3);
  shop._OkayBtn = Key(*popUp, "Okay", "bkr_button_ok", 260, 90, 0, -100, top + 2);
  shop._OkayLabel = Caption(shop._OkayBtn->gameObject(), "Label", "OKAY", 34, 240, 0, 0, top + 3, kInk);
}

void LayOutLeaderboard(LeaderboardScreen& board, int depth, ButtonScreenMap home, ButtonScreenMap replay,
                       engine::Handle<engine::ui::Label> resetTime, engine::Handle<ProfileManager> profiles,
                       engine::Handle<RoomDataManager> room) {
  GameObject& screen = board.gameObject();
  board._HomekKey = home;
  board._ReplayKey = replay;
  board._ResetTimeLabel = resetTime;
  board._ProfileManager = profiles;
  board._RoomManager = room;
  board._SelfEntryBGColor = kOwnRow;
  // The three podium places, each with its rank, row colour and a trophy. The own-row colour is
  // kept apart from this list.
  board._LeaderboardTopperData = {{1, kGold, true}, {2, kSilver, true}, {3, kBronze, true}};
  // The column heads sit just over the rows, below the platform's call button in the top right.
  Handle<GameObject> header = Child(screen, "Header", -300, 370);
  // The header and the rows both start at x -300, and these x values repeat those in
  // LeaderboardRow (40, 250, 450, 550). A column moved in one place must be moved in the other, or
  // its head no longer stands over it.
  constexpr std::array<std::tuple<const char*, const char*, float>, 4> kColumns{
      {{"Rank", "#", 40.f}, {"Player", "Player", 250.f}, {"Score", "Score", 450.f}, {"Wins", "Wins", 550.f}}};
  for (const auto& [name, text, x] : kColumns) Caption(*header, name, text, 24, 120, x, 0, depth + 3);
  // Rows grow to the right from their origin, so a start at -300 centres their 600 on the screen.
  Handle<GameObject> rows = Child(screen, "Rows", -300, 350);
  board._Table = rows->addComponent<ui::Table>();
  board._Table->columns = 1;
  board._Table->padding = {0, 3};
  board._LeaderboardTemplate = LeaderboardRow(screen, depth);
  // The ellipsis is measured from its top left corner like a row, since the same table stacks
  // both: its text is 600 wide around x 300.
  Handle<GameObject> gap = Child(screen, "Ellipsis", 0, 0);
  gap->setActive(false);
  Caption(*gap, "Text", "...", 40, 600, 300, -20, depth + 3);
  board._EllipsesTemplate = gap;
}

void LayOutSettings(SettingsScreenScript& settings, int depth, ButtonScreenMap back) {
  GameObject& screen = settings.gameObject();
  settings._BackKey = back;
  settings.m_SoundFXButton = Toggle(screen, "SoundFX", "Sound effects", 200, depth, settings.m_Sound_FX_BG, settings.m_SoundFX_Line);
  settings.m_MusicButton = Toggle(screen, "Music", "Music", 80, depth, settings.m_Music_FX_BG, settings.m_Music_Line);
  settings.m_RateUsButton = engine::handleOf(Key(screen, "RateUs", "bkr_button", 360, 100, 0, -120, depth + 1, "Rate us")->gameObject());
  // The banner rises from under the screen's foot to the size of its frame.
  Handle<GameObject> holder = Child(screen, "RateUsBanner", 0, -450);
  holder->setActive(false);
  Handle<RateUsScreenScript> banner = holder->addComponent<RateUsScreenScript>();
  // The texture helper takes a single size for both sides, so the frame is made at 100 and then
  // given its real 620 by 190. The banner of 560 by 170 leaves 30 free at each side and 10 above
  // and below.
  banner->m_UIWidget = layout::Texture(*holder, "Frame", 100, 0, 0, depth + 4);
  banner->m_UIWidget->setSize(620, 190);
  banner->m_RateUsBg = Picture(*holder, "Banner", "bkr_panel", 560, 170, 0, 0, depth + 4);
  // The question and both keys hang on the banner's picture, not on the holder, so they follow
  // whatever the picture does.
  GameObject& face = banner->m_RateUsBg->gameObject();
  Caption(face, "Ask", "Enjoying the quiz? Rate it!", 30, 560, 0, 45, depth + 6);
  banner->m_YevoButton = engine::handleOf(Key(face, "Yes", "bkr_button_ok", 220, 76, -130, -40, depth + 5)->gameObject());
  Caption(*banner->m_YevoButton, "Label", "Rate", 32, 200, 0, 0, depth + 6, kInk);
  banner->m_QuibButton = engine::handleOf(Key(face, "No", "bkr_button_alt", 220, 76, 130, -40, depth + 5, "Later")->gameObject());
  settings._RateUsBanner = banner;
}

void LayOutEditProfile(UIEditProfile& profile, int depth, ButtonScreenMap back, ButtonScreenMap save,
                       engine::Handle<ProfileManager> profiles) {
  GameObject& screen = profile.gameObject();
  profile._BackKey = back;
  // Only the button of the save key is kept, while Back keeps its whole map with the screen it
  // leads to.
  profile._SaveBtn = save.Button;
  profile._ProfileManager = profiles;
  Handle<GameObject> card = Child(screen, "Card", 0, 280);
  profile._Profile = PlayerCard(*card, 120, -190, 40, 380, 70, depth);
  // The panel doubles as the tap area: its collider makes the full 480 by 110 open the input. The
  // text is 440 wide, which leaves 20 free at each side.
  Handle<ui::Sprite> field = Picture(screen, "NameField", "bkr_panel", 480, 110, 0, 100, depth + 1);
  field->gameObject().addComponent<engine::BoxCollider>();
  field->autoResizeBoxCollider = true;
  field->setSize(480, 110);
  Handle<ui::InputField> input = field->gameObject().addComponent<ui::InputField>();
  input->label = Caption(field->gameObject(), "Text", "", 40, 440, 0, 0, depth + 3);
  input->characterLimit = 12;
  input->setDefaultText("Your name");
  profile._NameInput = input;
}

// Builds no widgets: the pop-up's keys exist already and are only handed over.
void LayOutRateUs(RateUsPopUpScreen& rateUs, ButtonScreenMap rate, ButtonScreenMap back) {
  rateUs._RateUsKey = rate;
  rateUs._BackKey = back;
}

void LayOutInvitePopUp(UiInvitePopUp& popUp, int depth, const vintor::JsonObjectPtr& entry, engine::Handle<ProfileManager> profiles) {
  GameObject& object = popUp.gameObject();
  popUp._ProfileManager = profiles;
  Handle<GameObject> card = Child(object, "Card", 0, 140);
  popUp._Profile = PlayerCard(*card, 72, -220, 36, 380, 40, depth);
  popUp._MessageLabel = Caption(object, "Message", "", 30, 540, 0, 40, depth + 3);
  popUp._MessageLabel->setSupportEncoding(true);  // the inviter's name comes escaped
  popUp._ActionBtn = Key(object, "Action", "bkr_button", 360, 100, 0, -100, depth + 2);
  popUp._ActionLabel = Caption(popUp._ActionBtn->gameObject(), "Label", "", 34, 340, 0, 0, depth + 3);
  popUp._CloseBtn = Key(object, "Close", "bkr_back", 70, 70, 260, 170, depth + 2);
  // Messages keep the document's order. One whose status is unknown is left out, so the pop-up
  // must cope with a status that has no message.
  EachObject(entry, "messages", "the quiz's screens layout", [&](const vintor::JsonObjectPtr& message) {
    if (std::optional<InviteStatus> status = StatusNamed(Text(message, "status")))
      popUp._InviteMessages.push_back({Text(message, "action"), *status, Text(message, "message")});
  });
}

}  // namespace jollivo::bekora
