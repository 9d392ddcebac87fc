// The card game's UI helper's HEAD check of a web file, against a local HTTP server.
#include <string>

#include "framework/tests/LocalHttpServer.h"
#include "games/cards/tests/UIHelperFixture.h"

namespace jollivo::cards::testing {
namespace {

// The check needs a good status as well as a length: the 404 comes with a body of its own and
// still counts as absent.
TEST_F(UIHelper, AWebFileIsThereOnlyWithALengthAboveZero) {
  vintor::testing::LocalHttpServer server;
  server.serve("/there.png", 200, "picture");
  server.serve("/empty.png", 200, "");
  server.serve("/missing.png", 404, "no such picture");
  std::string refused;
  {
    vintor::testing::LocalHttpServer gone;
    // The server is gone at the end of this block, so its address stays well formed but nothing
    // answers there.
    refused = gone.url("/there.png");
  }
  struct Case {
    std::string url;
    bool exists;
  } cases[] = {{server.url("/there.png"), true},
               {server.url("/empty.png"), false},
               {server.url("/missing.png"), false},
               {refused, false}};
  for (const Case& c : cases) {
    // The optional tells "no answer yet" from an answer of false, which the refused connection
    // must also deliver.
    std::optional<bool> answer;
    ui->startRoutine(UIHandler::WebFileExists(c.url, [&](bool exists) { answer = exists; }));
    ASSERT_TRUE(Pump([&] { return answer.has_value(); })) << c.url;
    EXPECT_EQ(*answer, c.exists) << c.url;
  }
  for (const vintor::testing::SeenRequest& seen : server.seen()) EXPECT_EQ(seen.method, "HEAD");
}

}  // namespace
}  // namespace jollivo::cards::testing
