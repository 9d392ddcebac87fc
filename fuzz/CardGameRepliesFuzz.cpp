// Replies the card game's server sends the client, and the deck list it hands out, read as
// the card game reads them: a game's record, a started game, players joining and dropping,
// a round's results and highlights, a question's options, a player's emoji reaction and the
// decks of the list ("decks", a JSON text of deck records). Each input is one reply's JSON
// text; what does not read is left out, never a crash. One engine for the run, as in the app.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/JsonText.h"
#include "fuzz/Quiet.h"
#include "games/cards/friends/QuestionManager.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/EmojiManager.h"
#include "games/cards/shell/GameManager.h"

using jollivo::cards::Tullimo::GameManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  // Made once and never destroyed, as the control channel's target does.
  static engine::Engine& running = *new engine::Engine(engine::Engine::Mode::Test);
  static engine::Handle<engine::GameObject> holder = [] {
    engine::Handle<engine::GameObject> made = engine::GameObject::create("cards");
    made->addComponent<GameManager>();
    made->addComponent<jollivo::cards::DeckManager>();
    return made;
  }();
  (void)running;
  std::optional<vintor::JsonValue> parsed =
      vintor::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed || !parsed->isObject()) return 0;
  const vintor::JsonObject& reply = *parsed->object();
  engine::Handle<GameManager> state = holder->getComponent<GameManager>();
  engine::Handle<jollivo::cards::DeckManager> decks = holder->getComponent<jollivo::cards::DeckManager>();
  size_t read = 0;
  decks->GetDecksFromResponse(reply);
  if (const vintor::JsonValue* game = reply.find("game"); game && game->isObject()) state->UpdateGame(*game->object());
  state->UpdateRunningGame(reply);
  if (const vintor::JsonValue* profile = reply.find("profile"); profile && profile->isObject()) {
    state->addPlayers(*profile->object());
    state->removePlayer(*profile->object());
    state->addPlayers(*profile->object());
  }
  state->UpdateStats(reply);
  state->UpdatePlayerScoreAndPosition();
  state->GetHighlights(reply);
  if (auto options = jollivo::cards::QuestionManager::ParseOptions(reply)) read += options->size();
  if (const vintor::JsonValue* emoji = reply.find("emoji"); emoji && emoji->isString())
    read += jollivo::cards::EmojiManager::ReadReaction(std::string(emoji->asString())).has_value();
  read += size_t(state->pScore) + size_t(state->pPosition) + state->highlightsInfos.size();
  return read == SIZE_MAX;
}
