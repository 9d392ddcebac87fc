// The social and game services as the backend knows them: each service's calls
// in order under their paths, all unary, with their request and reply types,
// and the messages of each schema file in declaration order.

#include "backend/proto/Protos/anaytics.grpc.pb.h"
#include "backend/proto/Protos/audio.grpc.pb.h"
#include "backend/proto/Protos/calendar_reward.grpc.pb.h"
#include "backend/proto/Protos/chat.grpc.pb.h"
#include "backend/proto/Protos/config.grpc.pb.h"
#include "backend/proto/Protos/friend.grpc.pb.h"
#include "backend/proto/Protos/group.grpc.pb.h"
#include "backend/proto/Protos/maintenance.grpc.pb.h"
#include "backend/proto/Protos/match.grpc.pb.h"
#include "backend/proto/Protos/message.grpc.pb.h"
#include "backend/proto/Protos/purchase.grpc.pb.h"
#include "backend/proto/Protos/request.grpc.pb.h"
#include "backend/proto/Protos/tournament.grpc.pb.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace api {
namespace {

using google::protobuf::FileDescriptor;

// One expected call. The request and reply are bare message names because the test puts "api." in
// front of them, so a type from another package, such as google.protobuf.Empty, cannot be written
// in a row as it stands.
struct Call {
  // The whole gRPC path with its leading slash, "/package.Service/Method". A client sends this
  // text to reach the method, so renaming the package, the service or the method breaks clients
  // already built.
  const char* path;
  const char* request;
  const char* reply;
};

// One schema file and what it must contain, the parameter of one run of the test below. It has to
// stay copyable, since gtest keeps its own copies of the parameters.
struct Schema {
  // The name the file was registered under when protoc ran, relative to protoc's import root. It
  // is therefore "Protos/friend.proto" and not the longer path in the include lines. FileStem also
  // counts on the "Protos/" at its start.
  const char* file;
  // Any message of the file; reaching the file through it also links the file's code in.
  const google::protobuf::Descriptor* (*message)();
  const char* serviceName;  // as the generated service class reports it
  // In declaration order: entry i is compared with the service's method i, so a call inserted in
  // the middle of a service must be inserted at the same place here.
  std::vector<Call> calls;
  // Top-level messages only. Types nested in a message, which include the entry types protoc makes
  // for map fields, are not part of this list; the last test covers those.
  std::vector<std::string> messages;
};

// A new schema file needs its generated header included above and a row here. The rows are
// independent of one another, so their order decides nothing but the order in which the tests run.
const Schema kSchemas[] = {
    {"Protos/friend.proto",
     &GetFriendsListRequest::descriptor,
     Friend::service_full_name(),
     {{"/api.Friend/GetFriendsList", "GetFriendsListRequest", "GetFriendsListReply"},
      {"/api.Friend/RemoveFriend", "RemoveFriendRequest", "RemoveFriendReply"},
      {"/api.Friend/BlockFriend", "BlockFriendRequest", "BlockFriendReply"},
      {"/api.Friend/UnblockFriend", "UnblockFriendRequest", "UnblockFriendReply"},
      {"/api.Friend/GetBlockedList", "GetBlockedListRequest", "GetBlockedListReply"},
      {"/api.Friend/SuggestFriends", "SuggestFriendsRequest", "SuggestFriendsReply"},
      {"/api.Friend/AcknowledgeSuggestions", "AcknowledgeSuggestionsRequest", "AcknowledgeSuggestionsReply"},
      {"/api.Friend/RemoveSuggestions", "RemoveSuggestionsRequest", "RemoveSuggestionsReply"}},
     {"GetFriendsListRequest", "GetFriendsListReply", "RemoveFriendRequest", "RemoveFriendReply",
      "BlockFriendRequest", "BlockFriendReply", "UnblockFriendRequest", "UnblockFriendReply",
      "GetBlockedListRequest", "GetBlockedListReply", "PlayerFriend", "SuggestFriendsRequest",
      "SuggestFriendsReply", "AcknowledgeSuggestionsRequest", "AcknowledgeSuggestionsReply",
      "RemoveSuggestionsRequest", "RemoveSuggestionsReply"}},
    {"Protos/chat.proto",
     &UpdateChannelRequest::descriptor,
     Chat::service_full_name(),
     {{"/api.Chat/UpdateChannel", "UpdateChannelRequest", "UpdateChannelReply"},
      {"/api.Chat/JoinChannel", "JoinChannelRequest", "JoinChannelReply"},
      {"/api.Chat/DeleteChannel", "DeleteChannelRequest", "DeleteChannelReply"},
      {"/api.Chat/UpdateMessage", "UpdateMessageRequest", "UpdateMessageReply"},
      {"/api.Chat/FetchChannel", "FetchChannelRequest", "FetchChannelReply"},
      {"/api.Chat/ListChannelsForPlayer", "ListChannelsForPlayerRequest", "ListChannelsForPlayerReply"},
      {"/api.Chat/FetchOnlineStatus", "FetchOnlineStatusRequest", "FetchOnlineStatusReply"}},
     {"UpdateChannelRequest", "UpdateChannelReply", "JoinChannelRequest", "JoinChannelReply",
      "DeleteChannelRequest", "DeleteChannelReply", "UpdateMessageRequest", "UpdateMessageReply",
      "FetchChannelRequest", "FetchChannelReply", "ListChannelsForPlayerRequest", "ListChannelsForPlayerReply",
      "FetchOnlineStatusRequest", "FetchOnlineStatusReply", "ChatChannel", "ChatUser", "ChatMessage"}},
    {"Protos/group.proto",
     &CreateGroupRequest::descriptor,
     Group::service_full_name(),
     {{"/api.Group/CreateGroup", "CreateGroupRequest", "CreateGroupReply"},
      {"/api.Group/UpdateGroup", "UpdateGroupRequest", "UpdateGroupReply"},
      {"/api.Group/ChangeOwner", "ChangeOwnerRequest", "ChangeOwnerReply"},
      {"/api.Group/DeleteGroup", "DeleteGroupRequest", "DeleteGroupReply"},
      {"/api.Group/JoinGroup", "JoinGroupRequest", "JoinGroupReply"},
      {"/api.Group/LeaveGroup", "LeaveGroupRequest", "LeaveGroupReply"},
      {"/api.Group/ListGroups", "ListGroupsRequest", "ListGroupsReply"}},
     {"CreateGroupRequest", "CreateGroupReply", "UpdateGroupRequest", "UpdateGroupReply", "ChangeOwnerRequest",
      "ChangeOwnerReply", "DeleteGroupRequest", "DeleteGroupReply", "JoinGroupRequest", "JoinGroupReply",
      "LeaveGroupRequest", "LeaveGroupReply", "ListGroupsRequest", "ListGroupsReply", "GroupInfo", "MemberInfo"}},
    {"Protos/request.proto",
     &SendRequest::descriptor,
     Request::service_full_name(),
     {{"/api.Request/Send", "SendRequest", "SendReply"},
      {"/api.Request/Respond", "RespondRequest", "RespondReply"},
      {"/api.Request/PendingRequests", "PendingRequestsRequest", "PendingRequestsReply"}},
     {"SendRequest", "SendReply", "RespondRequest", "RespondReply", "PendingRequestsRequest", "PendingRequestsReply",
      "RequestData"}},
    {"Protos/message.proto",
     &GetMessagesRequest::descriptor,
     Message::service_full_name(),
     {{"/api.Message/GetMessages", "GetMessagesRequest", "GetMessagesReply"},
      {"/api.Message/PerformAction", "PerformActionRequest", "PerformActionReply"},
      {"/api.Message/PostMessage", "PostMessageRequest", "PostMessageReply"},
      {"/api.Message/SendPush", "SendPushRequest", "SendPushReply"}},
     {"GetMessagesRequest", "GetMessagesReply", "PerformActionRequest", "PerformActionReply", "PostMessageRequest",
      "PostMessageReply", "SendPushRequest", "SendPushReply", "PlayerMessage"}},
    {"Protos/audio.proto",
     &GenerateTokenRequest::descriptor,
     Audio::service_full_name(),
     {{"/api.Audio/GenerateToken", "GenerateTokenRequest", "GenerateTokenReply"},
      {"/api.Audio/GenerateAgoraToken", "GenerateAgoraTokenRequest", "GenerateAgoraTokenReply"},
      {"/api.Audio/StartCall", "StartCallRequest", "StartCallReply"},
      {"/api.Audio/CallStatus", "CallStatusRequest", "CallStatusReply"},
      {"/api.Audio/ClaimAdmin", "ClaimAdminRequest", "ClaimAdminReply"},
      {"/api.Audio/UpdateCall", "UpdateCallRequest", "UpdateCallReply"},
      {"/api.Audio/EndCall", "EndCallRequest", "EndCallReply"}},
     {"GenerateTokenRequest", "GenerateTokenReply", "GenerateAgoraTokenRequest", "GenerateAgoraTokenReply",
      "StartCallRequest", "StartCallReply", "CallStatusRequest", "CallStatusReply", "ClaimAdminRequest",
      "ClaimAdminReply", "UpdateCallRequest", "UpdateCallReply", "EndCallRequest", "EndCallReply"}},
    {"Protos/tournament.proto",
     &FetchRequest::descriptor,
     Tournament::service_full_name(),
     {{"/api.Tournament/Fetch", "FetchRequest", "FetchReply"},
      {"/api.Tournament/FetchAvailable", "FetchAvailableRequest", "FetchAvailableReply"},
      {"/api.Tournament/Join", "JoinRequest", "JoinReply"},
      {"/api.Tournament/Leave", "LeaveRequest", "LeaveReply"},
      {"/api.Tournament/PendingRewards", "PendingRewardsRequest", "PendingRewardsReply"},
      {"/api.Tournament/ClaimReward", "ClaimRewardRequest", "ClaimRewardReply"},
      {"/api.Tournament/Leaderboard", "LeaderboardRequest", "LeaderboardReply"},
      {"/api.Tournament/Standing", "StandingRequest", "StandingReply"}},
     {"FetchRequest", "FetchReply", "FetchAvailableRequest", "FetchAvailableReply", "JoinRequest", "JoinReply",
      "LeaveRequest", "LeaveReply", "PendingRewardsRequest", "PendingRewardsReply", "ClaimRewardRequest",
      "ClaimRewardReply", "LeaderboardRequest", "LeaderboardReply", "StandingRequest", "StandingReply",
      "TournamentEntry", "LeaderboardEntry", "LeaderboardReward"}},
    {"Protos/match.proto",
     &StartMatchRequest::descriptor,
     Match::service_full_name(),
     {{"/api.Match/StartMatch", "StartMatchRequest", "StartMatchReply"},
      {"/api.Match/ValidateMatch", "ValidateMatchRequest", "ValidateMatchReply"},
      {"/api.Match/EndMatch", "EndMatchRequest", "EndMatchReply"}},
     {"StartMatchRequest", "StartMatchReply", "ValidateMatchRequest", "ValidateMatchReply", "EndMatchRequest",
      "EndMatchReply", "RoundStats"}},
    {"Protos/purchase.proto",
     &MakePurchaseRequest::descriptor,
     Purchase::service_full_name(),
     {{"/api.Purchase/MakePurchase", "MakePurchaseRequest", "MakePurchaseReply"}},
     {"MakePurchaseRequest", "MakePurchaseReply"}},
    {"Protos/maintenance.proto",
     &CheckScheduledMaintenanceRequest::descriptor,
     Maintenance::service_full_name(),
     {{"/api.Maintenance/CheckScheduledMaintenance", "CheckScheduledMaintenanceRequest",
       "CheckScheduledMaintenanceReply"},
      {"/api.Maintenance/FetchUpdateInfo", "FetchUpdateInfoRequest", "FetchUpdateInfoReply"},
      {"/api.Maintenance/ReloadCache", "ReloadCacheRequest", "ReloadCacheReply"},
      {"/api.Maintenance/FixDataModel", "FixDataModelRequest", "FixDataModelReply"}},
     {"CheckScheduledMaintenanceRequest", "CheckScheduledMaintenanceReply", "MaintenanceActivity",
      "FetchUpdateInfoRequest", "FetchUpdateInfoReply", "UpdateInfo", "ReloadCacheRequest", "ReloadCacheReply",
      "FixDataModelRequest", "FixDataModelReply"}},
    {"Protos/config.proto",
     &GetStatusRequest::descriptor,
     Config::service_full_name(),
     {{"/api.Config/GetStatus", "GetStatusRequest", "GetStatusReply"},
      {"/api.Config/FetchConfig", "FetchConfigRequest", "FetchConfigReply"}},
     {"GetStatusRequest", "GetStatusReply", "FetchConfigRequest", "FetchConfigReply", "ConfigEntry"}},
    {"Protos/calendar_reward.proto",
     &GetCalendarRewardStatusRequest::descriptor,
     CalendarReward::service_full_name(),
     {{"/api.CalendarReward/GetCalendarRewardStatus", "GetCalendarRewardStatusRequest",
       "GetCalendarRewardStatusReply"},
      {"/api.CalendarReward/CalendarRewardClaim", "CalendarRewardClaimRequest", "CalendarRewardClaimReply"}},
     {"GetCalendarRewardStatusRequest", "GetCalendarRewardStatusReply", "CalendarRewardStatus",
      "CalendarRewardClaimRequest", "CalendarRewardClaimReply"}},
    {"Protos/anaytics.proto",
     &PublishEventsRequest::descriptor,
     Analytics::service_full_name(),
     {{"/api.Analytics/PublishEvents", "PublishEventsRequest", "PublishEventsReply"}},
     {"PublishEventsRequest", "PublishEventsReply"}},
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of Schema. Without it a failure would show the row as a dump of raw bytes instead of,
// say, "Protos/chat.proto".
void PrintTo(const Schema& schema, std::ostream* out) { *out << schema.file; }

// Adds nothing to the gtest base; it exists to carry the row. Its instantiated suite is called
// "Api/ServiceSchema", which keeps it apart from the plain TEST suite named ServiceSchema further
// down.
class ServiceSchema : public ::testing::TestWithParam<Schema> {};

// Runs once per row, going from a message to its file, then to the file's service, its methods and
// its messages. ASSERT is used where later lines index by what was checked, and EXPECT elsewhere,
// so one run reports as many differences as it can.
TEST_P(ServiceSchema, HasItsUnaryCallsInOrderUnderTheirPathsAndItsMessagesInOrder) {
  const Schema& schema = GetParam();
  // Calls the generated static descriptor() through the row's pointer. The file descriptor it
  // leads to is the one compiled into the program, so the test compares with the generated code
  // and reads no .proto file from disk.
  const FileDescriptor* file = schema.message()->file();
  EXPECT_EQ(file->name(), schema.file);
  EXPECT_EQ(file->package(), "api");
  // Stops here on a mismatch: with no service, service(0) below would be out of range, and with
  // two the second would go unchecked.
  ASSERT_EQ(file->service_count(), 1);
  const auto* service = file->service(0);
  // The left side is a string object, so the text is compared and not the two pointers. The same
  // holds for the other comparisons with the rows' C strings.
  EXPECT_EQ(service->full_name(), schema.serviceName);

  // Must be an ASSERT, because the loop runs to method_count() and indexes schema.calls with the
  // same i. The cast is there because the descriptor counts in int and the vector in an unsigned
  // type.
  ASSERT_EQ(service->method_count(), static_cast<int>(schema.calls.size()));
  for (int i = 0; i < service->method_count(); ++i) {
    const auto* method = service->method(i);
    const Call& call = schema.calls[i];
    // For the first row's first method this joins "/", "api.Friend", "/" and "GetFriendsList" into
    // "/api.Friend/GetFriendsList".
    EXPECT_EQ("/" + service->full_name() + "/" + method->name(), call.path);
    // Full names are compared, so a message of the same short name in another package would not
    // pass. The path is added to the output because the failures of all methods share these lines.
    EXPECT_EQ(method->input_type()->full_name(), std::string("api.") + call.request) << call.path;
    EXPECT_EQ(method->output_type()->full_name(), std::string("api.") + call.reply) << call.path;
    // A call is unary when neither side streams; one flag set on either side is enough to fail.
    EXPECT_FALSE(method->client_streaming() || method->server_streaming()) << call.path;
  }

  // Collected first and compared as one list, so a single failure shows both lists in full and a
  // missing, extra or moved message can be told apart. For purchase.proto that is two names,
  // although MakePurchaseRequest also holds a nested ContextEntry.
  std::vector<std::string> messages;
  for (int i = 0; i < file->message_type_count(); ++i) messages.push_back(file->message_type(i)->name());
  EXPECT_EQ(messages, schema.messages);
}

// Names each run after its schema file: "Protos/calendar_reward.proto" becomes
// "calendar_reward.proto" and then "calendar_reward". gtest accepts letters, digits and
// underscores in such a name and requires it to be unique, so a file name with a dash, or two rows
// for one file, would stop the test program.
std::string FileStem(const ::testing::TestParamInfo<Schema>& info) {
  // Cuts off the first seven characters by length without looking at what they are, which is why a
  // row's file must begin with "Protos/".
  std::string stem = std::string(info.param.file).substr(std::string("Protos/").size());
  return stem.substr(0, stem.find('.'));
}

// The last argument makes gtest use the file stems in place of running numbers, so one schema can
// be picked with a filter ending in "/friend".
INSTANTIATE_TEST_SUITE_P(Api, ServiceSchema, ::testing::ValuesIn(kSchemas), FileStem);

// Enum values by number and name, and the map entries as the backend names them.
// (Field numbers and their gaps are pinned by the golden encodings.)
TEST(ServiceSchema, EnumsAndMapEntriesAreAsTheBackendHasThem) {
  // Lists an enum's values as declared, not sorted by number, so reordering the declarations fails
  // as well as renumbering or renaming them.
  auto values = [](const google::protobuf::EnumDescriptor* e) {
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < e->value_count(); ++i) out.emplace_back(e->value(i)->number(), e->value(i)->name());
    return out;
  };
  using Values = std::vector<std::pair<int, std::string>>;
  // The parentheses around Values{...} are needed: the preprocessor does not treat braces as
  // grouping, and the commas inside would otherwise split the list into extra macro arguments.
  EXPECT_EQ(values(GroupType_descriptor()), (Values{{0, "PRIVATE"}, {1, "OPEN_GROUP"}, {2, "GAME_INVITE"}}));
  // Protobuf scopes enum values beside their enum, so CUSTOM, FRIEND and the rest are names in
  // package api itself. Another top-level enum of the package cannot use them again.
  EXPECT_EQ(values(RequestType_descriptor()),
            (Values{{0, "CUSTOM"}, {1, "FRIEND"}, {2, "CONTACT"}, {3, "MATCH"}, {4, "CONNECTION"}}));
  EXPECT_EQ(values(UpdateType_descriptor()), (Values{{0, "FORCED"}, {1, "SOFT"}}));

  // protoc turns a map field into a nested message named after the field in camel case plus
  // "Entry", so a map field called properties yields PropertiesEntry. Renaming a map field
  // therefore changes the name expected here.
  const std::pair<const google::protobuf::Descriptor*, const char*> mapEntries[] = {
      {FetchOnlineStatusReply::descriptor(), "OnlineStatusEntry"},
      {TournamentEntry::descriptor(), "PropertiesEntry"},
      {LeaderboardEntry::descriptor(), "PropertiesEntry"},
      {StartMatchRequest::descriptor(), "ContextEntry"},
      {ValidateMatchRequest::descriptor(), "StatsEntry"},
      {EndMatchReply::descriptor(), "EarningsEntry"},
      {RoundStats::descriptor(), "StatsEntry"},
      {MakePurchaseRequest::descriptor(), "ContextEntry"},
      {FixDataModelReply::descriptor(), "UpdatedGameObjectsEntry"},
      {CalendarRewardStatus::descriptor(), "DataEntry"},
  };
  for (const auto& [message, entry] : mapEntries) {
    // An ASSERT because nested_type(0) is read next; a failure ends the whole test, leaving the
    // later rows unchecked. It also means that giving one of these messages a second map field or
    // another nested type requires a change here.
    ASSERT_EQ(message->nested_type_count(), 1) << message->name();
    EXPECT_EQ(message->nested_type(0)->name(), entry) << message->name();
    // protoc sets this option itself for map fields and refuses it when written by hand, so it
    // tells a real map from an ordinary nested message of the same name.
    EXPECT_TRUE(message->nested_type(0)->options().map_entry()) << message->name();
  }
}

}  // namespace
}  // namespace api
