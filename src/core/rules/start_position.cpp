/*
 * Empties the board, then sets one chip for each player on a pair of squares picked by game
 * number.
 */
#include "core/rules/start_position.h"

namespace bramblox {

void PutStartingChips(TField& field, std::uint8_t game) {
  field.Clear();
  int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  switch (game) {
    case 1:
    case 2:
    case 6:
    case 7:
      c1 = 1, r1 = 1, c2 = 9, r2 = 6;
      break;
    case 3:
    case 4:
    case 5:
      c1 = 2, r1 = 2, c2 = 8, r2 = 5;
      break;
    default:
      // The board has already been cleared here, so it stays empty.
      return;
  }
  field.at(c1, r1) = {1, 1};
  field.at(c2, r2) = {2, 1};
}

}  // namespace bramblox
