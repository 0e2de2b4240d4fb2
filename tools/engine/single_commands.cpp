// Engine commands of the tournament against the computer, played through the
// same game controller as the window. Each answers the events it caused, one
// per line, in the order they happened.

#include <string>
#include <utility>

#include "core/game/game_controller.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

// Runs the command's action and answers the events it caused.
template <class Action>
Reply Events(Engine& engine, Action&& action) {
  engine.frontEnd.events.clear();
  action();
  std::string out;
  for (const std::string& event : std::exchange(engine.frontEnd.events, {})) {
    if (!out.empty()) out += '\n';
    out += event;
  }
  return Reply::Success(out);
}

Reply SingleStart(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  return Events(engine, [&] { engine.game.StartTournament(); });
}

// single_click C R: the human's click on a square in single play.
Reply SingleClick(Engine& engine, Arguments args) {
  if (args.size() != 2) return Error(kSyntaxError);
  const NumberArgument column = ParseNumber(args[0], 1, kColumns);
  if (!column.error.empty()) return Error(column.error);
  const NumberArgument row = ParseNumber(args[1], 1, kRows);
  if (!row.error.empty()) return Error(row.error);
  return Events(engine, [&] {
    const Square square{static_cast<std::uint8_t>(column.value), static_cast<std::uint8_t>(row.value)};
    if (engine.game.Kind() != GameKind::Tournament || !engine.game.ClickSquare(square))
      engine.frontEnd.events.emplace_back("ignored");
  });
}

// new yes|no: "&Новая", the question (if it is put) answered as given.
Reply New(Engine& engine, Arguments args) {
  if (args.size() != 1 || (args[0] != "yes" && args[0] != "no")) return Error(kSyntaxError);
  engine.frontEnd.yesNoAnswer = args[0] == "yes";
  return Events(engine, [&] { engine.game.NewGame(); });
}

// record_name NAME...|cancel: how the record holder's name dialog is answered
// from now on.
Reply RecordName(Engine& engine, Arguments args) {
  if (args.empty()) return Error(kSyntaxError);
  if (args.size() == 1 && args[0] == "cancel") {
    engine.frontEnd.recordName.reset();
  } else {
    engine.frontEnd.recordName = std::string(RestOfLine(args, 0));
  }
  return Reply::Success();
}

Reply Tournament(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  const GameState& s = engine.state;
  return Reply::Success("game=" + std::to_string(s.Progress.Game()) + " continues=" +
                        std::to_string(s.Progress.Continues()) + " active=" + std::to_string(engine.game.GameActive()) +
                        " vs_computer=" + std::to_string(engine.game.Kind() == GameKind::Tournament));
}

constexpr Command kSingleCommands[] = {
    {"single_start", SingleStart}, {"single_click", SingleClick}, {"new", New},
    {"record_name", RecordName},   {"tournament", Tournament},
};

}  // namespace

std::span<const Command> SingleCommands() { return kSingleCommands; }

}  // namespace bramblox::engine
