#pragma once
// Readable names for the cases of parameterised tests.

#include <cctype>
#include <string>

namespace bramblox::testing {

// Letters and digits of a case's description: "game 4, Yes" -> "game4Yes".
inline std::string CaseName(const char* description) {
  std::string name;
  for (const char* c = description; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name.push_back(*c);
  }
  return name;
}

// The description with everything but letters and digits turned into '_'.
inline std::string TestName(const char* description) {
  std::string name = description;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

// A point as x41y100; a minus sign becomes m (x-1 -> xm1).
inline std::string PointName(int x, int y) {
  std::string name;
  for (const int v : {x, y}) {
    name.push_back(name.empty() ? 'x' : 'y');
    if (v < 0) name.push_back('m');
    name.append(std::to_string(v < 0 ? -v : v));
  }
  return name;
}

}  // namespace bramblox::testing
