#pragma once
// The value sets a game's numbers stand for in the game-items document: its category, its
// play mode and its mode. The catalogue reads them from the document; the screens' helpers
// turn them into labels. Any thread.
namespace quenbrook {

enum class QBGameCategory { ePartyGame = 0, eCommonGame = 1, eSingleDeviceGame = 2 };
enum class QBGamePlayMode { ePlayWithFriends = 0, eOnline = 1, eSinglePlayer = 2, eSingleDevice = 3 };
enum class GameMode { Solo = 0, Local = 1, Multi_Single = 2, Multi_Team = 3, Multi_Group = 4 };

}  // namespace quenbrook
