#pragma once
// The widget trees of the topic lists, their search overlay and the deck round, under their
// screens' objects, with the keys the screens layout document gives them. A friends lobby
// embeds a topic list of its own with LayOutTopicSelection.
//
//   LayOutTopicSelection(*topics, lobby->gameObject(), depth, room, lobby);
// Main thread only.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class DeckSelectionScreen;
class PlayByTopicScreen;
class RoomDataManager;
class TopicSelectionParentScreen;
class TopicSelectionScreen;

// The solo list: `back` and `play` as the document has them; the search key opens an overlay
// made here.
void LayOutPlayByTopic(PlayByTopicScreen& screen, int depth, ButtonScreenMap back, ButtonScreenMap play,
                       engine::Handle<RoomDataManager> room);

// An admin's list on `screen`'s object, embedded in `parent`, with its own search overlay.
void LayOutTopicSelection(TopicSelectionScreen& screen, int depth, engine::Handle<RoomDataManager> room,
                          engine::Handle<TopicSelectionParentScreen> parent);

// The deck round: the admin's set holds a topic list made here, the others' set the prompt,
// the card and the round line.
void LayOutDeckSelection(DeckSelectionScreen& screen, int depth, engine::Handle<RoomDataManager> room);

}  // namespace jollivo::bekora
