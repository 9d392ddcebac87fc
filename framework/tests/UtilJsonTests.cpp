/*
 * Checks how JSON documents are read from the data folder with the packaged copy as fallback, how
 * they are written back, and how the text and map helpers convert values. GoogleTest builds a new
 * `Documents` fixture, and with it a new `AppFolders`, for each test, which then plants files in
 * those folders and compares documents by their written text. The last two tests touch no folders
 * and need no fixture.
 */
#include <gtest/gtest.h>

#include "AppFolders.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"

namespace vintor {
namespace {

const std::string kName = "Quenbrook/jsons/gamesettings";

class Documents : public ::testing::Test {
 protected:
  // A missing document becomes "none", which no written JSON object can equal; an empty object
  // would give "{}".
  std::string text(const JsonObjectPtr& document) { return document ? WriteJson(document) : "none"; }
  testing::AppFolders folders;
};

TEST_F(Documents, TheDataFolderCopyWinsAndAnEmptyOneFallsBackToThePackagedOne) {
  folders.writeResource(kName, R"({"v":"packaged"})");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource(kName)), R"({"v":"packaged"})");
  folders.writeData(kName, R"({"v":"data"})");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource(kName)), R"({"v":"data"})");
  folders.writeData(kName, "");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource(kName)), R"({"v":"packaged"})");
  // The raw reader does not share the fallback: an empty data-folder file is returned as empty
  // text, although a packaged copy exists.
  EXPECT_EQ(Util::ReadConfigFromFileOrResource(kName), "");
  // Unlike the empty file this is valid JSON, but it yields no object, so the packaged copy is
  // used again.
  folders.writeData(kName, "null");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource(kName)), R"({"v":"packaged"})");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource("Quenbrook/jsons/absent")), "none");
}

TEST_F(Documents, ABrokenDataFolderDocumentRaisesAndABrokenPackagedOneReadsAsAbsent) {
  folders.writeData(kName, "{");
  // Caught by hand rather than with `EXPECT_THROW` because the message is checked too;
  // `ADD_FAILURE` is reached only if nothing was thrown.
  try {
    Util::DeSerializeJsonDocFromCacheOrResource(kName);
    ADD_FAILURE() << "a broken data-folder document was read";
  } catch (const JsonParseError& error) {
    EXPECT_STREQ(error.what(), "Invalid JSON string");
  }
  folders.writeResource(kName, "{");
  EXPECT_EQ(Util::DeSerializeJsonDocFromResource(kName), nullptr);

  // A document that is not an object is an error from either place.
  folders.writeData(kName, "[1]");
  EXPECT_THROW(Util::DeSerializeJsonDocFromCacheOrResource(kName), InvalidCastError);
  folders.writeResource(kName, "[1]");
  EXPECT_THROW(Util::DeSerializeJsonDocFromResource(kName), InvalidCastError);
  EXPECT_THROW(Util::DeSerializeJSON("[1]"), InvalidCastError);
  // `null` is the one non-object here that is no error: it reads as no document.
  EXPECT_EQ(Util::DeSerializeJSON("null"), nullptr);
}

TEST_F(Documents, AWrittenDocumentReadsBackWithItsNumbersAndText) {
  std::string path = (folders.data / "doc.json").string();
  JsonObjectPtr doc = Util::DeSerializeJSON("{\"i\":5,\"d\":1.0,\"s\":\"Zo\xC3\xAB\\u0002\"}");
  ASSERT_TRUE(Util::SerializeJsonDocToFile(path, doc));
  // 1.0 is written as `1`, so the file no longer tells it from an integer. The non-ASCII letter
  // stays as raw UTF-8, while the control character is escaped again.
  EXPECT_EQ(testing::AppFolders::read(path), "{\"i\":5,\"d\":1,\"s\":\"Zo\xC3\xAB\\u0002\"}");
  JsonObjectPtr back = Util::DeSerializeJsonDocFromFile(path);
  EXPECT_TRUE(back->at("i").isInteger());
  EXPECT_EQ(back->at("s"), doc->at("s"));

  ASSERT_TRUE(Util::SerializeJsonDocToEncodedFile(path, doc));
  // ROT47 shifts by 47 within 94 printable characters, so applying it twice gives the text back
  // and the same function serves as decoder below.
  EXPECT_EQ(Util::ROT47Str(testing::AppFolders::read(path)), "{\"i\":5,\"d\":1,\"s\":\"Zo\xC3\xAB\\u0002\"}");
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromFile(path, [](const std::string& t) { return Util::ROT47Str(t); })),
            text(back));
}

TEST_F(Documents, WritersReportFailureAsFalseAndLeaveTheFileAlone) {
  std::string path = (folders.data / "kept.json").string();
  testing::AppFolders::write(path, "old");
  auto doc = Util::DeSerializeJSON(R"({"a":1})");
  // A transform that returns empty text counts as a failure, and the old content must survive it.
  EXPECT_FALSE(Util::SerializeJsonDocToFile(path, doc, [](const std::string&) { return std::string(); }));
  EXPECT_FALSE(Util::SerializeJsonDocToFile(path, nullptr));
  EXPECT_EQ(testing::AppFolders::read(path), "old");
  // The parent folder "no" does not exist; the writer reports false instead of creating it.
  EXPECT_FALSE(Util::SerializeJsonDocToFile((folders.data / "no" / "folder.json").string(), doc));
}

TEST_F(Documents, NamesThatLeaveTheDataFolderAreNotReadFromIt) {
  testing::AppFolders::write(folders.root / "outside.json", R"({"v":"outside"})");
  folders.writeResource("inside", R"({"v":"packaged"})");
  // The file is really there, so null means the name was refused, not that nothing was found.
  EXPECT_EQ(Util::DeSerializeJsonDocFromCacheOrResource("../outside.json"), nullptr);
  EXPECT_EQ(Util::ReadConfigFromFileOrResource((folders.root / "outside.json").string()), std::nullopt);
  folders.writeData("inside", R"({"v":"data"})");
  // A ".." alone is not refused: "sub/../inside" resolves to "inside", which is still within the
  // data folder.
  EXPECT_EQ(text(Util::DeSerializeJsonDocFromCacheOrResource("sub/../inside")), R"({"v":"data"})");
}

TEST_F(Documents, FilePathsPreferTheCacheFolderOnlyWhenTheFileIsThere) {
  // With the file in neither folder, the data folder's path is the answer, so a returned path need
  // not exist.
  EXPECT_EQ(Util::GetFilePath("/rt.cfg"), folders.data.string() + "/rt.cfg");
  testing::AppFolders::write(folders.cache / "rt.cfg", "x");
  EXPECT_EQ(Util::GetFilePath("/rt.cfg"), folders.cache.string() + "/rt.cfg");
  EXPECT_EQ(Util::FileUpdateLocation(), folders.cache.string() + "/kwod");
}

TEST(UtilJson, TextHelpers) {
  // The cut is made at the first dot, even one in a folder name, so "/c" is lost as well.
  EXPECT_EQ(Util::StripExtensions("a.b/c"), "a");
  EXPECT_EQ(Util::StripExtensions("pic.png"), "pic");
  EXPECT_EQ(Util::StripExtensions("plain"), "plain");
  EXPECT_EQ(Util::StripExtensions(""), "");
  // Commas at the end are trimmed even when they belong to the value, so "x," comes out as "x".
  EXPECT_EQ(Util::ConvertToString(std::map<std::string, std::string>{{"a", "x,"}}), "a:x");
  EXPECT_EQ(Util::ConvertToString(std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}), "a:1,b:2");
  EXPECT_EQ(Util::ConvertToString(std::map<std::string, std::string>{}), "");
}

TEST(UtilJson, MapConversions) {
  JsonObjectPtr doc = Util::DeSerializeJSON(R"({"a":"7","b":8,"c":null})");
  // The null under "c" makes the whole conversion fail; once it is erased, the text "7" and the
  // number 8 both convert.
  EXPECT_THROW(Util::ConvertStringObjectDictionaryToStringInt(*doc), FormatError);
  doc->erase("c");
  EXPECT_EQ(Util::ConvertStringObjectDictionaryToStringInt(*doc), (std::map<std::string, std::int32_t>{{"a", 7}, {"b", 8}}));
  EXPECT_EQ(Util::ConvertStringObjectDictionaryToStringString(doc).at("b"), "8");
  EXPECT_TRUE(Util::ConvertStringObjectDictionaryToStringString(nullptr).empty());
  std::map<int, std::string> numbered{{1, "one"}, {2, "two"}};
  EXPECT_EQ(WriteJson(Util::ConvertToGenericDictionary(numbered)), R"({"1":"one","2":"two"})");

  auto list = Util::ConvertToListFromJsonArray<std::string>(ParseJson(R"(["a",null,"b"])").array());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 3u);
  // A null element keeps its place as an empty optional, so the indexes still match the array.
  EXPECT_FALSE((*list)[1].has_value());
  // Elements are not converted: the number 1 raises here, whereas the string map above turns 8
  // into "8".
  EXPECT_THROW(Util::ConvertToListFromJsonArray<std::string>(ParseJson(R"(["a",1])").array()), InvalidCastError);
  // A null array gives no list at all, while a null object above gives an empty map.
  EXPECT_FALSE(Util::ConvertToListFromJsonArray<std::string>(nullptr));
}

}  // namespace
}  // namespace vintor
