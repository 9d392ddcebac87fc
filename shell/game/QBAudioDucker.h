#pragma once
// What the app shell needs of the ducker that lowers game audio during voice calls: the
// sources it must leave alone. Main thread only.
#include <vector>

#include "engine/Audio.h"
#include "engine/Handle.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBAudioDucker : public vintor::Replaceable<QBAudioDucker> {
 public:
  virtual ~QBAudioDucker() = default;
  // The platform's own sources, which a call's ducking never lowers.
  virtual void Init(std::vector<engine::Handle<engine::AudioSource>> ignoredSources) {
    ignoredSources_ = std::move(ignoredSources);
  }
  const std::vector<engine::Handle<engine::AudioSource>>& IgnoredSources() const { return ignoredSources_; }

 private:
  std::vector<engine::Handle<engine::AudioSource>> ignoredSources_;
};

}  // namespace quenbrook
