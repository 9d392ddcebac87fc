#include "games/quiz/screens/TopicScreensLayout.h"

#include <string>
#include <utility>

#include "engine/Collider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/screens/LayoutWidgets.h"
#include "games/quiz/screens/TopicList.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;
namespace ui = engine::ui;
using layout::Child;
using layout::Key;
using layout::Picture;
using layout::Text;
using layout::Texture;

constexpr engine::Color kInk{0.13f, 0.09f, 0.3f, 1};
constexpr int kTileWidth = 200, kTileHeight = 230, kListWidth = 680, kListHeight = 920;

// A countdown's bar: a track with the time used filling it from the left. The lists' bars
// stop short of the platform's call button in the top right corner.
Handle<ui::Sprite> TimerBar(GameObject& parent, int w, int h, float y, int depth) {
  Picture(parent, "TimerTrack", "bkr_bar_back", w + 8, h + 8, 0, y, depth);
  Handle<ui::Sprite> fill = Picture(parent, "TimerFill", "bkr_bar_fill", w, h, 0, y, depth + 1);
  fill->type = ui::Sprite::Type::Filled;
  fill->fillDirection = ui::Sprite::FillDirection::Horizontal;
  return fill;
}

// A clipped, vertically scrolling list whose content is a one-column table.
std::pair<Handle<ui::ScrollView>, Handle<ui::Table>> List(GameObject& parent, const std::string& name, int w, int h, float y, int depth,
                                                         int columns) {
  // The view's own place is the lists' to set: the region sits `y` below it.
  Handle<GameObject> clip = Child(parent, name, 0, 0);
  Handle<ui::Panel> panel = clip->addComponent<ui::Panel>();
  panel->depth = depth;
  panel->clipping = ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, y, float(w), float(h)};
  panel->clipSoftness = {0, 0};
  Handle<ui::ScrollView> view = clip->addComponent<ui::ScrollView>();
  view->movement = ui::ScrollView::Movement::Vertical;
  Handle<ui::Table> table = Child(*clip, "Table", -w / 2.f, y + h / 2.f)->addComponent<ui::Table>();
  table->columns = columns;
  table->padding = {6, 8};
  return {view, table};
}

// The deck tile the lists copy: a panel with the icon, the name, the tag and lock badges.
Handle<DeckItem> DeckTemplate(GameObject& parent, int depth) {
  Handle<GameObject> object = Child(parent, "DeckTemplate", 0, 0);
  object->setActive(false);
  Handle<DeckItem> tile = object->addComponent<DeckItem>();
  tile->_Button = Key(*object, "Tile", "bkr_panel", kTileWidth, kTileHeight, kTileWidth / 2.f, -kTileHeight / 2.f, depth);
  GameObject& face = tile->_Button->gameObject();
  tile->_Shadow = Texture(face, "Shadow", 128, 0, 34, depth + 1);
  tile->_IconBG = Texture(face, "IconBG", 120, 0, 34, depth + 1);
  tile->_Icon = Texture(face, "Icon", 112, 0, 34, depth + 2);
  tile->_DeckLbl = Text(face, "Name", "", 26, kTileWidth - 16, 0, -72, depth + 3);
  tile->_LabelInfo = Child(face, "Tag", 60, 96);
  Picture(*tile->_LabelInfo, "Back", "bkr_button", 90, 36, 0, 0, depth + 3);
  tile->_LabelLbl = Text(*tile->_LabelInfo, "Text", "NEW", 20, 80, 0, 0, depth + 4, kInk);
  tile->_LockInfo = Child(face, "Lock", 0, 34);
  // The shade covers the icon's box and no more, its corners rounded as the icons' are.
  Picture(*tile->_LockInfo, "Shade", "bkr_shade_round", 112, 112, 0, 0, depth + 4);
  tile->_LockLbl = Text(*tile->_LockInfo, "Level", "", 40, 110, 0, 0, depth + 5);
  return tile;
}

Handle<CategoryItem> CategoryTemplate(GameObject& parent, int depth) {
  Handle<GameObject> object = Child(parent, "CategoryTemplate", 0, 0);
  object->setActive(false);
  Handle<CategoryItem> row = object->addComponent<CategoryItem>();
  row->_CategoryName = Text(*object, "Name", "", 36, kListWidth - 20, kListWidth / 2.f, -24, depth + 1);
  row->_DeckTable = Child(*object, "Decks", 0, -52)->addComponent<ui::Table>();
  row->_DeckTable->columns = 3;
  row->_DeckTable->padding = {8, 6};
  row->_DeckTemplate = DeckTemplate(*object, depth + 1);
  return row;
}

// The list, the pop-up and the play key shared by both topic lists.
void LayOutList(TopicList& list, GameObject& screen, int depth, ButtonScreenMap play) {
  // From under the title down to just above the search key, so three rows of decks show whole.
  auto [view, table] = List(screen, "Topics", kListWidth, kListHeight, -90, depth + 1, 1);
  list._ScrollView = view;
  list._CategoryTable = table;
  list._CategoryTemplate = CategoryTemplate(screen, depth + 2);

  Handle<GameObject> popup = Child(screen, "PlayPopup", 0, 0);
  list._PlayPopupObject = popup;
  // Above the search overlay too: a tile tapped there opens it.
  const int over = depth + 40;
  popup->addComponent<ui::Panel>()->depth = over;
  list._PopupCloseBG = Key(*popup, "CloseBG", "bkr_shade", 720, 1280, 0, 0, over);
  list._PlayPopupBG = Picture(*popup, "Back", "bkr_panel", 600, 640, 0, 40, over + 1);
  list._PlayIconBG = Texture(*popup, "IconBG", 180, 0, 220, over + 2);
  list._PlayIcon = Texture(*popup, "Icon", 168, 0, 220, over + 3);
  list._PlayTitle = Text(*popup, "Title", "", 44, 540, 0, 90, over + 3);
  list._PlayDesc = Text(*popup, "Desc", "", 28, 520, 0, 20, over + 3);
  list._PlayPopupBackBtn = Key(*popup, "Close", "bkr_back", 80, 80, -250, 310, over + 3);
  list._LockInfoObject = Child(*popup, "Lock", 0, -150);
  Picture(*list._LockInfoObject, "Back", "bkr_shade_round", 560, 150, 0, 0, over + 2);
  list._UnlockLevel = Text(*list._LockInfoObject, "Level", "", 48, 200, 0, 36, over + 3);
  list._UnlockLevelStatus = Text(*list._LockInfoObject, "Status", "", 28, 540, 0, -30, over + 3);
  // The document's play key moves onto the pop-up.
  if (play.Button) {
    play.Button->transform().setParent(&popup->transform(), false);
    play.Button->transform().setLocalPosition({0, -150, 0});
    for (Handle<ui::Widget> widget : play.Button->gameObject().getComponentsInChildren<ui::Widget>(true))
      widget->setDepth(widget->depth() + over);
    list._PlayButtonSprite = play.Button->gameObject().getComponent<ui::Sprite>();
  }
  list._PlayKey = std::move(play);
  popup->setActive(false);
}

// Over the list, between the screen's title and its search key: its widgets draw above every
// widget of the list.
Handle<SearchScreen> SearchOverlay(GameObject& screen, int depth) {
  Handle<GameObject> object = Child(screen, "Search", 0, 0);
  object->setActive(false);
  const int at = depth + 20;
  object->addComponent<ui::Panel>()->depth = at;
  Picture(*object, "Backdrop", "bkr_background", 720, 970, 0, -55, at);
  Handle<SearchScreen> search = object->addComponent<SearchScreen>();
  search->_BackKey.Button = Key(*object, "Back", "bkr_back", 80, 80, -300, 465, at + 1);
  // The field and its clear key keep left of the top-right corner, where the app's call button floats.
  Handle<ui::Sprite> field = Picture(*object, "Field", "bkr_button_ok", 380, 80, 50, 465, at + 1);
  field->gameObject().addComponent<engine::BoxCollider>();
  field->autoResizeBoxCollider = true;
  field->setSize(380, 80);
  search->_SearchInput = field->gameObject().addComponent<ui::InputField>();
  search->_SearchInput->label = Text(field->gameObject(), "Text", "", 32, 350, 0, 0, at + 2, kInk);
  search->_SearchInput->setDefaultText("Search decks");
  search->_SearchClearBtn = Key(*object, "Clear", "bkr_button_alt", 70, 70, -200, 465, at + 2, "x");
  search->_SearchResultLabel = Text(*object, "Result", "", 30, 640, 0, 395, at + 1);
  search->_TryAgainObj = Child(*object, "TryAgain", 0, 0);
  Text(*search->_TryAgainObj, "Text", "Try another word", 34, 600, 0, 0, at + 1);
  // Placed at _HeightWOSearch or _HeightWSearch by the search: the results under the field.
  auto [view, table] = List(*object, "Results", kListWidth, 760, -160, at + 1, 3);
  search->_ScrollView = view;
  search->_DeckTable = table;
  search->_DeckTemplate = DeckTemplate(*object, at + 2);
  return search;
}

}  // namespace

void LayOutPlayByTopic(PlayByTopicScreen& screen, int depth, ButtonScreenMap back, ButtonScreenMap play, Handle<RoomDataManager> room) {
  GameObject& object = screen.gameObject();
  screen._BackKey = std::move(back);
  screen._RoomManager = std::move(room);
  LayOutList(screen, object, depth, std::move(play));
  Handle<SearchScreen> search = SearchOverlay(object, depth + 2);
  screen._SearchKey.Button = Key(object, "SearchKey", "bkr_button_alt", 220, 70, 0, -590, depth + 2, "Search");
  screen._SearchKey.Screen = search;
}

void LayOutTopicSelection(TopicSelectionScreen& screen, int depth, Handle<RoomDataManager> room, Handle<TopicSelectionParentScreen> parent) {
  GameObject& object = screen.gameObject();
  screen._RoomManager = std::move(room);
  screen._TopicParentScreen = std::move(parent);
  ButtonScreenMap play;
  play.Button = Key(object, "Play", "bkr_button", 320, 100, 0, 0, depth + 2, "Play");
  LayOutList(screen, object, depth, std::move(play));
  screen._BackButton = Key(object, "Back", "bkr_back", 80, 80, -300, 560, depth + 2);
  screen._SearchButton = Key(object, "SearchKey", "bkr_button_alt", 220, 70, 0, -590, depth + 2, "Search");
  screen._RoundLabel = Text(object, "Round", "", 30, 300, 0, 580, depth + 2);
  screen._TimerLabel = Text(object, "Timer", "", 30, 200, 0, 540, depth + 2);
  screen._TimerFill = TimerBar(object, 480, 16, 510, depth + 2);
  screen._SearchScreen = SearchOverlay(object, depth + 2);
  // The overlay's own clock, over the list's.
  screen._SearchScreen->_TimerLabel = Text(screen._SearchScreen->gameObject(), "Timer", "", 30, 200, 0, 540, depth + 30);
  screen._SearchScreen->_TimerFill = TimerBar(screen._SearchScreen->gameObject(), 480, 16, 510, depth + 30);
}

void LayOutDeckSelection(DeckSelectionScreen& screen, int depth, Handle<RoomDataManager> room) {
  GameObject& object = screen.gameObject();
  screen._RoomManager = room;
  screen._AdminSet = Child(object, "AdminSet", 0, 0);
  Handle<GameObject> topics = Child(*screen._AdminSet, "Topics", 0, 0);
  topics->addComponent<ui::Panel>()->depth = depth + 1;
  topics->setActive(false);
  screen._TopicSelection = topics->addComponent<TopicSelectionScreen>();
  LayOutTopicSelection(*screen._TopicSelection, depth + 1, room, engine::handleOf(screen));

  screen._NonAdminSet = Child(object, "NonAdminSet", 0, 0);
  GameObject& others = *screen._NonAdminSet;
  screen._HeaderLabel = Text(others, "Header", "", 44, 640, 0, 420, depth + 2);
  screen._NonAdminRoundLabel = Text(others, "Round", "", 32, 600, 0, 350, depth + 2);
  Picture(others, "Card", "bkr_panel", 360, 200, 0, 120, depth + 1);
  Handle<GameObject> chooser = Child(others, "Chooser", 0, 120);
  screen._DeckSelector = chooser->addComponent<Profile>();
  screen._DeckSelector->_Picture = layout::Texture(*chooser, "Photo", 110, 0, 25, depth + 2);
  screen._DeckSelector->_NameLbl = Text(*chooser, "Name", "", 32, 320, 0, -60, depth + 2);
  screen._DeckPromptLabel = Text(others, "Prompt", "", 32, 600, 0, -80, depth + 2);
  // The admin's list shows the same countdown at its top.
  screen._TimerLabel = Text(others, "Timer", "", 34, 200, 0, -300, depth + 2);
  screen._TimerFill = TimerBar(others, 600, 20, -350, depth + 2);
  screen.SpotLightAnim = object.addComponent<engine::anim::Animator>();
}

}  // namespace jollivo::bekora
