#pragma once
// The texts of the game itself that the window shows, in Russian as the game
// writes them; each has its translation.

#include <vector>

namespace bramblox {

const std::vector<const char*>& GameTexts();

}  // namespace bramblox
