#pragma once
// The computer's look-ahead player: every square open to the mover is tried,
// and after each trial every reply of the opponent; the squares are valued by
// what the trial leaves the opponent and what the best reply could take back,
// and one of the best is played. Also the computer's whole turn in single
// play.

#include <cstdint>
#include <optional>

#include "core/rules/game_state.h"

namespace bramblox {

// What the look-ahead learns from the trial move on one square.
struct TTrialRecord {
  std::uint8_t OppChips;     // opponent's chips after the trial; 0 if not tried
  std::uint8_t OppThrees;    // opponent's three-chip squares after the trial
  std::uint8_t ReplyChips;   // least chips of the mover a reply can leave
  std::uint8_t ReplyThrees;  // mover's three-chip squares that go with it
};

inline constexpr std::int32_t kUntriedValue = -10000;

// The value of a square from its trial record: (ReplyThrees + 1) * 1000 over
// (OppChips + OppThrees), to the nearest integer with exact halves to even;
// kUntriedValue for a square that was not tried.
std::int32_t TrialValue(const TTrialRecord& record);

// Whether some square is empty or the player's own.
bool HasOpenSquare(const TField& field, Player player);

// For the position on the board, how far the best reply of the replier can cut
// down the other side: the least chip total it can leave (0, 0 when a reply
// wipes the other side out) and the least number of three-chip squares among
// the replies that reached the least total when they were tried. The board is
// not changed. The replier must own a square.
void ReplyOutlook(GameState& state, Player replier, std::uint8_t& least, std::uint8_t& threes);

// Chooses and plays one move for the mover (the opening rules early in games 1
// to 3, the look-ahead otherwise). The move is not scored. Gives back the
// square played; nothing, and nothing changed, when no square is open.
std::optional<Square> ComputerMove(GameState& state, Player mover);
// The same, adding to fragments the number of fragments that its trial
// reactions delivered: the measure of how much work a move took.
std::optional<Square> MeasuredComputerMove(GameState& state, Player mover, std::uint64_t& fragments);

// The squares of one computer turn, in the order played.
struct TurnMoves {
  Square moves[2];
  int count = 0;
};

// The computer's turn in single play: one move of player 2, two in games 6
// and 7, then the score (once) and the counters. No move when player 2 has no
// open square.
TurnMoves ComputerTurn(GameState& state);

}  // namespace bramblox
