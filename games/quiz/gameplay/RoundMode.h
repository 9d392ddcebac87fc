#pragma once
// How a quiz round is played; the room state reads it without the game's own header.

namespace jollivo::bekora {

enum class RoundMode : int { None = 0, QuickPlay = 1, PlayOnline = 2, PlayWithFriends = 3, OnBoarding = 4 };

}  // namespace jollivo::bekora
