#include "devserver/CallPool.h"

#include <algorithm>

#include "devserver/BackendServer.h"

namespace devserver {

CallPool::CallPool(int maxThreads) : maxThreads_(std::max(1, maxThreads)) {}

CallPool::~CallPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

CallPool& CallPool::shared() {
  static CallPool pool(BackendServer::maxThreads());
  return pool;
}

void CallPool::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(work));
  // A thread counts as idle from its start until it takes a call, so calls beyond the idle
  // threads start new ones.
  if (waiting_.size() > static_cast<size_t>(idle_) && static_cast<int>(threads_.size()) < maxThreads_) {
    ++idle_;
    threads_.emplace_back([this] { serve(); });
  }
  wake_.notify_one();
}

int CallPool::threads() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(threads_.size());
}

int CallPool::waiting() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(waiting_.size());
}

int CallPool::busy() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(threads_.size()) - idle_;
}

void CallPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    --idle_;
    if (waiting_.empty()) return;  // stopping, and nothing is left
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    work();
    lock.lock();
    ++idle_;
  }
}

}  // namespace devserver
