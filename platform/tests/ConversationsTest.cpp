/*
 * Checks the conversation and message managers: what they write, what they cache and what they
 * tell their caller and the event bus. The managers reach the database through the shared
 * QBDataServiceManager, and fetched lists are announced on the shared QBEventManager, where the
 * fixture listens. The usual database answers inside the call, so results are read on the next
 * line; one test swaps in a database that holds its answer back. Both singletons outlive a test,
 * so the fixture's destructor undoes both registrations.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/tests/foundation_support.h"
#include "platform/backends/QBConversationManager.h"
#include "platform/backends/QBDataServiceManager.h"
#include "platform/backends/QBMessageManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/tests/ScriptedDatabase.h"

namespace quenbrook::core {
namespace {

using testing::ScriptedDatabase;
using Ids = std::vector<std::string>;

// The conversation managers over a database that answers at once, and what the bus said of
// fetched lists: "<success> <count>".
class Conversations : public ::testing::Test {
 protected:
  Conversations() {
    QBDataServiceManager::Instance().SetServices(database, nullptr);
    fetchedId = QBEventManager::Instance().OnChatConversationsFetched.add(
        [this](bool ok, std::shared_ptr<std::vector<ConversationPtr>> list) {
          // std::to_string turns the flag into 1 or 0, and a missing list counts as 0
          // conversations, so a failed fetch reads "0 0".
          fetched.push_back(std::to_string(ok) + " " + std::to_string(list ? list->size() : 0));
        });
  }
  ~Conversations() override {
    // The handler captures this. Left on the bus, it would have a later raise write into a fetched
    // list that no longer exists.
    QBEventManager::Instance().OnChatConversationsFetched.remove(fetchedId);
    QBDataServiceManager::Instance().SetServices(nullptr, nullptr);
  }

  engine::testing::LogCapture log;
  engine::Engine engine{engine::Engine::Mode::Test};
  std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
  // Members are built before the constructor's body runs, so this manager exists before the
  // database is installed and has to find it through QBDataServiceManager later, when a call needs
  // it.
  QBConversationManager manager;
  std::vector<std::string> fetched;
  uint64_t fetchedId = 0;
};

TEST_F(Conversations, ACreatedConversationHoldsTheUserAndParticipantsOnceAndIsCachedUnderTheDatabasesId) {
  std::vector<std::string> said;
  // The id passed in is not the one that counts: the database gives c-1, which is both the
  // answered id and the cache key. The user me and the participants ada, me, ada come down to ada
  // and me, once each.
  manager.CreateConversation("me", "ignored-id", "Ada", "pic.png", "about", {"ada", "me", "ada"}, "hello", 1700, "me", true,
                             false, "room", true, [&](const ResponseStatus& status, ConversationPtr conv) {
                               said.push_back(std::to_string(status.isSuccess) + " " + (conv ? conv->Id() : "none"));
                             });
  EXPECT_EQ(said, Ids{"1 c-1"});
  ConversationPtr conv = manager.GetConversation("c-1");
  ASSERT_TRUE(conv);
  // Equal shared pointers mean that the cache holds the very object the database was given, not a
  // copy of it.
  EXPECT_EQ(conv, database->writtenConversations.at(0));
  EXPECT_EQ(conv->UserIds(), (Ids{"ada", "me"}));
  EXPECT_EQ(conv->Title(), "Ada");
  EXPECT_EQ(conv->DisplayUrl(), "pic.png");
  EXPECT_EQ(conv->Desc, "about");
  EXPECT_EQ(conv->LastMessage()->Message(), "hello");
  EXPECT_EQ(conv->CreationTimeStamp(), 1700);
  EXPECT_EQ(conv->CreatorId(), "me");
  EXPECT_TRUE(conv->IsPrivate());

  // A failed write answers with no conversation and leaves the cache at the one entry from before,
  // so a refused conversation does not linger there.
  database->fail = true;
  manager.CreateConversation("me", "", "Bo", "", "", {"bo"}, "", 0, "me", true, false, "", true,
                             [&](const ResponseStatus& status, ConversationPtr conv) {
                               said.push_back(std::to_string(status.isSuccess) + " " + (conv ? conv->Id() : "none"));
                             });
  EXPECT_EQ(said, (Ids{"1 c-1", "0 none"}));
  EXPECT_EQ(manager.Conversations.size(), 1u);
}

TEST_F(Conversations, AUsersListIsCachedOnSuccessAndAlwaysAnsweredThenAnnounced) {
  // In the first row only c-1 lists me, so two documents give one answered and one cached
  // conversation. An empty result is still a success. In the last row the failure wins although a
  // matching document is there.
  struct Case {
    std::map<std::string, std::string> documents;
    bool fail;
    std::string answered;
    size_t cached;
  } cases[] = {
      {{{"c-1", R"({"participants":{"me":false,"ada":false},"ispvt":true})"}, {"c-2", R"({"participants":{"bo":false}})"}}, false, "1 1", 1},
      {{}, false, "1 0", 0},
      {{{"c-1", R"({"participants":{"me":false}})"}}, true, "0 0", 0},
  };
  for (const Case& c : cases) {
    // Each row gets its own manager, so the cached counts start from nothing. The fixture's
    // manager stays empty throughout, which the last check uses to show that a cache belongs to
    // one manager.
    QBConversationManager fresh;
    database->conversations = c.documents;
    database->fail = c.fail;
    // Emptied for each row, so that the check inside the callback proves the order: had the bus
    // been told first, its line would already be here.
    fetched.clear();
    std::vector<std::string> answered;
    fresh.FetchConversationsForUser("me", [&](const ResponseStatus& status, std::vector<ConversationPtr> list) {
      answered.push_back(std::to_string(status.isSuccess) + " " + std::to_string(list.size()));
      EXPECT_TRUE(fetched.empty());  // the caller hears first
    });
    EXPECT_EQ(answered, Ids{c.answered});
    EXPECT_EQ(fetched, Ids{c.answered});
    EXPECT_EQ(fresh.Conversations.size(), c.cached) << c.answered;
  }
  EXPECT_TRUE(manager.Conversations.empty());
}

TEST_F(Conversations, AFetchedConversationIsCachedAndAFailedFetchAnswersTheCachedOne) {
  database->conversations["c-7"] = R"({"title":"Ada","participants":{"me":false,"ada":false},"cts":1700})";
  ConversationPtr got;
  manager.FetchConversation("c-7", [&](const ResponseStatus& status, ConversationPtr conv) {
    EXPECT_TRUE(status.isSuccess);
    got = conv;
  });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Title(), "Ada");
  EXPECT_EQ(manager.GetConversation("c-7"), got);

  database->fail = true;
  // c-7 is still cached from the fetch above, so the failed fetch hands out that copy; c-8 was
  // never fetched, so it gives null. The status is a failure both times, so a conversation in the
  // answer does not mean that the fetch worked.
  for (const char* id : {"c-7", "c-8"}) {
    // Starts out non-null, so for c-8 the comparison with null holds only if the callback really
    // ran.
    ConversationPtr answered = got;
    manager.FetchConversation(id, [&](const ResponseStatus& status, ConversationPtr conv) {
      EXPECT_FALSE(status.isSuccess);
      answered = conv;
    });
    EXPECT_EQ(answered, manager.GetConversation(id)) << id;
  }

  // An empty id removes nothing, and the entry for c-7 stays.
  manager.RemoveConversation("");
  EXPECT_EQ(manager.Conversations.size(), 1u);
  manager.RemoveConversation("c-7");
  EXPECT_EQ(manager.GetConversation("c-7"), nullptr);
}

TEST_F(Conversations, AnAnswerAfterTheManagerIsGoneStillReachesTheCaller) {
  // Keeps the callback instead of running it, so the test can deliver the answer after the
  // manager's scope has ended.
  struct LateDatabase : ScriptedDatabase {
    ConversationListDone pending;
    void FetchConversations(std::string, ConversationConstructor, ConversationListDone done) override { pending = std::move(done); }
  };
  auto late = std::make_shared<LateDatabase>();
  // Takes the place of the fixture's database in the shared manager; the fixture's destructor
  // clears whichever one is installed.
  QBDataServiceManager::Instance().SetServices(late, nullptr);
  bool answered = false;
  {
    QBConversationManager gone;
    gone.FetchConversationsForUser("me", [&](const ResponseStatus&, std::vector<ConversationPtr>) { answered = true; });
  }
  // By now the manager is destroyed, so the stored continuation must work without it and still
  // serve both the caller and the bus. The blank conversation has no participants and is counted
  // all the same: the list is passed on here as the database gave it.
  std::move(late->pending).Run({true, ""}, {std::make_shared<QBChatConversation>()});
  EXPECT_TRUE(answered);
  EXPECT_EQ(fetched, Ids{"1 1"});
}

TEST_F(Conversations, AMessageIsWrittenUnderItsConversationUnreadByTheRecipientAndNeedsAConversation) {
  QBMessageManager messages;
  auto conv = std::make_shared<QBChatConversation>();
  // This id becomes the parent id of the write and the message's own conversation id, as checked
  // below.
  conv->Id("c-3");
  std::shared_ptr<QBChatMessage> stored;
  messages.CreateMessage(conv, "me", "Me", "me.png", 1800, "ada", true, "hi", "file", "image", "http://x/f.png",
                         [&](const ResponseStatus& status, std::shared_ptr<QBChatMessage> message) {
                           EXPECT_TRUE(status.isSuccess);
                           stored = message;
                         });
  ASSERT_TRUE(stored);
  ASSERT_EQ(database->updated.size(), 1u);
  // The caller receives the same object that was written, so a later change to it would show in
  // both places.
  EXPECT_EQ(database->updated[0].item, stored);
  EXPECT_EQ(database->updated[0].parentId, "c-3");
  EXPECT_EQ(database->updated[0].ref, FirestoreCollectionReference::Messages);
  EXPECT_EQ(stored->ConversationId(), "c-3");
  EXPECT_EQ(stored->SenderId(), "me");
  EXPECT_EQ(stored->SenderName(), "Me");
  EXPECT_EQ(stored->SenderImgUrl(), "me.png");
  EXPECT_EQ(stored->RecipientId, "ada");
  // Only the recipient gets an entry, set to false for unread; the sender me has none.
  EXPECT_EQ(stored->ReadParticipants, (QBChatMessage::ReadMap{{"ada", false}}));
  EXPECT_EQ(stored->Message(), "hi");
  EXPECT_EQ(stored->CreationTimeStamp(), 1800);
  EXPECT_TRUE(stored->IsMine());
  EXPECT_EQ(stored->Attachment + " " + stored->AttachmentType + " " + stored->AttachmentUrl, "file image http://x/f.png");

  // An empty optional differs from any text, so the comparison below also proves that the callback
  // was called.
  std::optional<std::string> refused;
  messages.CreateMessage(nullptr, "me", "Me", "", 0, "ada", true, "hi", "", "", "",
                         [&](const ResponseStatus& status, std::shared_ptr<QBChatMessage> message) {
                           EXPECT_FALSE(status.isSuccess);
                           EXPECT_EQ(message, nullptr);
                           refused = status.msg;
                         });
  EXPECT_EQ(refused, "no conversation to write the message in");
  // Still the single write from the first message: the refusal comes without anything reaching the
  // database.
  EXPECT_EQ(database->updated.size(), 1u);
}

}  // namespace
}  // namespace quenbrook::core
