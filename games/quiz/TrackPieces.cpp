/*
 * Lays out the scrolling track under its manager: each piece gets its moving component and one
 * section slot with a texture, and is then entered in the manager's list.
 */
#include "games/quiz/TrackPieces.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/ObstacleTemplates.h"

namespace jollivo::bekora {

void BuildTrackPieces(TrackManager& track) {
  for (int i = 0; i < kTrackPieces; ++i) {
    engine::Handle<engine::GameObject> piece = engine::GameObject::create("Piece" + std::to_string(i), track.gameObject());
    // With a height of 900 the pieces start at y = 0, -900 and -1800.
    piece->transform().setLocalPosition({0, -static_cast<float>(i * kObstacleAreaHeight), 0});
    engine::Handle<EnvironmentTrack> moving = piece->addComponent<EnvironmentTrack>();
    engine::Handle<engine::GameObject> slot = engine::GameObject::create("Section", *piece);
    // The raise is 190, so a centred picture of the first piece spans -260 to 640.
    slot->transform().setLocalPosition({0, static_cast<float>(kSectionRaise), 0});
    engine::Handle<TrackSection> section = slot->addComponent<TrackSection>();
    // Until a theme skins it the slot draws nothing; its size is the piece's until then.
    section->TrackTexture = slot->addComponent<engine::ui::TextureWidget>();
    section->TrackTexture->setSize(kObstacleAreaWidth, kObstacleAreaHeight);
    section->TrackTexture->setDepth(0);
    moving->trackSections.push_back(section);
    // The list runs from the top piece to the lowest.
    track.TrackList.push_back(moving);
  }
}

}  // namespace jollivo::bekora
