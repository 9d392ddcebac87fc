/*
 * Builds leaderboard widgets from a template and, in the paged builder, switches between them and
 * fills them with a game's standings. Starting creates the widgets hidden, shows the first and
 * then requests standings if a game was already named; a game named later is requested at once.
 * The buttons move one shared index through the widget list and adjust their own visibility at its
 * ends. Answers arrive through callbacks that hold handles and a request number, so they can tell
 * whether their builder, widget and request still count. The scrolling builder shares only the
 * widget creation and leaves all its widgets showing.
 */
#include "ui/home/MiniLeaderBoard.h"

#include <iterator>
#include <optional>

#include "engine/ui/Widget.h"
#include "ui/home/GameStandings.h"

namespace quenbrook::home {
namespace {

// A filled widget made from the template under the holder; none without either.
engine::Handle<MiniLeaderboardView> MakeWidget(const engine::Handle<engine::GameObject>& widgetTemplate,
                                               const engine::Handle<engine::GameObject>& holder, int category,
                                               bool placeholders = true) {
  if (!widgetTemplate || !holder) return {};
  engine::Handle<engine::GameObject> made = engine::instantiate(*widgetTemplate, &holder->transform());
  made->setActive(true);
  engine::Handle<MiniLeaderboardView> widget = made->getComponent<MiniLeaderboardView>();
  if (widget)
    widget->Populate({"Friends", "Global"}, GetMiniLeaderBoardHeaderText(category),
                     placeholders ? MiniLeaderboardView::PlaceholderEntries() : MiniLeaderboardView::Entries{},
                     [](int) {});
  return widget;
}

// Until an answer fills it, a widget of a game's standings shows no place at all.
void ShowPlaces(MiniLeaderboardView& widget, const MiniLeaderboardView::Entries& entries) {
  widget.UpdateLeaderboardViews(entries);
  if (widget.m_firstPlaceView) widget.m_firstPlaceView->gameObject().setActive(!entries.empty());
}

void SetShown(const engine::Handle<engine::ui::EventListener>& button, bool shown) {
  if (button) button->gameObject().setActive(shown);
}

}  // namespace

std::string GetMiniLeaderBoardHeaderText(int category) { return category == 0 ? "DAILY" : "ALL TIME"; }

void MiniLeaderBoard::Start() {
  // Both buttons are hidden before anything is built, so they stay hidden if no widget can be
  // made.
  SetShown(mNextButton, false);
  SetShown(mPreviousButton, false);
  for (QBMiniLeaderBoardCategory category : {QBMiniLeaderBoardCategory::eDaliyRank, QBMiniLeaderBoardCategory::eAllTimeRank}) {
    // Counts the categories tried, not the widgets made; navigation goes by the size of
    // mMiniLBSceneObjects instead.
    ++mTotalLeaderBoards;
    engine::Handle<MiniLeaderboardView> widget =
        MakeWidget(mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder, int(category), standingsGame_.empty());
    if (!widget) continue;
    if (engine::Handle<engine::ui::Widget> box = widget->gameObject().getComponent<engine::ui::Widget>()) {
      // The widget is parented under the holder but anchored to the builder's own object, with the
      // insets negated for the opposite edges: 70 and 1, then -70 and -1.
      const engine::Handle<engine::GameObject> self = engine::handleOf(gameObject());
      box->setAnchor(self, kSideInset, kEdgeInset, -kSideInset, -kEdgeInset);
    }
    widget->gameObject().setActive(false);
    mMiniLBSceneObjects.push_back(widget);
  }
  // From here on ShowStandings fetches by itself. Before this it only stores the game, because
  // there are no widgets to fill, and the end of this method makes the request.
  started_ = true;
  if (mMiniLBSceneObjects.empty()) return;
  mCurrentDisplayedLeaderBoardIndex = 0;
  Show(0, true);
  SetShown(mPreviousButton, false);
  SetShown(mNextButton, mMiniLBSceneObjects.size() > 1);
  if (!standingsGame_.empty()) FetchStandings();
}

void MiniLeaderBoard::ShowStandings(const std::string& gameCode) {
  standingsGame_ = gameCode;
  if (started_) FetchStandings();
}

void MiniLeaderBoard::FetchStandings() {
  // Each request takes a new number that its callbacks keep. If game A was asked as 1 and game B
  // as 2, a late answer for A still carries 1, differs from the current 2 and is dropped.
  const int asked = ++standingsAsked_;
  const engine::Handle<MiniLeaderBoard> self = engine::handleOf(*this);
  // The widgets in category order: the daily one first, then all time.
  const char* const standings[] = {GameStandings::kDaily, GameStandings::kAllTime};
  for (size_t i = 0; i < mMiniLBSceneObjects.size() && i < std::size(standings); ++i) {
    const engine::Handle<MiniLeaderboardView> widget = mMiniLBSceneObjects[i];
    if (!widget) continue;
    // Emptied before asking, so the previous game's places are not left under the new request, and
    // a failed answer leaves nothing showing.
    ShowPlaces(*widget, {});
    GameStandings::FetchTop(standingsGame_, standings[i], 3,
                            [self, widget, asked](std::optional<QBLeaderboardRows> rows) {
                              if (!self || !widget || asked != self->standingsAsked_ || !rows) return;
                              ShowPlaces(*widget.get(), *rows);
                            });
  }
}

void MiniLeaderBoard::OnEnable() {
  const engine::Handle<MiniLeaderBoard> self = engine::handleOf(*this);
  if (mNextButton)
    nextId_ = mNextButton->onClick.add([self](engine::GameObject&) {
      if (self) self->ShowNext();
    });
  if (mPreviousButton)
    previousId_ = mPreviousButton->onClick.add([self](engine::GameObject&) {
      if (self) self->ShowPrevious();
    });
}

void MiniLeaderBoard::OnDisable() {
  if (mNextButton) mNextButton->onClick.remove(nextId_);
  if (mPreviousButton) mPreviousButton->onClick.remove(previousId_);
}

// An index outside the list or a widget that is gone is ignored, so callers need not check first.
void MiniLeaderBoard::Show(int index, bool shown) {
  if (index >= 0 && index < int(mMiniLBSceneObjects.size()) && mMiniLBSceneObjects[size_t(index)])
    mMiniLBSceneObjects[size_t(index)]->gameObject().setActive(shown);
}

void MiniLeaderBoard::ShowNext() {
  // With no widgets this is -1 and the method returns at once. With two, a tap moves the index
  // from 0 to 1, hides the next button and shows the previous one.
  const int last = int(mMiniLBSceneObjects.size()) - 1;
  if (mCurrentDisplayedLeaderBoardIndex >= last) return;
  Show(mCurrentDisplayedLeaderBoardIndex, false);
  Show(++mCurrentDisplayedLeaderBoardIndex, true);
  if (mCurrentDisplayedLeaderBoardIndex == last) SetShown(mNextButton, false);
  if (mCurrentDisplayedLeaderBoardIndex != 0) SetShown(mPreviousButton, true);
}

void MiniLeaderBoard::ShowPrevious() {
  if (mCurrentDisplayedLeaderBoardIndex <= 0) return;
  Show(mCurrentDisplayedLeaderBoardIndex, false);
  Show(--mCurrentDisplayedLeaderBoardIndex, true);
  if (mCurrentDisplayedLeaderBoardIndex == 0) SetShown(mPreviousButton, false);
  // Moving back from 1 to 0 in a list of two hides the previous button above and brings the next
  // one back here.
  if (mCurrentDisplayedLeaderBoardIndex != int(mMiniLBSceneObjects.size()) - 1) SetShown(mNextButton, true);
}

void MiniLeaderBoardScrollView::Start() {
  // Runs over categories 0 to 5, so the first header reads "DAILY" and the other five "ALL TIME".
  // All of them get placeholder places, as MakeWidget does by default.
  for (int category = int(QBMiniLeaderBoardCategory::eDaliyRank); category <= int(QBMiniLeaderBoardCategory::e4); ++category) {
    ++mTotalLeaderBoards;
    if (engine::Handle<MiniLeaderboardView> widget = MakeWidget(mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder, category))
      mMiniLBSceneObjects.push_back(widget);
  }
  if (ScrollButtons) ScrollButtons->SetActivePages(nullptr, nullptr);
}

}  // namespace quenbrook::home
