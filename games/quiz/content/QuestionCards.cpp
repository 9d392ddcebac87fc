/*
 * Walks a cursor, made of a page and a card type, over a round's answered questions. Reset sizes
 * the id table to the pages needed, and that size is the page count by which Next and Previous
 * wrap. Rows and CardId read the cursor without moving it.
 */
#include "games/quiz/content/QuestionCards.h"

#include "framework/UtilLists.h"

namespace jollivo::bekora {

const char* CardTypeName(CardType type) { return type == CardType::Answer ? "Answer" : "Question"; }

void QuestionCards::Reset(QuestionList answered, int perPage) {
  answered_ = std::move(answered);
  perPage_ = perPage > 0 ? perPage : kPerPage;
  page_ = 0;
  type_ = CardType::Question;
  const int count = static_cast<int>(answered_.size());
  // The sum rounds up so a part-filled last page counts: 7 questions at 3 a page give 9 / 3 = 3
  // pages.
  ids_.assign(static_cast<size_t>((count + perPage_ - 1) / perPage_), std::nullopt);
}

void QuestionCards::Next() {
  if (PageCount() == 0) return;  // no card to turn to
  if (type_ == CardType::Question) {
    type_ = CardType::Answer;
    return;
  }
  type_ = CardType::Question;
  page_ = (page_ + 1) % PageCount();
}

void QuestionCards::Previous() {
  if (PageCount() == 0) return;
  if (type_ == CardType::Answer) {
    type_ = CardType::Question;
    return;
  }
  type_ = CardType::Answer;
  // Adding the count first keeps the remainder from going negative: page 0 of 3 gives 2 % 3 = 2.
  page_ = (page_ + PageCount() - 1) % PageCount();
}

std::string QuestionCards::CurrentCard() const {
  return (type_ == CardType::Answer ? "a" : "q") + std::to_string(page_ + 1);
}

std::string QuestionCards::PageIndicator() const { return std::to_string(page_ + 1) + " OF " + std::to_string(PageCount()); }

int QuestionCards::CardId() {
  if (ids_.empty()) return 0;
  std::optional<int>& id = ids_[static_cast<size_t>(page_)];
  if (!id) id = vintor::Util::GetRandomNumber(100, 999);
  return *id;
}

std::vector<std::pair<int, QuestionPtr>> QuestionCards::Rows() const {
  std::vector<std::pair<int, QuestionPtr>> rows;
  for (int i = page_ * perPage_; i < (page_ + 1) * perPage_ && i < Answered(); ++i)
    rows.emplace_back(i + 1, answered_[static_cast<size_t>(i)]);
  return rows;
}

}  // namespace jollivo::bekora
