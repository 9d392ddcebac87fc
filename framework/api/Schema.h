/*
 * Names JSON members as string constants, grouped by the kind of document they appear in, next to
 * HTTP status texts and data set labels. A nested Fields struct holds the keys of an object one
 * level down: a reader takes "message" from a request, then looks up "ctitle" inside it. The
 * struct is part of the meaning, since one name can stand for different texts: SenderName is "sn"
 * in APIRequest and "nm" in Request. All are plain const char*, so the compiler accepts a key from
 * the wrong struct, and the lookup then misses at run time.
 */
#pragma once
// Every JSON key the REST client exchanges with its backend, in one place, so request
// builders, reply handlers and the models read their keys from here and nowhere else.
//
// The texts are the backend's and fixed by it, spellings included: several names share one
// key ("tp", "rp", "io"), and a request's push flag is "psuh" while a stored request's is
// "push". Plain constants; any thread.
//
//   doc->set(Schema::APIRequest::PlayerId, id);              // "_id"
//   Schema::Player::FormatName("Ann", 7);                     // "Ann#7"
#include <cstdint>
#include <string>
#include <string_view>

namespace vintor::api {

// HTTP status codes as the pipeline finds them in error texts and status lines.
struct ErrorCodes {
  // Texts, not numbers. Compare them by content, for instance through std::string_view: == between
  // two const char* compares addresses, and an int 404 has to be turned into "404" first.
  static constexpr const char* BAD_REQUEST = "400";
  static constexpr const char* UNAUTHORIZED = "401";
  static constexpr const char* FORBIDDEN = "403";
  static constexpr const char* NOT_FOUNT = "404";
  static constexpr const char* DEVICE_CONFLICT = "409";
};

// Version labels of the data sets the backend serves.
struct DataVersionLabels {
  static constexpr const char* InGameElementsVersion = "";
  static constexpr const char* PlayerLevelsVersion = "";
  // Labels are text as well, so "1.0" and "1.00" are two different labels although they are equal
  // as numbers.
  static constexpr const char* StoreItemsVersion = "1.0";
  static constexpr const char* CharactersVersion = "1.0";
  static constexpr const char* GameSettings = "1.0";
  static constexpr const char* AvatarPartsVersion = "1.0";
};

namespace Schema {

// Keys of request payloads.
struct APIRequest {
  static constexpr const char* ApplicationId = "aid";
  // ApplicationVersion "av", APIVersion "api" and AppVersion "vr" are three separate members and
  // can stand side by side in one payload.
  static constexpr const char* ApplicationVersion = "av";
  static constexpr const char* APIVersion = "api";
  static constexpr const char* SessionId = "si";
  // The player's id goes under "_id", while the general Id further down is "id". Both can be in
  // one payload without touching each other, and swapping them puts the id in a member the other
  // name's reader never looks at.
  static constexpr const char* PlayerId = "_id";
  static constexpr const char* DeviceId = "di";
  static constexpr const char* DeviceType = "dt";
  static constexpr const char* DeviceToken = "dtk";
  static constexpr const char* Email = "em";
  static constexpr const char* Password = "pwd";
  static constexpr const char* FacebookId = "fbid";
  static constexpr const char* FacebookToken = "fbtk";
  static constexpr const char* PhoneNumbers = "ph";
  // Name is "nm" and SenderName is "sn" in a payload. In a stored request the sender's name is
  // itself under "nm", so the key to use depends on the direction of the message.
  static constexpr const char* Name = "nm";
  static constexpr const char* PlayerNameSuffix = "nms";
  static constexpr const char* Wallet = "wlt";
  static constexpr const char* GameData = "gd";
  // Has the same text as IsOffer. An object holds one value per key, so a payload that sets both
  // keeps a single "io", and its reader gets either the items or the flag.
  static constexpr const char* ItemsOwned = "io";
  static constexpr const char* ItemsUnlocked = "iu";
  static constexpr const char* ItemsEquipped = "eq";
  static constexpr const char* ItemId = "it";
  static constexpr const char* Currency = "cu";
  static constexpr const char* AppVersion = "vr";
  static constexpr const char* AppBuildNo = "ab";
  static constexpr const char* PageNumber = "pg";
  // RecordsPerPage, PageSize and ReportedPlayerId are all "rp". The first two are interchangeable;
  // the third puts a player's id where a paged call has its page size, so don't mix a report and
  // paging in one object.
  static constexpr const char* RecordsPerPage = "rp";
  // RequestType, OfferType and Type all write "tp". A stored request has its type under "type"
  // instead, so reading one back with this key finds nothing.
  static constexpr const char* RequestType = "tp";
  // SearchById is "sid" too, so one object can't carry a sender's id and a search by id at once.
  static constexpr const char* SenderId = "sid";
  static constexpr const char* SenderEquipped = "seq";
  static constexpr const char* SenderAvatarURL = "sav";
  static constexpr const char* ReceiverId = "rid";
  static constexpr const char* Data = "data";
  static constexpr const char* Signature = "sg";
  static constexpr const char* IsPush = "psuh";
  static constexpr const char* PushMessage = "message";
  static constexpr const char* ExpiryTime = "ets";
  static constexpr const char* Action = "action";
  static constexpr const char* FriendId = "fid";
  // The same member as Label: "lbl" holds one or the other, never both.
  static constexpr const char* SyncVersion = "lbl";
  static constexpr const char* OperatingSystem = "os";
  static constexpr const char* DeviceFamily = "df";
  static constexpr const char* DeviceName = "dn";
  static constexpr const char* Carrier = "cr";
  static constexpr const char* Language = "ln";
  static constexpr const char* Country = "ct";
  static constexpr const char* OneSignalId = "osid";
  static constexpr const char* GooglePlayId = "gpid";
  static constexpr const char* GameCenterId = "gcid";
  static constexpr const char* InGame = "ig";
  static constexpr const char* TimeZone = "tz";
  static constexpr const char* RoomId = "rm";
  static constexpr const char* IsPrivate = "ipt";
  static constexpr const char* GameType = "gt";
  static constexpr const char* OfferType = "tp";
  static constexpr const char* Type = "tp";
  static constexpr const char* Title = "ttl";
  static constexpr const char* Key = "key";
  static constexpr const char* Text = "txt";
  static constexpr const char* Label = "lbl";
  static constexpr const char* LastSyncedTimestamp = "lsts";
  static constexpr const char* LastDataSynchedVersion = "ldsv";
  static constexpr const char* PStats = "pstats";
  static constexpr const char* Ping = "png";
  static constexpr const char* FPS = "fps";
  static constexpr const char* GameElementId = "ge";
  static constexpr const char* CustomData = "cd";
  static constexpr const char* ApplicableToId = "at";
  static constexpr const char* EscrowId = "eid";
  static constexpr const char* ItemQuantity = "qt";
  static constexpr const char* PushProviderId = "prID";
  static constexpr const char* CharacterId = "cm";
  // Three letters here, but the player's document has its flag under "fl". A value copied from one
  // to the other needs both constants.
  static constexpr const char* Flag = "flg";
  static constexpr const char* GameId = "gmid";
  static constexpr const char* RoundId = "rdid";
  static constexpr const char* RoundType = "rdtp";
  static constexpr const char* MatchId = "mid";
  static constexpr const char* MatchType = "mt";
  static constexpr const char* TeamDidWin = "tw";
  static constexpr const char* Rounds = "rds";
  static constexpr const char* EventPosition = "epos";
  static constexpr const char* IsOffer = "io";
  static constexpr const char* Id = "id";
  static constexpr const char* PricingPkgId = "pkid";
  static constexpr const char* Source = "src";
  static constexpr const char* SenderName = "sn";
  static constexpr const char* SenderAppliedMods = "sam";
  static constexpr const char* RequestAccept = "ac";
  static constexpr const char* InboxDeleted = "dlt";
  static constexpr const char* InboxRead = "rd";
  // Mixed case, like "prID" above. JSON member names are case-sensitive, so "toids" would be
  // another member.
  static constexpr const char* ToIds = "toIds";
  static constexpr const char* SearchTerm = "st";
  static constexpr const char* SearchById = "sid";
  static constexpr const char* ReturnFriendModel = "fmo";
  // Same text as RecordsPerPage; setting both in one payload just overwrites the first value with
  // the second.
  static constexpr const char* PageSize = "rp";
  static constexpr const char* FriendIds = "fids";
  static constexpr const char* Locale = "lc";
  static constexpr const char* BlockedId = "bid";
  static constexpr const char* ReportedPlayerId = "rp";
  // Also the text of Player::Referrer. "rf" means one thing in a report and another in the
  // player's document, so the key alone doesn't tell which is meant.
  static constexpr const char* ReportedFor = "rf";
  static constexpr const char* ReportingInformation = "inf";
  static constexpr const char* AvatarParts = "avparts";
  static constexpr const char* OfferId = "oid";
  static constexpr const char* ClaimNumber = "no";
  static constexpr const char* Username = "un";

  struct WalletFields {
    static constexpr const char* Coins = "coins";
    static constexpr const char* diamonds = "diamonds";
  };
  // TotalRaces and TotalTrophies are one member, "tr". Writing 12 races and then 300 trophies
  // leaves "tr" at 300, and both names read 300 back.
  struct GameDataFields {
    static constexpr const char* TotalRaces = "tr";
    static constexpr const char* TotalWins = "win";
    static constexpr const char* TotalHits = "hit";
    static constexpr const char* TotalDeaths = "dth";
    static constexpr const char* TotalTrophies = "tr";
  };
  // Player uses this same struct through an alias, so a key changed here changes for payloads and
  // for the player's document together.
  struct ItemsOwnedFields {
    static constexpr const char* Id = "id";
    static constexpr const char* Type = "tp";
    static constexpr const char* ExpiryTimeStamp = "ets";
  };
  // Shared with Request by alias: the PushMessage model reads its title, text and group through
  // these keys. They differ from the payload's own Title "ttl" and Text "txt", which belong one
  // level up.
  struct PushMessageFields {
    static constexpr const char* Title = "ctitle";
    static constexpr const char* Text = "ctext";
    static constexpr const char* GroupKey = "gkey";
    static constexpr const char* GroupDescription = "gdesc";
  };
  // Both texts repeat those of the outer GameElementId and Currency, so only the nesting level
  // tells them apart.
  struct InGameFields {
    static constexpr const char* GameElementId = "ge";
    static constexpr const char* Currency = "cu";
  };
};

// Keys of replies: the top level, then the members inside "result".
struct APIResponse {
  // Several of these texts occur again in ResultFields, among them "player" and "updated". Check
  // which level a handler holds before picking the constant, because a lookup on the wrong one
  // compiles just the same.
  static constexpr const char* Error = "error";
  static constexpr const char* Response = "response";
  static constexpr const char* Player = "player";
  static constexpr const char* Status = "status";
  static constexpr const char* Success = "success";
  static constexpr const char* Deleted = "deleted";
  static constexpr const char* Result = "result";
  static constexpr const char* Message = "msg";
  static constexpr const char* Invited = "invited";
  static constexpr const char* Accepted = "accepted";
  static constexpr const char* Updated = "updated";

  struct ResultFields {
    // A result's id is "_id", as in the player, player summary and request structs below, not the
    // "id" of owned items.
    static constexpr const char* Id = "_id";
    static constexpr const char* Created = "created";
    static constexpr const char* Updated = "updated";
    static constexpr const char* Banned = "banned";
    static constexpr const char* SessionId = "si";
    static constexpr const char* Exists = "exists";
    static constexpr const char* Player = "player";
    static constexpr const char* PlayerStats = "stats";
    static constexpr const char* BlockedIds = "blocked";
    static constexpr const char* InGame = "ig";
    static constexpr const char* Valid = "valid";
    static constexpr const char* Data = "data";
    static constexpr const char* NotFound = "nf";
    static constexpr const char* Killed = "killed";
    static constexpr const char* Removed = "removed";
    static constexpr const char* Requests = "requests";
    static constexpr const char* Messages = "messages";
    static constexpr const char* Users = "users";
    static constexpr const char* FriendRequests = "fr";
    static constexpr const char* MatchRequests = "mr";
    static constexpr const char* Friends = "friends";
    static constexpr const char* URLForCountry = "ufc";
    // Keys for whole data sets mix styles: "InGameElements", "StoreItems", "GameSettings" and
    // "EmoteItems" are capitalised, "characters" and "avparts" are not. Copy the exact case.
    static constexpr const char* GameElements = "InGameElements";
    static constexpr const char* StoreItems = "StoreItems";
    static constexpr const char* AvatarParts = "avparts";
    static constexpr const char* Characters = "characters";
    static constexpr const char* GameSettings = "GameSettings";
    static constexpr const char* ServerTimeStamp = "sts";
    static constexpr const char* EndTime = "et";
    static constexpr const char* Offers = "offers";
    static constexpr const char* OfferedItems = "offereditems";
    // ClaimedRewards has this text too. The two names can't be told apart in a reply, so a handler
    // has to know from the call it made which list "rewards" is.
    static constexpr const char* WeeklyRewards = "rewards";
    static constexpr const char* UnlockedItems = "unlocked";
    static constexpr const char* RewardedItems = "rewarded";
    static constexpr const char* BreakDown = "breakdown";
    static constexpr const char* LeaderboardResults = "lb";
    static constexpr const char* PlayersTournamentStats = "ps";
    static constexpr const char* PlayersTournamentRank = "rk";
    // The same "pg" and "rp" as in payloads and in Leaderboard, so page numbers and sizes are read
    // with the keys they were sent with.
    static constexpr const char* PageNumber = "pg";
    static constexpr const char* RecordsPerPage = "rp";
    static constexpr const char* GracePeriod = "gp";
    static constexpr const char* Tournament = "tournament";
    static constexpr const char* Pending = "pending";
    static constexpr const char* ClaimedRewards = "rewards";
    static constexpr const char* Joined = "joined";
    // EscrowList and EscrowRewards both read "escrows"; EscrowData, "escdata", is a separate
    // member.
    static constexpr const char* EscrowList = "escrows";
    static constexpr const char* EscrowRewards = "escrows";
    static constexpr const char* EscrowData = "escdata";
    static constexpr const char* GameEventSets = "sets";
    static constexpr const char* Ranks = "ranks";
    static constexpr const char* Tournaments = "tournaments";
    static constexpr const char* EmoteItems = "EmoteItems";
    static constexpr const char* AutoLogin = "auto";

    struct InGameFields {
      // The same text as APIResponse::Success but one level further in; reading it from the top of
      // the reply gives the outer "success" instead.
      static constexpr const char* Success = "success";
    };
  };
};

// Keys of the signed-in player's document.
struct Player {
  static constexpr const char* DeviceId = "di";
  static constexpr const char* DeviceType = "dt";
  static constexpr const char* DeviceToken = "dtk";
  static constexpr const char* Email = "em";
  static constexpr const char* FacebookId = "fbid";
  static constexpr const char* FacebookToken = "fbtk";
  static constexpr const char* PhoneNumbers = "ph";
  // From here through ItemsUnlocked the texts equal those the payload struct uses for the same
  // data, so change them in both places or a written value won't be found when read.
  static constexpr const char* PlayerId = "_id";
  static constexpr const char* PlayerName = "nm";
  static constexpr const char* PlayerNameSuffix = "nms";
  static constexpr const char* Wallet = "wlt";
  static constexpr const char* GameData = "gd";
  static constexpr const char* ItemsOwned = "io";
  static constexpr const char* ItemsEquipped = "eq";
  static constexpr const char* ItemsUnlocked = "iu";
  static constexpr const char* OneSignalId = "osid";
  static constexpr const char* PhotoUrl = "phurl";
  static constexpr const char* LastName = "lnm";
  static constexpr const char* CreationTime = "cts";
  static constexpr const char* LastSignInTime = "lts";
  static constexpr const char* UnlockedContent = "uc";
  static constexpr const char* GameFeaturesUnlocked = "fu";
  // Referrer and ReferrerJson are two members, "rf" and "rf_json"; neither stands in for the
  // other.
  static constexpr const char* Referrer = "rf";
  static constexpr const char* ReferrerJson = "rf_json";
  static constexpr const char* ClientStats = "cst";
  // ItemsEquippedFields has "avparts" as well, so the key can be found both on the player and
  // among the equipped items.
  static constexpr const char* AvatarParts = "avparts";
  static constexpr const char* CurrentCharacter = "curr_char";
  static constexpr const char* CurrentCharacterColour = "curr_char_col";
  static constexpr const char* Country = "ct";
  static constexpr const char* Flag = "fl";

  using ItemsOwnedFields = APIRequest::ItemsOwnedFields;
  // Shares its name with APIRequest::GameDataFields but no key: "pts" and "xp" here, "tr", "win",
  // "hit" and "dth" there. Write the outer struct out when using either.
  struct GameDataFields {
    static constexpr const char* TotalScore = "pts";
    static constexpr const char* XP = "xp";
  };
  // Again a namesake of a payload struct with other contents: "coins" and "diamonds" aren't named
  // here, nor "jvcash" there.
  struct WalletFields {
    static constexpr const char* JollivoCash = "jvcash";
  };
  struct ItemsEquippedFields {
    static constexpr const char* Character = "char";
    static constexpr const char* AvatarParts = "avparts";
  };
  struct ClientStatsFields {
    static constexpr const char* Public = "pbl";
    static constexpr const char* Private = "pvt";
  };

  // The name a player is shown by: "Ann" with suffix 7 is "Ann#7"; suffix 0 is no suffix.
  static std::string FormatName(std::string_view name, std::int32_t suffix);
};

// Keys of another player's summary.
struct PlayerInfo {
  static constexpr const char* Id = "_id";
  // Here "av" is the avatar's address; in a payload it is the application version. A request
  // carries its sender's avatar under "sav", and the signed-in player's photo is "phurl".
  static constexpr const char* AvatarURL = "av";
  static constexpr const char* FacebookId = "fbid";
  static constexpr const char* PlayerName = "nm";
  static constexpr const char* ItemsEquipped = "eq";
  static constexpr const char* GameData = "gd";
};

// Keys of a friend or match request.
struct Request {
  static constexpr const char* Id = "_id";
  static constexpr const char* SenderId = "sid";
  // Differs from the payload's "sn", as Type "type" differs from "tp". The sender, receiver,
  // avatar, equipment, data, expiry, message and signature keys are the same in both structs.
  static constexpr const char* SenderName = "nm";
  static constexpr const char* ReceiverId = "rid";
  static constexpr const char* Type = "type";
  static constexpr const char* SenderAvatarURL = "sav";
  static constexpr const char* SenderEqupipped = "seq";
  static constexpr const char* Data = "data";
  static constexpr const char* ExpiryTimestamp = "ets";
  static constexpr const char* IsPush = "push";
  static constexpr const char* PushMessage = "message";
  static constexpr const char* Signature = "sg";

  using PushMessageFields = APIRequest::PushMessageFields;
};

// Keys of a leaderboard page.
struct Leaderboard {
  // These repeat the texts in ResultFields, where the list is called LeaderboardResults; a changed
  // key has to be changed in both.
  static constexpr const char* PageNo = "pg";
  static constexpr const char* ResultsPerPage = "rp";
  static constexpr const char* LeaderboardItems = "lb";
};

}  // namespace Schema
}  // namespace vintor::api
