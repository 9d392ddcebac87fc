#pragma once
// The control channel of a run started with --control: a test (the lockstep harness of
// devserver/testing) drives the app through its standard input and reads the replies on its
// standard output, one JSON object per line each way; the log goes to standard error. It is
// standard input only: no port or socket, so nothing outside the process that started the
// run can reach it. Frames run only on command, on the engine's virtual time, and commands
// run between frames, never inside one.
//
// Commands ({"cmd": NAME, ...}); every reply is {"ok": true, ...} or {"ok": false, "error": TEXT}:
//   step [n=1] [dt]          n frames of dt seconds (default: the frame rate's; a day at most in
//                            all); after each, waits (real time, at most kSettleMillis) until
//                            this process's network is settled (engine/NetworkActivity.h), else
//                            an error naming the counter
//   until query maxFrames    frames as step does until the query holds: {"visible": PATH},
//                            {"text": PATH, "equals": TEXT} or {"log": TEXT} (a log line holds it);
//                            replies {"frames": N}, or an error when maxFrames ran out
//   tap path [index] | type path text | submit path | back
//                            as a player's finger and keys (engine/ui/testing/Driver.h); the
//                            network settles after the action's frames; a tap's index picks
//                            that one (from 0, tree order) of the active objects the path
//                            names when each part may match any child of that name
//   drag path dx dy frames [mouse]
//                            the finger down on the target (on a scroll view: the middle of
//                            its clip region), moved by (dx, dy) screen pixels (y up) over
//                            `frames` frames, then lifted; each frame settles. With "mouse":
//                            true the mouse's left button does it, as a window's mouse does
//   text path                {"text": ...}: the label's printed text
//   visible path             {"visible": true|false}
//   dump                     {"lines": [...]}: the text render of the screen (engine/ui/TextRender.h)
//   contrast [minimum] [large]  {"low": [...]}: each label drawn on the screen whose text reads
//                            under `minimum` (3 : 1 when not given; large text under `large`, the
//                            lower of the two and 3 when not given) against what is under it
//                            (engine/render/Contrast.h), as "path \"text\" ratio : 1"
//   capture name             the screen as it is, as a screen change of that name, run frames
//                            until it settled (engine/ui/ScreenChanges.h): logged as its text
//                            render and, with --capture, written as "NNNN-<name>.png";
//                            {"screen": N}, its number (a change made meanwhile takes its place)
//   log [since=0]            {"lines": [...], "next": N}: log lines from index `since`
//   plays [since=0]          {"plays": [...], "next": N}: the sounds started from index `since`,
//                            each "object clip volume" (engine/Audio.h's play log)
//   recorded sdk             {"records": [...]}: what the recording client named so was asked
//   sms text                 the text reaches the device's SMS reader
//   allow permission         the player allows the permission (as in the system's dialog): the
//                            device holds it granted from then on
//   install package          the device has the app of that package (a messaging app): shares
//                            to it are handed over from then on
//   reachability state       none | carrier | local, kept until the next such command
//   pause | resume           the app goes to the background and comes back
//   openLink url             the link is opened on the device (a tapped URL): its parameters
//                            reach the deep-link handler
//   openChat with            opens the chat window on the one-to-one chat with the player of
//                            that id (made when there is none yet), as a conversation row would
//   tapNotification [id]     taps the tray entry with the id (the newest without one): the app
//                            resumes and the push's data reaches its handler; {"id": ...}
//   lobby action ...         a lobby action of the player in a chat (invite, accept, team, start:
//                            app/LobbyActions.h); it starts at once, its outcome is logged
//   console name arg         runs the debug console's command (engine/DebugConsole.h) with its
//                            argument; an error when there is none of that name or it refused
//   quit                     the app quits (its quit hooks run in one more frame); the channel ends
//   net                      {"unary": N, "received": N, "streams": [{name, sent, received}]}
// Every command that runs frames takes "settle": false, and then does not wait for the network:
// the lockstep harness waits instead, judging the stand-ins too (devserver/testing/Party.h).
// An unknown command, a path that leads nowhere or a bad argument answers an error naming it;
// a line that is not a JSON object answers an error and changes nothing.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppSettings.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/testing/Driver.h"
#include "framework/Json.h"

namespace app {

class ControlChannel {
 public:
  // Seconds, not milliseconds: a loaded machine (sanitizers, many runs side by side) can take
  // that long over a loopback call. Below the status ping's 10-s deadline, so a call that is
  // held is named here, not ended by its deadline.
  static constexpr int64_t kSettleMillis = 6000;
  // The least contrast a label's text needs to read ("contrast").
  static constexpr float kMinimumContrast = 3;
  static constexpr int kCaptureFrames = 600;  // far beyond a settle's second at any frame rate

  struct Hooks {
    // Pins the device's reachability (the app's probe stops judging it).
    std::function<void(engine::Reachability)> setReachability;
    // Opens a link on the device; empty, or why it was not opened.
    std::function<std::string(const std::string& url)> openLink;
    // Taps a tray entry (the newest without an id); the id it opened, or none.
    std::function<std::optional<std::string>(const std::optional<std::string>& id)> tapNotification;
    // Starts a lobby action; empty, or why it did not start.
    std::function<std::string(const vintor::JsonObject& command)> lobby;
    // Opens the one-to-one chat with that player; empty, or why it was not opened.
    std::function<std::string(const std::string& playerId)> openChat;
  };

  // Captures the engine's log (and still writes it to standard error) until destroyed.
  ControlChannel(engine::Engine& engine, Hooks hooks);
  ~ControlChannel();
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // One command line in, its reply line out (without the newline).
  std::string handle(std::string_view line);
  // Reads commands until quit, or until the input ends or a stop signal comes (then the app
  // quits, its quit hooks in one more frame); each reply is written and flushed at once.
  void run(std::istream& in, std::ostream& out);
  bool quitting() const { return quitting_; }

 private:
  void step(int frames, std::optional<double> dt);
  // The screen change's number once settled.
  int capture(const std::string& name);
  void settle();
  void drag(const std::string& path, engine::Vector2 delta, int frames, bool mouse);
  void setPaused(bool paused);
  void openLink(const vintor::JsonObject& command);
  void tapNotification(const vintor::JsonObject& command, vintor::JsonObject& fields);

  engine::Engine& engine_;
  Hooks hooks_;
  engine::ui::testing::Driver driver_;
  std::vector<std::string> log_;
  bool quitting_ = false;
  bool settles_ = true;  // the command's "settle"
};

// Control mode's engine set-up: the random seed, and the injected wall clock's start and zone.
void configureControl(engine::Engine& engine, const AppSettings& settings);

}  // namespace app
