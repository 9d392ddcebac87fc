#pragma once
// A one-line status box: a header, a description and a background colour. The invite banner
// shows its time-out state in one, the invite bubble where the invite stands, the chat list
// its status lines and date markers. The texts may hold other players' names: they are set
// as plain text (escaped on a label that reads markup). Any widget may be absent; then that
// part is skipped.
//
//   status->Populate("Accepted", "", "13BB4C");
//
// Main thread only; a scene component.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace quenbrook {

class QBStatusView : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Handle<engine::ui::Label> m_HeaderLabel, m_DescLabel;

  // An empty colour leaves the background's colour as it was.
  void Populate(const std::string& header, const std::string& desc, const std::string& colorHex);
  // The background's height, else the header label's, else 0.
  int Height() const;
};

}  // namespace quenbrook
