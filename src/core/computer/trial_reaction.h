#pragma once
// The chain reaction of the computer's trial moves. It ends as PlaceChip
// without display ends, but on a private copy of the board that carries each
// player's chip count and number of three-chip squares, so that after a trial
// nobody has to scan the board; the live board, Captured and the tallies are
// never touched by a trial.

#include <cstdint>
#include <vector>

#include "core/computer/chip_planes.h"
#include "core/rules/field.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

// A board for trial moves with its running tallies. Index 0 of the tallies
// collects the changes of empty squares and means nothing.
struct TrialBoard {
  TCell Cells[kSquares];
  std::uint8_t Chips[3];   // per player; byte counts, like CountTallies'
  std::uint8_t Threes[3];  // per player: squares holding exactly 3 chips
  // No square holds more than 3 chips; only a chain cut off by the stop rule
  // leaves full squares behind.
  bool Settled;

  static TrialBoard From(const TField& field);
};

struct TrialOutcome {
  SquareMask touched;  // every square the reaction looked at or changed
  // The reaction ended by itself (before wave 100 under the clamp rule), so
  // nothing outside the touched squares had a say in it.
  bool local;
  // Cut off by the clamp rule at wave 100: nothing outside the touched
  // squares had a say in that either, but the end depends on the order in
  // which the squares exploded.
  bool clamped;
  int explosions;  // squares exploded, counting a square once per explosion
};

class TrialReaction {
 public:
  // The rule variants of both players in the given tournament game; the
  // lists are where a chain run wave by wave keeps its squares (the game's
  // own work lists, whose contents nobody reads between chains).
  TrialReaction(std::uint8_t game, std::vector<Square>& explodeList, std::vector<Square>& nextWaveList);

  // Adds a chip of player to the square and runs the reaction to its end. A
  // chain that leaves the other side no chips may be cut short there: then
  // only that side's count is sure (which is all the computer asks of it).
  // Wave by wave from the start when the caller expects a long chain (one
  // that settling would give up on).
  TrialOutcome Place(TrialBoard& board, int square, Player player, bool longChain = false);

  // A chain on a board with no full square ends, whatever order its squares
  // explode in, with the same chips on every square and the same number of
  // explosions of each (chips settle like sand piles), and with the same
  // owners: a square the chain reached is the player's, or nobody's when
  // empty. While no long-chain rule can act, the squares may therefore
  // explode in any order. This explodes the full squares given, and every
  // square that fills up on the way, until none is full, adding to touched
  // and explosions, with owners set as the chips move (tallies are left to
  // the caller). It gives up once explosions pass limit, and stops as soon as
  // the other side, holding otherChips before, has none left: a chain never
  // gives chips back, so that side ends with none.
  enum class End { Settled, OverLimit, Wiped };
  End Topple(TCell* cells, SquareMask full, Player player, int limit, int& otherChips, SquareMask& touched,
             int& explosions);

  // The most explosions a chain of the player may have for Topple's end to
  // stand for the game's.
  int ExplosionLimit(Player player) const;
  // What Topple should take for the other side's chips. Under the clamp rule
  // a chain cut short at wave 100 may leave the other side chips that a
  // settled chain would take, so there the wipe-out is not watched for.
  int WatchedChips(Player player, std::uint8_t otherChips) const;

  RuleVariant Variant(Player player) const { return variants_[player]; }

  // Fragments delivered since construction; chains worked out elsewhere add
  // theirs while CountsFragments (on the chip planes a board that does not
  // wrap costs a count of squares a round, so the game, which never asks,
  // turns it off).
  std::uint64_t Fragments() const { return fragments_; }
  void AddFragments(std::uint64_t fragments) { fragments_ += fragments; }
  bool CountsFragments() const { return countsFragments_; }
  void CountFragments(bool counts) { countsFragments_ = counts; }

 private:
  // The chain wave by wave, exactly as PlaceChip runs it off screen.
  void Waves(TrialBoard& board, int square, Player player, TrialOutcome& outcome);

  RuleVariant variants_[3];
  std::vector<Square>& current_;
  std::vector<Square>& next_;
  std::uint64_t fragments_ = 0;
  bool countsFragments_ = true;
};

}  // namespace bramblox
