#pragma once
// The in-game debug console: commands, each a name, a description and a handler of one text
// argument, registered by whoever offers them and run by name (by a test, or the control
// channel's "console" command).
//
// Guarantees: one command per name, the last registration of a name standing; Unregister
// takes a name's command away only for the owner that registered it, so a later owner's stays.
// Run answers whether a command of that name took the argument.
//
//   DebugConsole::Register(this, "debug", "...", [](const std::string& level) { return SetLevel(level); });
//   DebugConsole::Run("debug", "20");
//   DebugConsole::Unregister(this, "debug");
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class DebugConsole {
 public:
  // False when the argument does not read as the command's.
  using Handler = std::function<bool(const std::string& argument)>;
  struct Command {
    std::string name, description;
  };

  static void Register(const void* owner, std::string name, std::string description, Handler handler) {
    commands()[name] = {owner, std::move(description), std::move(handler)};
  }
  static void Unregister(const void* owner, const std::string& name) {
    auto found = commands().find(name);
    if (found != commands().end() && found->second.owner == owner) commands().erase(found);
  }
  // False when there is no command of that name or it refused the argument.
  static bool Run(const std::string& name, const std::string& argument) {
    auto found = commands().find(name);
    if (found == commands().end()) return false;
    // The handler may unregister its own command: run a copy.
    Handler handler = found->second.handler;
    return handler(argument);
  }
  // In the order of their names.
  static std::vector<Command> Commands() {
    std::vector<Command> listed;
    for (const auto& [name, entry] : commands()) listed.push_back({name, entry.description});
    return listed;
  }

 private:
  struct Entry {
    const void* owner = nullptr;
    std::string description;
    Handler handler;
  };
  static std::map<std::string, Entry>& commands() {
    static std::map<std::string, Entry> registered;
    return registered;
  }
};

}  // namespace engine
