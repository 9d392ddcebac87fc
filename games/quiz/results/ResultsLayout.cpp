#include "games/quiz/results/ResultsLayout.h"

#include <array>

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/results/GameEndScreen.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/GameResultScreen.h"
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

void LayOutRoundScore(RoundScoreScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  // Two cards on top, then rows of three: card 3 is the middle one under the first two.
  constexpr int kCardSize = 110;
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
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
  // The screen places the cards itself: a grid of no cell size lays out nothing.
  Handle<GameObject> cards = Group("Profiles", root, {0, 0, 0});
  screen._ProfileContainer = cards->addComponent<engine::ui::Grid>();
  screen._ProfileContainer->cellWidth = screen._ProfileContainer->cellHeight = 0;
  for (const engine::Vector3& at : kSlots) {
    Handle<Profile> card = results::Card(*cards, at, kCardSize, over);
    card->gameObject().setActive(false);
    screen._ProfileList.push_back(card);
  }
}

void LayOutGameEnd(GameEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth, Handle<RoomDataManager> room) {
  GameObject& root = screen.gameObject();
  const int over = depth + 2;
  screen._RoomManager = room;
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : nullptr;
  if (const int stay = Number(entry, "stayTime", 0); stay > 0) screen._ScreenStayTime = float(stay);
  screen._WinOverlay = Group("WinOverlay", root, {0, 420, 0});
  Picture("Badge", *screen._WinOverlay, "bkr_result_win", 240, 240, {0, 0, 0}, over);
  screen._ResultLabel = engine::handleOf(Words("Result", root, Text(entry, "resultText"), 60, {0, 250, 0}, over + 1)->gameObject());
  screen._ProfileContainer = Group("Winners", root, {0, -20, 0});
  Handle<GameObject> sets = Group("CardSets", root, {0, 0, 0});
  screen._ProfileSetManager = sets->addComponent<ProfileSetManager>();
  results::CardSets(*screen._ProfileSetManager, over);
  Handle<engine::ui::Sprite> timer = Picture("Timer", root, "bkr_bar_back", 460, 30, {0, -420, 0}, over);
  timer->type = engine::ui::Sprite::Type::Sliced;
  screen._TimerFillObject = engine::handleOf(timer->gameObject());
  screen._TimerFill = Bar("Fill", timer->gameObject(), 460, 30, over + 1);
}

namespace {

constexpr int kReviewWidth = 620, kReviewHeight = 520, kRowHeight = 150;

// One review row: its outline, the question and trivia at the left, the answer at the right.
Handle<GameObject> ReviewRow(GameObject& parent, int depth) {
  Handle<engine::ui::Sprite> outline = Picture("ReviewRow", parent, "bkr_panel", kReviewWidth, kRowHeight, {0, 0, 0}, depth);
  outline->type = engine::ui::Sprite::Type::Sliced;
  GameObject& row = outline->gameObject();
  Handle<ReviewRowItem> item = row.addComponent<ReviewRowItem>();
  item->Outline_Widgit = outline;
  // The label's width follows the outline; the indicator stands in the row's right part.
  Handle<GameObject> text = Group("Text", row, {-60, 0, 0});
  item->QuestionLabel = Words("Question", *text, "", 24, {0, 0, 0}, depth + 1);
  item->QuestionLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  item->QuestionLabel->setSize(kReviewWidth - 160 - ReviewRowItem::kLabelInset, 24);
  Handle<GameObject> answer = Group("Answer", row, {kReviewWidth / 2.f - 70, 0, 0});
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
  screen.spr_WinAvatar = Picture("WinAvatar", root, "bkr_panel", 120, 120, {0, 170, 0}, over);
  screen.spr_LoseAvatar = Picture("LoseAvatar", root, "bkr_panel", 120, 120, {0, 170, 0}, over);
  screen._Profile = results::Card(root, {0, 170, 0}, 120, over + 1);
  screen._Profile->_ScoreLbl->gameObject().setActive(false);
  screen.lbl_CategoryName = Words("Deck", root, "", 34, {0, 50, 0}, over);

  // A clipped list scrolling up and down under the deck's name.
  Handle<GameObject> clip = Group("Review", root, {0, -230, 0});
  Handle<engine::ui::Panel> panel = clip->addComponent<engine::ui::Panel>();
  panel->depth = over;
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, float(kReviewWidth), float(kReviewHeight)};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = clip->addComponent<engine::ui::ScrollView>();
  view->movement = engine::ui::ScrollView::Movement::Vertical;
  Handle<engine::ui::Table> table = Group("Table", *clip, {-kReviewWidth / 2.f, kReviewHeight / 2.f, 0})->addComponent<engine::ui::Table>();
  table->columns = 1;
  table->padding = {0, 6};
  screen.TableList = clip->addComponent<ReviewTable>();
  screen.TableList->ScrollView = view;
  screen.TableList->ScrollViewPanel = panel;
  screen.TableList->Table = table;
  screen.TableList->ItemTemplate = ReviewRow(root, over + 1);
}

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

}  // namespace jollivo::bekora
