#include "app/MainSceneHome.h"

#include <string>

#include "app/SceneParts.h"
#include "engine/Collider.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Table.h"
#include "ui/home/ItemRow.h"
#include "ui/home/LeaderboardEntryView.h"
#include "ui/home/MiniLeaderBoard.h"
#include "ui/home/MiniLeaderboardView.h"
#include "ui/home/QBGameDescCaroselItem.h"
#include "ui/home/QBGameDescPopUp.h"
#include "ui/home/QBOnlineFriendGroup_Row.h"
#include "ui/home/QBSuggestedFriendsRow.h"
#include "social/ProfileDisplay.h"
#include "engine/ui/TextureWidget.h"
#include "ui/lists/PageControlScript.h"
#include "ui/lists/QBAutoScrollCarousel.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableCells.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/RoundUITexture.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Handle;
using quenbrook::lists::QBTableCell;
using quenbrook::lists::QBTableCellType;

constexpr int kDepth = 5;  // under the HUD
constexpr int kWidth = 720, kHeight = 1280;
// The list fills the room between the title bar and the tab bar (each 100 tall at an edge).
constexpr int kListHeight = 1080, kListY = 0;
// The strip of online friends, and the slim band it closes up to with none: room enough for
// the tutorial's step on it to be taken by a finger in the smallest window.
constexpr int kOnlineStripHeight = 160, kEmptyOnlineStripHeight = 72;
// A game section's header: its name and the line under it.
constexpr int kSectionTitleSize = 40, kSectionDescSize = 26;
constexpr engine::Color kSectionDescColour{0.82f, 0.86f, 1, 1};
// A sub-game row as its tiles size it: the tallest tile (256) and its title under it.
constexpr int kSubGameRowHeight = 320;
// The feedback tile and the group-invite banner: a card or banner across the row, its words.
constexpr int kEntryWidth = 660, kEntryRowHeight = 160, kInviteRowHeight = 200, kEntryTextSize = 32;
// Between a tile's edge and its picture; between the picture's sides and its title.
constexpr int kTileInset = 10, kTitleInset = 12;
// A tile's title: its box, and the line it stands on above the picture's lower edge, from
// which the tile sets it 3 (a quip) or 25 (a same-device game's name) lower. Either way the
// text's middle lies on the band over the picture: the quip's at 47, the name's at 25.
constexpr int kTileTitleBoxHeight = 60, kTitleLineHeight = 20;
// A play mode of the description popup: its icon, then its text, one mode a row.
constexpr int kModeRowWidth = 280, kModeRowHeight = 26;
// The description popup, top to bottom on its card: the game's name on a banner in its colour,
// the pictures (square pages of kCarouselSide) with their dots, the explanation, the modes, PLAY
// and, for a ranked game, the standings. Each part has its own band: none lies over another,
// and the card stays clear of the title bar's buttons and the tab bar.
constexpr int kPopupWidth = 660, kPopupTop = 540, kPopupHeight = 840, kRankedPopupHeight = 1070;
constexpr int kPopupBannerWidth = 620, kPopupBannerHeight = 120;
constexpr float kPopupBannerY = 465;
constexpr int kPopupNameSize = 52, kPopupTextSize = 26, kPopupPlaySize = 80;
constexpr int kCarouselSide = 260;
constexpr float kCarouselY = 255, kCarouselStepSeconds = 3;
constexpr float kPopupDescY = 35, kPopupModesY = -95, kPopupPlayY = -230, kPopupStandingsY = -410;

using scene::tapArea;

// An inactive template whose cell has a `height` tall, full-width widget that takes taps
// and drags the list.
template <class Cell>
Handle<Cell> cell(GameObject& templates, const std::string& name, QBTableCellType type, int height) {
  return scene::listCell<Cell>(templates, name, type, kWidth, height, kDepth + 1);
}

Handle<GameObject> titled(GameObject& templates, const std::string& name, QBTableCellType type, int height,
                          const std::string& text) {
  Handle<QBTableCell> made = cell<QBTableCell>(templates, name, type, height);
  made->RowLabel = scene::label(made->gameObject(), "Label", kDepth + 2, text, 640);
  return engine::handleOf(made->gameObject());
}

Handle<quenbrook::home::GameTile> tile(GameObject& grid, const std::string& name) {
  Handle<GameObject> object = scene::child(grid, name);
  Handle<quenbrook::home::GameTile> made = object->addComponent<quenbrook::home::GameTile>();
  made->ItemWidget = tapArea(*object);
  made->ItemWidget->setDepth(kDepth + 2);
  // The picture's box and the title follow the tile's size, which its row gives it: a tile
  // of a row of three is narrower than one of two, a banner spans the row. So no picture or
  // title reaches into the next tile.
  made->TexParent = scene::sprite(*object, "TexParent", kDepth + 2, 300, 200);
  made->TexParent->setAnchor(object, kTileInset, kTileInset, -kTileInset, -kTileInset);
  // The tile's inset already keeps a banner's picture off the row's edges: it fills its box as
  // every other tile's does, so no part of the box shows beside it.
  made->bannerTilePaddingFactor = 0;
  made->TileTex = scene::child(made->TexParent->gameObject(), "TileTex")->addComponent<quenbrook::widgets::RoundUITexture>();
  made->TileTex->setDepth(kDepth + 3);
  const Handle<GameObject> picture = engine::handleOf(made->TileTex->gameObject());
  // The line the title stands on, a little above the picture's lower edge: the tile sets the
  // title's offset from it by the kind of title, and either kind then reads on the band, wholly
  // over the picture.
  Handle<engine::ui::Sprite> line = scene::sprite(*object, "TitleLine", kDepth + 2, 200, 0);
  line->setSpriteName("Clear");
  line->leftAnchor = {picture, 0, 0};
  line->rightAnchor = {picture, 1, 0};
  line->bottomAnchor = {picture, 0, kTitleLineHeight};
  line->topAnchor = {picture, 0, kTitleLineHeight};
  made->mGameDescLabel = scene::label(*object, "Title", kDepth + 4, "", 200, 0, -80);
  made->mGameDescLabel->setHeight(kTileTitleBoxHeight);
  made->mGameDescLabel->leftAnchor = {picture, 0, kTitleInset};
  made->mGameDescLabel->rightAnchor = {picture, 1, -kTitleInset};
  made->mGameDescLabel->bottomAnchor = {engine::handleOf(line->gameObject()), 0, 0};  // the tile sets its offset
  // A dark band under the title, wherever the tile places it, so it reads over any picture. It
  // ends with the picture: rows meet edge to edge, and a band hanging below its own tile would
  // lie on the next row's picture.
  Handle<engine::ui::Sprite> caption = scene::sprite(*object, "TileCaption", kDepth + 3, 200, 100);
  caption->type = engine::ui::Sprite::Type::Sliced;
  caption->setAnchor(engine::handleOf(made->mGameDescLabel->gameObject()), -12, -6, 12, 6);
  caption->leftAnchor = {picture, 0, 0};
  caption->rightAnchor = {picture, 1, 0};
  caption->bottomAnchor = {picture, 0, 0};
  object->addComponent<engine::BoxCollider>();
  made->ItemWidget->autoResizeBoxCollider = true;
  // The tiles cover their row: a drag that starts on one scrolls the list.
  object->addComponent<engine::ui::DragScrollView>();
  object->addComponent<engine::ui::EventListener>();
  // The tutorial points at the first game tile: the tile registers itself under its id.
  made->ActionItemDetails = object->addComponent<quenbrook::ui::ActionItemHandler>();
  return made;
}

Handle<GameObject> gameRow(GameObject& templates) {
  Handle<quenbrook::home::GameItemRow> row =
      cell<quenbrook::home::GameItemRow>(templates, "GameRow", QBTableCellType::Row, 276);
  row->grid = scene::child(row->gameObject(), "Grid")->addComponent<engine::ui::Grid>();
  row->FirstColTile = tile(row->grid->gameObject(), "First");
  row->SecondColTile = tile(row->grid->gameObject(), "Second");
  row->ThirdColTile = tile(row->grid->gameObject(), "Third");
  return engine::handleOf(row->gameObject());
}

// A row's grid of player cells (`cellWidth` apart) and the inactive template of a cell: a
// picture `picture` wide with the name under it.
Handle<engine::ui::Grid> playerGrid(GameObject& row, float cellWidth, float cellHeight) {
  Handle<engine::ui::Grid> grid = scene::child(row, "Grid", -270, 0)->addComponent<engine::ui::Grid>();
  grid->cellWidth = cellWidth;
  grid->cellHeight = cellHeight;
  return grid;
}
Handle<GameObject> playerCell(GameObject& row, const std::string& name, int picture) {
  Handle<GameObject> made = scene::child(row, name);
  made->setActive(false);
  Handle<quenbrook::ProfileDisplay> display = made->addComponent<quenbrook::ProfileDisplay>();
  display->DisplayPic = scene::child(*made, "Picture", 0, float(picture) / 4)->addComponent<engine::ui::TextureWidget>();
  display->DisplayPic->setSize(picture, picture);
  display->DisplayPic->setDepth(kDepth + 2);
  display->NameLabel = scene::label(*made, "Name", kDepth + 3, "", picture + 30, 0, -float(picture) / 2 + 10);
  return made;
}

// The row of suggested friends: a picture, a name and a dismiss button each.
Handle<GameObject> suggestedFriendsRow(GameObject& templates) {
  using quenbrook::home::QBSuggestedFriendsRow;
  Handle<QBSuggestedFriendsRow> row = cell<QBSuggestedFriendsRow>(templates, "SuggestedFriendRow", QBTableCellType::Row, 300);
  row->grid = playerGrid(row->gameObject(), 180, 280);
  row->SuggestionTemplate = playerCell(row->gameObject(), "SuggestionTemplate", 140);
  scene::button(*row->SuggestionTemplate, QBSuggestedFriendsRow::kDismissButton, kDepth + 3, 40, 40, 60, 110);
  return engine::handleOf(row->gameObject());
}

// The strip of online friends and groups: a picture and a name each.
Handle<GameObject> onlineFriendsRow(GameObject& templates) {
  using quenbrook::home::QBOnlineFriendGroup_Row;
  Handle<QBOnlineFriendGroup_Row> row =
      cell<QBOnlineFriendGroup_Row>(templates, "OnlineFriendRow", QBTableCellType::Row, kOnlineStripHeight);
  row->FilledHeight = kOnlineStripHeight;
  row->EmptyHeight = kEmptyOnlineStripHeight;
  row->grid = playerGrid(row->gameObject(), 120, 150);
  row->EntryTemplate = playerCell(row->gameObject(), "EntryTemplate", 90);
  // The tutorial's step on the online friends points at the whole strip.
  Handle<quenbrook::ui::ActionItemHandler> tutorialItem = row->gameObject().addComponent<quenbrook::ui::ActionItemHandler>();
  tutorialItem->key = quenbrook::ui::TutorialManager::kOnlineFriendsItem;
  tutorialItem->ButtonBG = row->ParentWidget;
  tutorialItem->actionButton = engine::handleOf(row->gameObject());
  return engine::handleOf(row->gameObject());
}

// The app-feedback tile: a card across the row with a speech bubble beside its words.
Handle<GameObject> feedbackTile(GameObject& templates) {
  Handle<QBTableCell> made = cell<QBTableCell>(templates, "FeedbackRow", QBTableCellType::Row, kEntryRowHeight);
  Handle<engine::ui::Sprite> card = scene::sprite(made->gameObject(), "Card", kDepth + 2, kEntryWidth, kEntryRowHeight - 20);
  card->type = engine::ui::Sprite::Type::Sliced;
  scene::sprite(made->gameObject(), "NoChatsIcon", kDepth + 3, 96, 96, -kEntryWidth / 2 + 80);
  made->RowLabel = scene::label(made->gameObject(), "Label", kDepth + 3, "Tell us what you think", 480, 50);
  made->RowLabel->setFontSize(kEntryTextSize);
  made->RowLabel->bold = true;
  return engine::handleOf(made->gameObject());
}

// The group-invite banner: the group banner's picture with its words and a button saying what
// a tap on it does (the whole banner takes the tap).
Handle<GameObject> groupInviteBanner(GameObject& templates) {
  Handle<QBTableCell> made = cell<QBTableCell>(templates, "GroupInviteRow", QBTableCellType::Row, kInviteRowHeight);
  scene::sprite(made->gameObject(), "FriendsGroupBanner", kDepth + 2, kEntryWidth, kInviteRowHeight - 20);
  made->RowLabel = scene::label(made->gameObject(), "Label", kDepth + 3, "Invite your group", 300, -20);
  made->RowLabel->setFontSize(kEntryTextSize);
  made->RowLabel->bold = true;
  Handle<engine::ui::Sprite> button = scene::sprite(made->gameObject(), "Positive", kDepth + 3, 150, 72, kEntryWidth / 2 - 100);
  button->type = engine::ui::Sprite::Type::Sliced;
  Handle<engine::ui::Label> word = scene::label(button->gameObject(), "Label", kDepth + 4, "Invite", 130);
  word->setFontSize(kEntryTextSize);
  word->bold = true;
  return engine::handleOf(made->gameObject());
}

Handle<GameObject> gameHeader(GameObject& templates) {
  Handle<quenbrook::lists::QBTableHeader> header =
      cell<quenbrook::lists::QBTableHeader>(templates, "GameHeader", QBTableCellType::Header, 100);
  // The section's name reads as a heading over its games, its line under it as softer body text.
  header->RowLabel = scene::label(header->gameObject(), "Title", kDepth + 2, "", 640, 0, 22);
  header->RowLabel->setFontSize(kSectionTitleSize);
  header->RowLabel->bold = true;
  header->DescLabel = scene::label(header->gameObject(), "Description", kDepth + 2, "", 640, 0, -24);
  header->DescLabel->setFontSize(kSectionDescSize);
  header->DescLabel->setColor(kSectionDescColour);
  return engine::handleOf(header->gameObject());
}

// One place of the standings: its rank, name and score over the local player's highlight.
Handle<quenbrook::home::LeaderboardEntryView> standingsPlace(GameObject& widget, const std::string& name, float x) {
  Handle<GameObject> object = scene::child(widget, name, x, -15);
  Handle<quenbrook::home::LeaderboardEntryView> place = object->addComponent<quenbrook::home::LeaderboardEntryView>();
  place->m_highlightSprite = scene::sprite(*object, "RowBackground", kDepth + 12, 140, 140);
  place->m_posLabel = scene::label(*object, "Pos", kDepth + 13, "", 140, 0, 40);
  place->m_displayNameLabel = scene::label(*object, "Name", kDepth + 13, "", 140, 0, 0);
  place->m_scoreLabel = scene::label(*object, "Score", kDepth + 13, "", 140, 0, -40);
  return place;
}

// The top three of a ranked game under its play button: a card holding one widget at a time
// (today's, then all time), paged by the back and next arrows, made from the template.
Handle<quenbrook::home::MiniLeaderBoard> standings(GameObject& popup) {
  using quenbrook::home::MiniLeaderboardView;
  Handle<engine::ui::Sprite> card = scene::sprite(popup, "Card", kDepth + 11, 600, 220, 0, kPopupStandingsY);
  GameObject& holder = card->gameObject();
  holder.setName("Standings");
  Handle<GameObject> widgetTemplate = scene::child(popup, "StandingsTemplate");
  widgetTemplate->setActive(false);
  Handle<MiniLeaderboardView> view = widgetTemplate->addComponent<MiniLeaderboardView>();
  view->m_headerLabel = scene::label(*widgetTemplate, "Header", kDepth + 13, "", 400, 0, 85);
  view->m_firstPlaceView = standingsPlace(*widgetTemplate, "First", -150);
  view->m_secondPlaceView = standingsPlace(*widgetTemplate, "Second", 0);
  view->m_thirdPlaceView = standingsPlace(*widgetTemplate, "Third", 150);

  Handle<quenbrook::home::MiniLeaderBoard> builder = holder.addComponent<quenbrook::home::MiniLeaderBoard>();
  builder->mMiniLeaderboardViewTemplate = widgetTemplate;
  builder->mMiniLeaderBoardHolder = engine::handleOf(holder);
  auto arrow = [&](const char* name, float x) {
    Handle<GameObject> button = scene::button(holder, name, kDepth + 12, 60, 60, x, 0);
    return engine::handleOf(engine::ui::EventListener::get(*button));
  };
  builder->mPreviousButton = arrow("Back", -265);
  builder->mNextButton = arrow("Next", 265);
  return builder;
}

// The popup's pictures of its game: square pages side by side in a clipped view, stepping by
// themselves, and a row of dots under them, one a page.
void descCarousel(GameObject& root, quenbrook::home::QBGameDescPopUp& popup) {
  using quenbrook::lists::Movement;
  // The carousel puts its view back at its parent's origin: the holder places it.
  Handle<GameObject> holder = scene::child(root, "CarouselHolder", 0, kCarouselY);
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*holder, "Pictures", kCarouselSide, kCarouselSide,
                                                                engine::ui::ScrollView::Movement::Horizontal);
  // The page template, its background tinted by the game's carousel colour.
  Handle<engine::ui::Sprite> background = scene::sprite(root, "CarouselPage", kDepth + 11, kCarouselSide, kCarouselSide);
  background->type = engine::ui::Sprite::Type::Sliced;
  Handle<GameObject> page = engine::handleOf(background->gameObject());
  page->setActive(false);
  Handle<quenbrook::home::QBGameDescCaroselItem> item = page->addComponent<quenbrook::home::QBGameDescCaroselItem>();
  item->m_background = background;
  item->ParentWidget = background;
  page->addComponent<engine::ui::DragScrollView>();
  item->m_image = scene::child(*page, "Picture")->addComponent<quenbrook::widgets::RoundUITexture>();
  Handle<quenbrook::lists::QBPoolableGrid> grid = scene::child(root, "CarouselGrid")->addComponent<quenbrook::lists::QBPoolableGrid>();
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(view->gameObject());
  grid->GridItemTemplate = page;
  grid->movement = Movement::Horizontal;
  // The grid puts the first page this far in from the view's left edge: its centre on the view's.
  grid->minRowWidth = kCarouselSide / 2.0f;
  // The carousel's widget gives the pages their side.
  Handle<engine::ui::TextureWidget> size = scene::child(*holder, "Carousel")->addComponent<engine::ui::TextureWidget>();
  size->setSize(kCarouselSide, kCarouselSide);
  popup.mAutoScrollView = size->gameObject().addComponent<quenbrook::lists::QBAutoScrollCarousel>();
  popup.mAutoScrollView->mScrollView = grid;
  popup.mAutoScrollView->mAutoScrollDuration = kCarouselStepSeconds;

  Handle<GameObject> dots = scene::child(*holder, "PageDots", 0, -kCarouselSide / 2.0f - 20);
  Handle<quenbrook::lists::PageControlScript> control = dots->addComponent<quenbrook::lists::PageControlScript>();
  Handle<engine::ui::Grid> row = scene::child(*dots, "Row")->addComponent<engine::ui::Grid>();
  row->arrangement = engine::ui::Grid::Arrangement::Horizontal;
  row->cellWidth = 28;
  row->cellHeight = 20;
  row->pivot = engine::ui::Pivot::Center;
  row->hideInactive = true;
  control->PageControlObjectGrid = row;
  Handle<engine::ui::Sprite> dot = scene::sprite(*dots, "PageDot", kDepth + 12, 16, 16);
  dot->gameObject().addComponent<quenbrook::lists::PageIndicatorScript>();
  dot->gameObject().setActive(false);
  control->PageControlTemplate = engine::handleOf(dot->gameObject());
  control->isHandlingEvents = false;  // the carousel moves the dots
  popup.mPageControlScript = control;
  popup.mPageControlDefaultColor = {1, 1, 1, 0.45f};
}

Handle<quenbrook::home::QBGameDescPopUp> descPopUp(GameObject& screen) {
  using quenbrook::home::QBGameDescPopUp;
  Handle<GameObject> root = scene::child(screen, "GameDescPopUp");
  root->setActive(false);
  Handle<QBGameDescPopUp> popup = root->addComponent<QBGameDescPopUp>();
  // Over home, taking the taps the popup's own parts miss: a tap beside them closes it.
  popup->mFadedBg = scene::button(*root, "FadedBg", kDepth + 9, kWidth, kHeight);
  Handle<engine::ui::Sprite> card = scene::sprite(*root, "PopupCard", kDepth + 10, kPopupWidth, kPopupHeight, 0, kPopupTop);
  card->type = engine::ui::Sprite::Type::Sliced;
  card->setPivot(engine::ui::Pivot::Top);
  card->gameObject().setName("Card");
  popup->mCard = card;
  popup->mCardHeight = kPopupHeight;
  popup->mRankedCardHeight = kRankedPopupHeight;
  popup->Banner = scene::sprite(*root, "DescBanner", kDepth + 11, kPopupBannerWidth, kPopupBannerHeight, 0, kPopupBannerY);
  popup->Banner->type = engine::ui::Sprite::Type::Sliced;
  popup->Banner->gameObject().setName("Banner");
  popup->mGameDetailHdr = scene::label(*root, "Header", kDepth + 12, "", kPopupBannerWidth - 40, 0, kPopupBannerY);
  popup->mGameDetailHdr->setFontSize(kPopupNameSize);
  popup->mGameDetailHdr->bold = true;
  popup->mGameDetailDesc = scene::label(*root, "Desc", kDepth + 12, "", kPopupWidth - 80, 0, kPopupDescY);
  popup->mGameDetailDesc->setFontSize(kPopupTextSize);
  popup->mPlayBtn = scene::button(*root, "PlayBtn", kDepth + 12, 400, 100, 0, kPopupPlayY);
  popup->mPlayBtnCollider = popup->mPlayBtn->getComponent<engine::BoxCollider>();
  popup->mPlayBtn->getComponent<engine::ui::Sprite>()->type = engine::ui::Sprite::Type::Sliced;  // round ends kept round
  popup->mPlayBtnLabel = scene::label(*popup->mPlayBtn, "Label", kDepth + 13, "", 380);
  popup->mPlayBtnLabel->setFontSize(kPopupPlaySize);
  popup->mPlayBtnLabel->bold = true;
  popup->mProgressBarHolder = scene::child(*root, "Progress", 0, kPopupPlayY);
  popup->mProgressBarImage = scene::sprite(*popup->mProgressBarHolder, "Bar", kDepth + 12, 400, 30);
  popup->mProgressBar = popup->mProgressBarHolder->addComponent<engine::ui::Slider>();
  popup->mProgressBar->setValue(0);
  popup->mProgressPercentText = scene::label(*popup->mProgressBarHolder, "Percent", kDepth + 13, "", 200, 0, -40);
  Handle<engine::ui::Sprite> holder = scene::sprite(*root, "Modes", kDepth + 11, 400, 100, 0, kPopupModesY);
  holder->type = engine::ui::Sprite::Type::Sliced;
  popup->mGameModesHolder = holder;
  // One mode a row from the holder's top left: the holder grows for a third row as the modes'
  // layout sets its anchors, and each row stays inside it, on its colour.
  Handle<engine::ui::Table> modes =
      scene::child(holder->gameObject(), "Table", -kModeRowWidth / 2.0f, 40)->addComponent<engine::ui::Table>();
  modes->columns = 1;
  popup->mGameModesTable = modes;
  Handle<GameObject> mode = scene::child(*root, "ModeTemplate");
  mode->setActive(false);
  Handle<quenbrook::home::QBGameModeDetail> detail = mode->addComponent<quenbrook::home::QBGameModeDetail>();
  detail->mIcon = scene::sprite(*mode, "Icon", kDepth + 12, kModeRowHeight, kModeRowHeight);
  detail->mIcon->setPivot(engine::ui::Pivot::TopLeft);
  detail->mDesc = scene::label(*mode, "Desc", kDepth + 12, "", kModeRowWidth - kModeRowHeight - 10, kModeRowHeight + 10);
  detail->mDesc->setPivot(engine::ui::Pivot::TopLeft);
  detail->mDesc->setHeight(kModeRowHeight);
  detail->mDesc->alignment = engine::ui::Label::Alignment::Left;
  popup->mGameModeTemplate = mode;
  descCarousel(*root, *popup);
  popup->mStandings = standings(*root);
  popup->mStandings->gameObject().setActive(false);  // shown for a ranked game
  return popup;
}

}  // namespace

Handle<quenbrook::home::QBHomeScreen> addMainHome(GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  Handle<GameObject> object = scene::child(parent, "Home");
  object->setActive(false);  // the screen manager shows it
  Handle<quenbrook::home::QBHomeScreen> home = object->addComponent<quenbrook::home::QBHomeScreen>();
  home->Screen = quenbrook::ScreenType::Home;
  home->mBg = scene::sprite(*object, "Background", kDepth, kWidth, kHeight);

  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*object, "List", kWidth, kListHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0, kListY);
  Handle<engine::ui::Panel> panel = view->getComponent<engine::ui::Panel>();
  // A finger put down between two cells drags the list too: a row takes its first picture's
  // height once that arrives, after the rows were placed, so cells need not meet. The area lies
  // under the cells and outside the list's content, whose extent it leaves alone.
  Handle<GameObject> dragArea = scene::child(*object, "ListDragArea", 0, kListY);
  Handle<engine::ui::Sprite> dragWidget = tapArea(*dragArea);
  dragWidget->setSize(kWidth, kListHeight);
  dragWidget->setDepth(kDepth);
  dragArea->addComponent<engine::BoxCollider>();
  dragWidget->autoResizeBoxCollider = true;
  dragArea->addComponent<engine::ui::DragScrollView>()->scrollView = view;

  Handle<GameObject> templates = scene::child(*object, "Templates");
  home->mGameTypeHdr = gameHeader(*templates);
  home->mDummyHeader = titled(*templates, "EmptyHeader", QBTableCellType::Header, 2, "");
  home->mTwoGameTileRow = gameRow(*templates);
  home->mOnlineFriendRow = onlineFriendsRow(*templates);
  home->mAppFeedBackRow = feedbackTile(*templates);
  home->mSuggestedFriendRow = suggestedFriendsRow(*templates);
  home->mWhatsappInviteRow = groupInviteBanner(*templates);
  home->mDummyRow = titled(*templates, "EmptyRow", QBTableCellType::Row, 40, "");
  home->mDummyFooter = titled(*templates, "Footer", QBTableCellType::Footer, 2, "");

  Handle<quenbrook::lists::QBTableView> table = scene::child(*object, "Table")->addComponent<quenbrook::lists::QBTableView>();
  table->ScrollView = view;
  table->GridItemsParent = engine::handleOf(panel->gameObject());
  // The default row sets how many cells the pool keeps: a pool sized by the tall game row ends
  // inside the view once thin headers and footers are among its cells, and then the list can
  // neither scroll nor recycle. Sized by the empty row (which no position of the home table
  // shows) the pool covers the home table's few dozen positions, whatever their heights.
  table->SetTableViewTemplates(home->mDummyHeader, home->mDummyRow, home->mDummyFooter);
  // The first cell, the online friends' 2-unit empty header, lies on the list's top edge.
  table->minRowHeight = 1;
  home->mTableView = table;
  home->mGameDescPopUp = descPopUp(*object);

  screens.AddScreen(home);
  return home;
}

Handle<quenbrook::home::SubGameScreen> addMainSubGames(GameObject& parent, quenbrook::screens::ScreenManager& screens) {
  Handle<quenbrook::home::SubGameScreen> subGames = scene::fullScreen<quenbrook::home::SubGameScreen>(
      parent, "SubGame", quenbrook::ScreenType::SubGame, kDepth, kWidth, kHeight);
  Handle<GameObject> object = engine::handleOf(subGames->gameObject());
  Handle<engine::ui::ScrollView> view = scene::clippedScrollView(*object, "List", kWidth, kListHeight,
                                                                engine::ui::ScrollView::Movement::Vertical, 0, kListY);
  // The grid's item is a row of the pooled grid; the game row beside it fills the tiles.
  Handle<GameObject> row = gameRow(*scene::child(*object, "Templates"));
  row->addComponent<quenbrook::lists::QBPoolableGridItem>()->ParentWidget = row->getComponent<engine::ui::Sprite>();
  Handle<GameObject> grid = scene::child(*object, "Grid");
  grid->setActive(false);
  Handle<quenbrook::lists::QBPoolableGrid> table = grid->addComponent<quenbrook::lists::QBPoolableGrid>();
  table->ScrollView = view;
  table->GridItemsParent = engine::handleOf(view->gameObject());
  table->GridItemTemplate = row;
  table->minRowHeight = kSubGameRowHeight;
  subGames->GamesTable = table;
  screens.AddScreen(subGames);
  return subGames;
}

}  // namespace app
