// The client-managed data's lists and saves, on real JSON text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile/QBClientManagedDataManager.h"

namespace quenbrook {
namespace {

class ClientManagedData : public ::testing::Test {
 protected:
  // Every save lands in saved as full JSON text, so the tests can check both how many were sent
  // and what each held.
  ClientManagedData() { data.SetSaver([this](const std::string& json) { saved.push_back(json); }); }
  QBClientManagedDataManager data;
  std::vector<std::string> saved;
};

TEST_F(ClientManagedData, ListsReadBackAndEachChangeSavesTheWholeObjectOnce) {
  data.SetClientManagedDataJson(R"({"sdf":["a","b"],"bu":["c"],"tut_step":3})");
  EXPECT_TRUE(data.IsSoftDeleted("a") && data.IsSoftDeleted("b") && data.IsBlocked("c"));
  EXPECT_FALSE(data.IsBlocked("a"));

  data.AddToSoftDeletedFriends("d", true);
  data.AddToSoftDeletedFriends("d", true);  // there already: nothing sent
  // Blocking also soft-deletes: "e" joins both lists, yet the two changes go out as one save.
  data.AddToBlockedUsers("e", true);
  data.RemoveFromBlockedUsers("c", true);
  data.RemoveFromBlockedUsers("zz", true);  // not blocked: nothing sent
  // Five calls, three saves. tut_step, which none of these calls touches, must survive in each.
  EXPECT_EQ(saved, (std::vector<std::string>{
                       R"({"sdf":["a","b","d"],"bu":["c"],"tut_step":3})",
                       R"({"sdf":["a","b","d","e"],"bu":["c","e"],"tut_step":3})",
                       R"({"sdf":["a","b","d","e"],"bu":["e"],"tut_step":3})",
                   }));
  // Unblocking "e" takes it out of sdf as well. It was the last blocked id, so the bu key
  // disappears instead of staying as an empty list.
  data.RemoveFromBlockedUsers("e", true);
  EXPECT_EQ(saved.back(), R"({"sdf":["a","b","d"],"tut_step":3})");
  EXPECT_FALSE(data.BlockedUsers());
}

TEST_F(ClientManagedData, ADamagedListIsDroppedOnItsFirstRead) {
  data.SetClientManagedDataJson(R"({"sdf":[["a"]],"bu":["c"]})");
  EXPECT_FALSE(data.SoftDeletedFriends());
  // This check must follow the read above, because reading the list is what drops the damaged key.
  // The intact bu list is unaffected.
  EXPECT_FALSE(data.ContainsKey("sdf"));
  EXPECT_TRUE(data.IsBlocked("c"));
}

TEST_F(ClientManagedData, NothingIsSavedBeforeTheBackendsCopyWasFetched) {
  EXPECT_FALSE(data.IsBlocked("x"));
  EXPECT_EQ(data.ClientManagedDataAsJson(), "{}");
  // The true asks for a save, but none is sent until the first document has been set.
  data.AddToBlockedUsers("x", true);
  EXPECT_TRUE(saved.empty());
  // The fetch replaces what was changed before it.
  data.SetClientManagedDataJson(R"({"bu":["y"]})");
  EXPECT_FALSE(data.IsBlocked("x"));
  // A root that is not an object throws and leaves the earlier data in place, so "y" is still
  // blocked afterwards.
  EXPECT_THROW(data.SetClientManagedDataJson("[1]"), vintor::JsonParseError);
  EXPECT_TRUE(data.IsBlocked("y"));
}

}  // namespace
}  // namespace quenbrook
