#pragma once
// Readable names for the cases of a parameterised test.

#include <cctype>
#include <string>

namespace bramblox::testing {

// The description with everything but letters and digits turned into '_'.
inline std::string TestName(const char* description) {
  std::string name = description;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

}  // namespace bramblox::testing
