#include "core/computer/opening_player.h"

#include "core/computer/random_below.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/reaction_facts.h"

namespace bramblox {

namespace {

constexpr int kNothingFound = -1000;

bool IsOwn(const TCell& cell, Player mover, std::uint8_t chips) { return cell.Owner == mover && cell.Chips == chips; }

// The best candidate of one pass: a later square replaces it only with a
// strictly greater value, so ties go to the first in scan order.
struct Choice {
  int value = kNothingFound;
  Square square{};

  void Offer(int candidate, int column, int row) {
    if (candidate <= value) return;
    value = candidate;
    square = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
  }
  bool Found() const { return value != kNothingFound; }
};

// Pass 1: explode an own three-chip square beside an opponent three-chip
// square, the one whose explosion leaves the best chip balance.
Choice ExplodeIntoLoadedNeighbour(GameState& state, Player mover) {
  const Player opponent = Opponent(mover);
  Choice choice;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (!IsOwn(state.Position.Field.at(c, r), mover, 3) || !HasThreat(state.Position.Field, c, r, mover, 3, 3, 3))
        continue;
      const TField saved = state.Position.Field;
      PlaceChip(state, c, r, mover, false);
      CountTallies(state.Position);
      choice.Offer(state.Position.ChipTotal[mover] - state.Position.ChipTotal[opponent], c, r);
      state.Position.Field = saved;
    }
  }
  return choice;
}

// Passes 2 and 3: build up an own square of the given height beside an
// opponent square of the same height and beside none that is higher.
Choice BuildBesideEqual(const TField& field, Player mover, std::uint8_t height) {
  Choice choice;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (!IsOwn(field.at(c, r), mover, height) || !HasThreat(field, c, r, mover, height, height, height)) continue;
      const bool higherBeside =
          height == 2 ? HasThreat(field, c, r, mover, 3, 3, 3) : HasThreat(field, c, r, mover, 2, 3, 3);
      if (higherBeside) continue;
      choice.Offer(NeighbourChips(field, c, r, mover), c, r);
    }
  }
  return choice;
}

// Pass 4: up to 54 random draws for a low square with no opponent beside it.
std::optional<Square> RandomQuietSquare(GameState& state, Player mover) {
  const Player opponent = Opponent(mover);
  for (int draw = 0; draw < kSquares; ++draw) {
    const int c = static_cast<int>(RandomBelow(state.Random, kColumns)) + 1;
    const int r = static_cast<int>(RandomBelow(state.Random, kRows)) + 1;
    const TCell& cell = state.Position.Field.at(c, r);
    if (cell.Chips < 3 && cell.Owner != opponent && NeighbourChips(state.Position.Field, c, r, mover) == 0) {
      return Square{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
    }
  }
  return std::nullopt;
}

// Pass 5: the first square that is not the opponent's.
std::optional<Square> FirstOpenSquare(const TField& field, Player mover) {
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (field.at(c, r).Owner != Opponent(mover)) {
        return Square{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool HasThreat(const TField& field, int column, int row, Player mover, std::uint8_t count1, std::uint8_t count2,
               std::uint8_t count3) {
  for (const Step& step : kOrthogonalSteps) {
    const int c = column + step.columns;
    const int r = row + step.rows;
    if (!OnField(c, r)) continue;
    const TCell& cell = field.at(c, r);
    if (cell.Owner == Opponent(mover) && (cell.Chips == count1 || cell.Chips == count2 || cell.Chips == count3)) {
      return true;
    }
  }
  return false;
}

int NeighbourChips(const TField& field, int column, int row, Player mover) {
  int sum = 0;
  for (const Step& step : kOrthogonalSteps) {
    const int c = column + step.columns;
    const int r = row + step.rows;
    if (OnField(c, r) && field.at(c, r).Owner == Opponent(mover)) sum += field.at(c, r).Chips;
  }
  return sum;
}

std::optional<Square> ChooseOpeningMove(GameState& state, Player mover) {
  std::optional<Square> chosen;
  if (const Choice pass1 = ExplodeIntoLoadedNeighbour(state, mover); pass1.Found()) {
    chosen = pass1.square;
  } else if (const Choice pass2 = BuildBesideEqual(state.Position.Field, mover, 2); pass2.Found()) {
    chosen = pass2.square;
  } else if (const Choice pass3 = BuildBesideEqual(state.Position.Field, mover, 1); pass3.Found()) {
    chosen = pass3.square;
  } else if (const auto quiet = RandomQuietSquare(state, mover)) {
    chosen = quiet;
  } else {
    chosen = FirstOpenSquare(state.Position.Field, mover);
  }
  return chosen;
}

}  // namespace bramblox
