#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/SourceTree.h"
#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace vintor {
namespace {

TEST(SortAndGenerateHash, DigestsTheCanonicalText) {
  struct Case {
    const char* document;
    const char* canonical;
    const char* digest;
  } cases[] = {
      {R"({"b":1,"A":[{"d":2,"c":"x"}]})", R"({"A":[{"c":"x","d":2}],"b":1})",
       "1890a2a9b2d9a9101d65294ba7d0f7201e2fefd7"},
      // Keys equal once lower-cased keep their order; so do their spellings.
      {R"({"id":1,"Id":2,"a":0})", R"({"a":0,"id":1,"Id":2})", "b8351dd410762442c3619ec0e21dd11a7e766ea9"},
      // 1.0 is written back as 1.5 is: in shortest form; a non-ASCII letter hashes as "?".
      {R"({"s":"caf\u00e9","n":1.50})", "{\"n\":1.5,\"s\":\"caf\xC3\xA9\"}", "36980523caf52ca9a78220255725fb926fa6c2f9"},
      // A character outside the Basic Multilingual Plane hashes as "??", one of three bytes as
      // "?"; the ASCII between and after them stays.
      {R"({"t":"\u4e2d","s":"\u00e9t\u00e9 \ud83d\ude00!"})",
       "{\"s\":\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80!\",\"t\":\"\xE4\xB8\xAD\"}", "5a88f1cdde5f813217d52ed95be8736e7e4d8b61"},
      {"[2,1]", "[2,1]", "bb0580b8b104af14f3754f31257c0a4a04706791"},
      // Doubles with more than 15 digits stay plain up to their digit count.
      {R"({"big":[1234567890123456.0,12345678901234567.0,-1234567890123456.0,1e14,1e15,1e16,1e21,1e-7,)"
       R"(1.2345678901234568e20]})",
       R"({"big":[1234567890123456,12345678901234568,-1234567890123456,100000000000000,1E+15,1E+16,1E+21,)"
       R"(1E-07,1.2345678901234568E+20]})",
       "1c1cc43718a827e3142522be14a79579091139fc"},
  };
  for (const Case& c : cases) {
    JsonValue doc = ParseJson(c.document);
    EXPECT_EQ(WriteJson(Util::NormalizeJSONValue(doc)), c.canonical) << c.document;
    EXPECT_EQ(Util::SortAndGenerateHash(doc), c.digest) << c.document;
  }
}

TEST(SortAndGenerateHash, MemberOrderNeverMattersAndArrayOrderAlwaysDoes) {
  auto hash = [](const char* text) { return Util::SortAndGenerateHash(ParseJson(text)); };
  EXPECT_EQ(hash(R"({"x":[{"b":1,"a":{"d":1.0,"c":2}}],"y":5})"), hash(R"({"y":5,"x":[{"a":{"c":2,"d":1},"b":1}]})"));
  EXPECT_NE(hash("[1,2]"), hash("[2,1]"));
  // Objects inside objects of their own keys, and of their size with other keys, each in its
  // own order.
  EXPECT_EQ(WriteJson(ParseJson(R"({"b":{"b":1,"a":{"b":2,"a":3}},"a":[{"y":0,"x":{"a":1,"b":0}},{"b":1,"a":0}]})"),
                      ControlChars::Raw, MemberOrder::Canonical),
            R"({"a":[{"x":{"a":1,"b":0},"y":0},{"a":0,"b":1}],"b":{"a":{"a":3,"b":2},"b":1}})");
  // Large objects are sorted another way than small ones; the order must be the same.
  auto forward = JsonObject::make(), backward = JsonObject::make();
  for (int i = 0; i < 40; ++i) forward->set("K" + std::to_string(i), i);
  for (int i = 39; i >= 0; --i) backward->set("K" + std::to_string(i), i);
  std::string canonical = WriteJson(Util::NormalizeJSONValue(backward));
  EXPECT_EQ(canonical.substr(0, 23), R"({"K0":0,"K1":1,"K10":10)");
  EXPECT_EQ(canonical, WriteJson(Util::NormalizeJSONValue(forward)));
  EXPECT_EQ(Util::SortAndGenerateHash(backward), Util::SHA1Encode(canonical));
  EXPECT_EQ(Util::SortAndGenerateHash(JsonValue()), std::nullopt);
}

TEST(SortAndGenerateHash, OrdersKeysByUtf16CodeUnitsOfTheirLowerCase) {
  // "_" (U+005F) sorts before "b" (lower-cased "B"); U+1F600 is a surrogate pair (D83D)
  // and so sorts before U+FF41, the other way round from its UTF-8 bytes.
  JsonValue doc = ParseJson(R"({"z":1,"\uff21":2,"B":3,"_":4,"\ud83d\ude00":5})");
  EXPECT_EQ(WriteJson(Util::NormalizeJSONValue(doc)),
            "{\"_\":4,\"B\":3,\"z\":1,\"\xF0\x9F\x98\x80\":5,\"\xEF\xBC\xA1\":2}");
  // A key before every longer key it begins; keys equal but for case keep their order.
  EXPECT_EQ(WriteJson(ParseJson(R"({"abcde":1,"ABC":2,"abcd":3,"ab":4,"abcD":5,"a ":6,"a":7})"), ControlChars::Raw,
                      MemberOrder::Canonical),
            R"({"a":7,"a ":6,"ab":4,"ABC":2,"abcd":3,"abcD":5,"abcde":1})");
  auto many = JsonObject::make();
  many->set("key05", "first");
  for (int i = 17; i >= 0; --i) many->set((i < 10 ? "Key0" : "Key") + std::to_string(i), i);
  std::string expected = "{";
  for (int i = 0; i < 18; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    if (i == 5) expected += R"("key05":"first",)";
    expected += "\"Key" + number + "\":" + std::to_string(i) + (i < 17 ? "," : "}");
  }
  EXPECT_EQ(WriteJson(many, ControlChars::Raw, MemberOrder::Canonical), expected);
}

TEST(SortAndGenerateHash, LargeObjectsInsideLargeObjectsAreEachOrderedWhole) {
  // Keys given backwards, some equal but for case, some not ASCII; an inner object far larger
  // than the one around it; sizes on both sides of each run the sort merges.
  auto outer = JsonObject::make();
  for (int i = 40; i >= 0; --i) {
    auto inner = JsonObject::make();
    const int size = i % 2 == 0 ? 300 : 17 + i;
    for (int k = size; k >= 0; --k) {
      inner->set((k % 4 == 0 ? "K" : "k") + std::to_string(k % 150) + (k % 7 == 0 ? "\xC3\x89" : ""), k);
    }
    outer->set((i % 3 == 0 ? "Item" : "item") + std::to_string(i % 20), inner);
  }
  // The order worked out here: ASCII letters and "\xC3\x89" lowered, then a stable sort of
  // the bytes, which for these keys orders as their UTF-16 units do.
  auto lowered = [](std::string key) {
    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    if (auto at = key.find("\xC3\x89"); at != std::string::npos) key.replace(at, 2, "\xC3\xA9");
    return key;
  };
  auto inOrder = [&](const JsonObject& object) {
    std::vector<const JsonObject::Member*> members;
    for (const auto& member : object) members.push_back(&member);
    std::stable_sort(members.begin(), members.end(),
                     [&](const auto* a, const auto* b) { return lowered(a->first) < lowered(b->first); });
    return members;
  };
  std::string expected = "{";
  for (const JsonObject::Member* item : inOrder(*outer)) {
    if (expected.size() > 1) expected += ',';
    expected += "\"" + item->first + "\":{";
    bool first = true;
    for (const JsonObject::Member* member : inOrder(*item->second.object())) {
      expected += (first ? "\"" : ",\"") + member->first + "\":" + std::to_string(member->second.asInteger());
      first = false;
    }
    expected += '}';
  }
  expected += '}';
  EXPECT_EQ(WriteJson(outer, ControlChars::Raw, MemberOrder::Canonical), expected);
  EXPECT_EQ(WriteJson(Util::NormalizeJSONValue(outer)), expected);
  EXPECT_EQ(Util::SortAndGenerateHash(outer), Util::SHA1Encode(expected));
}

TEST(SortAndGenerateHash, ALargeDocumentWithNonAsciiTextDigestsItsWholeCanonicalText) {
  // Far more text than the writer holds at once, non-ASCII characters all through it.
  auto items = JsonArray::make();
  for (int i = 0; i < 2000; ++i) {
    auto item = JsonObject::make();
    item->set("tl", std::string(static_cast<std::size_t>(i % 5), 'x') + "Caf\xC3\xA9 \xF0\x9F\x98\x80 " + std::to_string(i));
    item->set("Id", i);
    item->set("\xE4\xB8\xAD", i % 2 == 0);
    items->push_back(item);
  }
  auto doc = JsonObject::make();
  doc->set("items", items);
  EXPECT_EQ(Util::SortAndGenerateHash(doc), Util::SHA1Encode(WriteJson(Util::NormalizeJSONValue(doc))));
}

// Objects of a few shapes, repeated as a catalogue repeats them: the same keys in another
// order or case, keys that are not ASCII, and strings of every length up to 40 with a
// character to escape (or a raw control character) at every place; some objects inside others
// of their own size.
JsonValue RepeatedShapes() {
  const std::vector<std::vector<std::string>> shapes = {
      {"id", "Code", "tl", "minVer", "w"},
      {"w", "minVer", "tl", "Code", "id"},
      {"ID", "code", "TL", "minver", "W"},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", "zz", "Zz", "\xE4\xB8\xAD"},
      {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10", "k11", "k12", "k13", "k14", "k15", "K16"},
  };
  const char special[] = {'"', '\\', '\n', '\t', '\x01', '\x1f', 'e'};
  auto items = JsonArray::make();
  for (int i = 0; i < 600; ++i) {
    auto item = JsonObject::make();
    const auto& keys = shapes[static_cast<std::size_t>(i) % shapes.size()];
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::size_t length = static_cast<std::size_t>(i + 3 * static_cast<int>(k)) % 41;
      std::string text(length, 'a');
      if (length > 0) text[static_cast<std::size_t>(i) % length] = special[(static_cast<std::size_t>(i) + k) % sizeof special];
      if (k == 1) {
        item->set(keys[k], (i % 3 == 0 ? -1.0 : 1.0) * (i + 0.125) * std::pow(10.0, i % 25 - 12));
      } else if (k == 2 && i % 4 == 0) {
        auto thumb = JsonObject::make();
        thumb->set("url", "https://cdn.example/" + std::to_string(i) + ".png");
        thumb->set("H", i);
        item->set(keys[k], thumb);
      } else {
        item->set(keys[k], text);
      }
    }
    items->push_back(item);
  }
  // Around them an object of the thumbnails' size whose order is not theirs.
  auto doc = JsonObject::make();
  doc->set("a", 1);
  doc->set("Items", items);
  return doc;
}

TEST(SortAndGenerateHash, TheDigestsOfShippedAndRepeatedDocumentsStayAsTheyWere) {
  // Pinned: the backend compares these digests with its own, so the writer's speed-ups must
  // keep every byte of the canonical text.
  const std::filesystem::path folder = std::filesystem::path(engine::shippedResources()) / "Quenbrook" / "jsons";
  const std::vector<std::pair<std::string, std::string>> pinned = {
      {"InGameElements.json", "b172295a0e204179cc4bb15d26fbd4a120f0cbf4"},
      {"Store.json", "520b1661a89327cb1e87cb5ac23d82b03f50b5cc"},
      {"analytics.json", "564d369b338f670bef8df302e424f46ec8fc180f"},
      {"countrycodes.json", "cac92bdf8e2234efe57edeb79e8419e8f3e495fc"},
      {"ftue_1.json", "d4ad4e8e3ce844157a12f2c837388b7e14eb203e"},
      {"ftue_2.json", "9b8a0076ff09f5d38e0408fd4906160eb2840b99"},
      {"gameitem_onboard.json", "18b5c2f15d3c04d0f89ba572617b463c048de34b"},
      {"gameitems.json", "ec812cfb33967edba3658f9abb467bf876488e52"},
      {"gamemap.json", "531f4d3549b70b52e668b95e99d3821a9bf97560"},
      {"gamesettings.json", "6c35f75898062306d1bbc72dc58ac538f14abe2a"},
      {"groupChatIconDetail.json", "9fc3b6e98299caeebee740e665ff86df69efdc44"},
      {"hometiles.json", "c2102875d225b57a0adcf147f0937f9f3b63f694"},
      {"layout_1.json", "d713b38c8377ee83d28bcb7bb036d53ee41def45"},
      {"layout_2.json", "5da68509b6d22065e77a41477564e9d63e0f98ae"},
      {"layout_3.json", "bd6905a76e678c7d576a58d0a8e063d6c22d6573"},
      {"leaderboards.json", "20b1be85fb07d675b50f8412da9d2a8f5e28e74b"},
      {"nicknames.json", "3d4e0a7a85bb8bf7a72ab25ee61b99fcb84775d2"},
      {"onboard_settings.json", "3cc4088fb93cd9cac458ff0b49426b2d14de2672"},
      {"onboarding.json", "64da2da9f68964991058e9e92615af1014ac6be6"},
      {"sounds.json", "1fa490151eb4b6bb10aefc9b584993d4295deafe"},
      {"testsetting.json", "f18022c1f60ed772fb928c9b7cca6d3efa07a5f5"},
  };
  for (const auto& [name, digest] : pinned) {
    std::ifstream file(folder / name, std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Util::SortAndGenerateHash(ParseJson(text)), digest) << name;
  }
  std::size_t shipped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) shipped += entry.path().extension() == ".json";
  EXPECT_EQ(shipped, pinned.size()) << "a shipped document without a pinned digest";

  JsonValue repeated = RepeatedShapes();
  const std::string canonical = WriteJson(Util::NormalizeJSONValue(repeated));
  EXPECT_EQ(WriteJson(repeated, ControlChars::Raw, MemberOrder::Canonical), canonical);
  EXPECT_EQ(Util::SHA1Encode(canonical), "a5c195e63ee65c7c514ca1f6a07b6dbe989c67c1");
  EXPECT_EQ(Util::SortAndGenerateHash(repeated), "a5c195e63ee65c7c514ca1f6a07b6dbe989c67c1");
  EXPECT_EQ(Util::SortAndGenerateHash(ParseJson(WriteJson(repeated, ControlChars::Escaped))), "a5c195e63ee65c7c514ca1f6a07b6dbe989c67c1");
}

TEST(SHA1Encode, HashesOneAsciiBytePerCodeUnit) {
  EXPECT_EQ(Util::SHA1Encode("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Util::SHA1Encode(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Util::SHA1Encode("caf\xC3\xA9"), Util::SHA1Encode("caf?"));
  EXPECT_EQ(Util::SHA1Encode("\xF0\x9F\x98\x80"), Util::SHA1Encode("??"));
  EXPECT_EQ(Util::SHA1Encode("a\xC3\xA9\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c\xFF"), Util::SHA1Encode("a??b??c?"));
}

TEST(ROT47Str, MovesPrintableAsciiOnlyAndUndoesItself) {
  EXPECT_EQ(Util::ROT47Str("!~"), "PO");
  const std::string untouched = " \n\t\xC3\xA9";
  EXPECT_EQ(Util::ROT47Str(untouched), untouched);
  const std::string text = R"({"hash_key":"abc 123"})";
  EXPECT_NE(Util::ROT47Str(text), text);
  EXPECT_EQ(Util::ROT47Str(Util::ROT47Str(text)), text);
}

TEST(Deeplink, TokensRoundTripWithOrWithoutPadding) {
  const std::string key = "jv-ref";
  for (std::string text : {"a", "ab", "abc", R"({"view":"game","id":"GI-17"})", "caf\xC3\xA9 \xF0\x9F\x98\x80"}) {
    std::string token = Util::EncodeDeeplink(key, text);
    EXPECT_NE(token.back(), '=');
    EXPECT_EQ(Util::DecodeDeeplink(key, token), text);
    std::string padded = token + std::string((4 - token.size() % 4) % 4, '=');
    EXPECT_EQ(Util::DecodeDeeplink(key, padded), text);
  }
  EXPECT_EQ(Util::EncodeDeeplink(key, ""), "");
}

TEST(Deeplink, BrokenTokensAndKeysAreErrors) {
  EXPECT_THROW(Util::DecodeDeeplink("k", "abcde"), FormatError);  // one past a multiple of 4
  EXPECT_THROW(Util::DecodeDeeplink("k", "ab$d"), FormatError);
  EXPECT_THROW(Util::XOR("", "x"), std::out_of_range);
  EXPECT_EQ(Util::XOR("", ""), "");
}

TEST(Base64, MatchesTheStandardAlphabet) {
  EXPECT_EQ(Util::Base64Encode("\xfb\xff"), "+/8=");
  EXPECT_EQ(Util::Base64Decode("+/8="), "\xfb\xff");
  EXPECT_EQ(Util::Base64Decode("Zm9vYg=="), "foob");
  EXPECT_THROW(Util::Base64Decode("Zm9=vYg="), FormatError);
}

TEST(PinGenerator, GivesHexDigitsOfANewUuid) {
  EXPECT_EQ(Util::PinGenerator(0), "");
  EXPECT_EQ(Util::PinGenerator(1), "");
  std::string pin = Util::PinGenerator(6);
  EXPECT_EQ(pin.size(), 6u);
  EXPECT_EQ(pin.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::string full = Util::PinGenerator(32);
  EXPECT_EQ(full[12], '4');
  EXPECT_NE(full, Util::PinGenerator(32));
  EXPECT_THROW(Util::PinGenerator(33), std::out_of_range);
}

TEST(CheckMD5, DigestsTheFilesBytes) {
  auto path = std::filesystem::temp_directory_path() / "framework_md5_probe";
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(Util::CheckMD5(path.string()), "900150983cd24fb0d6963f7d28e17f72");
  std::filesystem::remove(path);
  EXPECT_THROW(Util::CheckMD5(path.string()), std::runtime_error);
}

}  // namespace
}  // namespace vintor
