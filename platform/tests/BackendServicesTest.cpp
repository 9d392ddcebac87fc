/*
 * Checks the user cache and the data service singleton, first over a scripted database and then
 * over the services the application ships with. The fixture puts the database into the
 * process-wide QBDataServiceManager, so what a user manager fetches or updates passes through maps
 * and lists that the test fills and reads. The destructor takes the database out again, and the
 * last test counts on that, because it talks to the same instance with no script behind it.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "platform/backends/QBDataServiceManager.h"
#include "platform/backends/QBFireServices.h"
#include "platform/backends/QBUserManager.h"
#include "platform/tests/ScriptedDatabase.h"

namespace quenbrook::core {
namespace {

using models::QBUser;

using testing::ScriptedDatabase;

class UserManager : public ::testing::Test {
 protected:
  // The default initializer of database has run before this body does, so a real database is
  // installed although the member is declared further down.
  UserManager() { QBDataServiceManager::Instance().SetServices(database, nullptr); }
  ~UserManager() override { QBDataServiceManager::Instance().SetServices(nullptr, nullptr); }

  std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
};

TEST_F(UserManager, TheLastOneBuiltIsTheInstanceAndNoneIsMadeOnDemand) {
  EXPECT_FALSE(QBUserManager::HasInstance());
  {
    // The inner scope ends both managers, second and then first, before HasInstance is asked
    // again.
    QBUserManager::Made first;
    QBUserManager::Made second;
    EXPECT_EQ(&QBUserManager::Instance(), &*second);
  }
  EXPECT_FALSE(QBUserManager::HasInstance());
  EXPECT_THROW(QBUserManager::Instance(), std::logic_error);
}

TEST_F(UserManager, FetchingAMissingUserLeavesAnEmptyEntryAndGetUserReadsNone) {
  database->users["p-1"] = R"({"name":"Ada","picUrl":"a.png"})";
  QBUserManager::Made manager;
  std::vector<std::string> answers;
  // The answers are compared right after the loop without any waiting, so the test relies on the
  // database calling back inside FetchUser.
  for (const char* id : {"p-1", "p-9"})
    manager->FetchUser(id, [&](const ResponseStatus& status, QBUserManager::UserPtr user) {
      answers.push_back(std::string(status.isSuccess ? "ok " : "failed ") + (user ? user->Name() : "none"));
    });
  EXPECT_EQ(answers, (std::vector<std::string>{"ok Ada", "failed none"}));
  EXPECT_EQ(manager->GetUser("p-1")->Name(), "Ada");
  // The failed fetch left a key for p-9, yet GetUser gives null for it, so a key in UserList is no
  // proof that a user is known.
  EXPECT_EQ(manager->UserList.count("p-9"), 1u);
  EXPECT_EQ(manager->GetUser("p-9"), nullptr);
}

TEST_F(UserManager, SettingUpMyUserCachesEveryListedUserAndAFailedListChangesNothing) {
  database->users = {{"p-1", R"({"name":"Ada"})"}, {"p-2", R"({"name":"Bo"})"}};
  QBUserManager::Made manager;
  // The failure is on while SetUpMyUser runs, so nothing is cached. MyUser is set all the same,
  // and a later FetchUsers fills the cache without a second set-up.
  database->fail = true;
  manager->SetUpMyUser(QBUser::GetUser("me", "Me", "", 0, models::OnlineStatus::Online));
  EXPECT_TRUE(manager->UserList.empty());
  database->fail = false;
  manager->FetchUsers();
  EXPECT_EQ(manager->MyUser->Id(), "me");
  EXPECT_EQ(manager->GetUser("p-2")->Name(), "Bo");
  manager->RemoveUser("p-2");
  EXPECT_EQ(manager->GetUser("p-2"), nullptr);
}

TEST_F(UserManager, UpdatingWritesAPresentUserAndIgnoresAnAbsentOne) {
  QBUserManager::Made manager;
  int answers = 0;
  // A null user gets no answer, neither success nor failure, so a caller must not wait for the
  // callback to learn that nothing was written.
  manager->UpdateUser(nullptr, [&](const ResponseStatus&) { ++answers; });
  EXPECT_EQ(answers, 0);
  // Adding the flag counts successes only: 0 + true is 1, while a failed update would leave 0.
  manager->UpdateUser(QBUser::GetUser("p-3", "Cy", "", 0, models::OnlineStatus::Online), [&](const ResponseStatus& s) { answers += s.isSuccess; });
  EXPECT_EQ(answers, 1);
  ASSERT_EQ(database->updated.size(), 1u);
  EXPECT_EQ(database->updated[0].item->Id(), "p-3");
}

TEST(ShippedDataServices, AcceptEveryRequestAndNeverAnswer) {
  engine::testing::TempFolder folder;
  engine::ApplicationSettings settings;
  settings.dataPath = folder.path;
  engine::Application::configure(settings);
  QBDataServiceManager& services = QBDataServiceManager::Instance();
  // One counter serves all the callbacks below, so a single answer from any operation breaks the
  // check for 0.
  int answers = 0;
  auto user = QBUser::GetUser("p-1", "Ada", "", 0, models::OnlineStatus::Online);
  services.Update(user, {}, FirestoreCollectionReference::Users, [&](const ResponseStatus&) { ++answers; });
  services.Delete(user, {}, FirestoreCollectionReference::Users, [&](const ResponseStatus&) { ++answers; });
  services.RetrieveObject({}, "p-1", nullptr, FirestoreCollectionReference::Users, [&](const ResponseStatus&, QBItem) { ++answers; });
  services.RetrieveWithListener({}, nullptr, FirestoreCollectionReference::Users,
                                [&](const ResponseStatus&, std::optional<std::vector<QBItem>>) { ++answers; });
  services.UpdateConversation("p-1", nullptr, [&](const ResponseStatus&, ConversationPtr) { ++answers; });
  services.FetchConversations("p-1", nullptr, [&](const ResponseStatus&, std::vector<ConversationPtr>) { ++answers; });
  // Until an Update remembers it, this run's folder is not the one named (an earlier test's
  // Update may have remembered its own).
  const std::string here = "file://" + folder.path.string() + "/a.png";
  EXPECT_NE(QBFireStorageService::PathToPersistentDataPathUriString("a.png"), here);
  // After this overload the relative name resolves into this run's folder, although its callback
  // is not called either.
  services.Update(user, FirestoreCollectionReference::Users, [&](const ResponseStatus&, const std::string&) { ++answers; });
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(QBFireStorageService::PathToPersistentDataPathUriString("a.png"), here);
  // A name that already carries the file scheme comes back unchanged and is not put under the
  // folder.
  EXPECT_EQ(QBFireStorageService::PathToPersistentDataPathUriString("file:///x/a.png"), "file:///x/a.png");
}

}  // namespace
}  // namespace quenbrook::core
