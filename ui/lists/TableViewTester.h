#pragma once
// The double-ended table's sample: 100 rows "Row 0" to "Row 99", each 100 or 200 high at
// random (the engine's seeded random), and "OVER" for the indices an infinite queue runs past
// either end. Set dQueue before the sample starts. Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "ui/lists/DoubleEndTransformQueue.h"

namespace quenbrook::lists {

class TableViewTester : public engine::Behaviour {
 public:
  std::vector<std::string> dataSource;
  engine::Handle<DoubleEndTransformQueue> dQueue;

  void FillRow(int index, engine::GameObject& row);

 protected:
  void Start() override;
};

}  // namespace quenbrook::lists
