#pragma once
// The round end's widgets and its level-up panel's template, made under the screen's object
// from its entry in the quiz's screens layout: the texts, result colours, stay times of the
// reward steps and the online wait come from the entry; the look (places, sizes, pictures of
// the art sheet) is the screen's own.
//
//   LayOutRoundEnd(*roundEnd, entry, depth);   // before the screen first starts
// Main thread only.
#include "framework/Json.h"

namespace jollivo::bekora {

class RoundEndScreen;

void LayOutRoundEnd(RoundEndScreen& screen, const vintor::JsonObjectPtr& entry, int depth);

}  // namespace jollivo::bekora
