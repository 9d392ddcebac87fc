/*
 * Exercises the key-value store that keeps one JSON file per product in the app's data folder,
 * with its text under ROT47 in the secured variant. Most tests set values through one store, then
 * look at the raw file or open a second store over the same folder, because only that shows what
 * reached the disk. Around this they check the hash that ties chosen values to a device, recovery
 * from damaged files and failed writes, conversion between value kinds, and the sharing of store
 * objects. The fixture's folders have to exist before a store is opened, since the path comes from
 * them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AppFolders.h"
#include "FullDisk.h"
#include "framework/JsonText.h"
#include "framework/Errors.h"
#include "framework/JSONLocalStorage.h"
#include "framework/ROTSecuredLocalStorage.h"
#include "framework/UtilHash.h"

namespace vintor {
namespace {

class DeviceStore : public ::testing::Test {
 protected:
  std::filesystem::path fileOf(const std::string& product) const {
    return folders.data / product / JSONLocalStorage::FILENAME;
  }
  testing::AppFolders folders;
};

TEST_F(DeviceStore, AValueSetIsReadByAFreshStoreOverTheSameFolder) {
  {
    auto store = ROTSecuredLocalStorage::Open("Quenbrook");
    store->SetInt("launches", 3);
    // This value needs more than 32 bits, so it shows that longs are not narrowed on their way to
    // disk and back.
    store->SetLong("since", 1'704'067'200'123);
    store->SetFloat("volume", 0.1f);
    store->SetBool("muted", true);
    // Non-ASCII bytes, quotes and a control character have to survive both the JSON escaping and
    // the ROT47 step.
    store->SetString("name", "Zo\xC3\xAB \"Z\"\x01");
    store->SetStringArray("tags", {"a", "b,c"});
  }
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  EXPECT_EQ(store->GetInt("launches"), 3);
  EXPECT_EQ(store->GetLong("since"), 1'704'067'200'123);
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  EXPECT_TRUE(store->GetBool("muted"));
  EXPECT_EQ(store->GetInt("muted"), 1);
  EXPECT_EQ(store->GetString("name"), "Zo\xC3\xAB \"Z\"\x01");
  // Lists are kept as one text joined by commas, so a comma inside an item splits it: two items
  // went in and three come out.
  EXPECT_EQ(store->GetStringArray("tags"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(store->GetString("launches"), "3");
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetString("absent"), std::nullopt);
  EXPECT_EQ(store->GetFloatOrDefault("absent", 2.5f), 2.5f);
  EXPECT_EQ(store->GetFloatOrDefault("volume", 2.5f), 0.1f);
}

TEST_F(DeviceStore, TheFileIsTheCompactJsonOfTheEntriesUnderRot47) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetInt("a", 1);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "caf\xC3\xA9 x");
  std::string onDisk = testing::AppFolders::read(fileOf("Quenbrook"));
  // ROT47 is its own inverse, so one function both encodes and decodes. It moves the characters
  // from 33 to 126 by 47 places: 'a' is 97, and 33 + (97 - 33 + 47) % 94 gives 50, which is '2'.
  // Spaces and the bytes of the accented letter stay as they are.
  EXPECT_EQ(Util::ROT47Str(onDisk), "{\"a\":1,\"f\":2.5,\"s\":\"caf\xC3\xA9 x\"}");
  EXPECT_EQ(onDisk.find("\"a\""), std::string::npos);
}

TEST_F(DeviceStore, TheHashHoldsAfterSaveWithHashAndNotUnderAnotherDevice) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetInt("a", 1);
  // Setting an ordinary key saves the file but writes no hash, so validation fails until
  // SaveWithHash is called.
  EXPECT_FALSE(store->ValidateStorage());
  store->SaveWithHash();
  EXPECT_TRUE(store->ValidateStorage());
  EXPECT_TRUE(ROTSecuredLocalStorage::Open("Quenbrook")->ValidateStorage());

  // The same file on another device: another data folder has another device id.
  std::string file = testing::AppFolders::read(fileOf("Quenbrook"));
  // A second AppFolders becomes the app's current set of folders, so the store opened below reads
  // from it and not from the fixture's folder.
  testing::AppFolders other;
  testing::AppFolders::write(other.data / "Quenbrook" / JSONLocalStorage::FILENAME, file);
  auto moved = ROTSecuredLocalStorage::Open("Quenbrook");
  // The values still load on the other device. Only ValidateStorage tells that the file was moved.
  EXPECT_EQ(moved->GetInt("a"), 1);
  EXPECT_FALSE(moved->ValidateStorage());
}

TEST_F(DeviceStore, SavingAProtectedKeyRefreshesTheHashOverItsValue) {
  LocalStorageSettings settings;
  settings.importantKeys = {"player_id", "coins"};
  LocalStorage::Configure(settings);
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  // The other protected key, "coins", has no value yet, and the hash still has to validate.
  store->SetString("player_id", "P-1");
  EXPECT_TRUE(store->ValidateStorage());
  store->SetFloat("coins", 9.0f);  // floats do not refresh the hash
  EXPECT_FALSE(store->ValidateStorage());
  store->SetInt("coins", 10);
  EXPECT_TRUE(store->ValidateStorage());
  // The hashed text is the protected values in the order of importantKeys, joined by a comma, then
  // the salt, then the device id. Changing that order or the separator would invalidate hashes
  // already stored.
  EXPECT_EQ(store->GetString(settings.hashKey),
            Util::SHA1Encode("P-1,10" + settings.hashSalt + engine::Application::deviceUniqueIdentifier()));

  // An edit made behind the store's back no longer matches.
  std::string text = Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook")));
  // The search relies on the compact form without spaces. If the text were not found, replace
  // would throw on the npos position.
  text.replace(text.find("\"coins\":10"), 10, "\"coins\":99");
  testing::AppFolders::write(fileOf("Quenbrook"), Util::ROT47Str(text));
  EXPECT_FALSE(ROTSecuredLocalStorage::Open("Quenbrook")->ValidateStorage());
}

TEST_F(DeviceStore, ADamagedFileLoadsAsAnEmptyStoreAndTheNextSetReplacesIt) {
  // Four kinds of damage: a text cut in half, raw bytes, valid JSON that is not an object, and a
  // good object that was never put through ROT47. The raw bytes need the explicit length of 10, as
  // the leading zero byte would otherwise end the string.
  std::string whole = Util::ROT47Str(R"({"a":1,"b":"two"})");
  for (std::string damaged : {whole.substr(0, whole.size() / 2), std::string("\x00\xff garbage", 10),
                              Util::ROT47Str("[1,2]"), std::string(R"({"a":1})")}) {
    testing::AppFolders::write(fileOf("Quenbrook"), damaged);
    auto store = ROTSecuredLocalStorage::Open("Quenbrook");
    EXPECT_FALSE(store->HasKey("a"));
    store->SetString("fresh", "x");
    EXPECT_EQ(Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook"))), R"({"fresh":"x"})");
  }
}

TEST_F(DeviceStore, AFailedWriteRaisesAndLeavesFileAndMemoryAsTheyWere) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetString("kept", "old");
  store->SetInt("gone", 1);
  // Enough entries that the store's object keeps a key index, and the two above amid them.
  for (int i = 0; i < 20; ++i) store->SetInt("entry" + std::to_string(i), i);
  store->SetInt("last", 9);
  std::string before = testing::AppFolders::read(fileOf("Quenbrook"));
  // The serialized text also captures the order of the entries, which comparing values one by one
  // would miss.
  const std::string memory = WriteJson(store->GetSerializedData());
  engine::Application::deviceUniqueIdentifier();  // kept beside the folder before the disk fills
  {
    testing::FullDisk full;
    // Each kind of change is tried in turn: replacing, adding, deleting, clearing and hashing. A
    // store that changed its memory before writing has to undo that when the write throws.
    EXPECT_THROW(store->SetString("kept", "new"), std::runtime_error);
    EXPECT_THROW(store->SetInt("fresh", 2), std::runtime_error);
    EXPECT_THROW(store->DeleteKey("gone"), std::runtime_error);
    // This entry sits in the middle, so undoing its removal must restore its position and keep
    // later lookups by key correct.
    EXPECT_THROW(store->DeleteKey("entry7"), std::runtime_error);
    EXPECT_THROW(store->DeleteAll(), std::runtime_error);
    EXPECT_THROW(store->SaveWithHash(), std::runtime_error);
  }
  EXPECT_EQ(testing::AppFolders::read(fileOf("Quenbrook")), before);
  EXPECT_EQ(WriteJson(store->GetSerializedData()), memory) << "every entry back, in its place";
  EXPECT_EQ(store->GetString("kept"), "old");
  EXPECT_FALSE(store->HasKey("fresh"));
  EXPECT_EQ(store->GetInt("gone"), 1);
  EXPECT_EQ(store->GetInt("entry7"), 7);
  EXPECT_FALSE(store->HasKey("hash_key"));
  // The count is "kept", "gone", twenty numbered entries and "last": 2 + 20 + 1 = 23.
  EXPECT_EQ(store->GetSerializedData()->size(), 23u);
  // No temporary file is left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.data / "Quenbrook"), {}), 1);
}

TEST_F(DeviceStore, TwoStoresOfOneProductWritingAtOnceNeverCollide) {
  auto first = ROTSecuredLocalStorage::Open("Quenbrook");
  auto second = ROTSecuredLocalStorage::Open("Quenbrook");
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 6; ++w)
    writers.emplace_back([&, w] {
      // Odd writers use one store and even writers the other, so each object is shared by three
      // threads while both write the same file.
      auto& store = w % 2 ? second : first;
      for (int i = 0; i < 100; ++i) {
        // An exception that left the thread function would end the whole process, so failures are
        // counted and checked after the joins.
        try {
          store->SetString("k" + std::to_string(w), std::to_string(i));
        } catch (const std::exception&) {
          ++failures;
        }
      }
    });
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures.load(), 0);
  // The last rename wins whole: the file is one store's full text.
  std::optional<JsonValue> read = TryParseJson(Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook"))));
  ASSERT_TRUE(read && read->isObject());
  // Each store knows only its own writers' keys, k0, k2 and k4 or k1, k3 and k5. The file
  // therefore holds three entries and not six.
  EXPECT_EQ(read->object()->size(), 3u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.data / "Quenbrook"), {}), 1);
}

TEST_F(DeviceStore, WhatTheStoreWritesOnlyItsOwnerCanRead) {
  LocalStorage::Instance()->SetInt("a", 1);
  LocalStorage::GetLocalStorage("Dicequest")->SetInt("b", 2);
  for (const char* product : {"Quenbrook", "Dicequest"}) {
    // The folder is open to its owner alone, and the file can be read and written by that owner
    // but not executed.
    EXPECT_EQ(std::filesystem::status(folders.data / product).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(fileOf(product)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

TEST_F(DeviceStore, ValuesConvertAsTheyAreReadAndUnusableOnesRaise) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetFloat("half", 2.5f);
  store->SetFloat("threeHalves", 3.5f);
  store->SetString("text", "2.5");
  store->SetString("digits", " 42 ");
  store->SetLong("big", 3'000'000'000);
  store->SetString("empty", "");
  store->SetString("commas", "a,,b");
  // Halves round to the even neighbour: 2.5 gives 2 while 3.5 gives 4.
  EXPECT_EQ(store->GetInt("half"), 2);
  EXPECT_EQ(store->GetInt("threeHalves"), 4);
  EXPECT_EQ(store->GetInt("digits"), 42);
  EXPECT_EQ(store->GetFloat("text"), 2.5f);
  // The same text reads well as a float, but an integer read does not round text and raises
  // instead.
  EXPECT_THROW(store->GetInt("text"), FormatError);
  EXPECT_THROW(store->GetBool("text"), FormatError);
  // 3,000,000,000 is above the 32-bit limit of 2,147,483,647, and the read raises rather than
  // wrapping round.
  EXPECT_THROW(store->GetInt("big"), std::overflow_error);
  EXPECT_EQ(store->GetLong("big"), 3'000'000'000);
  // An empty text means no list at all, whereas an empty item between two commas is kept as an
  // item.
  EXPECT_EQ(store->GetStringArray("empty"), std::nullopt);
  EXPECT_EQ(store->GetStringArray("commas"), (std::vector<std::string>{"a", "", "b"}));
  // A counter that does not exist starts from 0, so two steps up and one down leave 1.
  store->Increment("count");
  store->Increment("count");
  store->Decrement("count");
  EXPECT_EQ(store->GetIntOrDefault("count"), 1);
}

TEST_F(DeviceStore, ANumericReadOfAnObjectOrAListReadsZeroWithoutRaisingAndKeepsTheEntry) {
  const std::string text = R"({"object":{"a":1},"list":[1,2],"n":3})";
  // The base store keeps its JSON as plain text, so the file can be written here without ROT47.
  testing::AppFolders::write(fileOf("Plain"), text);
  auto store = JSONLocalStorage::Open("Plain");
  for (const char* key : {"object", "list"}) {
    EXPECT_NO_THROW({
      EXPECT_EQ(store->GetInt(key), 0) << key;
      EXPECT_EQ(store->GetLong(key), 0) << key;
      EXPECT_EQ(store->GetFloat(key), 0.0f) << key;
      EXPECT_FALSE(store->GetBool(key)) << key;
    });
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(store->GetInt("n"), 3);
  store->SetInt("n", 4);  // a write keeps what could not be read
  EXPECT_EQ(testing::AppFolders::read(fileOf("Plain")), R"({"object":{"a":1},"list":[1,2],"n":4})");
}

TEST_F(DeviceStore, DeletingAnAbsentKeyWritesNothingAndDeleteAllEmptiesTheFile) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetInt("a", 1);
  // With the file removed, its return shows that a write took place, and its absence that none
  // did.
  std::filesystem::remove(fileOf("Quenbrook"));
  store->DeleteKey("absent");
  EXPECT_FALSE(std::filesystem::exists(fileOf("Quenbrook")));
  store->DeleteKey("a");
  EXPECT_EQ(Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook"))), "{}");
  store->SetInt("b", 2);
  // DeleteAll reaches beyond the store's own file: this one lies directly in the data folder and
  // must go as well.
  testing::AppFolders::write(folders.data / "someFileName", "opponents");
  store->DeleteAll();
  EXPECT_EQ(Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook"))), "{}");
  EXPECT_FALSE(std::filesystem::exists(folders.data / "someFileName"));
}

TEST_F(DeviceStore, SettingAValueTheEntryHoldsWritesNothingButAProtectedKeyStillRefreshesTheHash) {
  LocalStorageSettings settings;
  settings.importantKeys = {"player_id"};
  LocalStorage::Configure(settings);
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  store->SetInt("a", 1);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  store->SetString("player_id", "P-1");
  // The sets below repeat both value and kind, so nothing may be written and the file must stay
  // away.
  std::filesystem::remove(fileOf("Quenbrook"));
  store->SetInt("a", 1);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  store->SetString("player_id", "P-1");
  EXPECT_FALSE(std::filesystem::exists(fileOf("Quenbrook")));
  // Another kind of value with the same text is a change.
  store->SetString("a", "1");
  // Position 1 is right after the opening brace, so the entry keeps its first place although its
  // kind changed.
  EXPECT_EQ(Util::ROT47Str(testing::AppFolders::read(fileOf("Quenbrook"))).find("\"a\":\"1\""), std::size_t{1});

  store->SetString(settings.hashKey, "stale");
  ASSERT_FALSE(store->ValidateStorage());
  // The value is unchanged, yet the stale hash must be replaced. Validating through a fresh store
  // shows that the new hash also reached the file.
  store->SetString("player_id", "P-1");
  EXPECT_TRUE(ROTSecuredLocalStorage::Open("Quenbrook")->ValidateStorage());
}

TEST_F(DeviceStore, TheAppStoreIsOneObjectAndAGameStoreIsHeldUntilAnotherGameIsAskedFor) {
  auto app = LocalStorage::Instance();
  EXPECT_EQ(LocalStorage::GetLocalStorage("Quenbrook"), app);
  EXPECT_EQ(app->ProductName(), "Quenbrook");
  auto a = LocalStorage::GetLocalStorage("Dicequest");
  EXPECT_EQ(LocalStorage::GetLocalStorage("Dicequest"), a);
  a->SetInt("level", 4);
  // Only one game store is held at a time, so asking for this one displaces the first. The next
  // request for "Dicequest" opens a new object, and its level has to come from disk.
  auto b = LocalStorage::GetLocalStorage("Hornclash");
  auto again = LocalStorage::GetLocalStorage("Dicequest");
  EXPECT_NE(again, a);
  EXPECT_NE(again, b);
  EXPECT_EQ(again->GetInt("level"), 4);
  EXPECT_TRUE(std::filesystem::exists(fileOf("Dicequest")));
}

TEST_F(DeviceStore, AProductNameThatIsNotABareFolderNameKeepsNothing) {
  // Such names could place the file directly in the data folder, in a subfolder or outside it. The
  // store still opens, but it drops each set without raising, and a read gives 0.
  for (const char* product : {"", "../escape", "a/b", ".."}) {
    auto store = ROTSecuredLocalStorage::Open(product);
    store->SetInt("a", 1);
    EXPECT_FALSE(store->HasKey("a")) << product;
    EXPECT_EQ(store->GetInt("a"), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(folders.root / "escape"));
  EXPECT_FALSE(std::filesystem::exists(folders.data / "a"));
}

TEST(DeviceStoreWithoutFolders, KeepsNothingBeforeTheAppHasADataFolder) {
  engine::Application::reset();
  auto store = ROTSecuredLocalStorage::Open("NoFolderYet");
  store->SetInt("a", 1);
  EXPECT_FALSE(store->HasKey("a"));
  // Without a data folder, a relative path would have landed in the working directory.
  EXPECT_FALSE(std::filesystem::exists("NoFolderYet"));
}

TEST_F(DeviceStore, ACopyLeftInTheCacheFolderIsMovedIntoPlace) {
  testing::AppFolders::write(folders.cache / "Quenbrook" / JSONLocalStorage::FILENAME, Util::ROT47Str(R"({"c":7})"));
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  EXPECT_EQ(store->GetInt("c"), 7);
  EXPECT_FALSE(std::filesystem::exists(folders.cache / "Quenbrook" / JSONLocalStorage::FILENAME));
  // The cache copy is gone by now, so this second read proves that the entry was written to the
  // data folder.
  EXPECT_EQ(ROTSecuredLocalStorage::Open("Quenbrook")->GetInt("c"), 7);
}

TEST_F(DeviceStore, ImportedEntriesKeepNumbersAsNumbersAndSkipTheIgnoredKeys) {
  auto store = ROTSecuredLocalStorage::Open("Quenbrook");
  auto old = JsonObject::make();
  // Numeric text is turned into a number on import, so "12" is stored as 12 and compares equal to
  // an integer value.
  old->set("n", "12");
  old->set("f", 1.5);
  old->set("s", "hello");
  old->set("facebook_access_token", "secret");
  EXPECT_TRUE(store->DeserializeData(old));
  EXPECT_EQ(store->Get("n"), JsonValue(12));
  EXPECT_EQ(store->GetFloat("f"), 1.5f);
  EXPECT_EQ(store->GetString("s"), "hello");
  EXPECT_FALSE(store->HasKey("facebook_access_token"));
}

TEST(DeviceStoreCodec, EncodeAndDecodeAreReversesOverBase64) {
  std::string text = R"({"k":"v w"})";
  // The order matters: ROT47 is applied to the text first and Base64 to the result, so decoding
  // has to undo Base64 first.
  EXPECT_EQ(ROTSecuredLocalStorage::Encode(text), Util::Base64Encode(Util::ROT47Str(text)));
  EXPECT_EQ(ROTSecuredLocalStorage::Decode(ROTSecuredLocalStorage::Encode(text)), text);
}

TEST(DeviceStoreCache, CachedPropertiesReadAgainOnlyWhileUnset) {
  testing::AppFolders folders;
  auto store = LocalStorage::Instance();
  store->SetInt("wins", 5);
  // Zero marks the cache as unset. The first GenericGet fills it with 5, which is why the later
  // change to 6 in the store goes unseen.
  std::int32_t cached = 0;
  EXPECT_EQ(LocalStorage::GenericGet("wins", cached, *store), 5);
  store->SetInt("wins", 6);
  EXPECT_EQ(LocalStorage::GenericGet("wins", cached, *store), 5);
  // GenericSet updates cache and store together, so the two agree again at 9.
  LocalStorage::GenericSet<std::int32_t>("wins", 9, cached, *store,
                                         [&](std::string_view key, std::int32_t v) { store->SetInt(key, v); });
  EXPECT_EQ(cached, 9);
  EXPECT_EQ(store->GetInt("wins"), 9);
}

}  // namespace
}  // namespace vintor
