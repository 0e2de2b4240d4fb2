// Engine commands of the computer player and its dice.

#include <string>

#include "core/computer/look_ahead.h"
#include "core/computer/random_below.h"
#include "core/computer/skill_levels.h"
#include "core/game/moves.h"
#include "core/rules/tournament_games.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

std::string SquareText(Square square) { return std::to_string(square.Column) + ' ' + std::to_string(square.Row); }

Reply Seed(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument seed = ParseNumber(args[0], 0, UINT32_MAX);
  if (!seed.error.empty()) return Error(seed.error);
  engine.game.SeedDice(static_cast<std::uint32_t>(seed.value));
  return Reply::Success();
}

// Draws from a copy of the game's dice, because the state is read-only here, then hands the copy
// back. Without SetDice the next draw would start from the same dice and give the same number
// again. A bound of 0 is refused.
Reply Draw(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument bound = ParseNumber(args[0], 1, UINT32_MAX);
  if (!bound.error.empty()) return Error(bound.error);
  std::mt19937 dice = engine.state.Random;
  const std::uint32_t drawn = RandomBelow(dice, static_cast<std::uint32_t>(bound.value));
  engine.game.SetDice(dice);
  return Reply::Success(std::to_string(drawn));
}

// The engine's level chooses the computer's squares for as long as this
// lives; the game's own level 0 again after it.
class LevelInPlay {
 public:
  // The level is read once, here; the seats' rules come from the command, Plain for genmove and
  // Tournament for computer_turn.
  LevelInPlay(Engine& engine, SeatRules seats) : game_(engine.game) {
    game_.SetComputerPlayer({engine.computerLevel, seats});
  }
  // Runs on every way out of a command, the early "no move" answers included, so no later command
  // plays at the engine's level by accident.
  ~LevelInPlay() { game_.SetComputerPlayer({}); }
  // A copy's destructor would put level 0 back while the first object still counts on its own
  // level.
  LevelInPlay(const LevelInPlay&) = delete;
  LevelInPlay& operator=(const LevelInPlay&) = delete;

 private:
  GameController& game_;
};

// Without an argument it tells the level, with one it sets it. Setting only stores the number; the
// game gets it when the next genmove or computer_turn makes its LevelInPlay.
Reply Level(Engine& engine, Arguments args) {
  if (args.empty()) return Reply::Success(std::to_string(engine.computerLevel));
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument level = ParseNumber(args[0], 0, HighestLevel());
  if (!level.error.empty()) return Error(level.error);
  engine.computerLevel = static_cast<int>(level.value);
  return Reply::Success();
}

Reply Levels(Engine&, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  return Reply::Success(std::to_string(HighestLevel()));
}

// The demo's step: the move of either player, counted and scored.
Reply GenMove(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument player = ParseNumber(args[0], 1, 2);
  if (!player.error.empty()) return Error(player.error);
  const auto mover = static_cast<Player>(player.value);
  // Both checks come before the level is set and the turn played, so a refused command leaves the
  // game as it was.
  if (!HasOpenSquare(engine.state.Position.Field, mover)) return Error(kNoMove);
  if (!BoardHasRoomFor(engine.state.Position.Field, 1)) return Error(kInvalidArgument);
  // This must be a named object: a temporary would be destroyed at the end of the line and the
  // turn would be played at level 0.
  const LevelInPlay level(engine, SeatRules::Plain);
  const TurnRecord turn = engine.game.PlayTurn(mover, std::nullopt);
  // Player 1's counters at their end leave the turn unplayed.
  if (turn.moves.empty()) return Error(kNoMove);
  return Reply::Success(SquareText(turn.moves[0].square));
}

Reply ComputerTurnCommand(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  if (!HasOpenSquare(engine.state.Position.Field, 2)) return Error(kNoMove);
  // The current tournament game decides how many moves the turn has, and room is asked for all of
  // them at once: where it is 2, a board with room for one chip is refused before the first move.
  const int moves = GameRules(engine.state.Progress.Game()).computerMoves;
  if (!BoardHasRoomFor(engine.state.Position.Field, moves)) return Error(kInvalidArgument);
  const LevelInPlay level(engine, SeatRules::Tournament);
  const TurnRecord turn = engine.game.ComputerTurn();
  if (turn.moves.empty()) return Error(kNoMove);
  std::string out = SquareText(turn.moves[0].square);
  // A turn may end up with a single move; only a second one adds its square. Moves to 3 4 and 5 1
  // are answered "3 4 5 1".
  if (turn.moves.size() == 2) out += ' ' + SquareText(turn.moves[1].square);
  return Reply::Success(out);
}

constexpr Command kComputerCommands[] = {
    {"seed", Seed},     {"randombelow", Draw}, {"level", Level},
    {"levels", Levels}, {"genmove", GenMove},  {"computer_turn", ComputerTurnCommand},
};

}  // namespace

std::span<const Command> ComputerCommands() { return kComputerCommands; }

}  // namespace bramblox::engine
