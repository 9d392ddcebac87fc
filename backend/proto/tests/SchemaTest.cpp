// The schema as the backend knows it: result-code names, the order of the
// messages in each file, and the Player service's call table.

#include "backend/proto/Protos/player.grpc.pb.h"
#include "backend/proto/Protos/player.pb.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <string>
#include <utility>
#include <vector>

namespace api {
namespace {

// Compares the generated protobuf and gRPC code with expectations written out by hand. The tests
// share no state and read only the descriptors and generated helpers, so they encode no message
// and contact no server. This table feeds the result-code test, which looks each row up in both
// directions, from number to name and back. The other tests walk a descriptor by index and compare
// position as well as name, so moving a declaration fails them even where the wire format stays
// the same. A schema change therefore needs the matching change here.
const std::pair<int, const char*> kResultCodes[] = {
    {0, "SUCCESS"},
    {2, "UNKNOWN_ERROR"},
    {3, "MISSING_DATA"},
    {4, "INVALID_PLAYER"},
    {5, "SERVICE_UNAVAILABLE"},
    {10101, "PLAYER_VALDATEUSERNAME_NONUNIQUE_NAME"},
    {10102, "PLAYER_VALDATEUSERNAME_INVALID_NAME"},
    {10201, "PLAYER_REGISTERPROFILE_NONUNIQUE_NAME"},
    {10202, "PLAYER_REGISTERPROFILE_INVALID_NAME"},
    {10203, "PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED"},
    {10204, "PLAYER_REGISTERPROFILE_ALREADY_REGISTERED"},
    {10205, "PLAYER_REGISTERPROFILE_INVALID_IDENTITY"},
    {10206, "PLAYER_REGISTERPROFILE_BANNED_DEVICE"},
    {10207, "PLAYER_REGISTERPROFILE_SESSION_FAILED"},
    {10208, "PLAYER_REGISTERPROFILE_SESSION_MISMATCH"},
    {10209, "PLAYER_REGISTERPROFILE_NOT_RESTORABLE"},
    {10210, "PLAYER_REGISTERPROFILE_MISSING_IDENTITY"},
    {10301, "PLAYER_RESTOREPROFILE_PROOF_VALIDATION_FAILED"},
    {10302, "PLAYER_RESTOREPROFILE_BANNED_DEVICE"},
    {10303, "PLAYER_RESTOREPROFILE_SESSION_FAILED"},
    {10304, "PLAYER_RESTOREPROFILE_SESSION_MISMATCH"},
    {10305, "PLAYER_RESTOREPROFILE_NOT_RESTORABLE"},
    {10401, "PLAYER_REGISTERFORGAME_ALREADY_REGISTERED"},
    {10402, "PLAYER_REGISTERFORGAME_INVALID_GAME"},
    {10501, "PLAYER_GETOTP_SEND_FAILED"},
    {10601, "PLAYER_CREATESESSION_DEVICE_BANNED"},
    {10602, "PLAYER_CREATESESSION_PLAYER_BANNED"},
    {10603, "PLAYER_CREATESESSION_PLAYER_COOLDOWN"},
    {10604, "PLAYER_CREATESESSION_SESSION_MISMATCH"},
    {10701, "PLAYER_VALIDATESESSION_SESSION_EXPIRED"},
    {10702, "PLAYER_VALIDATESESSION_INVALID_TOKEN"},
    {10703, "PLAYER_VALIDATESESSION_SESSION_MISMATCH"},
    {10901, "PLAYER_UPDATEPLAYER_NONUNIQUE_NAME"},
    {10902, "PLAYER_UPDATEPLAYER_INVALID_NAME"},
    {11001, "PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME"},
    {11101, "PLAYER_UPDATEPLAYERFORGAME_NOT_REGISTERED_FOR_GAME"},
    {11201, "PLAYER_GENERATEREFERALCODE_PLAYER_NOT_FOUND"},
    {11301, "PLAYER_CONSUMEREFERALCODE_CODE_NOT_FOUND"},
    {11401, "PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY"},
    {11501, "PLAYER_CLAIMESCROW_NO_REWARDS"},
    {20201, "CONFIG_FETCHCONFIG_INVALID_CONFIG_ID"},
    {30101, "CHANNEL_URL_AND_NAME_MISMATCH"},
    {30201, "MESSAGE_TYPE_MISMATCH"},
    {30301, "CHAT_FETCHCHANNEL_NOT_A_MEMBER"},
    {40101, "ANALYTICS_PUBLISHEVENTS_PUBLISH_FAILED"},
    {50101, "MAINTENANCE_RELOADCONFIG_FAILED"},
    {60101, "TOURNAMENT_FETCH_INVALID_TOURNAMENT"},
    {70101, "PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY"},
    {70102, "PURCHASE_MAKE_PURCHASE_INVALID_RECEIPT"},
    {70103, "PURCHASE_MAKE_PURCHASE_INVALID_COST"},
    {70104, "PURCHASE_MAKE_PURCHASE_ALREADY_CONSUMED"},
    {80101, "CALENDER_REWARD_INVALID_TOKEN"},
    {80102, "CALENDER_REWARD_ALREADY_CLIAMED"},
    {80103, "CALENDER_REWARD_NOT_AVAILABLE"},
    {90101, "REQUEST_SEND_INVALID"},
    {100101, "AUDIO_START_CALL_UNAUTHORIZED"},
    {100102, "AUDIO_START_CALL_ALREADY_STARTED"},
    {100201, "AUDIO_CALL_STATUS_UNAUTHORIZED"},
    {100202, "AUDIO_CALL_STATUS_NOT_FOUND"},
    {100301, "AUDIO_CLAIM_ADMIN_UNAUTHORIZED"},
    {100302, "AUDIO_CLAIM_ADMIN_INCONSISTENT"},
    {100303, "AUDIO_CLAIM_ADMIN_SWITCHING_DISABLED"},
    {100304, "AUDIO_CLAIM_ADMIN_LOCK_NOT_ACQUIRED"},
    {100305, "AUDIO_CLAIM_ADMIN_CALL_NOT_FOUND"},
    {100401, "AUDIO_UPDATE_CALL_UNAUTHORIZED"},
    {100402, "AUDIO_UPDATE_CALL_FAILED"},
    {100501, "AUDIO_END_CALL_UNAUTHORIZED"},
    {100502, "AUDIO_END_CALL_ALREADY_ENDED"},
};

// The equal counts and the row-by-row lookup work together. The 68 rows are distinct and each must
// be found in the enum, so an enum of exactly 68 values has none left over. A code added to the
// schema alone fails the descriptor count, and one added to the table alone fails the first
// assertion.
TEST(ResultCodes, EveryCodeHasItsNameAndNoOtherCodeIsNamed) {
  ASSERT_EQ(std::size(kResultCodes), 68u);
  EXPECT_EQ(ErrorCode_descriptor()->value_count(), 68);
  for (const auto& [number, name] : kResultCodes) {
    // A number the enum lacks gives an empty name here, so the comparison fails and prints the
    // number. The left side is a std::string, which makes this a comparison of text and not of
    // pointers.
    EXPECT_EQ(ErrorCode_Name(static_cast<ErrorCode>(number)), name) << number;
    // Starts at 0, which is SUCCESS. A failed parse leaves it there, so for a row other than the
    // first the number check below fails as well.
    ErrorCode parsed{};
    EXPECT_TRUE(ErrorCode_Parse(name, &parsed)) << name;
    EXPECT_EQ(parsed, number) << name;
  }
  // 1 is the gap between SUCCESS at 0 and UNKNOWN_ERROR at 2, and 12345 lies between the blocks
  // that end at 11501 and begin at 20201. Filling the gap at 1 would fail this line as well as the
  // count.
  EXPECT_FALSE(ErrorCode_IsValid(1));
  EXPECT_FALSE(ErrorCode_IsValid(12345));
}

// Lists only the top-level messages, by short name and in declaration order. Nested types,
// including the entry types protobuf makes for map fields, do not appear, which is why the test
// below looks at those of PlayerGame separately.
std::vector<std::string> MessageNames(const google::protobuf::FileDescriptor* file) {
  std::vector<std::string> names;
  for (int i = 0; i < file->message_type_count(); ++i) names.push_back(file->message_type(i)->name());
  return names;
}

TEST(Schema, MessagesStandInTheirFilesInDeclarationOrder) {
  EXPECT_EQ(Status::descriptor()->file()->name(), "Protos/base.proto");
  EXPECT_EQ(MessageNames(Status::descriptor()->file()),
            (std::vector<std::string>{"Status", "PlayerGame", "PlayerReference", "PlayerDescriptions",
                                      "PlayerDescription", "Value", "Inventory", "ModItem", "PreparingItem",
                                      "EquippedItem", "RewardList", "Reward", "MultiLineText", "Resource"}));
  // index() is the message's zero-based place in its file, so the first of the 14 names above has
  // 0 and the last has 13. This ties the C++ classes to their slots, where the list compares names
  // alone.
  EXPECT_EQ(Status::descriptor()->index(), 0);
  EXPECT_EQ(Resource::descriptor()->index(), 13);
  // Protobuf turns a map field into a nested entry type named after the field, so a wallet map
  // yields WalletEntry. The count is asserted first because nested_type(1) must not be asked for
  // when fewer than two exist.
  ASSERT_EQ(PlayerGame::descriptor()->nested_type_count(), 2);
  EXPECT_EQ(PlayerGame::descriptor()->nested_type(0)->name(), "WalletEntry");
  EXPECT_EQ(PlayerGame::descriptor()->nested_type(1)->name(), "StatsEntry");

  EXPECT_EQ(PlayerProfile::descriptor()->file()->name(), "Protos/player.proto");
  // 22 request and reply pairs come first, then four record types. The pairs do not follow the
  // call order of the service exactly: GameRegistrationRequest stands before OtpRequest here,
  // while GetOtp comes before RegisterForGame in the call table below.
  EXPECT_EQ(MessageNames(PlayerProfile::descriptor()->file()),
            (std::vector<std::string>{
                "ValidateUsernameRequest", "ValidateUsernameReply", "ProfileRegistrationRequest",
                "ProfileRegistrationReply", "ProfileRestoreRequest", "ProfileRestoreReply", "GameRegistrationRequest",
                "GameRegistrationReply", "OtpRequest", "OtpReply", "CreateSessionRequest", "CreateSessionReply",
                "CreateSystemSessionRequest", "CreateSystemSessionReply", "ValidateSessionRequest",
                "ValidateSessionReply", "GetPlayerRequest", "GetPlayerReply", "UpdatePlayerRequest",
                "UpdatePlayerReply", "GetPlayerForGameRequest", "GetPlayerForGameReply", "UpdatePlayerForGameRequest",
                "UpdatePlayerForGameReply", "SearchPlayersRequest", "SearchPlayersReply", "ReferalCodeRequest",
                "ReferalCodeReply", "ConsumeCodeRequest", "ConsumeCodeReply", "GetClientManagedPlayerRequest",
                "GetClientManagedPlayerReply", "UpdateClientManagedPlayerRequest", "UpdateClientManagedPlayerReply",
                "DescribePlayersRequest", "DescribePlayersReply", "SyncContactsRequest", "SyncContactsReply",
                "GetEscrowsRequest", "GetEscrowsReply", "ClaimEscrowRequest", "ClaimEscrowReply",
                "ChargeWalletRequest", "ChargeWalletReply", "PlayerProfile", "ProfileIdentity", "Contact", "Escrow"}));
}

// One expected call. The message names leave out the package, which the test prepends, and the
// row's place in the array is the expected method index.
struct Rpc {
  const char* name;
  const char* request;
  const char* reply;
};

TEST(PlayerService, HasTheTwentyTwoUnaryCallsInTableOrderUnderTheirPaths) {
  // Request and reply names are spelled out because they cannot be derived from the call's name:
  // RegisterForGame takes a GameRegistrationRequest, and ConsumeReferalCode a ConsumeCodeRequest.
  const Rpc table[] = {
      {"ValidateUsername", "ValidateUsernameRequest", "ValidateUsernameReply"},
      {"RegisterProfile", "ProfileRegistrationRequest", "ProfileRegistrationReply"},
      {"RestoreProfile", "ProfileRestoreRequest", "ProfileRestoreReply"},
      {"GetOtp", "OtpRequest", "OtpReply"},
      {"RegisterForGame", "GameRegistrationRequest", "GameRegistrationReply"},
      {"CreateSession", "CreateSessionRequest", "CreateSessionReply"},
      {"CreateSystemSession", "CreateSystemSessionRequest", "CreateSystemSessionReply"},
      {"ValidateSession", "ValidateSessionRequest", "ValidateSessionReply"},
      {"GetPlayer", "GetPlayerRequest", "GetPlayerReply"},
      {"UpdatePlayer", "UpdatePlayerRequest", "UpdatePlayerReply"},
      {"GetPlayerForGame", "GetPlayerForGameRequest", "GetPlayerForGameReply"},
      {"UpdatePlayerForGame", "UpdatePlayerForGameRequest", "UpdatePlayerForGameReply"},
      {"SearchPlayers", "SearchPlayersRequest", "SearchPlayersReply"},
      {"GenerateReferalCode", "ReferalCodeRequest", "ReferalCodeReply"},
      {"ConsumeReferalCode", "ConsumeCodeRequest", "ConsumeCodeReply"},
      {"GetClientManagedPlayer", "GetClientManagedPlayerRequest", "GetClientManagedPlayerReply"},
      {"UpdateClientManagedPlayer", "UpdateClientManagedPlayerRequest", "UpdateClientManagedPlayerReply"},
      {"DescribePlayers", "DescribePlayersRequest", "DescribePlayersReply"},
      {"SyncContacts", "SyncContactsRequest", "SyncContactsReply"},
      {"GetEscrows", "GetEscrowsRequest", "GetEscrowsReply"},
      {"ClaimEscrow", "ClaimEscrowRequest", "ClaimEscrowReply"},
      {"ChargeWallet", "ChargeWalletRequest", "ChargeWalletReply"},
  };
  const auto* file = PlayerProfile::descriptor()->file();
  // Must hold before service(0) is read, as an index past the last service is not valid.
  ASSERT_EQ(file->service_count(), 1);
  const auto* service = file->service(0);
  // The name comes from two generators, the gRPC class and the protobuf descriptor, and both must
  // agree because a gRPC path is built from it, as in /api.Player/GetOtp. The std::string wrapper
  // makes EXPECT_EQ compare text; two char pointers would be compared by address.
  EXPECT_EQ(std::string(Player::service_full_name()), "api.Player");
  EXPECT_EQ(service->full_name(), "api.Player");
  // Fatal on purpose of the loop below, which uses the service's own count to index the table: a
  // 23rd method would read past the last row.
  ASSERT_EQ(service->method_count(), static_cast<int>(std::size(table)));
  for (int i = 0; i < service->method_count(); ++i) {
    const auto* method = service->method(i);
    EXPECT_EQ(method->name(), table[i].name);
    // Compares the full name, so a message of the same short name in another package does not
    // pass. Row 3 expects api.OtpRequest.
    EXPECT_EQ(method->input_type()->full_name(), std::string("api.") + table[i].request);
    EXPECT_EQ(method->output_type()->full_name(), std::string("api.") + table[i].reply);
    // A call is unary only if neither side streams, so either flag alone fails the check.
    EXPECT_FALSE(method->client_streaming() || method->server_streaming()) << method->name();
  }
}

}  // namespace
}  // namespace api
