// The quiz content service's schema: its two services' call table, its enum
// numbers, and the encodings the quick-play list and the challenge screens
// rely on. It shares package `api` with the main API, so its outcome types
// carry names of their own and must never change what travels.

#include "backend/proto/Protos/challenge.grpc.pb.h"
#include "backend/proto/Protos/content.grpc.pb.h"
#include "backend/proto/Wire.h"
#include "backend/proto/tests/Bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <string>
#include <utility>
#include <vector>

namespace api {
namespace {

using wire::testing::Bytes;
using wire::testing::Hex;
using ::testing::ElementsAre;

// A failed decode is recorded without stopping the test, because a function that returns a value
// cannot use ASSERT_TRUE. The caller then goes on with the cleared message, so later checks in the
// same test may fail too.
template <typename M>
M Decoded(std::string_view hex) {
  M message;
  const wire::DecodeResult result = wire::Decode(Bytes(hex), message);
  EXPECT_TRUE(result.ok()) << result.error();
  return message;
}

// Gives one line per method, in the order the schema declares them: path, request type, reply
// type. Reordering, renaming or retyping a call therefore changes the list. A streaming method is
// reported by name, and its line is still added.
std::vector<std::string> Calls(const google::protobuf::ServiceDescriptor* service) {
  std::vector<std::string> out;
  for (int i = 0; i < service->method_count(); ++i) {
    const auto* method = service->method(i);
    EXPECT_FALSE(method->client_streaming() || method->server_streaming()) << method->name();
    out.push_back("/" + service->full_name() + "/" + method->name() + " " + method->input_type()->full_name() +
                  " " + method->output_type()->full_name());
  }
  return out;
}

TEST(ContentSchema, BothServicesHaveTheirUnaryCallsUnderTheirPaths) {
  EXPECT_EQ(std::string(Content::service_full_name()), "api.Content");
  // The service is found through the file of one of its request types and by position, so it has
  // to stay the first service in that file.
  EXPECT_THAT(Calls(BkrDecksRequest::descriptor()->file()->service(0)),
              ElementsAre("/api.Content/GetBkrDecks api.BkrDecksRequest api.BkrDecksReply",
                          "/api.Content/GetBkrQuestions api.BkrQuestionsRequest api.BkrQuestionsReply",
                          "/api.Content/GetBkrPrompt api.BkrPromptRequest api.BkrPromptReply",
                          "/api.Content/MarkBkrQuestionsAsSeen api.BkrQuestionSeenRequest api.BkrQuestionSeenReply"));
  // The package is part of the path, so these calls begin with content.challenge and not with api.
  EXPECT_THAT(
      Calls(content::challenge::GetChallengeRequest::descriptor()->file()->service(0)),
      ElementsAre("/content.challenge.Challenge/GetChallenge content.challenge.GetChallengeRequest "
                  "content.challenge.GetChallengeReply",
                  "/content.challenge.Challenge/CreateChallenge content.challenge.CreateChallengeRequest "
                  "content.challenge.CreateChallengeReply",
                  "/content.challenge.Challenge/TackleChallenge content.challenge.TackleChallengeRequest "
                  "content.challenge.TackleChallengeReply"));
}

TEST(ContentSchema, EnumNumbersAreTheServicesOwn) {
  // value(i) goes by position in the declaration, not by number: in the first list below, position
  // 2 holds number 101.
  auto numbers = [](const google::protobuf::EnumDescriptor* e) {
    std::vector<int> out;
    for (int i = 0; i < e->value_count(); ++i) out.push_back(e->value(i)->number());
    return out;
  };
  EXPECT_THAT(numbers(ContentErrorCode_descriptor()), ElementsAre(0, 2, 101, 102, 103));
  // Number 1 is a gap in this enum. A reply may still carry it, as the decoding test below shows
  // with "0A 02 08 01".
  EXPECT_EQ(ContentErrorCode_descriptor()->FindValueByNumber(1), nullptr);
  EXPECT_EQ(YEVO, 0);
  EXPECT_EQ(QUIB, 1);
  EXPECT_THAT(numbers(BkrLevel_descriptor()), ElementsAre(0, 1, 2));
  EXPECT_EQ(HARD, 2);
  EXPECT_THAT(numbers(BkrGameType_descriptor()), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(MULTI_PWF, 3);
  EXPECT_EQ(SEEN, 0);
  EXPECT_EQ(CORRECT, 1);
  EXPECT_EQ(WRONG, 2);
}

TEST(ContentSchema, EncodingsTheCallsSend) {
  BkrDecksRequest solo;
  // SOLO is the enum's zero value, and a plain field at its default is not written, so setting it
  // leaves the body empty.
  solo.set_gametype(SOLO);
  EXPECT_EQ(solo.SerializeAsString(), "") << "the quick-play list asks with an empty body";
  EXPECT_EQ(BkrPromptRequest().SerializeAsString(), "");

  BkrDecksRequest multi;
  multi.set_gametype(MULTI_PWF);
  // 08 is the tag of field 1 as a varint (1 * 8 + 0), and 03 is MULTI_PWF.
  EXPECT_EQ(Hex(multi.SerializeAsString()), "08 03");

  BkrQuestionsRequest questions;
  questions.set_deckid("d");
  questions.set_count(6);
  questions.add_playerids("p");
  questions.set_gametype(MULTI);
  // Fields go out by number, whatever order the setters ran in: 0A 01 64 is the deck id "d", 10 06
  // the count, 1A 01 70 the player id "p", and 20 01 the game type MULTI.
  EXPECT_EQ(Hex(questions.SerializeAsString()), "0A 01 64 10 06 1A 01 70 20 01");

  BkrQuestionSeenRequest seen;
  auto* one = seen.add_questionseens();
  one->set_questionid("q");
  one->set_playerid("p");
  one->set_answeredtype(WRONG);
  // The entry is 8 bytes long: 3 for the question id, 3 for the player id and 2 for the answer
  // type, 20 02.
  EXPECT_EQ(Hex(seen.SerializeAsString()), "0A 08 0A 01 71 12 01 70 20 02");

  content::challenge::CreateChallengeRequest create;
  // Setting the score also makes the sub-message present: 0A 02 opens it with length 2, and 18 03
  // is the score inside.
  create.mutable_challengerscore()->set_score(3);
  create.set_deckid("d");
  create.add_questionids("b");
  create.add_questionids("a");
  // Each question id gets its own 1A tag, and "b" stays ahead of "a": the list is sent in the
  // order it was filled, not sorted.
  EXPECT_EQ(Hex(create.SerializeAsString()), "0A 02 18 03 12 01 64 1A 01 62 1A 01 61");
}

TEST(ContentSchema, AnyCodeButSuccessIsKeptAsItCame) {
  for (const auto& [hex, code] : std::vector<std::pair<const char*, int>>{
           {"0A 00", 0}, {"0A 02 08 01", 1}, {"0A 02 08 65", 101}, {"0A 02 08 66", 102}, {"0A 02 08 67", 103},
           {"0A 02 08 4D", 77}}) {
    // Hex 4D is 77, which the enum does not list. The field keeps the raw number, so code that
    // switches on it needs a branch for values without a name. "0A 00" is a present status whose
    // code was left out and reads as 0.
    const auto reply = Decoded<BkrDecksReply>(hex);
    ASSERT_TRUE(reply.has_status()) << hex;
    EXPECT_EQ(reply.status().code(), code) << hex;
  }
  // An empty body is a valid message without a status. Its code would also read as 0, so only
  // has_status() tells it from a success.
  EXPECT_FALSE(Decoded<BkrQuestionSeenReply>("").has_status());
}

TEST(ContentSchema, RepliesReadInOrderAndAnAbsentTacklerScoreDiffersFromAnEmptyOne) {
  // status {}, deck {deckId "d"}, questions "b" then "a" (answer QUIB, level HARD).
  const auto challenge = Decoded<content::challenge::GetChallengeReply>(
      "0A 00 1A 03 0A 01 64 2A 07 0A 01 62 18 01 20 02 2A 03 0A 01 61");
  EXPECT_EQ(challenge.deck().deckid(), "d");
  ASSERT_EQ(challenge.questions_size(), 2);
  EXPECT_EQ(challenge.questions(0).questionid(), "b");
  EXPECT_EQ(challenge.questions(0).answer(), QUIB);
  EXPECT_EQ(challenge.questions(0).level(), HARD);
  EXPECT_EQ(challenge.questions(1).questionid(), "a");
  // The second question carries only its id (0A 01 61), so its answer reads as the enum's zero
  // value.
  EXPECT_EQ(challenge.questions(1).answer(), YEVO);
  EXPECT_FALSE(challenge.has_tacklerscore());

  const auto tackled = Decoded<content::challenge::GetChallengeReply>("0A 00 32 00");
  // 32 00 is field 6 with length 0: no content, yet enough to make the score present.
  EXPECT_TRUE(tackled.has_tacklerscore());
}

TEST(ContentSchema, UnknownFieldsSurviveARoundTrip) {
  // A deck with field 15 the schema does not know, after its id.
  const auto reply = Decoded<BkrDecksReply>("0A 00 12 06 0A 01 64 7A 01 7A");
  ASSERT_EQ(reply.decks_size(), 1);
  EXPECT_EQ(reply.decks(0).deckid(), "d");
  // The deck's length of 6 covers 3 bytes of id and 3 of the unknown field. In those, the first 7A
  // is the tag (15 * 8 + 2), 01 the length, and the second 7A the content. Dropping the field
  // would shorten the deck to 0A 01 64.
  EXPECT_EQ(Hex(reply.SerializeAsString()), "0A 00 12 06 0A 01 64 7A 01 7A");
}

}  // namespace
}  // namespace api
