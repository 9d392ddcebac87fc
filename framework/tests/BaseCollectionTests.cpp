/*
 * Checks how BaseCollection keeps its list of models beside the raw JSON array it was built from,
 * and how the sorted variant orders them. Rows are made by makeRow and read back by ranks, which
 * walks the collection, so the order checks exercise its iteration as well. The raw array is
 * compared separately because the two sides may differ after a change.
 */
#include <gtest/gtest.h>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "framework/JsonText.h"

namespace vintor::core {
namespace {

class Row : public BaseModel {
 public:
  using BaseModel::BaseModel;
  int Rank() const { return GetInt("r"); }
};

std::shared_ptr<Row> makeRow(const JsonObjectPtr& doc) { return std::make_shared<Row>(doc); }

std::vector<int> ranks(const BaseCollection<Row>& rows) {
  std::vector<int> out;
  for (const auto& row : rows) out.push_back(row->Rank());
  return out;
}

TEST(BaseCollection, BuildsOneModelPerObjectOrNullInArrayOrder) {
  BaseCollection<Row> rows(ParseJson(R"([{"r":3},{"r":1},{"r":2}])").array(), makeRow);
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(ranks(rows), (std::vector<int>{3, 1, 2}));
  EXPECT_THROW(rows.Item(3), std::out_of_range);

  BaseCollection<Row> withNull(ParseJson(R"([{"r":3},null])").array(), makeRow);
  EXPECT_EQ(withNull.Count(), 2);
  // A null element still gets a model, one without a document; the number in the next case makes
  // the constructor throw.
  EXPECT_FALSE(withNull.Item(1)->GetRaw());
  EXPECT_THROW(BaseCollection<Row>(ParseJson(R"([{"r":3},4])").array(), makeRow), InvalidCastError);
}

TEST(BaseCollection, AddAndRemoveChangeTheModelsAndOnlyAddingARecordChangesTheRaw) {
  JsonArrayPtr raw = ParseJson(R"([{"r":1},{"r":2},{"r":3}])").array();
  BaseCollection<Row> rows(raw, makeRow);
  // A ready-made model joins the models alone, so the raw array stays at three; the record added
  // next goes into both.
  rows.Add(makeRow(ParseJson(R"({"r":4})").object()));
  EXPECT_EQ(rows.Count(), 4);
  EXPECT_EQ(raw->size(), 3u);
  rows.Add(ParseJson(R"({"r":5})").object());
  EXPECT_EQ(rows.Count(), 5);
  EXPECT_EQ(raw->size(), 4u);
  // Takes out the model with rank 2 while the array keeps its record. The final text therefore
  // still has 2 and lacks 4, the reverse of the models.
  rows.Remove(rows.Item(1));
  EXPECT_EQ(ranks(rows), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(rows.GetRaw(), raw);
  EXPECT_EQ(WriteJson(raw), R"([{"r":1},{"r":2},{"r":3},{"r":5}])");
  EXPECT_EQ(rows.IndexOf(makeRow(nullptr)), -1);
}

TEST(BaseCollection, AnIterationGoesOnOverTheModelsItStartedWith) {
  BaseCollection<Row> rows(ParseJson(R"([{"r":1},{"r":2}])").array(), makeRow);
  std::vector<int> seen;
  for (const auto& row : rows) {
    seen.push_back(row->Rank());
    // Over the live list this loop would keep meeting the rows it adds. The models go from 1, 2 to
    // 2, 9 and then 9, 9, while the loop sees 1 and 2.
    rows.Add(makeRow(ParseJson(R"({"r":9})").object()));
    rows.Remove(row);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(ranks(rows), (std::vector<int>{9, 9}));
}

TEST(BaseCollection, WithoutAnArrayItIsEmptyAndStillTakesModels) {
  BaseCollection<Row> rows(nullptr, makeRow);
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_EQ(rows.IndexOf(nullptr), -1);
  EXPECT_TRUE(ranks(rows).empty());
  // Removing a null model that was never there must pass quietly.
  rows.Remove(nullptr);
  EXPECT_EQ(rows.ToString(), "[Collection Count:0\n<empty>]");
  rows.Add(ParseJson(R"({"r":1})").object());
  EXPECT_EQ(rows.ToString(), "[Collection Count:1\n{\"r\":1}]");
  // The collection started without an array, so adding a record had to create one.
  EXPECT_EQ(WriteJson(rows.GetRaw()), R"([{"r":1}])");
}

TEST(BaseCollectionSorted, IsInComparisonOrderRightAfterConstruction) {
  // The sign of the difference gives the order: negative puts a before b.
  auto byRank = [](const std::shared_ptr<Row>& a, const std::shared_ptr<Row>& b) { return a->Rank() - b->Rank(); };
  BaseCollectionSorted<Row> rows(ParseJson(R"([{"r":3},{"r":1},{"r":2}])").array(), makeRow, byRank);
  EXPECT_EQ(ranks(rows), (std::vector<int>{1, 2, 3}));
  // Adding appends without sorting, so rank 0 stays last until Sort is called.
  rows.Add(ParseJson(R"({"r":0})").object());
  EXPECT_EQ(ranks(rows), (std::vector<int>{1, 2, 3, 0}));
  rows.Sort();
  EXPECT_EQ(ranks(rows), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(rows.ToString(), "[Collection Count:4\n{\"r\":0}\n\t{\"r\":1}\n\t{\"r\":2}\n\t{\"r\":3}]");
}

}  // namespace
}  // namespace vintor::core
