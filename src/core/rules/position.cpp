/*
 * Rebuilds both players' chip and square totals in one pass over the board.
 */
#include "core/rules/position.h"

namespace bramblox {

void CountTallies(Position& position) {
  // Eight bits suffice at rest: 54 squares of 3 chips make 162.
  std::uint8_t chips[3]{};
  std::uint8_t cells[3]{};
  for (const TCell& cell : position.Field.Cells) {
    if (cell.Owner == 0) continue;
    chips[cell.Owner] = static_cast<std::uint8_t>(chips[cell.Owner] + cell.Chips);
    cells[cell.Owner] = static_cast<std::uint8_t>(cells[cell.Owner] + 1);
  }
  for (int p = 1; p <= 2; ++p) {
    position.ChipTotal[p] = chips[p];
    position.CellTotal[p] = cells[p];
  }
}

}  // namespace bramblox
