#pragma once
// The chain reaction of a searched move, played exactly as the game plays a
// real one (PlaceChip on screen, which lists a square for the next wave only
// when a hit fills it), but on a bare board with nothing drawn, the fragments
// counted as the measure of work, and a stop as soon as the other side has no
// chips: a chain never gives chips back, so the move has then won.

#include <cstdint>
#include <vector>

#include "core/computer/chip_planes.h"
#include "core/rules/field.h"
#include "core/rules/rule_variant.h"

namespace bramblox {

struct ChainResult {
  bool wiped;               // the other side has no chips left; the board is not played to the end
  std::uint32_t fragments;  // chips sent out by explosions, those lost over the border included
  SquareMask changed;       // every square whose cell the move changed (and perhaps a few it left as they were)
};

class ScreenChain {
 public:
  explicit ScreenChain(std::uint8_t game);

  // Adds one chip of player to the square (index into the cells) and runs
  // the reaction under that player's rules of the game. The caller checks
  // that the move is legal and knows the chips each side holds ([player]),
  // which a chain must follow and a quiet move never reads.
  ChainResult Place(TField& field, int square, Player player, const int (&chips)[3]);

 private:
  static constexpr std::uint8_t kOffBoard = 0xff;
  RuleVariant variants_[3];
  // [player][square]: where the four fragments of an explosion land, in the
  // game's order (kOffBoard for one that falls off the board).
  std::uint8_t landings_[3][kSquares][4];
  std::vector<std::uint8_t> current_;  // squares, as indices into the cells
  std::vector<std::uint8_t> next_;
};

}  // namespace bramblox
