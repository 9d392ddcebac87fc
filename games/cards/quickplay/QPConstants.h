#pragma once
// The quick-play room's variable names, the keys of the objects they hold, and the game
// states that "STT" carries. The room is the server's: the client only reads these.
//
// Values only; any thread.
#include <cstdint>
#include <string_view>

namespace jollivo::cards::QPConstants {

inline constexpr const char* DebugLogInfo = "<b><color=Orange> Quick Play </color> </b>";

enum class GameState : int32_t {
  None = 0,
  Lobby = 1,
  GameStart = 2,
  ShowQuestion = 3,
  ShowAnswers = 4,
  ShowVotes = 5,
  GameEnd = 6,
  GameAbandoned = 7,
};
// 1 to 7 their state, anything else None.
GameState StateOf(int64_t value);
std::string_view NameOf(GameState state);

// The game types a search asks for ("GTYPE").
enum class QPGameType : int32_t { Meme = 0, Tn = 1, Fib = 2 };
std::string_view WireNameOf(QPGameType type);

namespace RoomKeys {
inline constexpr const char* AllUsers = "AUSRS";
inline constexpr const char* UserVariable = "_VAR";
inline constexpr const char* UserFixed = "_FIX";
inline constexpr const char* GameId = "GID";
inline constexpr const char* GameConfig = "CFG";
inline constexpr const char* GameData = "GDATA";
inline constexpr const char* State = "STT";
inline constexpr const char* StateChangedTime = "STC";  // reserved, never read
}  // namespace RoomKeys

namespace UserInfoKeys {
inline constexpr const char* Score = "sc";
inline constexpr const char* Rank = "rk";
inline constexpr const char* TurnScore = "tsc";
inline constexpr const char* PlayedAnswerId = "pai";
inline constexpr const char* VotesReceived = "voters";
inline constexpr const char* VotedAnswerId = "vai";
inline constexpr const char* IsInactive = "act";
inline constexpr const char* IsOutOfGame = "oog";
inline constexpr const char* AnswerCards = "acs";
inline constexpr const char* Id = "id";
inline constexpr const char* PhotoUrl = "pf";
inline constexpr const char* DisplayName = "dn";
inline constexpr const char* AvatarParts = "av";
inline constexpr const char* Bot = "bot";
}  // namespace UserInfoKeys

namespace CardInfoKeys {
inline constexpr const char* Id = "id";
inline constexpr const char* Text = "txt";
inline constexpr const char* ImageUrl = "img";
inline constexpr const char* PrimaryTag = "ptag";
inline constexpr const char* SecondaryTag = "stags";
}  // namespace CardInfoKeys

namespace ConfigKeys {
inline constexpr const char* WaitTime = "wt";
inline constexpr const char* TotalTurns = "tt";
inline constexpr const char* CardCount = "scc";
inline constexpr const char* MinPlayers = "minp";
inline constexpr const char* MaxPlayers = "maxp";
inline constexpr const char* TimeDelayMap = "tds";
}  // namespace ConfigKeys

namespace GameDataKeys {
inline constexpr const char* TurnNo = "tno";
inline constexpr const char* Question = "ques";
inline constexpr const char* Answers = "anws";
}  // namespace GameDataKeys

namespace AnswerPlayedKeys {
inline constexpr const char* PlayedBy = "ply";
inline constexpr const char* VotedBy = "voters";
inline constexpr const char* AnswerCard = "ans";
}  // namespace AnswerPlayedKeys

}  // namespace jollivo::cards::QPConstants
