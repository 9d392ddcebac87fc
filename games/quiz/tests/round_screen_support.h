#pragma once
// The round's screens as their tests make them: the quiz's events as they come with their real
// seconds, a data folder holding the round's shipped skeletons, and a question of a text and a
// right side.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Question.h"

namespace jollivo::bekora::testing {

// The quiz's events as they come, each with the real seconds since the record began.
struct EventLog {
  EventLog() {
    start = engine::Time::realtimeSinceStartup();
    started.Add(BKActionManager::TimerActions::OnTimerStarted, [this] { Add("started"); });
    almost.Add(BKActionManager::TimerActions::OnTimerAlmostDone, [this] { Add("almost"); });
    done.Add(BKActionManager::TimerActions::OnTimerDone, [this] { Add("done"); });
    shown.Add(BKActionManager::Game::OnQuestionShown, [this](MoveDirection side) { Add(side == MoveDirection::Left ? "shown left" : "shown right"); });
    taps.Add(BKActionManager::Controls::OnButtonTap, [this](int button, bool right) { Add("tap " + std::to_string(button) + (right ? " right" : " wrong")); });
    overs.Add(BKActionManager::Game::OnGameOver, [this](bool won) { Add(won ? "game over won" : "game over lost"); });
  }
  void Add(const std::string& what) {
    names.push_back(what);
    times.push_back(engine::Time::realtimeSinceStartup() - start);
  }
  // The seconds of the first event of that name, or -1.
  double At(const std::string& what) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == what) return times[i];
    return -1;
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(names.begin(), names.end(), what)); }

  double start = 0;
  std::vector<std::string> names;
  std::vector<double> times;
  common::HubSubscription<> started, almost, done;
  common::HubSubscription<MoveDirection> shown;
  common::HubSubscription<int, bool> taps;
  common::HubSubscription<bool> overs;
};

// A fresh data folder holding the round's shipped skeletons.
struct RoundFolders : vintor::testing::AppFolders {
  RoundFolders() {
    std::filesystem::create_directories(resources / "Bekora");
    std::filesystem::copy(engine::shippedResources() / "Bekora/Round", resources / "Bekora/Round");
  }
};

inline QuestionPtr MakeQuestion(const std::string& text, AnswerOption right, const std::string& trivia = "Trivia") {
  auto question = std::make_shared<Question>();
  question->Text = text;
  question->Trivia = trivia;
  question->SetOptions(right);
  return question;
}

}  // namespace jollivo::bekora::testing
