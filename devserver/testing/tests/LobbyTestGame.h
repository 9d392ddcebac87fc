#pragma once
// The lobby's test game as the tests' backend lists it: the shipped game catalogue with QB-T01
// added, and the arguments that point a player at the content catalogue holding its bundle.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SourceTree.h"
#include "framework/JsonText.h"

namespace devserver::testing {

inline constexpr const char* kLobbyTestGame = "QB-T01";

inline std::string CatalogueWithLobbyTestGame() {
  constexpr const char* kEntry = R"({"id":"QB-T01","code":"lobby_test","nm":"Lobby Test","title":"Lobby Test",
  "prod":"Lobby Test","desc":"A seeded game of five rounds for the invite lobby.","sort":99,"gty":"s",
  "assets":[{"scene":1,"addr":"LobbyTest_Game","lbl":"lobbytest"}],"o":"p","issub":false,"inv":true,"u":false,
  "ver":"1.0","modes":[{"m":4,"dur":120,"team":4,"min":2,"max":4}]})";
  std::ifstream file(engine::shippedResources() / "Quenbrook/jsons/gameitems.json");
  std::stringstream text;
  text << file.rdbuf();
  vintor::JsonValue shipped = vintor::ParseJson(text.str());
  shipped.object()->at("gameitems").array()->push_back(vintor::ParseJson(kEntry));
  return vintor::WriteJson(shipped);
}

inline std::vector<std::string> LobbyTestContentArgs() {
  return {"--content-catalogue", "/jollivo/lobbytest/catalogue.json"};
}

}  // namespace devserver::testing
