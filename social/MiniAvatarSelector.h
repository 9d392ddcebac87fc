#pragma once
// The small default-avatar picker: the avatars it offers and the one at its index.
// Main thread only.
#include <memory>
#include <vector>

#include "platform/social/DefaultAvatarManager.h"

namespace quenbrook {

class MiniAvatarSelector {
 public:
  std::vector<std::shared_ptr<DefaultAvatar>> Avatars;
  int CurrentIndex = 0;

  // The avatar at the current index, or a random default avatar when the index is out of range.
  std::shared_ptr<DefaultAvatar> GetSelectedAvatar() const {
    if (CurrentIndex >= 0 && static_cast<size_t>(CurrentIndex) < Avatars.size()) return Avatars[CurrentIndex];
    return DefaultAvatarManager::Instance().RandomAvatar();
  }
};

}  // namespace quenbrook
