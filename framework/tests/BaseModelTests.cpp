/*
 * Pins down how BaseModel reads and writes a JSON object that several models may share, and how
 * BaseList keeps its models in step with a raw array. Prize and Player are thin models over such
 * objects, used to show that nested models write into the document they came from. Many checks
 * compare the written text, which fixes key order and untouched elements as well as values. The
 * getters differ in strictness: some answer a default, others throw, and the tests record which
 * does what.
 */
#include <gtest/gtest.h>

#include "AppFolders.h"
#include "framework/BaseList.h"
#include "framework/BaseModel.h"
#include "framework/JsonText.h"

namespace vintor::core {

enum class Tier { Bronze = 1, Silver = 2 };
// An explicit specialisation has to stand in a namespace enclosing the primary template, so it
// cannot move into the unnamed namespace below. GetEnum<Tier> finds the names and values through
// it.
template <>
struct EnumMembers<Tier> {
  static constexpr std::pair<std::string_view, Tier> list[] = {{"Bronze", Tier::Bronze}, {"Silver", Tier::Silver}};
};

namespace {

class Prize : public BaseModel {
 public:
  using BaseModel::BaseModel;
  int Amount() const { return GetInt("amt"); }
  void Amount(int value) { Set("amt", value); }
};

class Player : public BaseModel {
 public:
  using BaseModel::BaseModel;
  // The Prize is returned by value but wraps the same JSON object, so setting its amount changes
  // the player's document.
  Prize Reward() const { return GetModel("rw", [](JsonObjectPtr doc) { return Prize(doc); }); }
  auto Prizes() const {
    // Gives an optional: no value when "pz" is not an array, otherwise one Prize for each object
    // in it.
    return GetModelListFromArray("pz", [](const JsonObjectPtr& doc) { return std::make_shared<Prize>(doc); });
  }
};

JsonObjectPtr parse(const char* text) { return ParseJson(text).object(); }

TEST(BaseModel, NumbersReadAlikeFromNumbersAndNumericTexts) {
  BaseModel model(parse(R"({"s7":"7","n7":7,"d2":2.0,"f":1.5,"pad":" -12 ","grp":"1,000.5","big":3000000000,
                         "neg":"-1","word":"abc","yes":true,"none":null,"e20":1e20})"));
  EXPECT_EQ(model.GetInt("s7"), 7);
  EXPECT_EQ(model.GetInt("n7"), 7);
  EXPECT_EQ(model.GetInt("d2"), 2);
  // Surrounding spaces are accepted in numeric text, and GetDouble below also takes grouping
  // commas, reading "1,000.5" as 1000.5.
  EXPECT_EQ(model.GetInt("pad"), -12);
  EXPECT_EQ(model.GetInt("absent"), 0);
  EXPECT_EQ(model.GetFloat("f"), 1.5f);
  EXPECT_EQ(model.GetDouble("grp"), 1000.5);
  EXPECT_EQ(model.GetLong("big"), 3'000'000'000);
  EXPECT_EQ(model.GetDouble("e20"), 1e20);
  // An absent key reads as 0, but a key that is present with null, a boolean, a word or a fraction
  // throws. 1e20 is a format error as well, not an overflow.
  for (const char* key : {"f", "word", "yes", "none", "e20"}) EXPECT_THROW(model.GetInt(key), FormatError) << key;
  // 3000000000 is a valid whole number above the int limit of 2147483647, so it overflows; "-1"
  // does the same for an unsigned read.
  EXPECT_THROW(model.GetInt("big"), std::overflow_error);
  EXPECT_THROW(model.GetUInt("neg"), std::overflow_error);
}

TEST(BaseModel, TextsBooleansAndListsReadOnlyTheirOwnKind) {
  BaseModel model(parse(R"({"n7":7,"s":"x","t":true,"ts":"true","one":1,"list":["a",2,null,"b"],"o":{"k":1}})"));
  EXPECT_EQ(model.GetString("n7"), std::nullopt);
  EXPECT_EQ(model.GetString("s"), "x");
  // GetString refuses a number, while GetAsString writes out whatever is there and gives an empty
  // text for an absent key.
  EXPECT_EQ(model.GetAsString("n7"), "7");
  EXPECT_EQ(model.GetAsString("o"), R"({"k":1})");
  EXPECT_EQ(model.GetAsString("absent"), "");
  EXPECT_TRUE(model.GetBool("t"));
  EXPECT_FALSE(model.GetBool("absent"));
  // Neither the text "true" nor the number 1 is converted; only an absent key falls back to false.
  EXPECT_THROW(model.GetBool("ts"), InvalidCastError);
  EXPECT_THROW(model.GetBool("one"), InvalidCastError);
  // The 2 and the null are skipped without an error.
  EXPECT_EQ(model.GetStringList("list"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(model.GetStringList("s").empty());
  EXPECT_TRUE(model.Get<JsonObjectPtr>("o"));
  EXPECT_FALSE(model.Get<JsonArrayPtr>("o"));
  EXPECT_THROW(model.Item("absent"), std::out_of_range);
}

TEST(BaseModel, AModelWithoutADocumentReadsDefaultsAndIgnoresWrites) {
  BaseModel model(nullptr);
  // With no document to write to, the value is dropped and no document is created, as the "null"
  // text at the end shows.
  model.Set("a", 1);
  EXPECT_FALSE(model.HasKey("a"));
  EXPECT_EQ(model.GetInt("a"), 0);
  EXPECT_EQ(model.GetString("a"), std::nullopt);
  EXPECT_FALSE(model.GetModelListFromArray("a", [](const JsonObjectPtr& o) { return o; }).has_value());
  EXPECT_EQ(model.ToString(), "null");
}

TEST(BaseModel, WritesThroughNestedModelsLandInTheSharedDocument) {
  JsonObjectPtr doc = parse(R"({"id":"P-1","rw":{"amt":"5"},"pz":[{"amt":1},3,null,{"amt":2}]})");
  Player player(doc);
  // A second model over the same object, used to see the writes made through the first.
  Player sameDoc(doc);
  Prize reward = player.Reward();
  EXPECT_EQ(reward.Amount(), 5);
  // Replaces the text "5" with the number 6, which the final text shows without quotes.
  reward.Amount(6);
  player.Set("name", "Zoë");
  EXPECT_EQ(sameDoc.Reward().Amount(), 6);
  EXPECT_EQ(sameDoc.GetString("name"), "Zoë");
  auto prizes = player.Prizes();
  ASSERT_TRUE(prizes.has_value());
  // Four elements give two models, because 3 and null are skipped. Model 1 is thus the array's
  // last element, and the skipped ones keep their places in the text.
  ASSERT_EQ(prizes->size(), 2u);
  (*prizes)[1]->Amount(20);
  EXPECT_EQ(WriteJson(player.GetRaw()), R"({"id":"P-1","rw":{"amt":6},"pz":[{"amt":1},3,null,{"amt":20}],"name":"Zoë"})");
  EXPECT_EQ(player.Id(), "P-1");
  EXPECT_EQ(player.GetRaw(), doc);
}

TEST(BaseModel, AMissingNestedModelIsBuiltOverNoDocument) {
  Player player(parse("{}"));
  bool calledWithNull = false;
  // GetModel calls the builder even when the key is missing, passing null. The assignment both
  // records that and supplies the returned value.
  player.GetModel("rw", [&](JsonObjectPtr d) { return calledWithNull = (d == nullptr); });
  EXPECT_TRUE(calledWithNull);
  EXPECT_EQ(player.Reward().Amount(), 0);
}

TEST(BaseModel, ListBuildersAnswerNoneForNoArrayAndOnlyTheStaticOneRaises) {
  JsonObjectPtr doc = parse(R"({"n":3,"a":[{"x":1}],"z":null})");
  BaseModel model(doc);
  auto convert = [](const JsonObjectPtr& o) { return o; };
  EXPECT_FALSE(model.GetModelListFromArray("n", convert).has_value());
  EXPECT_FALSE(model.GetModelListFromArray("absent", convert).has_value());
  EXPECT_EQ(BaseModel::GetListFromArray(doc, "a", convert)->size(), 1u);
  EXPECT_FALSE(BaseModel::GetListFromArray(doc, "z", convert).has_value());
  EXPECT_FALSE(BaseModel::GetListFromArray(nullptr, "a", convert).has_value());
  // The static builder throws for a value that is neither an array nor null, where the member
  // function above answers none for the same key.
  EXPECT_THROW(BaseModel::GetListFromArray(doc, "n", convert), InvalidCastError);
  std::function<JsonObjectPtr(const JsonObjectPtr&)> none;
  // An empty std::function would throw when called; here it gives no list at all.
  EXPECT_FALSE(model.GetModelListFromArray("a", none).has_value());
  auto texts = model.GetModelListFromArray<std::string>("a", [](const std::string& s) { return s; });
  // The array exists but holds no texts, so the list is present and empty, unlike the missing
  // lists above.
  EXPECT_TRUE(texts.has_value() && texts->empty());
}

TEST(BaseModel, EnumsReadByExactNameOrNumber) {
  BaseModel model(parse(R"({"a":"Silver","b":"1","c":"silver","n":2})"));
  EXPECT_EQ(model.GetEnum<Tier>("a"), Tier::Silver);
  // The text "1" is read as the number 1, which is Bronze.
  EXPECT_EQ(model.GetEnum<Tier>("b"), Tier::Bronze);
  EXPECT_THROW(model.GetEnum<Tier>("c"), std::invalid_argument);
  // A JSON number is refused even though 2 is Silver's value: the name or number has to be a text.
  // Case counts too, so "silver" fails above.
  EXPECT_THROW(model.GetEnum<Tier>("n"), std::invalid_argument);
  EXPECT_THROW(model.GetEnum<Tier>("absent"), std::invalid_argument);
}

TEST(BaseModel, SaveStoresTheDocumentsTextInTheAppStore) {
  // Must come before Save, so that the store opens in this test's own folder.
  testing::AppFolders folders;
  BaseModel model(parse(R"({"a":1.0,"b":"x"})"));
  model.Save("PlayerObjectKey");
  // The stored text is the compact form, in which 1.0 becomes 1.
  EXPECT_EQ(LocalStorage::Instance()->GetString("PlayerObjectKey"), R"({"a":1,"b":"x"})");
}

TEST(BaseList, ChangesReachTheRawArrayExceptItemWrites) {
  JsonObjectPtr doc = parse(R"({"fr":[{"id":"a"},{"id":"b"}]})");
  // The list works on the array inside doc, so its changes can be checked by writing out the whole
  // document.
  JsonArrayPtr raw = doc->at("fr").array();
  BaseList<Prize> list(raw, [](const JsonObjectPtr& o) { return std::make_shared<Prize>(o); });
  ASSERT_EQ(list.Count(), 2);
  auto c = std::make_shared<Prize>(parse(R"({"id":"c"})"));
  list.Add(c);
  list.Insert(0, std::make_shared<Prize>(parse(R"({"id":"z"})")));
  EXPECT_EQ(WriteJson(doc), R"({"fr":[{"id":"z"},{"id":"a"},{"id":"b"},{"id":"c"}]})");
  EXPECT_TRUE(list.Remove(c));
  // The model is already gone, so a second removal reports false.
  EXPECT_FALSE(list.Remove(c));
  list.RemoveAt(1);
  EXPECT_EQ(WriteJson(doc), R"({"fr":[{"id":"z"},{"id":"b"}]})");
  // Replaces the model in the list alone. The raw array keeps "z" at index 0, so from here on the
  // two sides differ.
  list.Item(0, c);
  EXPECT_EQ(list.Item(0), c);
  EXPECT_EQ(WriteJson(raw), R"([{"id":"z"},{"id":"b"}])");
  // Position 5 lies past the end of a list of two; the failed insert must leave the count as it
  // was.
  EXPECT_THROW(list.Insert(5, c), std::out_of_range);
  EXPECT_EQ(list.Count(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(raw->empty());
}

TEST(BaseList, CopyToNeedsRoomForEveryModel) {
  BaseList<Prize> list(ParseJson(R"([{"a":1},5,{"a":2}])").array(),
                       [](const JsonObjectPtr& o) { return std::make_shared<Prize>(o); });
  EXPECT_EQ(list.GetRawEnumerator().size(), 2u);
  // The 5 is skipped, so two models need two slots: one vector fits exactly and the other is one
  // short.
  std::vector<std::shared_ptr<Prize>> exact(2), short1(1);
  list.CopyTo(exact, 0);
  EXPECT_EQ(exact[1], list.Item(1));
  EXPECT_THROW(list.CopyTo(short1, 0), std::invalid_argument);
  EXPECT_THROW(list.CopyTo(exact, -1), std::out_of_range);
  BaseList<Prize> none(nullptr, [](const JsonObjectPtr& o) { return std::make_shared<Prize>(o); });
  // Adding has to work with neither a raw array in the list nor a document in the model.
  none.Add(std::make_shared<Prize>());
  EXPECT_EQ(none.Count(), 1);
}

}  // namespace
}  // namespace vintor::core
