#pragma once
// A chain reaction of one player on the chip planes (chip_planes.h): every
// full square explodes at once, a round at a time, a few dozen machine words
// a round whatever the number of squares in it. Where no long-chain rule can
// act, a chain ends alike whatever order its squares explode in (see
// TrialReaction::Topple), so the rounds end as the game's waves would.

#include "core/computer/chip_planes.h"
#include "core/computer/trial_reaction.h"

namespace bramblox {

class PlaneChain {
 public:
  PlaneChain(TrialReaction& reaction, Player player);

  // Explodes the full squares, and every square that fills up on the way,
  // until none is full, adding to reached and explosions; no square may
  // pass 7 chips. Gives up once explosions pass the player's limit, and stops
  // once the chain has reached every square of watched, the other side's:
  // a chain never gives chips back, so that side ends with none.
  TrialReaction::End Rounds(ChipPlanes& chips, SquareMask watched, SquareMask& reached, int& explosions) const;

  // Whether a chain that has reached these squares has wiped out the side
  // holding the watched ones. Under the clamp rule a chain cut short may
  // leave the other side chips that a settled chain would take, so there no
  // wipe-out counts.
  bool Wiped(SquareMask watched, SquareMask reached) const { return watching_ && (watched & ~reached) == 0; }

  const PlaneSpread& Spread() const { return spread_; }
  int Limit() const { return limit_; }
  TrialReaction& Reaction() const { return reaction_; }

 private:
  TrialReaction& reaction_;
  PlaneSpread spread_;
  int limit_;
  bool watching_;
};

}  // namespace bramblox
