/*
 * Builds four chat screens out of shared pieces: the conversation list, two friend pickers and the
 * new-group screen. Each add function makes the full-screen object, creates its widgets, cell
 * templates and lists, stores handles to them in the screen's fields, and registers the screen
 * with the manager at the end. Filling in data and answering taps is left to the code behind those
 * handles. Heights are worked out downwards from the top of one common list area, so a changed
 * height constant moves what lies below it.
 */
#include "app/MainSceneChatList.h"

#include <string>

#include "app/SceneParts.h"
#include "chat/lists/FriendRowSelectView.h"
#include "chat/lists/QBConversationRowView.h"
#include "chat/lists/QBCreateGroupHeader.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/lists/SelectedPlayerDisplay.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableCells.h"
#include "ui/lists/QBTableView.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;
using quenbrook::lists::QBHeaderWithSearchOption;
using quenbrook::lists::QBTableCell;
using quenbrook::lists::QBTableCellType;

// Base of the drawing order: parts add 1 to 8 to it, and a higher sum draws over a lower one, so a
// picture at +3 covers its placeholder at +2.
constexpr int kDepth = 5;  // under the HUD
constexpr int kWidth = 720, kHeight = 1280;
// The list area runs from -20 + 500 = 480 down to -20 - 500 = -520. The screens below stack their
// headers, strips and lists between these two edges.
constexpr int kListHeight = 1000, kListY = -20;
const engine::Color kHeaderInk{0.1f, 0.16f, 0.1f, 1};
constexpr int kHeaderHeight = 100, kRowHeight = 140, kPicture = 100;
constexpr int kStripHeight = 160, kStripCell = 130;
constexpr int kIconCell = 200, kIcon = 160;

// A header with the caption on the left, the search button on the right and the search bar
// (a close mark and the input) that opens over it.
Handle<QBHeaderWithSearchOption> searchHeader(GameObject& object) {
  // ParentWidget is left unset; the screen builders below set it right after the call, to a tap
  // area on the same object, and a new caller has to do likewise.
  Handle<QBHeaderWithSearchOption> search = object.addComponent<QBHeaderWithSearchOption>();
  Handle<GameObject> inner = scene::child(object, "Header");
  search->mHeader = inner->addComponent<quenbrook::lists::QBTableHeader>();
  search->mHeader->BG = scene::sprite(*inner, "HeaderBg", kDepth + 2, kWidth, kHeaderHeight);
  search->mHeader->RowLabel = scene::label(*inner, "Label", kDepth + 3, "", 500, -90);
  search->mHeader->RowLabel->alignment = engine::ui::Label::Alignment::Left;
  search->mHeader->RowLabel->setColor(kHeaderInk);  // dark on the header's light green
  search->mMainSearchButton = engine::handleOf(
      engine::ui::EventListener::get(*scene::button(object, "search_icon", kDepth + 4, 70, 70, 310)));
  // The bar is a sibling of Header, not a child, so the two can be shown and hidden apart. Its
  // background at +4 lies over the caption at +3.
  search->mSearchSpace = scene::child(object, "SearchBar");
  scene::sprite(*search->mSearchSpace, "SearchBarBg", kDepth + 4, kWidth - 40, 80);
  search->mSearchInput = scene::button(*search->mSearchSpace, "SearchInput", kDepth + 5, 560, 70, -40)
                             ->addComponent<engine::ui::InputField>();
  search->mSearchSpaceSearchButton = engine::handleOf(
      engine::ui::EventListener::get(*scene::button(*search->mSearchSpace, "close", kDepth + 5, 60, 60, 300)));
  // The sprite is 8 high around the header's lower edge at -50 and lies one depth under the
  // background, so just its lower 4 units show, below the header.
  search->mDropShadowEffect =
      engine::handleOf(scene::sprite(object, "Fade", kDepth + 1, kWidth, 8, 0, -kHeaderHeight / 2.0f)->gameObject());
  return search;
}

Handle<GameObject> mainHeader(GameObject& templates) {
  Handle<GameObject> object = scene::child(templates, "SearchHeader");
  object->setActive(false);
  Handle<engine::ui::Sprite> widget = scene::tapArea(*object);
  widget->setSize(kWidth, kHeaderHeight);
  Handle<QBHeaderWithSearchOption> header = searchHeader(*object);
  header->ParentWidget = widget;
  header->cellType = QBTableCellType::Header;
  return object;
}

// The template for one chat. From left to right it holds the picture (-340 to -240), the two texts
// (-220 to 200), and the time above the unread badge.
Handle<GameObject> conversationRow(GameObject& templates) {
  using quenbrook::chat::QBConversationRowView;
  Handle<QBConversationRowView> row =
      scene::listCell<QBConversationRowView>(templates, "ConversationRow", QBTableCellType::Row, kWidth, kRowHeight, kDepth + 1);
  GameObject& o = row->gameObject();
  row->BG = scene::sprite(o, "RowBackground", kDepth + 1, kWidth - 20, kRowHeight - 8);
  row->BG->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(o, "ChatPicture", kDepth + 2, kPicture, kPicture, -290);
  // Same place as the ChatPicture sprite and one depth above, so the sprite serves as a
  // placeholder until the texture has a picture.
  row->m_convTexture = scene::child(o, "Picture", -290)->addComponent<engine::ui::TextureWidget>();
  row->m_convTexture->setSize(kPicture, kPicture);
  row->m_convTexture->setDepth(kDepth + 3);
  row->RowLabel = scene::label(o, "Title", kDepth + 3, "", 420, -10, 25);
  row->RowLabel->alignment = engine::ui::Label::Alignment::Left;
  row->DescLabel = scene::label(o, "Description", kDepth + 3, "", 420, -10, -25);
  row->DescLabel->alignment = engine::ui::Label::Alignment::Left;
  row->m_timeLabel = scene::label(o, "Time", kDepth + 3, "", 130, 280, 30);
  Handle<engine::ui::Sprite> badge = scene::sprite(o, "UnreadBadge", kDepth + 3, 56, 56, 290, -25);
  row->m_readCountLabel = scene::label(badge->gameObject(), "Count", kDepth + 4, "", 56);
  // The line's centre is at -70 + 1 = -69, so its 2 units lie just inside the cell, from -70 to
  // -68.
  row->m_seperator =
      engine::handleOf(scene::sprite(o, "Separator", kDepth + 2, kWidth - 60, 2, 0, -kRowHeight / 2.0f + 1)->gameObject());
  return engine::handleOf(o);
}

// A friend's row: the name over the user name, the chat button on the right, the tick on
// the left, and the curve under the last row.
Handle<GameObject> friendRow(GameObject& templates) {
  using quenbrook::chat::FriendRowSelectView;
  Handle<FriendRowSelectView> row =
      scene::listCell<FriendRowSelectView>(templates, "FriendRow", 0, kWidth, kRowHeight, kDepth + 1);
  GameObject& o = row->gameObject();
  scene::sprite(o, "RowBackground", kDepth + 1, kWidth - 20, kRowHeight - 8)->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(o, "Profile", kDepth + 2, kPicture, kPicture, -290);
  row->mProfilePic = scene::child(o, "ProfilePicture", -290)->addComponent<quenbrook::ProfileDisplay>();
  row->mProfilePic->DisplayPic = row->mProfilePic->gameObject().addComponent<engine::ui::TextureWidget>();
  row->mProfilePic->DisplayPic->setSize(kPicture, kPicture);
  row->mProfilePic->DisplayPic->setDepth(kDepth + 3);
  // The badge covers x from -269 to -241 and y from -49 to -21, the lower right corner of a
  // picture whose edges are at -240 and -50.
  row->mProfilePic->OnlineBadge = scene::sprite(o, "online_icon", kDepth + 4, 28, 28, -255, -35);
  row->mRowHeaderText = scene::label(o, "Name", kDepth + 3, "", 420, -10, 25);
  row->mRowHeaderText->alignment = engine::ui::Label::Alignment::Left;
  row->mRowDescText = scene::label(o, "UserName", kDepth + 3, "", 420, -10, -25);
  row->mRowDescText->alignment = engine::ui::Label::Alignment::Left;
  row->mChatButton = engine::handleOf(engine::ui::EventListener::get(*scene::button(o, "Chat_Btn", kDepth + 3, 90, 90, 290)));
  row->mGroupSelectionCheckMark = engine::handleOf(scene::sprite(o, "Done_Icon", kDepth + 4, 50, 50, -250, -30)->gameObject());
  // The holder sits on the row's lower edge, so half of the 24-high curve hangs below the cell.
  // The sprite is its child, so switching the holder switches the curve.
  row->mRowLastItemCurvedBg = scene::child(o, "LastRowCurve", 0, -kRowHeight / 2.0f);
  scene::sprite(*row->mRowLastItemCurvedBg, "RowCurve", kDepth + 1, kWidth - 20, 24);
  return engine::handleOf(o);
}

// A pooled grid under `object` ("Grid", inactive until its screen shows) over a view.
Handle<quenbrook::lists::QBPoolableGrid> pooledGrid(GameObject& object, const std::string& name,
                                                   const Handle<engine::ui::ScrollView>& view, const Handle<GameObject>& row) {
  // The grid component gets an object of its own, apart from the scroll view, so it can be off
  // while the view stays as it is.
  Handle<GameObject> grid = scene::child(object, name);
  grid->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> list = grid->addComponent<quenbrook::lists::QBPoolableGrid>();
  list->ScrollView = view;
  // The cells go under the view's object, not under the grid, so that they scroll and are clipped
  // with it.
  list->GridItemsParent = engine::handleOf(view->gameObject());
  list->GridItemTemplate = row;
  return list;
}

// The friends of a group screen: the friend row template and its vertical pooled list.
Handle<quenbrook::lists::QBPoolableGrid> friendList(GameObject& object, GameObject& under, int height, float y) {
  // The view goes under `under`, the grid and the row template under `object`. In the pickers
  // `under` is the Friends part, so hiding it hides the rows but leaves grid and template alone.
  // `y` is the list's middle, not its top.
  Handle<engine::ui::ScrollView> view =
      scene::clippedScrollView(under, "List", kWidth, height, engine::ui::ScrollView::Movement::Vertical, 0, y);
  Handle<quenbrook::lists::QBPoolableGrid> list = pooledGrid(object, "Grid", view, friendRow(*scene::child(object, "Templates")));
  list->minRowHeight = kRowHeight;
  return list;
}

// A ticked player's cell in the strip: the picture, the cut name and the remove mark.
Handle<GameObject> stripCell(GameObject& templates) {
  using quenbrook::chat::QBSelectedFriendForGroupItem;
  // Depths start at +4 because the strip's background is at +3. The picture is raised by 18 to
  // leave room for the name at -50, and the remove mark sits on its upper right corner.
  Handle<QBSelectedFriendForGroupItem> cell =
      scene::listCell<QBSelectedFriendForGroupItem>(templates, "StripItem", 0, kStripCell, kStripHeight, kDepth + 4);
  GameObject& o = cell->gameObject();
  scene::sprite(o, "StripPicture", kDepth + 5, 90, 90, 0, 18);
  cell->mPlayerAvatar = scene::child(o, "Picture", 0, 18)->addComponent<engine::ui::TextureWidget>();
  cell->mPlayerAvatar->setSize(90, 90);
  cell->mPlayerAvatar->setDepth(kDepth + 6);
  cell->mPlayerName = scene::label(o, "Name", kDepth + 6, "", kStripCell, 0, -50);
  cell->mPlayerName->setColor(kHeaderInk);
  cell->mDeleteContactBtn =
      engine::handleOf(engine::ui::EventListener::get(*scene::button(o, "RemoveContact", kDepth + 7, 44, 44, 38, 55)));
  return engine::handleOf(o);
}

// An icon of the carousel: the placeholder the layout draws and the picture over it.
Handle<GameObject> iconCell(GameObject& templates) {
  using quenbrook::chat::QBGroupIconItem;
  Handle<QBGroupIconItem> cell = scene::listCell<QBGroupIconItem>(templates, "IconItem", 0, kIconCell, kIconCell, kDepth + 2);
  GameObject& o = cell->gameObject();
  scene::sprite(o, "IconSlot", kDepth + 3, kIcon, kIcon);
  cell->mGroupIconTexture = scene::child(o, "Picture")->addComponent<engine::ui::TextureWidget>();
  cell->mGroupIconTexture->setSize(kIcon, kIcon);
  cell->mGroupIconTexture->setDepth(kDepth + 4);
  return engine::handleOf(o);
}

// A friend picker's empty state (with the arrow to the Friends tab) and its no-results line.
template <class Picker>
void emptyState(Picker& picker, float noResultsY) {
  // The two pickers are separate classes that share the field names used here, hence the template.
  // The parts go on the screen's own object, beside Friends, so they can show while Friends is
  // off.
  GameObject& object = picker.gameObject();
  picker.mNoFriendsState = scene::child(object, "NoFriends");
  scene::sprite(*picker.mNoFriendsState, "friends_icon", kDepth + 2, 200, 200, 0, 120);
  scene::label(*picker.mNoFriendsState, "Label", kDepth + 2, "No friends yet. Add some on the Friends tab.", 600, 0, -40);
  picker.mAddFriendArrowIndicator =
      engine::handleOf(scene::sprite(*picker.mNoFriendsState, "FriendsArrow", kDepth + 2, 80, 150)->gameObject());
  picker.mNoFriendsState->setActive(false);
  picker.mNoResultFoundLabel = scene::label(object, "NoResults", kDepth + 3, "", 600, 0, noResultsY);
  picker.mNoResultFoundLabel->gameObject().setActive(false);
}

// A cell with a size and a type but no content added here, for places where the table takes a
// header or footer with nothing in it.
Handle<GameObject> emptyCell(GameObject& templates, const std::string& name, QBTableCellType type, int height) {
  return engine::handleOf(scene::listCell<QBTableCell>(templates, name, type, kWidth, height, kDepth + 1)->gameObject());
}

}  // namespace

Handle<quenbrook::chat::QBConversationWindow> addMainConversationList(GameObject& parent,
                                                                     quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::QBConversationWindow> window = scene::fullScreen<quenbrook::chat::QBConversationWindow>(
      parent, "ConversationList", quenbrook::ScreenType::ConversationList, kDepth, kWidth, kHeight);
  Handle<GameObject> object = engine::handleOf(window->gameObject());

  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*object, "List", kWidth, kListHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0, kListY);
  Handle<GameObject> templates = scene::child(*object, "Templates");
  window->mMainHeader = mainHeader(*templates);
  // As high as the main header, so the rows begin at the same height whichever of the two is in
  // the table.
  window->mDummyHeader = emptyCell(*templates, "EmptyHeader", QBTableCellType::Header, kHeaderHeight);
  Handle<GameObject> row = conversationRow(*templates);
  Handle<GameObject> footer = emptyCell(*templates, "Footer", QBTableCellType::Footer, 2);

  Handle<quenbrook::lists::QBTableView> table = scene::child(*object, "Table")->addComponent<quenbrook::lists::QBTableView>();
  table->ScrollView = view;
  table->GridItemsParent = engine::handleOf(view->gameObject());
  table->SetTableViewTemplates(window->mMainHeader, row, footer);
  window->ChatGrid = table;

  // The open search bar sits over the list's top, outside the table.
  const float top = kListY + kListHeight / 2.0f - kHeaderHeight / 2.0f;
  // 480 - 50 = 430 is the middle of the list's first 100 units, so the bar covers the place of the
  // table's header while the list is at its top.
  Handle<GameObject> bar = scene::child(*object, "Search", 0, top);
  window->mSearchOptionHeader = searchHeader(*bar);
  window->mSearchOptionHeader->ParentWidget = scene::tapArea(*bar);

  window->m_NoChatView = scene::child(*object, "NoChats");
  scene::sprite(*window->m_NoChatView, "NoChatsIcon", kDepth + 2, 200, 200, 0, 120);
  scene::label(*window->m_NoChatView, "Label", kDepth + 2, "No chats yet. Tap the button above to start one.", 600, 0, -40);
  window->m_NoChatView->setActive(false);
  window->mNoResultFoundBg = scene::child(*object, "NoResults", 0, 200);
  scene::sprite(*window->mNoResultFoundBg, "Card", kDepth + 2, 640, 120);
  window->mNoResultFoundLabel = scene::label(*window->mNoResultFoundBg, "Label", kDepth + 3, "", 600);
  window->mNoResultFoundBg->setActive(false);

  screens.AddScreen(window);
  return window;
}

// Builds the plain friend picker. From 480 down it stacks the create-group band (to 380), the
// search header (to 280) and the friends (to -520), all under mNewChatOrGroupState so that one
// switch covers them.
Handle<quenbrook::chat::FriendsSelectScreen> addMainFriendSelect(GameObject& parent,
                                                               quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::chat::FriendsSelectScreen> picker = scene::fullScreen<quenbrook::chat::FriendsSelectScreen>(
      parent, "FriendSelect", quenbrook::ScreenType::FriendSelect, kDepth, kWidth, kHeight);
  GameObject& object = picker->gameObject();
  const float top = kListY + kListHeight / 2.0f;
  // Above the friends: the way to a new group, then the searchable header.
  picker->mNewChatOrGroupState = scene::child(object, "Friends");
  Handle<GameObject> create = scene::child(*picker->mNewChatOrGroupState, "CreateGroup", 0, top - kHeaderHeight / 2.0f);
  scene::sprite(*create, "RowBackground", kDepth + 1, kWidth - 20, kHeaderHeight - 8)->type = engine::ui::Sprite::Type::Sliced;
  picker->mCreateGroupHdrText = scene::label(*create, "Label", kDepth + 2, "", 400, -110);
  picker->mCreateGroupHdrText->alignment = engine::ui::Label::Alignment::Left;
  Handle<GameObject> newGroup = scene::button(*create, "Buttons", kDepth + 2, 200, 70, 240);
  picker->mCreateGroupBtnText = scene::label(*newGroup, "Label", kDepth + 3, "", 190);
  Handle<quenbrook::chat::QBCreateGroupHeader> createHeader = create->addComponent<quenbrook::chat::QBCreateGroupHeader>();
  createHeader->mHeaderLabel = picker->mCreateGroupHdrText;
  createHeader->mCreateGroupBtnLabel = picker->mCreateGroupBtnText;
  createHeader->mCreateGroupBtn = engine::handleOf(engine::ui::EventListener::get(*newGroup));
  Handle<GameObject> header = scene::child(*picker->mNewChatOrGroupState, "Header", 0, top - kHeaderHeight * 1.5f);
  picker->mHeader = searchHeader(*header);
  picker->mHeader->ParentWidget = scene::tapArea(*header);

  // Two bands of 100 leave 1000 - 200 = 800 for the friends, centred at 480 - 200 - 400 = -120.
  const int listHeight = kListHeight - 2 * kHeaderHeight;
  picker->mScrollView =
      friendList(object, *picker->mNewChatOrGroupState, listHeight, top - 2 * kHeaderHeight - listHeight / 2.0f);

  emptyState(*picker, 200);
  screens.AddScreen(picker);
  return picker;
}

Handle<quenbrook::chat::QBChatGroupFriendSelectScreen> addMainGroupParticipantSelect(
    GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  using quenbrook::chat::QBChatGroupFriendSelectScreen;
  Handle<QBChatGroupFriendSelectScreen> picker = scene::fullScreen<QBChatGroupFriendSelectScreen>(
      parent, "GroupParticipantSelection", quenbrook::ScreenType::GroupParticipantSelectionScreen, kDepth, kWidth, kHeight);
  GameObject& object = picker->gameObject();
  const float top = kListY + kListHeight / 2.0f;
  picker->mNewChatOrGroupState = scene::child(object, "Friends");
  Handle<GameObject> header = scene::child(*picker->mNewChatOrGroupState, "Header", 0, top - kHeaderHeight / 2.0f);
  picker->mHeader = searchHeader(*header);
  picker->mHeader->ParentWidget = scene::tapArea(*header);

  // The ticked players, between the header and the list; closed, the strip is flat.
  const float stripY = top - kHeaderHeight - kStripHeight / 2.0f - 5;
  // With stripY = 480 - 100 - 80 - 5 = 295 the strip runs from 375 to 215, which leaves 5 units
  // under the header and 5 over the list.
  Handle<quenbrook::chat::SelectedPlayerDisplay> strip =
      scene::child(*picker->mNewChatOrGroupState, "Strip", 0, stripY)->addComponent<quenbrook::chat::SelectedPlayerDisplay>();
  // Background and view hang on the holder, so the strip can be flattened through it without
  // touching the object that carries the component and the grid.
  strip->mSelectedPlayerDisplayHolder = scene::child(strip->gameObject(), "Holder");
  scene::sprite(*strip->mSelectedPlayerDisplayHolder, "GroupStrip", kDepth + 3, kWidth - 20, kStripHeight)->type =
      engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::ScrollView> stripView = scene::clippedScrollView(
      *strip->mSelectedPlayerDisplayHolder, "List", kWidth - 40, kStripHeight, engine::ui::ScrollView::Movement::Horizontal);
  strip->mSelectedPlayerScrollView = pooledGrid(strip->gameObject(), "Grid", stripView, stripCell(*scene::child(object, "StripTemplates")));
  strip->mSelectedPlayerScrollView->movement = quenbrook::lists::Movement::Horizontal;
  strip->mSelectedPlayerScrollView->ScaleToScrollViewWidth = false;
  // A sideways grid is given the cell's width in place of a row height. At 130 a cell, the
  // 680-wide view has room for five whole cells and part of a sixth.
  strip->mSelectedPlayerScrollView->minRowWidth = kStripCell;
  picker->mSelectedPlayerDisplay = strip;

  // The 10 is the two gaps of 5 around the strip: 1000 - 100 - 160 - 10 = 730, so the friends run
  // from 210 to -520.
  const int listHeight = kListHeight - kHeaderHeight - kStripHeight - 10;
  picker->mAllFriendsScrollView =
      friendList(object, *picker->mNewChatOrGroupState, listHeight, top - kHeaderHeight - kStripHeight - 10 - listHeight / 2.0f);

  // The mode's button, over the list's lower right.
  const float buttonY = kListY - kListHeight / 2.0f + 80;
  picker->mCreateGroupBtnHolder = scene::child(object, "CreateGroup", 260, buttonY);
  picker->mCreateGroupBtn =
      engine::handleOf(engine::ui::EventListener::get(*scene::button(*picker->mCreateGroupBtnHolder, "GroupNext", kDepth + 8, 110, 110)));
  picker->mAddParticipantBtnHolder = scene::child(object, "AddParticipants", 260, buttonY);
  picker->mAddParticipantBtn = engine::handleOf(
      engine::ui::EventListener::get(*scene::button(*picker->mAddParticipantBtnHolder, "AddParticipant", kDepth + 8, 110, 110)));
  // Both holders are at (260, -440) and would cover one another if shown together, so they start
  // hidden and the screen has to switch on the one for its mode.
  picker->mCreateGroupBtnHolder->setActive(false);
  picker->mAddParticipantBtnHolder->setActive(false);

  // Lower than the other picker's 200, which would be right under the strip's edge at 215.
  emptyState(*picker, 100);
  screens.AddScreen(picker);
  return picker;
}

Handle<quenbrook::chat::QBNewChatGroupCreateScreen> addMainNewGroupCreate(GameObject& parent,
                                                                        quenbrook::screens::ScreenManager& screens) {
  using quenbrook::chat::QBNewChatGroupCreateScreen;
  Handle<QBNewChatGroupCreateScreen> naming = scene::fullScreen<QBNewChatGroupCreateScreen>(
      parent, "NewGroupCreate", quenbrook::ScreenType::NewGroupCreateScreen, kDepth, kWidth, kHeight);
  GameObject& object = naming->gameObject();
  const float top = kListY + kListHeight / 2.0f;

  // The icons, one centred, over the name.
  const float iconsY = top - kIconCell / 2.0f - 10;
  // The frame is on the screen, not in the scroll view, so it stays put while the icons slide
  // under it. It reaches 10 past the 160 icon on each side, and +5 keeps it over the pictures at
  // +4.
  scene::sprite(object, "IconFrame", kDepth + 5, 180, 180, 0, iconsY);
  Handle<engine::ui::ScrollView> icons =
      scene::clippedScrollView(object, "Icons", kWidth, kIconCell, engine::ui::ScrollView::Movement::Horizontal, 0, iconsY);
  naming->mGroupIconsScroll = pooledGrid(object, "IconGrid", icons, iconCell(*scene::child(object, "IconTemplates")));
  naming->mGroupIconsScroll->movement = quenbrook::lists::Movement::Horizontal;
  naming->mGroupIconsScroll->ScaleToScrollViewWidth = false;
  naming->mGroupIconsScroll->minRowWidth = kIconCell;
  // The first and last icons must reach the middle too: the snap, not the panel's edge, holds them.
  icons->restrictWithinPanel = false;
  // It goes on the view's object because pooledGrid parents the cells there, and the component
  // centres the children of its own object.
  naming->mGroupIconsCentre = icons->gameObject().addComponent<engine::ui::CenterOnChild>();

  const float nameY = iconsY - kIconCell / 2.0f - 60;
  Handle<GameObject> name = scene::button(object, "GroupNameField", kDepth + 2, 520, 90, -60, nameY);
  naming->mGroupNameInputField = name->addComponent<engine::ui::InputField>();
  naming->mGroupNameInputField->label = scene::label(*name, "Text", kDepth + 3, "", 480);
  naming->mGroupNameInputField->label->alignment = engine::ui::Label::Alignment::Left;
  naming->mGroupNameInputField->setDefaultText("Group name");
  naming->mEmojiSelectorBtn = scene::child(object, "Emoji", 240, nameY);
  Handle<GameObject> create = scene::button(object, "CreateCircle", kDepth + 2, 110, 110, 280, nameY);
  naming->mCreateGroupBtn = engine::handleOf(engine::ui::EventListener::get(*create));
  // The circle is the sprite that scene::button put on the button's object, so it is fetched, not
  // created. The tick is a child drawn over it, so the two can be changed separately.
  naming->mCircleSprite = create->getComponent<engine::ui::Sprite>();
  naming->mTickSprite = scene::sprite(*create, "CreateTick", kDepth + 3, 64, 64);

  // 45 is half the name field's height and 20 the gap below it, so the header's centre is 210 - 45
  // - 20 - 50 = 95.
  const float headerY = nameY - 45 - 20 - kHeaderHeight / 2.0f;
  Handle<GameObject> header = scene::child(object, "Header", 0, headerY);
  naming->mHeader = searchHeader(*header);
  naming->mHeader->ParentWidget = scene::tapArea(*header);
  const float listTop = headerY - kHeaderHeight / 2.0f;
  // The participants get what is left down to -520, here 45 + 520 = 565. The cast drops a
  // fraction, so the list can end a little high but not below the area.
  const int listHeight = int(listTop - (kListY - kListHeight / 2.0f));
  naming->mGroupParticipantsScroll = friendList(object, object, listHeight, listTop - listHeight / 2.0f);
  screens.AddScreen(naming);
  return naming;
}

}  // namespace app

namespace app {

// For the other chat screens' layouts.
Handle<QBHeaderWithSearchOption> addSearchHeader(GameObject& object) { return searchHeader(object); }
// Makes a new cell under `templates` on each call, so a layout can alter its own template without
// changing the new-group screen's icons.
Handle<GameObject> addGroupIconCell(GameObject& templates) { return iconCell(templates); }

}  // namespace app
