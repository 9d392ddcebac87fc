/*
 * Picks the running variant from two flags and dresses shared widgets to match. Opening a game
 * loads its scene first and then writes the flags on the splitter Instance() gives, and the
 * styling methods read them back through variant() at each call.
 */
#include "games/cards/shell/GameSplitter.h"

#include <cctype>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Scene.h"

namespace jollivo::cards {

Variant GameSplitter::variant() const {
  // isFunniest wins when both flags are set, so isBluff counts only once it is false; with both
  // false the meme game runs.
  if (isFunniest) return Variant::Funniest;
  return isBluff ? Variant::Bluff : Variant::Meme;
}

bool GameSplitter::isQuenbrookPlatform() { return engine::Application::identifier() == quenbrook::QBConstants::kBundleIdentifier; }

void GameSplitter::open(const char* scene, bool bluff) {
  engine::SceneManager::loadScene(scene);
  if (engine::Handle<GameSplitter> current = Instance()) {
    current->isBluff = bluff;
    current->isFunniest = !bluff;
  }
}

void GameSplitter::openTullimo() { open(kBluffScene, true); }
void GameSplitter::openDrollix() { open(kFunniestScene, false); }

void GameSplitter::SetTitle(engine::ui::Label& title1, engine::ui::Label& title2) const {
  if (variant() == Variant::Funniest) return;
  title1.setText("TULLIMO");
  std::string second = titleSecondWord;
  for (char& c : second) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  title2.setText(second);
}

void GameSplitter::ChangeSmallHeader(engine::ui::Sprite& header) const {
  header.setSpriteName(variant() == Variant::Funniest ? "top_background_small_funniest" : "top_background_small");
}

void GameSplitter::spriteSplitter(engine::ui::Sprite& sprite) const {
  // The suffix goes onto the current name, so call this once per sprite: a second call would give
  // "x_funniest_funniest".
  if (variant() == Variant::Funniest) sprite.setSpriteName(sprite.spriteName() + "_funniest");
}

}  // namespace jollivo::cards
