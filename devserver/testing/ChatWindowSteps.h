#pragma once
// A party's player in the chat window, as a person sees and works it:
// - Drawn: the drawn items of the player's screen under a path prefix whose dump line holds a
//   text, from the back; PathOf: the path of such a line.
// - RowsSaying: the window's message rows that show exactly that text.
// - CardStatus: the status line of the invite card in the open window ("" while none shows).
// - GameInTheStrip: the tile of the game with that title in the window's game strip, once the
//   strip lists it (within 600 frames); "" when it does not.
// - OpenChatFromTheChatTab: the chat with the player's one friend, opened from the Chat tab by
//   the friend's chat button in the picker behind the create button, or by the chat's row in
//   the list; it waits for the window's input.
//
//   OpenChatFromTheChatTab(party, 1, Way::Picker);
//   party.runUntil([&] { return RowsSaying(party, 1, "hi") == 1; }, 600);
#include <string>
#include <vector>

#include "devserver/testing/Party.h"

namespace devserver::testing {

inline constexpr const char* kChatWindow = "QBMain/Conversation/";
inline constexpr const char* kChatInput = "QBMain/Conversation/Typing/ChatInput/Input";
inline constexpr const char* kChatSend = "QBMain/Conversation/Typing/ChatInput/Send";

std::vector<std::string> Drawn(Party& party, int index, const std::string& prefix, const std::string& holding);
std::string PathOf(const std::string& line);
int RowsSaying(Party& party, int index, const std::string& text);
std::string CardStatus(Party& party, int index);
std::string GameInTheStrip(Party& party, int index, const std::string& title);
enum class Way { Picker, ListRow };
void OpenChatFromTheChatTab(Party& party, int index, Way way);

}  // namespace devserver::testing
