/*
 * Parses reply bodies with APIResponse::FromBody and checks the flag, message, result and text
 * form read from them, going from well-formed objects through mistyped flags to bodies that hold
 * no JSON object. One test builds a reply directly from a flag and a message, and the last covers
 * how a player's name and suffix are joined. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "framework/JsonText.h"
#include "framework/api/APIResponse.h"
#include "framework/api/Schema.h"

namespace vintor::api {
namespace {

TEST(APIResponse, ReadsTheFlagTheResultAndTheMessageOfAReply) {
  struct Case {
    const char* body;
    bool isError;
    std::optional<std::string> message;
    const char* result;  // nullptr: no result
  } cases[] = {
      {R"({"error":false,"result":{"valid":true}})", false, std::nullopt, R"({"valid":true})"},
      {R"({"msg":"x"})", false, "x", nullptr},
      {R"({"error":true,"msg":"Session expired","result":{}})", true, "Session expired", "{}"},
      {R"({"result":[1,2],"msg":7})", false, std::nullopt, nullptr},
  };
  // A missing flag reads as no error, and an empty object still counts as a result. In the last
  // row the numeric "msg" gives no message rather than "7", and the array under "result" is not a
  // valid result.
  for (const Case& c : cases) {
    APIResponse reply = APIResponse::FromBody(c.body);
    EXPECT_EQ(reply.IsError(), c.isError) << c.body;
    EXPECT_EQ(reply.Message(), c.message) << c.body;
    EXPECT_EQ(reply.IsResultValid(), c.result != nullptr) << c.body;
    // Comparing a std::string with a null const char* is undefined, so rows without a result stop
    // at the check above.
    if (c.result) {
      EXPECT_EQ(WriteJson(reply.Result()), c.result) << c.body;
    }
  }
}

TEST(APIResponse, AnErrorFlagThatIsNotABooleanIsAnErrorAndTheReplyKeepsTheRest) {
  for (const char* body : {R"({"error":"false","msg":"m","result":{"a":1}})", R"({"error":0,"msg":"m","result":{"a":1}})",
                           R"({"error":null,"msg":"m","result":{"a":1}})", R"({"error":{},"msg":"m","result":{"a":1}})"}) {
    APIResponse reply = APIResponse::FromBody(body);
    // The outer check fails if reading a flag of the wrong kind throws; it has to answer true
    // instead, even for 0 and the text "false".
    EXPECT_NO_THROW(EXPECT_TRUE(reply.IsError()) << body);
    EXPECT_EQ(reply.Message(), "m") << body;
    EXPECT_EQ(WriteJson(reply.Result()), R"({"a":1})") << body;
  }
}

TEST(APIResponse, ABodyThatIsNotAJsonObjectIsTheNotConnectedError) {
  for (std::optional<std::string_view> body :
       {std::optional<std::string_view>(), std::optional<std::string_view>(""), std::optional<std::string_view>("<html>"),
        std::optional<std::string_view>("[1]"), std::optional<std::string_view>("\"ok\""),
        std::optional<std::string_view>("null"), std::optional<std::string_view>(R"({"error":fal)")}) {
    APIResponse reply = APIResponse::FromBody(body);
    EXPECT_TRUE(reply.IsError()) << body.value_or("<none>");
    EXPECT_EQ(reply.Message(), "Not connected");
    EXPECT_EQ(reply.Result(), nullptr);
    EXPECT_EQ(reply.ToString(), "[APIResponse: IsError=True, Message=Not connected, Result=, IsResultValid=False]");
  }
}

TEST(APIResponse, TheClientsOwnReplyHoldsTheFlagThenTheMessage) {
  // The comparison is on the written text, so it also fixes the key order: the flag first, then
  // the message.
  EXPECT_EQ(WriteJson(APIResponse(true, APIResponse::NOT_CONNECTED).GetRaw()), R"({"error":true,"msg":"Not connected"})");
  EXPECT_EQ(APIResponse::FromBody(R"({"error":false,"result":{"a":[1]},"msg":"hi"})").ToString(),
            R"([APIResponse: IsError=False, Message=hi, Result={"a":[1]}, IsResultValid=True])");
}

TEST(APIResponse, APlayerNameCarriesItsSuffixUnlessTheSuffixIsZero) {
  EXPECT_EQ(Schema::Player::FormatName("Ann", 7), "Ann#7");
  EXPECT_EQ(Schema::Player::FormatName("Ann", 12), "Ann#12");
  EXPECT_EQ(Schema::Player::FormatName("Ann", 0), "Ann");
  EXPECT_EQ(Schema::Player::FormatName("", 3), "#3");
  // Only zero drops the suffix. A negative one puts its minus sign before the '#', so -3 gives
  // "-#3" and not "#-3".
  EXPECT_EQ(Schema::Player::FormatName("Ann", -3), "Ann-#3");
}

}  // namespace
}  // namespace vintor::api
