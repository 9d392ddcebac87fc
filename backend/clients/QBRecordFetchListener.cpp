#include "backend/clients/QBRecordFetchListener.h"

#include <utility>

#include "engine/Threads.h"

namespace quenbrook {

bool QBRecordFetchListener::Hears(const QBGameMatchManager& matches) const {
  return joined_ && joined_->matches == &matches && !joined_->life.Gone();
}

void QBRecordFetchListener::Join(QBGameMatchManager& matches, Listener listener) {
  engine::assertMainThread("QBRecordFetchListener::Join");
  if (Hears(matches)) return;
  Leave();
  alive_.emplace();
  const auto id = matches.OnPlayerGameFetched.add(
      [alive = alive_->Watch(), listener = std::move(listener)](const QBPlayerGamePtr& record) {
        if (!alive.Gone() && listener) listener(record);
      });
  joined_ = Joined{&matches, matches.Watch(), id};
}

void QBRecordFetchListener::Leave() {
  engine::assertMainThread("QBRecordFetchListener::Leave");
  alive_.reset();
  if (joined_ && !joined_->life.Gone()) joined_->matches->OnPlayerGameFetched.remove(joined_->id);
  joined_.reset();
}

}  // namespace quenbrook
