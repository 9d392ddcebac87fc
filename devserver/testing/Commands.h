#pragma once
// The control-channel commands the party runs send most, written once:
// - until: waits, at most maxFrames, for the query's fields as they stand inside its braces
//   (`"log":"…"`, `"visible":"…"`, `"text":"…","equals":"…"`); untilLog, untilVisible and
//   untilText are its forms for one log line, one object on screen, one label's exact text.
// - tap: a tap on the object at the path.
// Each answers the command's text, for Party::act or AppProcess::command. TextOf and Visible
// ask one process and answer its reply: the label's text, whether the object is on screen.
// A path or text is put in as it stands: a quote or backslash in it is the caller's to escape.
// DrawnAt reads one item of a dump (the screen's text render, engine/ui/TextRender.h): its
// rectangle and, for a label, the text the player reads; a picture widget counts once its
// picture is there (listed without one, it draws nothing). CaptureNamed finds the capture a
// run with --capture wrote under a name.
//
//   party.act(0, tap("QBMain/HUD/TabBar/Grid/Chat"));
//   party.act(0, untilLog("screens: ConversationList shown"));
//   EXPECT_EQ(TextOf(party.player(0), "QBMain/HUD/TitleBar/Title"), "Chat");
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

struct DrawnItem {
  std::string kind;                    // "label", "sprite", ...
  float x = 0, y = 0, w = 0, h = 0;    // the render's pixels from the top left
  std::string text;                    // a label's, unescaped; "" for other items
  bool overlaps(const DrawnItem& other) const {
    return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
  }
};
// The item drawn at exactly `path` in a dump's lines, none when nothing is drawn there (a
// picture widget whose picture has not come yet included).
std::optional<DrawnItem> DrawnAt(const std::vector<std::string>& dump, const std::string& path);
// The dump's lines of the process's screen as it stands.
std::vector<std::string> DumpOf(AppProcess& app);
// The capture the control channel wrote under `name` ("0003-home.png"), "" when there is none.
std::filesystem::path CaptureNamed(const std::filesystem::path& folder, const std::string& name);

}  // namespace devserver::testing
