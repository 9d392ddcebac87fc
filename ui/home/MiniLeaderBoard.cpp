#include "ui/home/MiniLeaderBoard.h"

#include "engine/ui/Widget.h"

namespace quenbrook::home {
namespace {

// A filled widget made from the template under the holder; none without either.
engine::Handle<MiniLeaderboardView> MakeWidget(const engine::Handle<engine::GameObject>& widgetTemplate,
                                               const engine::Handle<engine::GameObject>& holder, int category) {
  if (!widgetTemplate || !holder) return {};
  engine::Handle<engine::GameObject> made = engine::instantiate(*widgetTemplate, &holder->transform());
  made->setActive(true);
  engine::Handle<MiniLeaderboardView> widget = made->getComponent<MiniLeaderboardView>();
  if (widget)
    widget->Populate({"Friends", "Global"}, GetMiniLeaderBoardHeaderText(category),
                     MiniLeaderboardView::PlaceholderEntries(), [](int) {});
  return widget;
}

void SetShown(const engine::Handle<engine::ui::EventListener>& button, bool shown) {
  if (button) button->gameObject().setActive(shown);
}

}  // namespace

std::string GetMiniLeaderBoardHeaderText(int category) { return category == 0 ? "DAILY" : "ALL TIME"; }

void MiniLeaderBoard::Start() {
  SetShown(mNextButton, false);
  SetShown(mPreviousButton, false);
  for (QBMiniLeaderBoardCategory category : {QBMiniLeaderBoardCategory::eDaliyRank, QBMiniLeaderBoardCategory::eAllTimeRank}) {
    ++mTotalLeaderBoards;
    engine::Handle<MiniLeaderboardView> widget = MakeWidget(mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder, int(category));
    if (!widget) continue;
    if (engine::Handle<engine::ui::Widget> box = widget->gameObject().getComponent<engine::ui::Widget>()) {
      const engine::Handle<engine::GameObject> self = engine::handleOf(gameObject());
      box->setAnchor(self, kSideInset, kEdgeInset, -kSideInset, -kEdgeInset);
    }
    widget->gameObject().setActive(false);
    mMiniLBSceneObjects.push_back(widget);
  }
  if (mMiniLBSceneObjects.empty()) return;
  mCurrentDisplayedLeaderBoardIndex = 0;
  Show(0, true);
  SetShown(mPreviousButton, false);
  SetShown(mNextButton, mMiniLBSceneObjects.size() > 1);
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

void MiniLeaderBoard::Show(int index, bool shown) {
  if (index >= 0 && index < int(mMiniLBSceneObjects.size()) && mMiniLBSceneObjects[size_t(index)])
    mMiniLBSceneObjects[size_t(index)]->gameObject().setActive(shown);
}

void MiniLeaderBoard::ShowNext() {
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
  if (mCurrentDisplayedLeaderBoardIndex != int(mMiniLBSceneObjects.size()) - 1) SetShown(mNextButton, true);
}

void MiniLeaderBoardScrollView::Start() {
  for (int category = int(QBMiniLeaderBoardCategory::eDaliyRank); category <= int(QBMiniLeaderBoardCategory::e4); ++category) {
    ++mTotalLeaderBoards;
    if (engine::Handle<MiniLeaderboardView> widget = MakeWidget(mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder, category))
      mMiniLBSceneObjects.push_back(widget);
  }
  if (ScrollButtons) ScrollButtons->SetActivePages(nullptr, nullptr);
}

}  // namespace quenbrook::home
