#pragma once
// How a product resolves its own analytics parameters, as the analytics front door takes it
// and the product's event configuration (shell/analytics/AnalyticsConfigModel.h) calls it.
#include <functional>
#include <string>

#include "framework/Json.h"

namespace vintor::analytics::editor {

// (product, parameter name) -> the parameter's current value; null for none.
using ParameterConverter = std::function<JsonValue(const std::string& product, const std::string& parameter)>;

}  // namespace vintor::analytics::editor
