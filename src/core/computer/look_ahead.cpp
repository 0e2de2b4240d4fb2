#include "core/computer/look_ahead.h"

#include <bit>

#include "core/computer/opening_player.h"
#include "core/computer/plane_chain.h"
#include "core/computer/random_below.h"
#include "core/computer/reply_clusters.h"
#include "core/computer/trial_reaction.h"
#include "core/rules/tournament_games.h"

namespace bramblox {

namespace {

// The replies that matter for one position. A reply on a square that does not
// go to exactly 4 chips explodes nothing, so it leaves the other side as it
// was: all such replies give the same outcome, and once that outcome has been
// taken into account, meeting it again changes nothing. So only the first of
// them in scan order counts, and only the replier's three-chip squares need a
// trial of their own.
struct ReplySquares {
  SquareMask threes = 0;  // the replier's three-chip squares
  SquareMask quiet = 0;   // the other squares open to the replier
};

// Every square of a position by what it is to the replier and the mover, in
// one pass over the board.
struct PositionSquares {
  ReplySquares replies;
  SquareMask replierSquares = 0;
  SquareMask moverSquares = 0;
  SquareMask moverThrees = 0;
  ChipPlanes chips;  // every square's, whoever owns it
};

// Sets the squares in the mask from the board, the others left as they are.
void AddSquares(PositionSquares& squares, const TrialBoard& board, Player replier, SquareMask which) {
  for (; which; which &= which - 1) {
    const int i = std::countr_zero(which);
    const TCell cell = board.Cells[i];
    const SquareMask three = cell.Chips == 3;
    const SquareMask replierOwns = cell.Owner == replier;
    const SquareMask moverOwns = cell.Owner == Opponent(replier);
    squares.chips.ones |= SquareMask{cell.Chips & 1u} << i;
    squares.chips.twos |= SquareMask{(cell.Chips >> 1) & 1u} << i;
    squares.chips.fours |= SquareMask{(cell.Chips >> 2) & 1u} << i;
    squares.replies.threes |= (replierOwns & three) << i;
    squares.replies.quiet |= ((replierOwns & (three ^ 1)) | SquareMask{cell.Owner == 0}) << i;
    squares.replierSquares |= replierOwns << i;
    squares.moverSquares |= moverOwns << i;
    squares.moverThrees |= (moverOwns & three) << i;
  }
}

PositionSquares SquaresOf(const TrialBoard& board, Player replier) {
  PositionSquares squares;
  AddSquares(squares, board, replier, kEverySquare);
  return squares;
}

// The squares of a position that differs from an earlier one, whose squares
// are known, only on the squares changed: those are read again.
PositionSquares SquaresAfter(const PositionSquares& before, const TrialBoard& board, Player replier,
                             SquareMask changed) {
  PositionSquares squares = before;
  for (SquareMask* mask :
       {&squares.chips.ones, &squares.chips.twos, &squares.chips.fours, &squares.replies.threes, &squares.replies.quiet,
        &squares.replierSquares, &squares.moverSquares, &squares.moverThrees}) {
    *mask &= ~changed;
  }
  AddSquares(squares, board, replier, changed);
  return squares;
}

// The squares of a settled position after a chain of the mover that started
// from the earlier one and reached the squares given, the chips being those
// it left: a square reached is the mover's, or nobody's when empty.
PositionSquares SquaresAfterChain(const PositionSquares& before, const ChipPlanes& chips, SquareMask reached) {
  PositionSquares squares;
  squares.chips = chips;
  const SquareMask threes = chips.Threes();
  squares.replierSquares = before.replierSquares & ~reached;
  squares.moverSquares = (before.moverSquares & ~reached) | (reached & chips.Occupied());
  squares.moverThrees = squares.moverSquares & threes;
  squares.replies.threes = squares.replierSquares & threes;
  squares.replies.quiet =
      (squares.replierSquares & ~threes) | (kEverySquare & ~(squares.moverSquares | squares.replierSquares));
  return squares;
}

// What the other side is left with after one reply.
struct Leftover {
  int chips;
  int threes;
};

// The least chip total over the replies tried so far, with the least number
// of three-chip squares among the replies that met it when they were tried.
struct Outlook {
  std::uint8_t least = 255;
  std::uint8_t threes = 255;

  // False once a reply has wiped the other side out: nothing can beat that.
  bool Take(Leftover left) {
    if (left.chips == 0) {
      least = threes = 0;
      return false;
    }
    if (left.chips < least) least = static_cast<std::uint8_t>(left.chips);
    if (left.chips == least && left.threes < threes) threes = static_cast<std::uint8_t>(left.threes);
    return true;
  }
};

// Walks the replies in scan order: the quiet outcome at the first quiet
// square, a trial (by tryThree) at each three-chip square.
template <class TryThree>
Outlook WalkReplies(const ReplySquares& replies, Leftover quiet, TryThree&& tryThree) {
  Outlook outlook;
  SquareMask threes = replies.threes;
  int quietSquare = replies.quiet ? std::countr_zero(replies.quiet) : kSquares;
  while (true) {
    const int three = threes ? std::countr_zero(threes) : kSquares;
    if (quietSquare < three) {
      if (!outlook.Take(quiet)) break;
      quietSquare = kSquares;
      continue;
    }
    if (three == kSquares) break;
    threes &= threes - 1;
    if (!outlook.Take(tryThree(three))) break;
  }
  return outlook;
}

// What the other side keeps when a chain of the replier reaches the given
// squares of a settled position: a square reached is the replier's or empty.
Leftover LeftAfterReach(const PositionSquares& squares, Leftover before, SquareMask reached) {
  return {before.chips - squares.chips.ChipsOn(reached & squares.moverSquares),
          before.threes - SquareCount(reached & squares.moverThrees)};
}

// The look-ahead of one move. The opponent's explosive replies from the
// position before the move are worked out once, when first needed. A reply
// whose chain ends by itself (or is cut off by the clamp rule, which counts
// only the chain's own waves) and never meets a square that the trial move
// touched runs the same way after the trial, and leaves the mover what it
// left before plus what the trial gave the mover. A chain ends alike
// whatever order its squares explode in (see TrialReaction::Topple), so
// after a quiet trial chip that the reply's chain does meet, the end is that
// of the reply with the chip added after it (within the replier's explosion
// limit): no further chain at all when the square holds less than 3 chips
// then. The replies from the position before the move and after a trial
// explosion are worked out a cluster at a time (see ReplyClusters).
class LookAhead {
 public:
  LookAhead(GameState& state, std::uint8_t game, Player mover, bool countFragments)
      : reaction_(game, state.ExplodeList, state.NextWaveList),
        base_(TrialBoard::From(state.Position.Field)),
        mover_(mover),
        replier_(Opponent(mover)),
        baseSquares_(SquaresOf(base_, replier_)),
        moverChain_(reaction_, mover),
        replierChain_(reaction_, replier_),
        baseClusters_(reaction_, replier_),
        trialClusters_(reaction_, replier_) {
    reaction_.CountFragments(countFragments);
    replierLimit_ = reaction_.ExplosionLimit(replier_);
  }

  // Fills the record of a trial move on the square; false when the trial
  // leaves the opponent no chips (no reply is tried then).
  bool Try(int square, TTrialRecord& record) {
    const TCell cell = base_.Cells[square];
    if (cell.Chips == 3) return TryExplosion(square, record);

    // The chip explodes nothing: the opponent keeps everything, the mover
    // gains one chip and perhaps a three-chip square.
    record.OppChips = base_.Chips[replier_];
    record.OppThrees = base_.Threes[replier_];
    if (record.OppChips == 0) return false;
    const Leftover after{static_cast<std::uint8_t>(base_.Chips[mover_] + 1), base_.Threes[mover_] + (cell.Chips == 2)};
    const ReplySquares replies{baseSquares_.replies.threes, baseSquares_.replies.quiet & ~Bit(square)};
    bool placed = false;
    TrialBoard position;
    Record(
        record, replies, after, Bit(square), square, [](int, bool&) { return std::optional<Leftover>(); },
        [&]() -> const TrialBoard& { return PlacedOnce(square, position, placed); });
    return true;
  }

  std::uint64_t Fragments() const { return reaction_.Fragments(); }

 private:
  // The board after the mover's chip on the square, played out the first
  // time a reply needs it.
  const TrialBoard& PlacedOnce(int square, TrialBoard& position, bool& placed) {
    if (!placed) {
      position = base_;
      reaction_.Place(position, square, mover_);
      placed = true;
    }
    return position;
  }

  struct KnownReply {
    bool played;  // board holds the position after the reply
    bool local;
    bool clamped;
    SquareMask touched;
    int explosions;
    Leftover left;
    TrialBoard board;
    bool settled;  // chips holds what the reply left, worked out on the planes
    ChipPlanes chips;
    int rounds;  // as counted on the planes
  };

  // The reply on the replier's three-chip square from the base position:
  // from the base position's clusters, played out only when it runs long or
  // the base position holds a full square.
  KnownReply& Known(int three) {
    KnownReply& known = known_[three];
    if (computed_ & Bit(three)) return known;
    computed_ |= Bit(three);
    Work(known, three);
    // Kept apart as well for the question asked of every reply after every
    // trial: whether the trial spoils it, and if not, what it leaves.
    spoiledBy_[three] = known.local || known.clamped ? known.touched : kEverySquare;
    knownLeft_[three] = known.left;
    return known;
  }

  void Work(KnownReply& known, int three) {
    known.played = false;
    known.settled = false;
    if (base_.Settled) {
      if (!baseClustersStarted_) {
        baseClusters_.Start(baseSquares_.chips, baseSquares_.moverSquares);
        baseClustersStarted_ = true;
      }
      const auto reach = baseClusters_.Reach(three);
      if (reach.end == TrialReaction::End::OverLimit) {
        // Too long to settle: wave by wave at once.
        Play(known, three, true);
        return;
      }
      const bool wiped = reach.end == TrialReaction::End::Wiped;
      known.local = !wiped;
      known.clamped = false;
      known.touched = reach.reached;
      known.explosions = reach.count.explosions;
      known.settled = reach.end == TrialReaction::End::Settled;
      known.chips = reach.chips;
      known.rounds = reach.count.rounds;
      known.left = wiped ? Leftover{0, 0}
                         : LeftAfterReach(baseSquares_, {base_.Chips[mover_], base_.Threes[mover_]}, reach.reached);
      return;
    }
    Play(known, three, false);
  }

  void Play(KnownReply& known, int three, bool longChain) {
    known.board = base_;
    const TrialOutcome outcome = reaction_.Place(known.board, three, replier_, longChain);
    known.played = true;
    known.local = outcome.local;
    known.clamped = outcome.clamped;
    known.touched = outcome.touched;
    known.explosions = outcome.explosions;
    known.left = {known.board.Chips[mover_], known.board.Threes[mover_]};
  }

  // The reply on the base position followed by the quiet chip; nothing when
  // that might end differently from the chip followed by the reply (then
  // longChain tells whether the two together ran past the replier's limit).
  std::optional<Leftover> ReplyThenChip(KnownReply& known, int three, int chipSquare, bool& longChain) {
    if (known.settled) {
      if (known.chips.Chips(chipSquare) < 3) return known.left;  // the chip just joins the replier's square
      // Every round of the reply stays a round with the chip on the board:
      // a full square is full still.
      ChipPlanes chips = known.chips;
      chips.Add(Bit(chipSquare));
      SquareMask reached = known.touched;
      ChainCount count{known.explosions, known.rounds};
      const TrialReaction::End end = replierChain_.Rounds(chips, baseSquares_.moverSquares, reached, count);
      if (end == TrialReaction::End::OverLimit) {
        longChain = true;
        return std::nullopt;
      }
      if (end == TrialReaction::End::Wiped) return Leftover{0, 0};
      return LeftAfterReach(baseSquares_, {base_.Chips[mover_], base_.Threes[mover_]}, reached);
    }
    if (!base_.Settled || !known.local) return std::nullopt;
    if (known.explosions > replierLimit_) return std::nullopt;
    if (!known.played) Play(known, three, false);
    if (known.board.Cells[chipSquare].Chips < 3) return known.left;  // the chip just joins the replier's square
    TrialBoard board = known.board;
    const TrialOutcome outcome = reaction_.Place(board, chipSquare, replier_);
    longChain = known.explosions + outcome.explosions > replierLimit_;
    if (!outcome.local || longChain) return std::nullopt;
    return Leftover{board.Chips[mover_], board.Threes[mover_]};
  }

  // The reply on the replier's three-chip square after a trial explosion that
  // left a settled position, from that position's clusters, started when the
  // first reply asks; nothing when the chain runs too long to settle there
  // (longChain is then set).
  std::optional<Leftover> TrialReply(const PositionSquares& squares, Leftover after, int three, bool& started,
                                     bool& longChain) {
    if (!started) {
      trialClusters_.Start(squares.chips, squares.moverSquares);
      started = true;
    }
    const auto reach = trialClusters_.Reach(three);
    if (reach.end == TrialReaction::End::OverLimit) {
      longChain = true;
      return std::nullopt;
    }
    return LeftAfterReach(squares, after, reach.reached);
  }

  // A trial explosion on the chip planes, when the position before the move
  // has no full square and the chain stays within the mover's limit; the
  // board after it is played out only for a reply that needs it.
  bool TryExplosion(int square, TTrialRecord& record) {
    if (!base_.Settled) return TryExplosionOnBoard(square, record);
    ChipPlanes chips = baseSquares_.chips;
    chips.Add(Bit(square));
    SquareMask reached = Bit(square);
    ChainCount count;
    const TrialReaction::End end = moverChain_.Rounds(chips, baseSquares_.replierSquares, reached, count);
    if (end == TrialReaction::End::OverLimit) return TryExplosionOnBoard(square, record);
    if (end == TrialReaction::End::Wiped) return false;
    const PositionSquares squares = SquaresAfterChain(baseSquares_, chips, reached);
    record.OppChips = static_cast<std::uint8_t>(chips.ChipsOn(squares.replierSquares));
    record.OppThrees = static_cast<std::uint8_t>(SquareCount(squares.replies.threes));
    if (record.OppChips == 0) return false;
    const Leftover after{chips.ChipsOn(squares.moverSquares), SquareCount(squares.moverThrees)};
    bool clustersStarted = false;
    bool placed = false;
    TrialBoard position;
    Record(
        record, squares.replies, after, reached, -1,
        [&](int three, bool& longChain) { return TrialReply(squares, after, three, clustersStarted, longChain); },
        [&]() -> const TrialBoard& { return PlacedOnce(square, position, placed); });
    return true;
  }

  // A trial explosion played out on the board: from a position a stopped
  // chain left with a full square, or a chain too long to settle.
  bool TryExplosionOnBoard(int square, TTrialRecord& record) {
    TrialBoard position = base_;
    const TrialOutcome outcome = reaction_.Place(position, square, mover_);
    record.OppChips = position.Chips[replier_];
    record.OppThrees = position.Threes[replier_];
    if (record.OppChips == 0) return false;
    const Leftover after{position.Chips[mover_], position.Threes[mover_]};
    // A trial changes only the squares it touched.
    const PositionSquares squares = SquaresAfter(baseSquares_, position, replier_, outcome.touched);
    bool clustersStarted = false;
    Record(
        record, squares.replies, after, outcome.touched, -1,
        [&](int three, bool& longChain) -> std::optional<Leftover> {
          if (!position.Settled) return std::nullopt;
          return TrialReply(squares, after, three, clustersStarted, longChain);
        },
        [&]() -> const TrialBoard& { return position; });
    return true;
  }

  template <class Shortcut, class Position>
  void Record(TTrialRecord& record, const ReplySquares& replies, Leftover after, SquareMask changed, int quietSquare,
              Shortcut&& shortcut, Position&& position) {
    const Leftover gain{after.chips - base_.Chips[mover_], after.threes - base_.Threes[mover_]};
    const Outlook outlook = WalkReplies(replies, after, [&](int three) -> Leftover {
      KnownReply& known = Known(three);
      if ((spoiledBy_[three] & changed) == 0) {
        return {knownLeft_[three].chips + gain.chips, knownLeft_[three].threes + gain.threes};
      }
      // A reply that ran too long to settle before the trial will most
      // likely do so after it: it goes wave by wave at once.
      bool longChain = !known.local && known.explosions > replierLimit_;
      if (quietSquare >= 0) {
        if (const auto left = ReplyThenChip(known, three, quietSquare, longChain)) return *left;
      }
      if (!longChain) {
        if (const auto left = shortcut(three, longChain)) return *left;
      }
      TrialBoard board = position();
      reaction_.Place(board, three, replier_, longChain);
      return {board.Chips[mover_], board.Threes[mover_]};
    });
    record.ReplyChips = outlook.least;
    record.ReplyThrees = outlook.threes;
  }

  TrialReaction reaction_;
  TrialBoard base_;
  Player mover_;
  Player replier_;
  PositionSquares baseSquares_;
  int replierLimit_ = 0;
  SquareMask computed_ = 0;  // the squares whose known reply is worked out
  KnownReply known_[kSquares];
  // Where a change makes the known reply no longer hold: the squares its
  // chain reached, or all of them when it did not end by itself.
  SquareMask spoiledBy_[kSquares];
  Leftover knownLeft_[kSquares];
  PlaneChain moverChain_;
  PlaneChain replierChain_;
  // Started on the position before the move when first needed, and on the
  // position after each trial explosion.
  ReplyClusters baseClusters_;
  bool baseClustersStarted_ = false;
  ReplyClusters trialClusters_;
};

}  // namespace

std::int32_t TrialValue(const TTrialRecord& record) {
  if (record.OppChips == 0) return kUntriedValue;
  const std::int32_t numerator = (record.ReplyThrees + 1) * 1000;
  const std::int32_t divisor = record.OppChips + record.OppThrees;
  const std::int32_t quotient = numerator / divisor;
  const std::int32_t twiceRemainder = 2 * (numerator % divisor);
  if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

bool HasOpenSquare(const TField& field, Player player) {
  for (const TCell& cell : field.Cells) {
    if (cell.Owner == 0 || cell.Owner == player) return true;
  }
  return false;
}

void ReplyOutlook(GameState& state, Player replier, std::uint8_t& least, std::uint8_t& threes) {
  const Player other = Opponent(replier);
  TrialReaction reaction(state.Progress.Game(), state.ExplodeList, state.NextWaveList);
  const TrialBoard position = TrialBoard::From(state.Position.Field);
  const Outlook outlook = WalkReplies(SquaresOf(position, replier).replies,
                                      {position.Chips[other], position.Threes[other]}, [&](int three) -> Leftover {
                                        TrialBoard board = position;
                                        reaction.Place(board, three, replier);
                                        return {board.Chips[other], board.Threes[other]};
                                      });
  least = outlook.least;
  threes = outlook.threes;
}

std::optional<Square> ChooseComputerMove(GameState& state, Player mover, std::uint64_t* fragments, bool keepOffBorder) {
  if (!HasOpenSquare(state.Position.Field, mover)) return std::nullopt;
  const std::uint8_t game = state.Progress.Game();
  if (OpeningRulesApply(game, state.Position.MoveNumber)) {
    const std::optional<Square> opening = ChooseOpeningMove(state, mover);
    if (!keepOffBorder || !opening || !OnBorder(opening->Column, opening->Row)) return opening;
  }

  LookAhead lookAhead(state, game, mover, fragments != nullptr);
  const auto counted = [&] {
    if (fragments) *fragments += lookAhead.Fragments();
  };
  TTrialRecord records[kSquares]{};
  bool tried = false;
  for (int i = 0; i < kSquares; ++i) {
    if (state.Position.Field.Cells[i].Owner == Opponent(mover)) continue;
    if (keepOffBorder && OnBorder(SquareAtIndex(i).Column, SquareAtIndex(i).Row)) continue;
    tried = true;
    if (!lookAhead.Try(i, records[i])) {
      counted();
      return SquareAtIndex(i);  // this trial wipes the opponent out: no need to look further
    }
  }
  if (!tried) {
    counted();
    return std::nullopt;
  }

  std::int32_t values[kSquares];
  std::int32_t best = kUntriedValue;
  for (int i = 0; i < kSquares; ++i) {
    values[i] = TrialValue(records[i]);
    if (values[i] > best) best = values[i];
  }
  std::uint8_t bestList[kSquares];
  std::uint32_t count = 0;
  for (int i = 0; i < kSquares; ++i) {
    if (values[i] == best) bestList[count++] = static_cast<std::uint8_t>(i);
  }
  counted();
  return SquareAtIndex(bestList[RandomBelow(state.Random, count)]);
}

}  // namespace bramblox
