#pragma once
// Which of the card game's three variants runs (the funniest-answer game, the bluff game or
// the meme game) and whether it runs inside the platform app: the one place every screen asks.
// The splitter is part of its scene and is not kept across loads, so each variant's scene
// sets its own flags; Instance() is the loaded scene's, none while none is up.
//
//   if (auto splitter = GameSplitter::Instance(); splitter && splitter->variant() == Variant::Bluff) ...
//   GameSplitter::openTullimo();   // from a button that chooses the bluff game
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/SceneSingleton.h"

namespace jollivo::cards {

enum class Variant { Funniest, Bluff, Meme };

class GameSplitter : public engine::Behaviour, public vintor::SceneSingleton<GameSplitter> {
 public:
  static constexpr const char* kBluffScene = "Tullimo";
  static constexpr const char* kFunniestScene = "Drollix";

  bool isFunniest = true;
  bool isBluff = false;
  // The second word of the game's title that SetTitle writes outside the funniest game.
  std::string titleSecondWord = "GAME";

  // Funniest when isFunniest is set, else bluff when isBluff is, else the meme game.
  Variant variant() const;
  // The running app's whole package identifier is the platform app's.
  static bool isQuenbrookPlatform();
  static void openTullimo();
  static void openDrollix();

  void SetTitle(engine::ui::Label& title1, engine::ui::Label& title2) const;
  void ChangeSmallHeader(engine::ui::Sprite& header) const;
  void spriteSplitter(engine::ui::Sprite& sprite) const;

 protected:
  void Awake() override { RegisterInstance(); }

 private:
  static void open(const char* scene, bool bluff);
};

}  // namespace jollivo::cards
