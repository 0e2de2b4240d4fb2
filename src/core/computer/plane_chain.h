#pragma once
// A chain reaction of one player on the chip planes (chip_planes.h): every
// full square explodes at once, a round at a time, a few dozen machine words
// a round whatever the number of squares in it. Where no long-chain rule can
// act, a chain ends alike whatever order its squares explode in (see
// TrialReaction::Topple), so the rounds end as the game's waves would.

#include "core/computer/chip_planes.h"
#include "core/computer/trial_reaction.h"

namespace bramblox {

// How far a chain has gone: its explosions, and the rounds of some order of
// them in which every round explodes squares that are full as it starts,
// none twice (one explosion a round is such an order, so a chain worked out
// some other way may count its explosions as rounds).
struct ChainCount {
  int explosions = 0;
  int rounds = 0;
};

class PlaneChain {
 public:
  PlaneChain(TrialReaction& reaction, Player player);

  // Explodes the full squares, and every square that fills up on the way,
  // until none is full, adding to reached and count; no square may pass 7
  // chips. Gives up once the count passes the player's limit (see
  // OverLimit), and stops once the chain has reached every square of
  // watched, the other side's: a chain never gives chips back, so that side
  // ends with none.
  TrialReaction::End Rounds(ChipPlanes& chips, SquareMask watched, SquareMask& reached, ChainCount& count) const;

  // Whether a chain so far may have gone where a long-chain rule acts. The
  // clamp rule cuts a chain at wave 100. Off screen the game's waves keep
  // pace with any order in rounds: at the end of a wave every full square
  // was hit in it and is due in the next, and a square due explodes if full
  // when its turn comes, so after wave w every square has exploded at least
  // as often as after round w. A chain that settles within 98 rounds has
  // therefore made all its explosions by wave 98, and its last wave, 99 at
  // most, explodes nothing: the clamp never acts. Elsewhere the limit is on
  // explosions (TrialReaction::ExplosionLimit).
  bool OverLimit(const ChainCount& count) const {
    return countsRounds_ ? count.rounds > kClampFreeRounds : count.explosions > limit_;
  }
  // Whether the limit is on rounds, so that a chain given up on when worked
  // out another way may still settle in rounds from its start.
  bool CountsRounds() const { return countsRounds_; }

  // Whether a chain that has reached these squares has wiped out the side
  // holding the watched ones. Under the clamp rule a chain cut short may
  // leave the other side chips that a settled chain would take, so there no
  // wipe-out counts.
  bool Wiped(SquareMask watched, SquareMask reached) const { return watching_ && (watched & ~reached) == 0; }

  const PlaneSpread& Spread() const { return spread_; }
  TrialReaction& Reaction() const { return reaction_; }

 private:
  static constexpr int kClampFreeRounds = kLongChainWave - 2;

  TrialReaction& reaction_;
  PlaneSpread spread_;
  int limit_;
  bool countsRounds_;
  bool watching_;
};

}  // namespace bramblox
