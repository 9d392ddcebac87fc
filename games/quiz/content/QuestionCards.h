#pragma once
// The cards of a round's answered questions: pages of kPerPage, each with a question card and
// an answer card that share one card id, drawn on the page's first view (100 to 998) and kept
// until the next Reset. Next and Previous walk q1, a1, q2, a2, ... and wrap at both ends.
//
// Guarantees: the id table has one entry per page, however many questions the round had; with
// no answered questions there are no pages, the indicator reads "1 OF 0", no row is listed and
// Next and Previous stay on the empty question card.
//
//   QuestionCards cards;  cards.Reset(loader->AnsweredQuestions());
//   cards.Next();  cards.CurrentCard();   // "a1"
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "games/quiz/gameplay/Question.h"

namespace jollivo::bekora {

enum class CardType : int { Question = 0, Answer = 1 };
// The type's name as the card shows it and analytics and file names carry it.
const char* CardTypeName(CardType type);

class QuestionCards {
 public:
  static constexpr int kPerPage = 3;

  void Reset(QuestionList answered, int perPage = kPerPage);
  void Next();
  void Previous();

  int PageCount() const { return static_cast<int>(ids_.size()); }
  int Page() const { return page_; }
  CardType Type() const { return type_; }
  int Answered() const { return static_cast<int>(answered_.size()); }
  // "q" or "a", then the page from 1.
  std::string CurrentCard() const;
  // The page from 1, " OF ", the page count.
  std::string PageIndicator() const;
  // The page's id, drawn now on its first view; 0 with no page.
  int CardId();
  // The page's questions with their numbers from 1.
  std::vector<std::pair<int, QuestionPtr>> Rows() const;
  // The navigation dot of the card: two a page, the question card's first.
  int SelectedDot() const { return 2 * page_ + (type_ == CardType::Answer ? 1 : 0); }

 private:
  QuestionList answered_;
  int perPage_ = kPerPage;
  int page_ = 0;
  CardType type_ = CardType::Question;
  std::vector<std::optional<int>> ids_;
};

}  // namespace jollivo::bekora
