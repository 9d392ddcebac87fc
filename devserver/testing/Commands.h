#pragma once
// The control-channel commands the party runs send most, written once:
// - until: waits, at most maxFrames, for the query's fields as they stand inside its braces
//   (`"log":"…"`, `"visible":"…"`, `"text":"…","equals":"…"`); untilLog, untilVisible and
//   untilText are its forms for one log line, one object on screen, one label's exact text.
// - tap: a tap on the object at the path.
// Each answers the command's text, for Party::act or AppProcess::command. TextOf and Visible
// ask one process and answer its reply: the label's text, whether the object is on screen.
// A path or text is put in as it stands: a quote or backslash in it is the caller's to escape.
//
//   party.act(0, tap("QBMain/HUD/TabBar/Grid/Chat"));
//   party.act(0, untilLog("screens: ConversationList shown"));
//   EXPECT_EQ(TextOf(party.player(0), "QBMain/HUD/TitleBar/Title"), "Chat");
#include <string>

#include "devserver/testing/AppProcess.h"

namespace devserver::testing {

inline constexpr int kUntilFrames = 1200;

std::string until(const std::string& query, int maxFrames = kUntilFrames);
std::string untilLog(const std::string& line, int maxFrames = kUntilFrames);
std::string untilVisible(const std::string& path, int maxFrames = kUntilFrames);
std::string untilText(const std::string& path, const std::string& text, int maxFrames = kUntilFrames);
std::string tap(const std::string& path);

std::string TextOf(AppProcess& app, const std::string& path);
bool Visible(AppProcess& app, const std::string& path);

}  // namespace devserver::testing
