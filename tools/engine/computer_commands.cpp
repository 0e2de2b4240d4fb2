// Engine commands of the computer player and its dice.

#include <string>

#include "core/computer/look_ahead.h"
#include "core/computer/random_below.h"
#include "core/rules/game_number.h"
#include "core/rules/scoring.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

std::string SquareText(Square square) { return std::to_string(square.Column) + ' ' + std::to_string(square.Row); }

Reply Seed(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument seed = ParseNumber(args[0], 0, UINT32_MAX);
  if (!seed.error.empty()) return Error(seed.error);
  engine.state.Random.seed(static_cast<std::uint32_t>(seed.value));
  return Reply::Success();
}

Reply Draw(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument bound = ParseNumber(args[0], 1, UINT32_MAX);
  if (!bound.error.empty()) return Error(bound.error);
  return Reply::Success(std::to_string(RandomBelow(engine.state.Random, static_cast<std::uint32_t>(bound.value))));
}

// The demo's step: the move of either player, counted and scored.
Reply GenMove(Engine& engine, Arguments args) {
  if (args.size() != 1) return Error(kSyntaxError);
  const NumberArgument player = ParseNumber(args[0], 1, 2);
  if (!player.error.empty()) return Error(player.error);
  GameState& s = engine.state;
  const auto mover = static_cast<Player>(player.value);
  if (!HasOpenSquare(s.Field, mover)) return Error(kNoMove);
  if (!BoardHasRoomFor(s.Field, 1)) return Error(kInvalidArgument);
  if (mover == 1) {
    ++s.MoveNumber;
    ++s.TotalMoves;
  }
  const std::optional<Square> square = ComputerMove(s, mover);
  AddMoveScore(s, mover);
  return Reply::Success(SquareText(*square));
}

Reply ComputerTurnCommand(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  if (!HasOpenSquare(engine.state.Field, 2)) return Error(kNoMove);
  // Two moves in games 6 and 7, one in the others.
  const std::uint8_t game = UnscrambleByte(engine.state.GameNumber);
  if (!BoardHasRoomFor(engine.state.Field, game == 6 || game == 7 ? 2 : 1)) return Error(kInvalidArgument);
  const TurnMoves turn = ComputerTurn(engine.state);
  if (turn.count == 0) return Error(kNoMove);
  std::string out = SquareText(turn.moves[0]);
  if (turn.count == 2) out += ' ' + SquareText(turn.moves[1]);
  return Reply::Success(out);
}

constexpr Command kComputerCommands[] = {
    {"seed", Seed},
    {"randombelow", Draw},
    {"genmove", GenMove},
    {"computer_turn", ComputerTurnCommand},
};

}  // namespace

std::span<const Command> ComputerCommands() { return kComputerCommands; }

}  // namespace bramblox::engine
