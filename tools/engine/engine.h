#pragma once
// The engine text protocol: a headless front end to the game for scripted
// games, bots and checks. One command per line, answered in GTP framing.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_controller.h"
#include "core/game/headless_front_end.h"
#include "core/game/moves.h"
#include "core/records/durable_folder.h"
#include "core/records/hiscore_store.h"
#include "core/rules/game_state.h"
#include "engine_hiscore_window.h"
#include "line_reader.h"

namespace bramblox::engine {

// What a command answers: a result, or one of the protocol's error messages.
struct Reply {
  bool ok = true;
  std::string text;

  static Reply Success(std::string result = {}) { return {true, std::move(result)}; }
  static Reply Failure(std::string message) { return {false, std::move(message)}; }
};

inline constexpr std::string_view kUnknownCommand = "unknown command";
inline constexpr std::string_view kSyntaxError = "syntax error";
inline constexpr std::string_view kInvalidArgument = "invalid argument";
inline constexpr std::string_view kIllegalMove = "illegal move";
inline constexpr std::string_view kNoMove = "no move";

// Everything one engine session plays on.
class EngineNetwork;

struct Engine {
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  HeadlessFrontEnd frontEnd;
  // The tournament's high-score table, loaded at its first use.
  HiscoreStore hiscores{std::make_shared<DurableFolder>(std::filesystem::path{})};
  EngineHiscoreWindow hiscoreWindow{hiscores};
  GameController game{frontEnd, frontEnd, {hiscores, hiscoreWindow}};
  // The game's state, read by the commands; the board commands change a
  // copy of it and set it up by hand through SetUp.
  const GameState& state = game.State();
  void SetUp(const GameState& changed) { game.SetUp(changed.Position, changed.Progress, changed.TotalMoves); }
  bool quit = false;
  // The level genmove and computer_turn play (the `level` command); every
  // other command plays the stated computer player, level 0.
  int computerLevel = 0;
  // The network player, where the engine has one.
  EngineNetwork* network = nullptr;
};

using Arguments = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  Reply (*run)(Engine&, Arguments);
};

// The commands of the rules engine (board, moves, scoring).
std::span<const Command> RulesCommands();
// The commands of the high-score table.
std::span<const Command> HiscoreCommands();
// The commands of the computer player (seed, draws, computer moves).
std::span<const Command> ComputerCommands();
// The commands of the tournament against the computer.
std::span<const Command> SingleCommands();
// The commands of the game's history (undo, redo, saved games).
std::span<const Command> HistoryCommands();

// Reads a whole number in min..max; a token that is not a number is a syntax
// error, a number out of range an invalid argument.
struct NumberArgument {
  long long value = 0;
  std::string_view error;  // empty when the value is good
};
NumberArgument ParseNumber(std::string_view token, long long min, long long max);
// The words after the first `first` arguments as they stood on the line,
// inner spaces and tabs included (the arguments all view the one line).
std::string_view RestOfLine(Arguments args, std::size_t first);

// Whether the board can take that many more chips within the limit.
bool BoardHasRoomFor(const TField& field, long long chips);

class Session {
 public:
  Session();

  // Answers one command line (without its line end) after the GTP
  // preprocessing (PreprocessLine); a line left blank answers nothing.
  std::string HandleLine(std::string_view line);
  // Answers one line as the line reader hands it over; a line that was over
  // the length limit is refused.
  std::string Answer(const InputLine& line);

  bool quitting() const { return engine_.quit; }
  // More commands, answered like the others.
  void AddCommands(std::span<const Command> commands) {
    commands_.insert(commands_.end(), commands.begin(), commands.end());
  }
  Engine& engine() { return engine_; }

 private:
  Reply Dispatch(std::string_view name, Arguments args);

  Engine engine_;
  std::vector<Command> commands_;
};

}  // namespace bramblox::engine
