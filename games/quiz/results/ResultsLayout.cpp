/*
 * Builds the widget trees of the result screens in code and stores handles to the parts in each
 * screen's fields, through which the screen later fills and shows them. Fixed texts, colours and
 * options come from a JSON entry, except on the game result screen, which takes none. Each layout
 * starts its own widgets at depth + 2 and gives a part that lies on another a higher depth. Rows,
 * cards and dots meant to be copied are built once as hidden templates, placed outside the tables
 * that hold the copies.
 */
#include "games/quiz/results/ResultsLayout.h"

#include <array>

#include "engine/Collider.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "framework/JsonText.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/HighlightCard.h"
#include "games/quiz/results/HighlightsScreen.h"
#include "games/quiz/results/ReviewTable.h"
#include "games/quiz/round/QuestionBoard.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/ResultsParts.h"
#include "games/quiz/results/RoundScoreScreen.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

using engine::GameObject;
using engine::Handle;
using results::Bar;
using results::Group;
using results::Picture;
using results::Words;

// The profile manager is looked up on the room's own object, so a null room leaves the screen
// without both. The round and deck labels are made empty; the round's wording is kept apart in
// _CurrentRoundText.
void LayOutRoundScore(RoundScoreScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  // Two cards on top, then rows of three: card 3 is the middle one under the first two.
  constexpr int kCardSize = 110;
  // The order of the slots is the order of _ProfileList, so moving an entry here moves the card
  // with that index on the screen. The rows lie 180 apart, at 350, 170 and -10, which leaves 70
  // between cards 110 high.
  constexpr std::array<engine::Vector3, 8> kSlots{{{-170, 350, 0}, {170, 350, 0}, {-240, 170, 0}, {0, 170, 0}, {240, 170, 0},
                                                   {-240, -10, 0}, {0, -10, 0}, {240, -10, 0}}};
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  screen._CurrentRoundText = Text(entry, "roundText");
  Words("Title", root, Text(entry, "title"), 52, {0, 560, 0}, over);
  screen._RoundText = Words("Round", root, "", 36, {0, 490, 0}, over);
  screen._CurrentDeckLabel = Words("Deck", root, "", 32, {0, -420, 0}, over);
  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -520, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  // The fill is a child of the bar's back, with the same size and one depth higher, so it covers
  // the back and moves and hides with it.
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
  // The screen places the cards itself: a grid of no cell size lays out nothing.
  Handle<GameObject> cards = Group("Profiles", root, {0, 0, 0});
  screen._ProfileContainer = cards->addComponent<engine::ui::Grid>();
  screen._ProfileContainer->cellWidth = screen._ProfileContainer->cellHeight = 0;
  for (const engine::Vector3& at : kSlots) {
    Handle<Profile> card = results::Card(*cards, at, kCardSize, over);
    // The badge's large font shrinks into the corner's box; its pop scales the box.
    card->_RankLbl->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
    card->_RankLbl->setSize(48, 48);
    // All eight cards exist from the start and are hidden, so the length of the list says nothing
    // about how many players there are.
    card->gameObject().setActive(false);
    screen._ProfileList.push_back(card);
  }
}

void LayOutGameEnd(GameEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  // A missing, zero or negative stay time leaves the screen's own default in place.
  if (const int stay = Number(entry, "stayTime", 0); stay > 0) screen._ScreenStayTime = float(stay);
  screen._WinOverlay = Group("WinOverlay", root, {0, 420, 0});
  Picture("Badge", *screen._WinOverlay, "bkr_result_win", 240, 240, {0, 0, 0}, over);
  // The screen keeps the label's object and not the label, since the text is fixed here and only
  // its visibility is left to change.
  screen._ResultLabel = engine::handleOf(Words("Result", root, Text(entry, "resultText"), 60, {0, 250, 0}, over + 1)->gameObject());
  screen._ProfileContainer = Group("Winners", root, {0, -20, 0});
  Handle<GameObject> sets = Group("CardSets", root, {0, 0, 0});
  // The set manager sits on an object of its own, apart from the Winners group. That matters
  // because ProfileSetManager::Initalize destroys every child of the manager's object.
  screen._ProfileSetManager = sets->addComponent<ProfileSetManager>();
  results::CardSets(*screen._ProfileSetManager, over);
  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -420, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  // Points at the back of the bar; the fill is its child, so switching this one object covers
  // both.
  screen._TimerFillObject = engine::handleOf(timer->gameObject());
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
}

namespace {

// Four rows at their laid-out height need 600, more than the 520 of the view, so a longer review
// has to scroll.
constexpr int kReviewWidth = 620, kReviewHeight = 520, kRowHeight = 150;

// One review row: its outline, the question and trivia at the left, the answer at the right.
Handle<GameObject> ReviewRow(GameObject& parent, int depth) {
  // A light face: the trivia's line is black.
  Handle<engine::ui::Sprite> outline = Picture("ReviewRow", parent, "bkr_button_ok", kReviewWidth, kRowHeight, {0, 0, 0}, depth);
  outline->type = engine::ui::Sprite::Type::Sliced;
  GameObject& row = outline->gameObject();
  // The row component goes on the outline's own object, so a copy of that object brings the
  // outline, texts and indicator along.
  Handle<ReviewRowItem> item = row.addComponent<ReviewRowItem>();
  item->Outline_Widgit = outline;
  // The label is as wide as the outline less its inset, about the row's middle; the
  // indicator sits under it at the right.
  item->QuestionLabel = Words("Question", row, "", 24, {0, 22, 0}, depth + 1);
  // Only the width is fixed; the height of 24 is a start of one line, and a long question grows
  // downwards in lines and does not shrink.
  item->QuestionLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  item->QuestionLabel->setSize(kReviewWidth - ReviewRowItem::kLabelInset, 24);
  // Colour channels run from 0 to 1, so each byte is divided by 255: 0x3b is 59 and gives about
  // 0.23. The dark tone is needed against the light face.
  item->QuestionLabel->setColor(engine::Color{0x1a / 255.f, 0x0b / 255.f, 0x3b / 255.f, 1});
  // The x is 620 / 2 - 70 = 240. The base is 96 wide and so covers 192 to 288, inside the row's
  // right edge at 310.
  Handle<GameObject> answer = Group("Answer", row, {kReviewWidth / 2.f - 70, -42, 0});
  Handle<AnswerIndicator> indicator = answer->addComponent<AnswerIndicator>();
  indicator->AnswerBase = Picture("Base", *answer, "yevo_button", 96, 56, {0, 0, 0}, depth + 1);
  indicator->spr_DiedIcon = Picture("Icon", *answer, "died_icon", 40, 40, {0, 0, 0}, depth + 2);
  item->AnsIndicator = indicator;
  row.setActive(false);
  return engine::handleOf(row);
}

}  // namespace

void LayOutGameOver(GameOverScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  // The win and loss tops share one position and both start hidden, so the screen should show one
  // of them at a time. The same holds for the two badges made by the overlay helper below.
  auto top = [&](const char* name, const std::string& text) {
    Handle<GameObject> group = Group(name, root, {0, 470, 0});
    Words("Title", *group, text, 60, {0, 0, 0}, over + 1);
    group->setActive(false);
    return group;
  };
  screen.m_WinTopContainer = top("WinTop", Text(entry, "wonText"));
  screen.m_LossTopContainer = top("LossTop", Text(entry, "lostText"));
  auto overlay = [&](const char* name, const char* sprite) {
    Handle<GameObject> group = Group(name, root, {0, 330, 0});
    Picture("Badge", *group, sprite, 160, 160, {0, 0, 0}, over);
    group->setActive(false);
    return group;
  };
  screen.m_WinOverLay = overlay("WinOverlay", "bkr_result_win");
  screen.m_LossOverLay = overlay("LossOverlay", "bkr_result_lose");
  // The placeholders go with their tops; a showing hides the one of its result for the card.
  screen.spr_WinAvatar = Picture("WinAvatar", *screen.m_WinTopContainer, "bkr_panel", 120, 120, {0, -300, 0}, over);
  // Hanging 300 below a top at 470, a placeholder lands at y 170 with a size of 120, exactly where
  // the profile card below is put. Showing both would draw one over the other.
  screen.spr_LoseAvatar = Picture("LoseAvatar", *screen.m_LossTopContainer, "bkr_panel", 120, 120, {0, -300, 0}, over);
  screen._Profile = results::Card(root, {0, 170, 0}, 120, over + 1);
  // The label is used without a check, so results::Card has to supply one. Profile::Start sets its
  // visibility again from _ShowScore.
  screen._Profile->_ScoreLbl->gameObject().setActive(false);
  screen.lbl_CategoryName = Words("Deck", root, "", 34, {0, 50, 0}, over);

  // A clipped list scrolling up and down under the deck's name.
  Handle<GameObject> clip = Group("Review", root, {0, -230, 0});
  Handle<engine::ui::Panel> panel = clip->addComponent<engine::ui::Panel>();
  panel->depth = over;
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  // The region is centred on the clip object at y -230, so the list shows between 30 and -490 on
  // the screen, just under the deck's name at 50.
  panel->baseClipRegion = {0, 0, float(kReviewWidth), float(kReviewHeight)};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = clip->addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Vertical;
  // The table starts at (-310, 260), the top left corner of the clip region, and with one column
  // its rows run down from there.
  Handle<engine::ui::Table> table = Group("Table", *clip, {-kReviewWidth / 2.f, kReviewHeight / 2.f, 0})->addComponent<engine::ui::Table>();
  table->columns = 1;
  table->padding = {0, 6};
  screen.TableList = clip->addComponent<ReviewTable>();
  screen.TableList->ScrollView = view;
  screen.TableList->ScrollViewPanel = panel;
  screen.TableList->Table = table;
  // The template hangs under the root and not under the table, so the table never lays it out as a
  // row of its own.
  screen.TableList->ItemTemplate = ReviewRow(root, over + 1);
}

// The labels start empty because their texts depend on the result. The stage is an empty group:
// the character is not made here, so the screen is given both the parent and the depth to use for
// it.
void LayOutGameResult(GameResultScreen& screen, int depth) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen.CharacterParent = Group("Stage", root, {0, 180, 0});
  screen.CharacterDepth = over;
  screen.WinStatusLabel = Words("WinStatus", root, "", 52, {0, 470, 0}, over);
  screen.ScoreStatusLabel = Words("ScoreStatus", root, "", 40, {0, -60, 0}, over);
  screen.WinsLabel = Words("Wins", root, "", 34, {-140, -160, 0}, over);
  screen.PlaysLabel = Words("Plays", root, "", 34, {140, -160, 0}, over);
}

namespace {

constexpr int kCardWidth = 540, kCardHeight = 700;

Handle<engine::ui::Button> RoundButton(const char* name, GameObject& parent, const char* sprite, engine::Vector3 at, int depth) {
  Handle<engine::ui::Sprite> face = Picture(name, parent, sprite, 96, 96, at, depth);
  GameObject& object = face->gameObject();
  // The collider and its auto-resize flag go in before the size is set again, so that this last
  // call can fit the box to the 96 by 96 face. Without a collider the button would have nothing
  // for a tap to hit.
  object.addComponent<engine::BoxCollider>();
  face->autoResizeBoxCollider = true;
  face->setSize(96, 96);
  return object.addComponent<engine::ui::Button>();
}

// One photo of a highlight: the picture, the name under it, a tick and a cross on its corner.
Handle<ProfileHighlight> HighlightPhoto(GameObject& parent, int depth) {
  Handle<GameObject> object = Group("Photo", parent, {0, 0, 0});
  Handle<ProfileHighlight> photo = object->addComponent<ProfileHighlight>();
  photo->_Picture = Group("Picture", *object, {0, 0, 0})->addComponent<engine::ui::TextureWidget>();
  photo->_Picture->setSize(110, 110);
  photo->_Picture->setDepth(depth);
  // Score, rank, button and avatar parent are left unset. Profile checks each of them before use,
  // and without an avatar parent UseAvatarInsteadofImage returns at once, so a highlight always
  // keeps its photo.
  photo->_NameLbl = Words("Name", *object, "", 24, {0, -76, 0}, depth + 1);
  photo->_Tick = engine::handleOf(Picture("Tick", *object, "bkr_tick", 44, 44, {44, 44, 0}, depth + 2)->gameObject());
  // The tick and the cross have the same place, so only one of them should be on. At 44 wide and
  // centred on 44, each reaches to 66 and overlaps the photo's edge at 55 by 11.
  photo->_Cross = engine::handleOf(Picture("Cross", *object, "bkr_cross", 44, 44, {44, 44, 0}, depth + 2)->gameObject());
  object->setActive(false);
  return photo;
}

// A card layout: the title, the message and the photos' grid.
HighlightCardSet CardSet(GameObject& card, const char* name, HighlightCardType type, float gridY, int depth) {
  HighlightCardSet set;
  set._ParentSet = Group(name, card, {0, 0, 0});
  set._CardType = type;
  // Only the question layout is marked to have its question filled in; the round layout has no
  // labels for it.
  set._FillQuestion = type == HighlightCardType::Question;
  set._TitleLabel = Words("Title", *set._ParentSet, "", 40, {0, 280, 0}, depth);
  set._MessageLabel = Words("Message", *set._ParentSet, "", 30, {0, 190, 0}, depth);
  for (const Handle<engine::ui::Label>& label : {set._TitleLabel, set._MessageLabel}) {
    label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    // Both texts get 540 - 60 = 480 of width, which leaves 30 free at each side of the card, and
    // start one line high.
    label->setSize(kCardWidth - 60, label->fontSize());
    label->setSupportEncoding(true);  // the names come escaped
  }
  Handle<engine::ui::Grid> grid = Group("Players", *set._ParentSet, {0, gridY, 0})->addComponent<engine::ui::Grid>();
  // A photo with its name reaches from 55 above its centre to about 88 below, some 143 in all, so
  // rows 150 apart do not touch.
  grid->cellHeight = 150;
  // Seven players make a row of four and a row of three, and the centre pivot keeps the block
  // around gridY whatever their number.
  grid->maxPerLine = 4;
  grid->pivot = engine::ui::Pivot::Center;
  set._ProfileGrid = grid;
  return set;
}

// The depths stack up as back, bricks, strokes, texts, then photos and logo, from depth to depth +
// 4. Both layouts lie on the same card, one over the other, so a copy is meant to show one of
// them.
Handle<HighlightCard> CardTemplate(GameObject& parent, const vintor::JsonObjectPtr& entry, int depth) {
  Handle<engine::ui::Sprite> back = Picture("HighlightCard", parent, "bkr_panel", kCardWidth, kCardHeight, {0, 0, 0}, depth);
  back->type = engine::ui::Sprite::Type::Sliced;
  GameObject& object = back->gameObject();
  Handle<HighlightCard> card = object.addComponent<HighlightCard>();
  card->_BG = back;
  card->_BGBricks = Picture("Bricks", object, "bkr_level_row", kCardWidth - 40, kCardHeight - 40, {0, 0, 0}, depth + 1);
  card->_BGStrokes = Picture("Strokes", object, "bkr_deck_glow", kCardWidth - 16, kCardHeight - 16, {0, 0, 0}, depth + 2);
  for (const Handle<engine::ui::Sprite>& layer : {card->_BGBricks, card->_BGStrokes}) layer->type = engine::ui::Sprite::Type::Sliced;
  card->_DeckColor = results::Colour(entry, "deckColour", engine::Color::white());
  card->_HighlightCardSets.push_back(CardSet(object, "RoundSet", HighlightCardType::Round, 10, depth + 3));
  // This set has to be added last, because the next line reaches it through back(). Its grid sits
  // at 60, not 10, to make room for the question, answer and trivia below it.
  card->_HighlightCardSets.push_back(CardSet(object, "QuestionSet", HighlightCardType::Question, 60, depth + 3));
  GameObject& question = *card->_HighlightCardSets.back()._ParentSet;
  card->_QuestionLabel = Words("Question", question, "", 28, {0, -110, 0}, depth + 3);
  card->_AnswerLabel = Words("Answer", question, "", 30, {0, -180, 0}, depth + 3);
  card->_TriviaLabel = Words("Trivia", question, "", 24, {0, -240, 0}, depth + 3);
  for (const Handle<engine::ui::Label>& label : {card->_QuestionLabel, card->_TriviaLabel}) {
    label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    label->setSize(kCardWidth - 60, label->fontSize());
  }
  card->_ProfileTemplate = HighlightPhoto(object, depth + 4);
  // The y is -350 + 70 = -280; with a height of 100 the logo ends at -330, 20 above the card's
  // lower edge. It starts hidden.
  Handle<engine::ui::Sprite> logo = Picture("Logo", object, "bkr_logo", 260, 100, {0, -kCardHeight / 2.f + 70, 0}, depth + 4);
  card->QBLogo = engine::handleOf(logo->gameObject());
  card->QBLogo->setActive(false);
  object.setActive(false);
  return card;
}

Handle<NavigationDot> DotTemplate(GameObject& parent, int depth) {
  Handle<engine::ui::Sprite> back = Picture("Dot", parent, "bkr_dot", 28, 28, {0, 0, 0}, depth);
  GameObject& object = back->gameObject();
  object.addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  // The size set last is the one the collider follows, so a dot can be tapped over 44 by 44, a
  // larger area than its 28 wide selected mark.
  back->setSize(44, 44);
  Handle<NavigationDot> dot = object.addComponent<NavigationDot>();
  dot->_DefaultSprite = back;
  dot->_SelectedSprite = Picture("Selected", object, "bkr_dot_on", 28, 28, {0, 0, 0}, depth + 1);
  object.addComponent<engine::ui::Button>();
  object.setActive(false);
  return dot;
}

}  // namespace

void LayOutHighlights(HighlightsScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  // The entry is used without a check here, so it must not be null. With a list, each type from 1
  // to 7 gets exactly one mapping: [2, 5] makes 2 and 5 question cards and the other five round
  // cards. Without a list no mapping is added at all.
  if (const vintor::JsonValue* kinds = entry->find("questionCards"); kinds && kinds->isArray())
    for (int type = 1; type <= 7; ++type) {
      bool question = false;
      // Entries that are not integers are ignored, and numbers outside 1 to 7 match nothing.
      for (const vintor::JsonValue& listed : *kinds->array()) question = question || (listed.isInteger() && listed.asInteger() == type);
      screen._HighlightCardMaps.push_back({HighlightType(type), question ? HighlightCardType::Question : HighlightCardType::Round});
    }
  if (const vintor::JsonValue* colours = entry->find("cardColours"); colours && colours->isArray())
    for (const vintor::JsonValue& colour : *colours->array())
      if (colour.isObject())
        screen._HighlightCardColors.push_back({results::Colour(colour.object(), "back", engine::Color::white()),
                                               results::Colour(colour.object(), "stroke", engine::Color::white()),
                                               results::Colour(colour.object(), "bricks", engine::Color::white())});
  // Keeps the list from being empty, so there is at least one colour set to pick when the entry
  // lists none or no usable one.
  if (screen._HighlightCardColors.empty()) screen._HighlightCardColors.emplace_back();
  // The console's sample highlights, as text the screen reads when it shows them.
  if (const vintor::JsonValue* samples = entry->find("samples"); samples && samples->isObject()) {
    // Each part is optional; a missing one leaves the screen's text as it was.
    if (const vintor::JsonValue* list = samples->object()->find("highlights")) screen.highlightsJson = vintor::WriteJson(*list);
    if (const vintor::JsonValue* list = samples->object()->find("profiles")) screen.profileJson = vintor::WriteJson(*list);
  }

  // The panel Download saves: the carousel and, in its "ShareObj", the share buttons.
  screen._HighlightCardPanel = Group("HighlightCardPanel", root, {0, 130, 0});
  GameObject& panelObject = *screen._HighlightCardPanel;
  Handle<GameObject> clip = Group("Carousel", panelObject, {0, 0, 0});
  Handle<engine::ui::Panel> panel = clip->addComponent<engine::ui::Panel>();
  panel->depth = over;
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  // The view is 720 wide and a card 540, so 90 stay free on either side of a centred card, enough
  // for the edges of its neighbours to show.
  panel->baseClipRegion = {0, 0, 720, float(kCardHeight + 20)};
  panel->clipSoftness = {0, 0};
  screen._ScrollView = clip->addComponent<engine::ui::ScrollView>();
  screen._ScrollView->movement = engine::ui::ScrollView::Movement::Horizontal;
  // Half a card left of and above the middle, at (-270, 350), so the first card's top left corner
  // starts there and the card lies in the middle of the view.
  Handle<GameObject> cards = Group("Cards", *clip, {-kCardWidth / 2.f, kCardHeight / 2.f, 0});
  screen._HighlightTable = cards->addComponent<engine::ui::Table>();
  screen._HighlightTable->padding = {20, 0};
  // Shares the object with the table, so the cards the table lays out are the same children this
  // one centres on.
  screen._HighlightTableCenter = cards->addComponent<engine::ui::CenterOnChild>();
  // The name is the screen's own constant, so the child keeps matching it if the constant changes;
  // a literal here could drift apart from it.
  Handle<GameObject> share = Group(HighlightsScreen::kShareChild, panelObject, {0, -kCardHeight / 2.f - 110, 0});
  screen._WhatsappButton = RoundButton("Whatsapp", *share, "bkr_whatsapp", {-130, 0, 0}, over + 1);
  screen._ShareButton = RoundButton("Share", *share, "bkr_share", {0, 0, 0}, over + 1);
  screen._DownloadButton = RoundButton("Download", *share, "bkr_download", {130, 0, 0}, over + 1);
  // The dots hang under the root, outside the panel. At y -250 they start between the cards' lower
  // edge, 130 - 350 = -220, and the top of the share buttons, 130 - 460 + 48 = -282.
  Handle<GameObject> dots = Group("Dots", root, {-60, -250, 0});
  screen._NavigationDotTable = dots->addComponent<engine::ui::Table>();
  screen._NavigationDotTable->padding = {8, 0};
  // Both templates stay under the root, outside the Cards and Dots tables, so neither takes up a
  // place in the carousel or in the row of dots.
  screen._HighlightCardTemplate = CardTemplate(root, entry, over + 1);
  screen._NavigationDotTemplate = DotTemplate(root, over + 1);
  screen._ReplayStatusLabel = Words("ReplayStatus", root, "", 30, {0, -440, 0}, over);

  // The pop-up another player's replay brings up, over the carousel.
  Handle<engine::ui::Sprite> popup = Picture("ReplayPopup", root, "bkr_panel", 600, 420, {0, 100, 0}, over + 10);
  // The pop-up starts at over + 10 because the card template's parts go as high as over + 7, for
  // the tick and cross on a photo. Anything added to the cards has to stay below that.
  popup->type = engine::ui::Sprite::Type::Sliced;
  GameObject& box = popup->gameObject();
  screen._ReplayPopupObject = engine::handleOf(box);
  screen._ReplayProfile = results::Card(box, {0, 110, 0}, 110, over + 11);
  screen._ReplayProfile->_ScoreLbl->gameObject().setActive(false);
  screen._ReplayPopUpLabel = Words("Question", box, "", 28, {0, -40, 0}, over + 11);
  screen._ReplayPopUpLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  screen._ReplayPopUpLabel->setSize(540, 28);
  screen._ReplayYevoBtn = results::Tappable("Yes", box, "bkr_button", "Join", {-140, -140, 0}, over + 11);
  screen._ReplayQuibBtn = results::Tappable("No", box, "bkr_button_alt", "No", {140, -140, 0}, over + 11);
  // The size is set on the sprite of the button's own object, which therefore has to carry one. At
  // 240 wide and centred 140 to each side, the two buttons leave a gap of 40 and stay within the
  // 600 of the box.
  for (const Handle<engine::ui::Button>& button : {screen._ReplayYevoBtn, screen._ReplayQuibBtn})
    button->gameObject().getComponent<engine::ui::Sprite>()->setSize(240, 90);
  Handle<engine::ui::Sprite> timer = Picture("Timer", box, "bkr_bar_back", 460, 24, {0, -200, 0}, over + 11);
  timer->type = engine::ui::Sprite::Type::Sliced;
  screen._ReplayTimerFill = Bar("Fill", timer->gameObject(), 460, 24, over + 12);
  // Everything belonging to the pop-up is a child of this box, so _ReplayPopupObject alone shows
  // or hides all of it.
  box.setActive(false);
}

}  // namespace jollivo::bekora
