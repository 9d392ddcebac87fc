/*
 * Keeps the process-wide model environment as a borrowed pointer, falling back to a default built
 * on first use.
 */
#include "backend/clients/models/ModelEnvironment.h"

namespace quenbrook::core::models {

namespace {
const ModelEnvironment& defaults() {
  static const ModelEnvironment env;
  return env;
}
// Not owned: the installed object must outlive its use.
const ModelEnvironment* installed = nullptr;
}  // namespace

const ModelEnvironment& modelEnvironment() { return installed ? *installed : defaults(); }

void setModelEnvironment(const ModelEnvironment* environment) { installed = environment; }

}  // namespace quenbrook::core::models
