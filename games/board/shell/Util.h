#pragma once
// The board game's small helpers. Shuffle gives a shuffled copy (the input stays): from the
// last element down, each swaps with one drawn from those before it and itself. It draws from
// the engine's generator, so a run's seed gives the same order every time.
//
// The clip players load a packaged clip ("R_Dicequest/Sounds/...", Resources.h) and play it
// once on an object of its own at the scene's origin, which goes when the clip has played;
// each play then tells the call ducker (InGameActions::OnAudioSourceAdded). A missing clip
// plays nothing.
//
// The sizing helpers show a sprite at its picture's own pixel size first. SetSize then fits
// its longer side to the size (the aspect kept); it sizes the object's own sprite or, when it
// has none, the first one under it, and nothing without either. The named forms are the
// framework's (UtilPictures.h): a scale of 0 or a height of 0 leaves the scale as it was.
//
//   PlayerProfile::listOfSkinIDs = Util::Shuffle(PlayerProfile::listOfSkinIDs);
//   Util::PlaySoundClipFromResource(Util::kMoveTokenSound);
//   Util::SetSize(70, cell);   // a 140 x 70 picture shows 70 x 35
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "framework/HttpRequest.h"
#include "engine/ui/Sprite.h"
#include "framework/OnceCallback.h"

namespace jollivo::dicequest {

struct Util {
  // The match's effects.
  static constexpr const char* kMoveTokenSound = "R_Dicequest/Sounds/Audio/Move_Token";
  static constexpr const char* kSafeTileSound = "R_Dicequest/Sounds/Audio/Reach_To_Safe_Tile";
  static constexpr const char* kTokenFinishedSound = "R_Dicequest/Sounds/Audio/Token_Finished";
  static constexpr const char* kRollDiceSound = "R_Dicequest/Sounds/Audio/Roll_Dice";
  static constexpr const char* kFullFinishedSound = "R_Dicequest/Sounds/Audio/Full_Finished";
  // A voice line's clip is this folder followed by its name.
  static constexpr const char* kTauntFolder = "R_Dicequest/Sounds/Taunts/";

  template <class T>
  static std::vector<T> Shuffle(std::vector<T> list) {
    for (int n = static_cast<int>(list.size()); n > 1;) {
      const int k = engine::Random::range(0, n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
    return list;
  }

  static void SetSize(int size, engine::GameObject& object);
  static void SetSpriteWithScale(engine::ui::Sprite& sprite, const std::string& iconName, float scale);
  static void SetSpriteWithHeight(engine::ui::Sprite& sprite, const std::string& iconName, int height);

  // At full volume, while the sound switch is on.
  static void PlaySoundClipFromResource(const std::string& path);
  // A character's voice line, only when `isPlayTaunt`; at half volume in an online match's
  // scene. While it plays the host says a taunt is playing (IsTauntPlaying, for the clip's
  // length). Gives whether a clip was played.
  static bool PlayTauntClipFromResource(const std::string& path, bool isPlayTaunt);

  // A POST of the data (UTF-8) with the one header Content-Type: application/json, run by its
  // caller's routine runner; it calls back with the finished request (status, text or error),
  // and, stopped before it finished, calls nobody. The game itself starts none.
  static engine::Routine ExecutePostCommand(std::string url, std::string data,
                                            vintor::SilentIfStopped<void(const vintor::HttpRequest&)> callback);
};

}  // namespace jollivo::dicequest
