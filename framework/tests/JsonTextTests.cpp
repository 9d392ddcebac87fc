/*
 * Pins the exact text that the JSON reader and writer accept and produce, then the behaviour of
 * the value model beneath them. Most text tests parse or build a value and compare what WriteJson
 * gives for it. In the model, object() and array() give shared handles to live nodes, so the later
 * tests keep handles, values and texts while their document grows, is dropped or is used by
 * several threads. Objects keep their insertion order and must find their keys at small and large
 * sizes alike.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/Errors.h"
#include "framework/JsonPieces.h"
#include "framework/JsonText.h"

namespace vintor {
namespace {

TEST(JsonText, ReadingThenWritingGivesTheSystemsTextForm) {
  // The output is a normal form and not the input again: spaces go, 1.0 becomes 1, -0 becomes 0,
  // escaped characters become plain UTF-8, and exponents get a sign and at least two digits. A
  // repeated key keeps its first place and takes its last value.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"b":1.0,"a":[5,2.5,-0,1e2,"x",true,null]})", R"({"b":1,"a":[5,2.5,0,100,"x",true,null]})"},
      {R"( { "sp" : [ ] , "o" : { } } )", R"({"sp":[],"o":{}})"},
      {R"({"n":"Zo\u00eb \u20ac \ud83d\ude00 ë"})", "{\"n\":\"Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80 \xC3\xAB\"}"},
      {R"(["\"\\\b\f\n\r\t\/"])", R"(["\"\\\b\f\n\r\t/"])"},
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      // Past the size where objects keep a key index.
      {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k1":"x","kA":10,"k0":"y"})",
       R"({"k0":"y","k1":"x","k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"kA":10})"},
      // Keys that agree in their first seven bytes and length.
      {R"({"abcdefgX":1,"abcdefgY":2,"abcdefgX":3})", R"({"abcdefgX":3,"abcdefgY":2})"},
      // Keys that agree in their first and last eight bytes and length; a repeat in an object
      // that comes after one of its size whose keys all differ.
      {R"([{"key-of-length-A-the-end":1,"key-of-length-B-the-end":2},{"a":1,"b":2},{"a":3,"a":4},{"b":5,"b":6}])",
       R"([{"key-of-length-A-the-end":1,"key-of-length-B-the-end":2},{"a":1,"b":2},{"a":4},{"b":6}])"},
      {"[0.1,1e15,1e14,1e-5,0.0001,1.5e-7,-2.5,123456.789,1.7976931348623157e308,5e-324]",
       "[0.1,1E+15,100000000000000,1E-05,0.0001,1.5E-07,-2.5,123456.789,1.7976931348623157E+308,5E-324]"},
      {"[9223372036854775807,-9223372036854775808]", "[9223372036854775807,-9223372036854775808]"},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteJson(ParseJson(c.in)), c.out) << c.in;
}

TEST(JsonText, ARepeatInALargeObjectIsFoundAfterOneOfItsSizeWhoseKeysAllDiffer) {
  // Writes 16 members, k0 to k14 and then the given key. With k15 all of them differ; with k3 the
  // last one replaces the value 3 by 99 and 15 remain.
  auto object = [](std::string_view last) {
    std::string text = "{";
    for (int i = 0; i < 15; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + "\"" + std::string(last) + "\":99}";
  };
  JsonArrayPtr list = ParseJson("[" + object("k15") + "," + object("k3") + "]").array();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->at(0).object()->size(), 16u);
  EXPECT_EQ(list->at(1).object()->size(), 15u);
  EXPECT_EQ(list->at(1).object()->at("k3").asInteger(), 99);
}

TEST(JsonText, WhatAStringsRoomPastItsEndHoldsIsNotRead) {
  // What lies past the end would make other JSON.
  std::string roomy = "[1,2] 7";
  roomy.reserve(512);
  // Shrinking leaves the old bytes in the buffer: after "[1,2]" come a terminator and then the 7.
  // A reader that went by the buffer and not by the size could meet them.
  roomy.resize(5);
  EXPECT_EQ(WriteJson(ParseJson(roomy)), "[1,2]");
  roomy = "[1,2, 3]";
  // Cuts the text after its second comma, with the 3 and the bracket still lying in the buffer. It
  // has to fail as an unfinished array.
  roomy.resize(5);
  EXPECT_FALSE(TryParseJson(roomy));
}

TEST(JsonText, DoublesArePlainWhileTheirExponentIsAboveMinusFiveAndBelowTheirDigitCountOrFifteen) {
  struct Case {
    // 1234567890123456 has exponent 15 and 16 digits, so it stays plain; 1e15 has the same
    // exponent but one digit, so the limit of 15 applies and it gets an exponent. At the small end
    // 0.0001 has exponent -4 and is plain, 1e-5 is not.
    double value;
    const char* text;
  } cases[] = {
      {1234567890123456.0, "1234567890123456"},
      {12345678901234567.0, "12345678901234568"},
      {-1234567890123456.0, "-1234567890123456"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1e16, "1E+16"},
      {1e21, "1E+21"},
      {1.2345678901234568e20, "1.2345678901234568E+20"},
      {123456789012345.6, "123456789012345.6"},
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {1e-7, "1E-07"},
      {1.5e-100, "1.5E-100"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestDoubleText(c.value), c.text) << c.text;
}

TEST(JsonText, NumberTokensKeepTheirKind) {
  JsonArrayPtr items = ParseJson("[5,5.0,5e0,-0]").array();
  ASSERT_TRUE(items);
  // The spelling decides the kind, not the value: a fraction or an exponent makes a double, even
  // where the number is whole.
  EXPECT_TRUE(items->at(0).isInteger());
  EXPECT_TRUE(items->at(1).isDouble());
  EXPECT_TRUE(items->at(2).isDouble());
  EXPECT_TRUE(items->at(3).isInteger());
}

TEST(JsonText, TextThatIsNotOneJsonValueIsInvalid) {
  // Number range counts as validity too: one past the largest 64-bit integer is refused instead of
  // turning into a double, and 1e400 is beyond any finite double. A byte that is not UTF-8 and a
  // raw tab inside a string are refused as well.
  for (const char* text : {"{", "", "  ", "[1,]", R"({"a":})", "1 2", "9223372036854775808",
                           R"({"a":[{"b":1},9223372036854775808]})", "1e400",
                           "{\"a\":\"\xFF\"}", "\"tab\there\""}) {
    try {
      ParseJson(text);
      ADD_FAILURE() << "parsed: " << text;
    } catch (const JsonParseError& error) {
      // The message is the same for each kind of error and says nothing of the place.
      EXPECT_STREQ(error.what(), "Invalid JSON string");
    }
    EXPECT_FALSE(TryParseJson(text).has_value()) << text;
  }
}

TEST(JsonText, ControlCharactersAreRawInTheExactFormAndEscapedForFilesReadBack) {
  auto doc = JsonObject::make();
  // A C++ hex escape takes in as many hex digits as follow it, so the letter after \x01 has to be
  // one that is not a hex digit.
  doc->set("k", std::string("a\x01z\x1f\n", 5));
  EXPECT_EQ(WriteJson(doc), std::string("{\"k\":\"a\x01z\x1f\\n\"}"));
  std::string forFile = WriteJson(doc, ControlChars::Escaped);
  EXPECT_EQ(forFile, R"({"k":"a\u0001z\u001f\n"})");
  EXPECT_EQ(ParseJson(forFile).object()->at("k"), doc->at("k"));
}

TEST(JsonText, NotFiniteDoublesAreWrittenAsNull) {
  auto items = JsonArray::make();
  // JSON has no spelling for infinity or NaN.
  items->push_back(std::numeric_limits<double>::infinity());
  items->push_back(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(WriteJson(items), "[null,null]");
}

TEST(JsonText, SinglesAreWrittenInTheirOwnShortestForm) {
  auto doc = JsonObject::make();
  // A float is remembered as one, so it prints the fewest digits that identify it as a float.
  // Widened to double first, the same number needs 17 digits.
  doc->set("f", 0.1f);
  doc->set("d", static_cast<double>(0.1f));
  EXPECT_EQ(WriteJson(doc), R"({"f":0.1,"d":0.10000000149011612})");
}

// Unlike the shortest form, this one rounds to 15 significant digits: 0.1 + 0.2, whose shortest
// text is 0.30000000000000004, comes out as 0.3.
TEST(JsonText, GeneralTextHasFifteenDigitsAndNoFractionForWholeNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{3.0, "3"}, {1.5, "1.5"}, {0.1 + 0.2, "0.3"}, {1e20, "1E+20"}, {1e-5, "1E-05"},
               {123456789012345678.0, "1.23456789012346E+17"}, {-42.25, "-42.25"}};
  for (const Case& c : cases) EXPECT_EQ(GeneralDoubleText(c.value), c.text);
}

TEST(JsonText, ValueTextOfANodeIsItsJsonSoItParsesAgain) {
  JsonObjectPtr doc = ParseJson(R"({"bot":{"lvl":[1,2]},"n":7,"f":2.0,"s":"x","t":true,"z":null})").object();
  EXPECT_EQ(ValueText(doc->at("bot")), R"({"lvl":[1,2]})");
  EXPECT_EQ(ValueText(doc->at("n")), "7");
  EXPECT_EQ(ValueText(doc->at("f")), "2");
  EXPECT_EQ(ValueText(doc->at("s")), "x");
  // Scalars do not follow JSON here: a boolean has a capital letter, a string has no quotes and
  // null is empty text.
  EXPECT_EQ(ValueText(doc->at("t")), "True");
  EXPECT_EQ(ValueText(doc->at("z")), "");
}

TEST(JsonText, TextInPiecesIsTheWrittenTextCutOnlyBetweenCharacters) {
  // Characters of two, three and four bytes at every offset, so that pieces fill up inside
  // each of them; and one run of non-ASCII text longer than a piece, with nowhere to cut.
  auto items = JsonArray::make();
  std::string mixed;
  // A round adds 0 to 3 letters and then 9 bytes of longer characters, which shifts the characters
  // against any fixed piece size. An item ends after 97 rounds, and the text left over at the end
  // of the loop is not used.
  for (int i = 0; i < 3000; ++i) {
    mixed += std::string(static_cast<std::size_t>(i % 4), 'a') + "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    if (i % 97 == 0) {
      items->push_back(mixed);
      mixed.clear();
    }
  }
  std::string wide;
  // Makes 36000 bytes without a single ASCII byte among them.
  for (int i = 0; i < 12000; ++i) wide += "\xE4\xB8\xAD";
  items->push_back(wide);
  auto doc = JsonObject::make();
  doc->set("\xC3\xA9tiquettes", items);
  doc->set("Z", "tail \n");

  struct Pieces final : JsonTextSink {
    std::vector<std::string> pieces;
    // Copies the bytes, because a view does not keep its text alive after the call.
    void take(std::string_view piece) override { pieces.emplace_back(piece); }
  };
  for (MemberOrder order : {MemberOrder::Document, MemberOrder::Canonical}) {
    Pieces out;
    WriteJsonInPieces(doc, out, ControlChars::Escaped, order);
    // With fewer pieces the checks below would have hardly any cuts to look at.
    ASSERT_GE(out.pieces.size(), 3u);
    std::string joined;
    for (const std::string& piece : out.pieces) {
      ASSERT_FALSE(piece.empty());
      // A piece starts at a character's first byte and ends after its last.
      EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80);
      // Stricter than ending on a whole character: the last byte must be ASCII. The long run of
      // three-byte characters therefore has to arrive within one piece, however large that makes
      // it.
      EXPECT_LT(static_cast<unsigned char>(piece.back()), 0x80);
      joined += piece;
    }
    EXPECT_EQ(joined, WriteJson(doc, ControlChars::Escaped, order));
  }
  // A sink that fails, on a middle piece or on the last one, fails the writing.
  struct Failing final : JsonTextSink {
    void take(std::string_view) override { throw std::runtime_error("sink failed"); }
  } failing;
  EXPECT_THROW(WriteJsonInPieces(doc, failing), std::runtime_error);
  // Too short to fill a piece, so the sink is first called when the writer hands over what remains
  // at the end.
  EXPECT_THROW(WriteJsonInPieces(ParseJson(R"({"a":1})"), failing), std::runtime_error);
}

TEST(JsonModel, AChildHandleStaysTheLiveChildWhileItsParentGrows) {
  JsonObjectPtr doc = ParseJson(R"({"items":[1]})").object();
  JsonArrayPtr items = doc->at("items").array();
  // The handle was taken before this growth. It refers to the node and not to the member's slot in
  // the object, which may move as members are added.
  for (int i = 0; i < 100; ++i) doc->set("k" + std::to_string(i), i);
  items->push_back("late");
  EXPECT_EQ(WriteJson(doc->at("items")), R"([1,"late"])");
  EXPECT_EQ(doc->at("k57"), JsonValue(57));
}

TEST(JsonModel, ANodeKeptAfterItsDocumentIsDroppedStaysWholeAndCanGrow) {
  JsonObjectPtr kept;
  {
    JsonObjectPtr doc = ParseJson(R"({"a":{"title":"a title longer than any inline string",)"
                                  R"("list":[1,2.5,"three",{"four":4}],"k":{}}, "b":[true]})")
                            .object();
    // From the end of this block on, kept is the only handle into the document, and it must keep
    // alive the strings and the nested nodes below it.
    kept = doc->at("a").object();
  }
  for (int i = 0; i < 50; ++i) kept->set("added" + std::to_string(i), i);
  kept->at("list").array()->push_back("five");
  EXPECT_EQ(kept->at("title"), JsonValue("a title longer than any inline string"));
  EXPECT_EQ(kept->at("added49"), JsonValue(49));
  EXPECT_EQ(WriteJson(kept->at("list")), R"([1,2.5,"three",{"four":4},"five"])");
  // The three parsed members and the 50 added ones.
  EXPECT_EQ(kept->size(), 53u);
}

TEST(JsonModel, ALongTextCopiedMovedOrTakenOutOfAParsedDocumentOutlivesIt) {
  // The length matters: a text too long to be held inside the value has its characters elsewhere,
  // and those must not go with the document. The digit appended to each text tells the five ways
  // out apart.
  const std::string longer = "a text longer than any that fits inline";
  JsonValue copied, moved, assigned, grown;
  std::optional<JsonObject::Taken> taken;
  {
    JsonObjectPtr doc = ParseJson(R"({"a":")" + longer + R"(1","b":")" + longer + R"(2","c":")" + longer +
                                  R"(3","d":")" + longer + R"(4","list":[")" + longer + R"(5"]})")
                            .object();
    copied = doc->at("a");
    moved = std::move(*doc->find("b"));
    taken = doc->take("c");
    // Gives the target a value of another kind first, so that the next line replaces something
    // instead of filling an empty value.
    assigned = JsonValue(1);
    assigned = doc->at("d");
    // Items of the document's own list move as it grows at its front.
    JsonArrayPtr list = doc->at("list").array();
    // Each insert at the front shifts the text by one place, so after 40 of them it is at index
    // 40.
    for (int i = 0; i < 40; ++i) list->insert(0, i);
    grown = list->at(40);
    list.reset();
  }
  EXPECT_EQ(copied.asString(), longer + "1");
  EXPECT_EQ(moved.asString(), longer + "2");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->member.second.asString(), longer + "3");
  EXPECT_EQ(assigned.asString(), longer + "4");
  EXPECT_EQ(grown.asString(), longer + "5");
}

// The only holder of a document takes a member of it in its place.
TEST(JsonModel, AValueMovedOrCopiedFromInsideTheNodeItHoldsTakesItsPlace) {
  JsonValue doc = ParseJson(R"({"child":{"title":"a title longer than any inline string"},"n":[1]})");
  JsonValue* child = doc.object()->find("child");  // no handle to the top node is left but doc
  // The source lies inside the node that doc alone keeps alive. The assignment has to take the
  // child's value before it lets the old node go, or it would read freed memory.
  doc = std::move(*child);
  EXPECT_EQ(doc.object()->at("title").asString(), "a title longer than any inline string");
  const JsonValue* title = doc.object()->find("title");
  // The same hazard for a copy: the title is a member of the object that this assignment releases.
  doc = *title;
  EXPECT_EQ(doc.asString(), "a title longer than any inline string");
}

TEST(JsonModel, TextsAroundTheInlineLengthReadAndCompareAlikeParsedBuiltCopiedOrMoved) {
  // A text may be stored inside the value or outside it depending on its length. The sizes lie on
  // both sides of that border, and a reader of the value must not notice which form is in use.
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 64u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    const JsonValue parsed = ParseJson("[\"" + text + "\"]").array()->at(0);
    // This handle has to stay, because inDocument refers to an element of its array. The parsed
    // value above is a copy, so its document may go at once.
    JsonArrayPtr list = ParseJson("[\"" + text + "\"]").array();
    const JsonValue& inDocument = list->at(0);
    const JsonValue built(text);
    JsonValue copy = inDocument, moved = JsonValue(text);
    // Copying through a reference makes a self-assignment, which must not release the text before
    // copying it.
    JsonValue& self = copy;
    copy = self;
    const JsonValue* const values[] = {&parsed, &inDocument, &built, &copy, &moved};
    for (const JsonValue* value : values) {
      EXPECT_EQ(value->asString(), text);
      EXPECT_EQ(*value, inDocument);
    }
    EXPECT_NE(JsonValue(text + "y"), inDocument);
  }
}

TEST(JsonModel, TwoThreadsMayGrowTwoNodesOfOneParsedDocumentAtOnce) {
  JsonObjectPtr doc = ParseJson(R"({"left":[],"right":{}})").object();
  // Both handles are fetched before the threads start, and then each thread touches just its own
  // node. The nodes come from one parse, so any storage they share has to bear growth from two
  // sides at once.
  JsonArrayPtr left = doc->at("left").array();
  JsonObjectPtr right = doc->at("right").object();
  std::thread one([&] {
    for (int i = 0; i < 20000; ++i) left->push_back(i);
  });
  std::thread two([&] {
    for (int i = 0; i < 2000; ++i) right->set("key" + std::to_string(i), i);
  });
  one.join();
  two.join();
  EXPECT_EQ(left->size(), 20000u);
  EXPECT_EQ(left->at(19999), JsonValue(19999));
  EXPECT_EQ(right->size(), 2000u);
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(right->at("key" + std::to_string(i)), JsonValue(i));
}

TEST(JsonModel, ObjectsKeepInsertionOrderThroughReplaceAndErase) {
  auto doc = JsonObject::make();
  for (int i = 0; i < 20; ++i) doc->set("k" + std::to_string(i), i);
  // Replacing keeps the member's place: once k0 is erased the order is k1, k2, k3, so k3 is two
  // places after the beginning.
  doc->set("k3", "three");
  EXPECT_TRUE(doc->erase("k0"));
  EXPECT_FALSE(doc->erase("k0"));
  EXPECT_EQ(doc->begin()->first, "k1");
  EXPECT_EQ(doc->at("k3"), JsonValue("three"));
  EXPECT_EQ(doc->at("k19"), JsonValue(19));
  EXPECT_EQ(std::next(doc->begin(), 2)->first, "k3");
  EXPECT_THROW(doc->at("k0"), std::out_of_range);
}

TEST(JsonModel, ALargeObjectFindsEveryKeyAfterEachKindOfChangeAndInItsCopies) {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  JsonObjectPtr doc = ParseJson(text + "}").object();
  // Checks the order by walking the members and the look-up by calling find, since a change could
  // break one and leave the other intact. A failed ASSERT leaves just this lambda; the test itself
  // goes on.
  auto expectKeys = [](const JsonObject& object, const std::vector<int>& keys, const char* after) {
    ASSERT_EQ(object.size(), keys.size()) << after;
    std::size_t place = 0;
    for (int key : keys) {
      const std::string name = "k" + std::to_string(key);
      EXPECT_EQ(std::next(object.begin(), long(place++))->first, name) << after;
      ASSERT_NE(object.find(name), nullptr) << after << ": " << name;
    }
    EXPECT_EQ(object.find("k999"), nullptr) << after;
  };
  std::vector<int> keys;
  for (int i = 0; i < 40; ++i) keys.push_back(i);
  expectKeys(*doc, keys, "parsed");
  for (int i = 40; i < 100; ++i) {  // the index grows past its first size
    doc->set("k" + std::to_string(i), i);
    keys.push_back(i);
  }
  expectKeys(*doc, keys, "added to");
  // Removes the member and also tells where it was, so that insert can put it back in the same
  // place. The look-up must be right again for the members behind it, whose places have moved by
  // one in both steps.
  std::optional<JsonObject::Taken> taken = doc->take("k7");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->place, 7u);
  EXPECT_EQ(taken->member.second, JsonValue(7));
  keys.erase(keys.begin() + 7);
  expectKeys(*doc, keys, "taken from");
  EXPECT_FALSE(doc->take("k7"));
  doc->insert(taken->place, std::move(taken->member));
  keys.insert(keys.begin() + 7, 7);
  expectKeys(*doc, keys, "put back into");
  // This copies the object itself; copying the JsonObjectPtr would give a second handle to the
  // same members.
  JsonObject copy = *doc;
  copy.set("k3", "three");
  EXPECT_EQ(doc->at("k3"), JsonValue(3)) << "a copy's members are its own";
  JsonObject moved = std::move(copy);
  expectKeys(moved, keys, "moved");
  EXPECT_EQ(moved.at("k3"), JsonValue("three"));
  // Assigns to an object that has just been moved from, which must be as usable as a new one.
  copy = moved;
  expectKeys(copy, keys, "assigned");
  copy.clear();
  EXPECT_EQ(copy.find("k1"), nullptr);
}

TEST(JsonModel, ThreadsReadingOneLargeParsedObjectAtOnceAllFindEveryKey) {
  std::string text = "{";
  for (int i = 0; i < 500; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  for (int round = 0; round < 20; ++round) {
    // Fresh each round, so that the readers race to the first look-up.
    const JsonObjectPtr doc = ParseJson(text + "}").object();
    std::vector<std::thread> readers;
    std::atomic<int> found{0};
    for (int t = 0; t < 4; ++t) {
      readers.emplace_back([&, t] {
        for (int i = 0; i < 500; ++i) {
          // The threads start 125 keys apart, so their first look-ups ask for different keys. Each
          // thread still goes through all 500 keys once, which makes 4 x 500 = 2000 hits.
          const JsonValue* value = doc->find("k" + std::to_string((i + 125 * t) % 500));
          found += value && *value == JsonValue((i + 125 * t) % 500);
        }
      });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(found.load(), 2000) << round;
  }
}

TEST(JsonModel, NodesCompareByIdentityAndScalarsByKindAndValue) {
  EXPECT_EQ(JsonValue(1), JsonValue(std::int64_t{1}));
  // An integer and a double differ even when they stand for the same number, while the width of
  // the integer a value was built from does not count.
  EXPECT_NE(JsonValue(1), JsonValue(1.0));
  JsonObjectPtr a = JsonObject::make();
  EXPECT_EQ(JsonValue(a), JsonValue(a));
  // Two empty objects with the same content are still unequal, because nodes are compared by which
  // node they are.
  EXPECT_NE(JsonValue(a), JsonValue(JsonObject::make()));
  // There is no conversion from text to boolean; asking for the wrong kind throws.
  EXPECT_THROW(JsonValue("true").asBool(), InvalidCastError);
  EXPECT_TRUE(JsonValue(JsonObjectPtr{}).isNull());
}

TEST(JsonModel, AStringReadsAsAViewOfTheValuesOwnTextAndNoOtherKindReadsAsOne) {
  const JsonValue parsed = ParseJson(R"({"name":"a\u0000b","empty":""})");
  const JsonValue& name = parsed.object()->at("name");
  // The length is given because the text has a zero character in the middle, where a plain literal
  // would end.
  EXPECT_EQ(name.asString(), std::string_view("a\0b", 3));
  ASSERT_TRUE(name.stringIf().has_value());
  EXPECT_EQ(name.stringIf()->data(), name.asString().data()) << "both view the text the value holds";
  const std::optional<std::string_view> empty = parsed.object()->at("empty").stringIf();
  ASSERT_TRUE(empty.has_value()) << "an empty text is still a text";
  EXPECT_TRUE(empty->empty());
  // Each of the other kinds appears once, null and both node kinds included. stringIf answers them
  // with none, asString with an exception, and neither turns a number or a boolean into text.
  for (const JsonValue& other : {JsonValue(), JsonValue(false), JsonValue(0), JsonValue(0.5), JsonValue(JsonObject::make()),
                                 JsonValue(JsonArray::make())}) {
    EXPECT_FALSE(other.stringIf().has_value()) << WriteJson(other);
    EXPECT_THROW((void)other.asString(), InvalidCastError) << WriteJson(other);
  }
}

}  // namespace
}  // namespace vintor
