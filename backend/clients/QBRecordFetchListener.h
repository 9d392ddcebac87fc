#pragma once
// How a game's match bridge hears the record fetches of one game-match manager, written once.
// It joins the manager it is given and, when it goes or joins another, leaves that one, and
// only while that one lives: a manager made since (even at a dead one's address) keeps its
// own listeners under the same ids, and one gone with its game service holds none. Once it
// has left, nothing it gave is called, not even from a raise already under way.
//
//   QBRecordFetchListener fetches_;                                        // a member, last
//   fetches_.Join(QBGameMatchManager::Instance(), [this](const QBPlayerGamePtr&) { Reload(); });
//
// Main thread only.
#include <functional>
#include <optional>

#include "backend/clients/QBGameMatchManager.h"
#include "engine/Event.h"
#include "framework/WeakReceiver.h"

namespace quenbrook {

class QBRecordFetchListener {
 public:
  using Listener = std::function<void(const QBPlayerGamePtr&)>;

  QBRecordFetchListener() = default;
  ~QBRecordFetchListener() { Leave(); }
  QBRecordFetchListener(const QBRecordFetchListener&) = delete;
  QBRecordFetchListener& operator=(const QBRecordFetchListener&) = delete;

  // Hears `matches` from now on, leaving the manager joined before; nothing when it hears
  // that one already.
  void Join(QBGameMatchManager& matches, Listener listener);
  void Leave();
  // Whether it hears this manager, the very one it joined.
  bool Hears(const QBGameMatchManager& matches) const;

 private:
  struct Joined {
    QBGameMatchManager* matches;
    engine::WeakReceiver::Probe life;  // the manager's own: a manager made later never shares it
    engine::Event<QBPlayerGamePtr>::Id id;
  };
  std::optional<Joined> joined_;
  // Made anew at each join, so that a raise of a manager left behind calls nothing.
  std::optional<engine::WeakReceiver> alive_;
};

}  // namespace quenbrook
