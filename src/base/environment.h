#pragma once
// Reading the environment the same way everywhere: an unset variable and an empty one are alike.
#include <cstdlib>
#include <string>

namespace zemat {

// The variable's value; "" when it is not set.
inline std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace zemat
