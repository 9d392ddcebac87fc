/*
 * Finds what the chat window shows by filtering dump lines on a path prefix and a piece of text,
 * and opens the window by tapping through the screens before it. Drawn is the base of the message,
 * card and game lookups, which differ in the prefix and text they pass and in what they cut from
 * the line.
 */
#include "devserver/testing/ChatWindowSteps.h"

#include "devserver/testing/Commands.h"

namespace devserver::testing {

// Both tests run on the raw line, so `holding` may match in the path as well as in the text, and
// must be written as the dump escapes it.
std::vector<std::string> Drawn(Party& party, int index, const std::string& prefix, const std::string& holding) {
  std::vector<std::string> found;
  for (const std::string& line : party.dump(index))
    if (line.starts_with(prefix) && line.find(holding) != std::string::npos) found.push_back(line);
  return found;
}

std::string PathOf(const std::string& line) { return line.substr(0, line.find(' ')); }

int RowsSaying(Party& party, int index, const std::string& text) {
  int rows = 0;
  // The quotes on both sides make the match exact: "hi" does not count a row saying "hi there".
  for (const std::string& line : Drawn(party, index, std::string(kChatWindow) + "List/Messages/Item_", "\"" + text + "\""))
    if (line.find(" label ") != std::string::npos) ++rows;
  return rows;
}

std::string CardStatus(Party& party, int index) {
  const std::vector<std::string> lines =
      Drawn(party, index, std::string(kChatWindow) + "List/Messages/", "/InviteView/Content/Status/StatusView/Header ");
  if (lines.empty()) return "";
  const size_t open = lines.front().find('"');
  // Takes what lies between the line's first and last quote, still escaped as in the dump; with
  // several cards, the first line listed counts.
  return lines.front().substr(open + 1, lines.front().rfind('"') - open - 1);
}

std::string GameInTheStrip(Party& party, int index, const std::string& title) {
  std::string caption;
  // The result of runUntil is not needed: a caption left empty tells that the time ran out.
  party.runUntil([&] {
    const std::vector<std::string> titles = Drawn(party, index, std::string(kChatWindow) + "Games/", "\"" + title + "\"");
    if (!titles.empty()) caption = PathOf(titles.front());
    return !caption.empty();
  }, 600);
  // Cuts the title's own name off to give the tile: ".../Item_0/Title" becomes ".../Item_0". An
  // empty caption has no slash and stays "".
  return caption.substr(0, caption.rfind('/') == std::string::npos ? 0 : caption.rfind('/'));
}

void OpenChatFromTheChatTab(Party& party, int index, Way way) {
  // A tap as soon as the tab shows: the bar's own delayed first choice must not undo it.
  party.act(index, untilVisible("QBMain/HUD/TabBar/Grid/Chat"));
  party.act(index, tap("QBMain/HUD/TabBar/Grid/Chat"));
  party.act(index, untilVisible("QBMain/ConversationList/List"));
  std::string opener = "QBMain/ConversationList/List/ConversationRow(Clone)";
  if (way == Way::Picker) {
    opener = "QBMain/FriendSelect/Friends/List/Item_0/Chat_Btn";
    party.act(index, tap("QBMain/HUD/TitleBar/Next"));
  }
  // Either way ends in the same wait and tap; the picker differs in its opener and in the extra
  // tap on Next that brings it up.
  party.act(index, untilVisible(opener));
  party.act(index, tap(opener));
  party.act(index, untilVisible(kChatInput));
}

}  // namespace devserver::testing
