/*
 * Exercises the binary message format and the XML settings reader with bytes and files built on
 * the spot. Payload objects go through encodeFrame, and a FrameReader is fed the result and asked
 * for messages with next(). Hand-built frames cover the refusals, where next() yields nothing and
 * error() holds the reason from then on. Payload is also tested alone for key order, removal and
 * copying. The settings test writes small files into a temporary directory and compares the parsed
 * fields or the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "sdk/zoneroom/ConfigFile.h"
#include "sdk/zoneroom/Wire.h"

namespace sdk::zoneroom {
namespace {

// The values sit at edges: a negative int, a long beyond 32 bits, a two-byte UTF-8 character, an
// empty string, the largest 32-bit int and an empty object inside an array. "isSolo" is put first,
// which the key order check relies on.
Payload everyType() {
  Payload inner;
  inner.putUtfString("questionId", "q-7").putInt("answeredType", 1);
  Payload object;
  object.putBool("isSolo", true).putInt("score", -42).putLong("matchId", int64_t(1) << 40);
  object.putUtfString("deckId", "d\xC3\xA9k").putIntArray("ints", {1, -2, 2147483647});
  object.putUtfStringArray("names", {"", "b"}).putObject("result", inner).putObjectArray("questionsSeen", {inner, {}});
  object.putNull("deckPrompt");
  return object;
}

// `count` entries "k0", "k1" ... of alternating bools.
Payload manyKeys(int count, int from = 0) {
  Payload object;
  for (int i = from; i < from + count; ++i) object.putBool("k" + std::to_string(i), i % 2 == 0);
  return object;
}

// Puts a four-byte length, highest byte first, before any body, well formed or not: 300 bytes give
// 00 00 01 2C.
std::string frameOf(const std::string& body) {
  std::string frame(4, '\0');
  for (int i = 0; i < 4; ++i) frame[size_t(i)] = char((body.size() >> (24 - 8 * i)) & 0xFF);
  return frame + body;
}

TEST(ZoneRoomWire, EveryValueTypeSurvivesAFrameInKeyOrder) {
  FrameReader reader;
  std::string bytes = encodeFrame({"extension", everyType()}) + encodeFrame({"logout", {}});
  // Byte by byte: a frame split anywhere still arrives whole.
  for (char byte : bytes) reader.append(std::string_view(&byte, 1));
  std::optional<Message> first = reader.next();
  ASSERT_TRUE(first) << reader.error();
  EXPECT_EQ(first->action, "extension");
  EXPECT_EQ(first->params, everyType());
  EXPECT_EQ(first->params.keys().front(), "isSolo");
  EXPECT_EQ(first->params.getLong("score"), -42);  // an int reads as a long too
  EXPECT_TRUE(first->params.isNull("deckPrompt"));
  EXPECT_FALSE(first->params.isNull("score"));
  EXPECT_EQ(reader.next()->action, "logout");
  // An empty result alone could mean a broken stream or one waiting for bytes; the empty error
  // below tells them apart.
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.error(), "");
}

// That the decoding stays linear in the key count is measured by DecodeManyKeys in
// sdk/bench (scripts/bench), against a bare pass over the same bytes: a test can't time it.
TEST(ZoneRoomWire, AHalfMegabyteFrameOfManyKeysDecodesWholeInKeyOrder) {
  const int count = 52000;
  Payload params = manyKeys(count);
  params.putBool("k7", true);  // put again: the value changes, the place stays
  std::string frame = encodeFrame({"roomList", params});
  // Keeps the test honest about its size. An entry such as "k10000" takes 10 bytes: two for the
  // key length, six for the key, one for the type and one for the bool.
  ASSERT_GT(frame.size(), 500'000u);

  FrameReader reader;
  reader.append(frame);
  std::optional<Message> message = reader.next();
  ASSERT_TRUE(message) << reader.error();

  const Payload& got = message->params;
  ASSERT_EQ(got.size(), size_t(count));
  EXPECT_EQ(got.keys()[7], "k7");
  EXPECT_EQ(got.getBool("k7"), true);
  EXPECT_EQ(got.getBool("k51998"), true);
  EXPECT_EQ(got.getBool("k51999"), false);
  EXPECT_FALSE(got.contains("k52000"));
}

TEST(ZoneRoomPayload, ALargeObjectFindsPutsAndRemovesLikeASmallOne) {
  Payload object = manyKeys(40);
  ASSERT_TRUE(object.remove("k3"));
  EXPECT_FALSE(object.remove("k3"));
  EXPECT_FALSE(object.contains("k3"));
  // With "k3" gone, "k39" has moved from position 39 to 38, so a stale index would miss it.
  EXPECT_EQ(object.getBool("k39"), false) << "positions after a removed key still resolve";
  object.putInt("k3", 5);
  // A key put after its removal is new again and goes to the end, unlike a key that is overwritten
  // in place.
  EXPECT_EQ(object.keys().back(), "k3");
  Payload copy = object;
  copy.putInt("k3", 6);
  EXPECT_EQ(object.getInt("k3"), 5);
  EXPECT_EQ(copy.getInt("k3"), 6);
  while (object.size() > 2) object.remove(object.keys().front());
  EXPECT_EQ(object.keys(), (std::vector<std::string>{"k39", "k3"}));
  EXPECT_EQ(object.getInt("k3"), 5);
}

TEST(ZoneRoomWire, BrokenFramesAreRefusedWithTheirReason) {
  std::string object = encodeObject(everyType());
  std::string nested;
  // Each round opens an object whose single key "k" holds another object. The bytes stop there, so
  // the depth has to be noticed before the missing contents are.
  for (int i = 0; i < kMaxDepth + 1; ++i) nested += std::string("\x00\x01\x00\x01k\x07", 6);
  // Lengths are passed explicitly because the literals contain zero bytes, and "a" stands in a
  // literal of its own because \x01a would be read as one hex escape. In the last case each object
  // has 40000 entries, under the limit, but the 80000 of the frame together exceed it.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"too long", std::string("\x7F\xFF\xFF\xFF", 4), "over the limit"},
      {"cut short", frameOf(object.substr(0, object.size() - 3)), "the bytes end inside"},
      {"unknown type", frameOf(std::string("\x00\x01\x00\x01""a\x0A", 6)), "unknown value type 10"},
      {"bool of 2", frameOf(std::string("\x00\x01\x00\x01""a\x01\x02", 7)), "a bool of value 2"},
      {"not UTF-8", frameOf(std::string("\x00\x01\x00\x01""a\x04\x00\x00\x00\x02\xC3\x28", 12)), "not UTF-8"},
      {"array longer than its bytes", frameOf(std::string("\x00\x01\x00\x01""a\x05\x10\x00\x00\x00", 10)),
       "an array of 268435456 elements"},
      {"nested too deep", frameOf(nested), "deeper than 32"},
      {"no action", frameOf(encodeObject(Payload().putInt("a", 1))), "without an action name"},
      {"trailing bytes", frameOf(encodeObject(Payload().putUtfString("a", "x")) + "z"), "left over"},
      {"too many keys", encodeFrame({"x", Payload().putObject("a", manyKeys(40000)).putObject("b", manyKeys(40000))}),
       "more than 65536 object entries"},
  };
  for (const Case& c : cases) {
    FrameReader reader;
    reader.append(c.bytes);
    // The "too long" case sends four length bytes and no body, so the refusal can't wait for the
    // body to arrive.
    EXPECT_FALSE(reader.next()) << c.name;
    EXPECT_NE(reader.error().find(c.reason), std::string::npos) << c.name << ": " << reader.error();
    reader.append(encodeFrame({"logout", {}}));
    EXPECT_FALSE(reader.next()) << c.name << ": a broken stream stays broken";
  }
}

TEST(ZoneRoomConfig, TheSettingsFileGivesHostPortZoneAndTheAuthority) {
  auto dir = std::filesystem::temp_directory_path() / ("zoneroom-config-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of the statement, so the text is on disk before anything
  // reads it.
  std::ofstream(dir / "ca.pem") << "PEM TEXT";
  struct Case {
    const char* text;
    const char* error;  // empty: read
  } cases[] = {
      {"<zoneRoom><host> 127.0.0.1 </host><port>9933</port><zone>Q&amp;A</zone></zoneRoom>", ""},
      {"<zoneRoom><host>h</host><port>9933</port><useEncryption>true</useEncryption><caFile>ca.pem</caFile></zoneRoom>", ""},
      {"<zoneRoom><host>h</host></zoneRoom>", "no <port>"},
      {"<zoneRoom><host>h</host><port>99x</port></zoneRoom>", "not a number from 1 to 65535"},
      {"<zoneRoom><host>h</host><port>70000</port></zoneRoom>", "not a number from 1 to 65535"},
      {"<zoneRoom><port>1</port></zoneRoom>", "no <host>"},
      {"<zoneRoom><host>h</host><port>1</port><useEncryption>true</useEncryption></zoneRoom>", "needs a <caFile>"},
      {"<zoneRoom><host>h</host><port>1</port><useEncryption>yes</useEncryption></zoneRoom>", "not true or false"},
      {"<zoneRoom><host>h</host><host>i</host><port>1</port></zoneRoom>", "given twice"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "config.xml", std::ios::trunc) << c.text;
    ConnectionSettings settings;
    std::string error = readConfigFile(dir / "config.xml", settings);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.text;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
  }
  ConnectionSettings settings;
  std::ofstream(dir / "config.xml", std::ios::trunc) << cases[0].text;
  ASSERT_EQ(readConfigFile(dir / "config.xml", settings), "");
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_EQ(settings.port, 9933);
  EXPECT_EQ(settings.zone, "Q&A");
  std::ofstream(dir / "config.xml", std::ios::trunc) << cases[1].text;
  ASSERT_EQ(readConfigFile(dir / "config.xml", settings), "");
  EXPECT_TRUE(settings.useEncryption);
  // The file named only "ca.pem" is found beside the settings file, and its contents, not its
  // path, end up in the settings.
  EXPECT_EQ(settings.caPem, "PEM TEXT");
  EXPECT_NE(readConfigFile(dir / "missing.xml", settings).find("cannot read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sdk::zoneroom
