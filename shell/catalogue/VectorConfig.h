#pragma once
// A position written as an object of "x", "y" and "z" (each 0 when absent), as tutorial steps
// place the floating call button and popups their offset. Main thread.
#include "engine/math/Vector3.h"
#include "framework/BaseModel.h"

namespace quenbrook {

class VectorConfig : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  float XPos() const { return GetFloat("x"); }
  float YPos() const { return GetFloat("y"); }
  float ZPos() const { return GetFloat("z"); }
  engine::Vector3 ToVector3() const { return {XPos(), YPos(), ZPos()}; }
};

}  // namespace quenbrook
