#pragma once
// Inside the engine: the invocations of one world (Behaviour::invoke and its family).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
}

namespace engine::detail {

class World;

class InvocationQueue {
 public:
  explicit InvocationQueue(World& world) : world_(world) {}

  void add(Behaviour& owner, std::string name, double delay, double period);  // period < 0: once
  void cancel(const Behaviour& owner, std::string_view name);
  void cancelAll(const Behaviour& owner);
  bool pending(const Behaviour& owner, std::string_view name) const;
  bool pending(const Behaviour& owner) const;

  void runFrame();  // the invocations phase
  void clear() { items_.clear(); }

 private:
  struct Item {
    Behaviour* owner;
    std::string name;
    double due;
    double period;
    uint64_t order;
    int64_t frame;  // made in
    bool cancelled = false;
  };

  World& world_;
  std::vector<Item> items_;
  uint64_t made_ = 0;
  // runFrame's working storage, kept for its capacity: the due items, the running one's name
  // (the items move if it adds one) and what a failure names.
  std::vector<size_t> due_;
  std::string running_, what_;
};

}  // namespace engine::detail
