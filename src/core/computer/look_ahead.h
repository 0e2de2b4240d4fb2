#pragma once
// The computer's look-ahead player: every square open to the mover is tried,
// and after each trial every reply of the opponent; the squares are valued by
// what the trial leaves the opponent and what the best reply could take back,
// and one of the best is chosen.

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

// Chooses one move for the mover: by the opening rules early in the games
// that have them, by the look-ahead otherwise. The move is not played; the
// board is as it was, and the dice have rolled as the choice needed. Nothing
// when no square is open to the mover. When fragments is given, the number of
// fragments the trial reactions delivered is added to it: the measure of how
// much work the choice took. Kept off the border, it chooses among the open
// squares inside it (nothing when there are none), and an opening move that
// falls on the border gives way to the look-ahead.
std::optional<Square> ChooseComputerMove(GameState& state, Player mover, std::uint64_t* fragments = nullptr,
                                         bool keepOffBorder = false);

}  // namespace bramblox
