// Holds the fast computer player against the plain one of tests/reference on
// positions made from arbitrary bytes, in all seven games: both choose a
// move on copies of the same position and play it as genmove does; the
// square, the board, the chips taken and the dice afterwards must be equal.
//
// Input: byte 0 the game (1 + b % 7); byte 1 bit 0 the mover (player 1 or
// 2), bit 1 a board left by a stopped chain; byte 2 the mover's move number;
// bytes 3-6 the dice seed; then one byte a square in board order (bits 0-1
// its chips, bit 2 its owner when it has chips, bit 3 a full square of 4 +
// the high four bits, on a board left by a stopped chain). Missing bytes
// count as 0.
//
// Only boards the game can reach: at rest every square holds at most 3
// chips; full squares are left only by the stop rule's chain, which ends
// once the other side has no chips, so they stand on such boards alone, the
// chain's player's, beside no chip of the other side. No board holds more
// than 216 chips.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/computer/look_ahead.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/tournament_games.h"
#include "reference/reference_player.h"

namespace {

using namespace bramblox;

constexpr int kMostChips = 216;
constexpr std::size_t kHeaderBytes = 7;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t At(std::size_t i) const { return i < size_ ? data_[i] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The player whose chain the stop rule ends in this game; the mover's when
// both have the rule, nobody when neither has.
Player StopRulePlayer(std::uint8_t game, Player mover) {
  if (VariantFor(game, mover).longChain == LongChainRule::Stop) return mover;
  if (VariantFor(game, Opponent(mover)).longChain == LongChainRule::Stop) return Opponent(mover);
  return 0;
}

GameState StateFrom(const Bytes& in, Player& mover) {
  const auto game = static_cast<std::uint8_t>(1 + in.At(0) % 7);
  mover = static_cast<Player>(1 + (in.At(1) & 1));
  const Player stopped = (in.At(1) & 2) != 0 ? StopRulePlayer(game, mover) : 0;

  GameState state;
  state.Progress.SetGame(game);
  state.Position.MoveNumber = state.TotalMoves = in.At(2);
  state.Random.seed(static_cast<std::uint32_t>(in.At(3)) | static_cast<std::uint32_t>(in.At(4)) << 8 |
                    static_cast<std::uint32_t>(in.At(5)) << 16 | static_cast<std::uint32_t>(in.At(6)) << 24);
  int chips = 0;
  for (int i = 0; i < kSquares; ++i) {
    const std::uint8_t b = in.At(kHeaderBytes + static_cast<std::size_t>(i));
    int count = b & 3;
    if (stopped != 0 && (b & 8) != 0) count = 4 + (b >> 4);
    if (chips + count > kMostChips) count = 0;
    chips += count;
    const Player owner = stopped != 0 ? stopped : static_cast<Player>(1 + ((b >> 2) & 1));
    state.Position.Field.Cells[i] = {count == 0 ? Player{0} : owner, static_cast<std::uint8_t>(count)};
  }
  CountTallies(state.Position);
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Player mover = 1;
  GameState fast = StateFrom(Bytes(data, size), mover);
  // As genmove plays a move: player 1's moves are counted first.
  if (mover == 1) {
    ++fast.Position.MoveNumber;
    ++fast.TotalMoves;
  }
  GameState plain = fast;

  const TField before = fast.Position.Field;
  const std::optional<Square> chosen = ChooseComputerMove(fast, mover);
  Check(fast.Position.Field == before);  // choosing plays nothing
  if (chosen) {
    const TCell cell = fast.Position.Field.at(chosen->Column, chosen->Row);
    Check(cell.Owner == 0 || cell.Owner == mover);
    fast.Position.Captured = 0;
    PlaceChip(fast, chosen->Column, chosen->Row, mover, true);
  }
  const std::optional<Square> plainChosen = reference::ComputerMove(plain, mover);

  Check(chosen.has_value() == plainChosen.has_value());
  if (chosen) Check(chosen->Column == plainChosen->Column && chosen->Row == plainChosen->Row);
  Check(fast.Position.Field == plain.Position.Field);
  Check(fast.Position.Captured == plain.Position.Captured);
  Check(fast.Random == plain.Random);  // the same draws, so the same next number
  return 0;
}
