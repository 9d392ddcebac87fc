#pragma once
// The two builders of mini leaderboard widgets. Each makes its widgets once, when it starts,
// from its template under its holder, fills every one with the filters "Friends" and
// "Global", its category's header ("DAILY" for the first, "ALL TIME" for every other) and
// the placeholder places.
// - MiniLeaderBoard: one widget per category (daily, all time), shown one at a time; the
//   next button shows while a later widget exists, the previous one while an earlier does.
// - MiniLeaderBoardScrollView: six widgets side by side, paged by its arrow control.
// Given a game (ShowStandings), MiniLeaderBoard's widgets show no made-up places but the top
// three of the game's standings as the backend ranks them: the day's in the daily one, all
// time in the other. A place shows once an answer fills it; an answer for a game asked
// before the latest is dropped, and one that fails leaves the places empty.
// Main thread only.
//
//   auto builder = object->addComponent<MiniLeaderBoard>();
//   builder->mMiniLeaderboardViewTemplate = widgetTemplate; builder->mMiniLeaderBoardHolder = holder; ...
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "ui/home/MiniLeaderboardView.h"
#include "ui/lists/ScrollButtonControl.h"

namespace quenbrook::home {

// "DAILY" for category 0, "ALL TIME" for any other.
std::string GetMiniLeaderBoardHeaderText(int category);

class MiniLeaderBoard : public engine::Behaviour {
 public:
  enum class QBMiniLeaderBoardCategory { eDaliyRank = 0, eAllTimeRank = 1 };
  // The widgets' side margins inside the builder.
  static constexpr int kSideInset = 70, kEdgeInset = 1;

  engine::Handle<engine::ui::EventListener> mNextButton, mPreviousButton;
  engine::Handle<engine::GameObject> mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder;
  int mTotalLeaderBoards = 0;
  int mCurrentDisplayedLeaderBoardIndex = 0;
  std::vector<engine::Handle<MiniLeaderboardView>> mMiniLBSceneObjects;

  static std::string GetMiniLeaderBoardHeaderText(QBMiniLeaderBoardCategory category) {
    return home::GetMiniLeaderBoardHeaderText(int(category));
  }
  void ShowNext();
  void ShowPrevious();
  void ShowStandings(const std::string& gameCode);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int index, bool shown);
  void FetchStandings();

  engine::Event<engine::GameObject&>::Id nextId_ = 0, previousId_ = 0;
  std::string standingsGame_;
  int standingsAsked_ = 0;  // answers for an earlier ShowStandings are not shown
  bool started_ = false;
};

class MiniLeaderBoardScrollView : public engine::Behaviour {
 public:
  enum class QBMiniLeaderBoardCategory { eDaliyRank = 0, eAllTimeRank = 1, e1 = 2, e2 = 3, e3 = 4, e4 = 5 };

  engine::Handle<engine::GameObject> mMiniLeaderboardViewTemplate, mMiniLeaderBoardHolder;
  engine::Handle<lists::ScrollButtonControl> ScrollButtons;
  int mTotalLeaderBoards = 0;
  std::vector<engine::Handle<MiniLeaderboardView>> mMiniLBSceneObjects;

  static std::string GetMiniLeaderBoardHeaderText(QBMiniLeaderBoardCategory category) {
    return home::GetMiniLeaderBoardHeaderText(int(category));
  }

 protected:
  void Start() override;
};

}  // namespace quenbrook::home
