// Engine commands that offer tournament results to the high-score table and
// list it; the table is Hiscores.dat in the engine's current directory, as
// for the game.

#include <optional>
#include <string>

#include "core/game/records_offer.h"
#include "core/records/save_failure.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

// hiscore_add POINTS MOVES GAME ok NAME... | hiscore_add POINTS MOVES GAME cancel
// answers the rank reached, or `records not saved: REASON` when the save failed.
Reply HiscoreAdd(Engine& engine, Arguments args) {
  if (args.size() < 4) return Error(kSyntaxError);
  const bool ok = args[3] == "ok";
  if (!ok && (args[3] != "cancel" || args.size() != 4)) return Error(kSyntaxError);
  const NumberArgument points = ParseNumber(args[0], INT32_MIN, INT32_MAX);
  if (!points.error.empty()) return Error(points.error);
  const NumberArgument moves = ParseNumber(args[1], 0, UINT16_MAX);
  if (!moves.error.empty()) return Error(moves.error);
  const NumberArgument game = ParseNumber(args[2], 0, UINT8_MAX);
  if (!game.error.empty()) return Error(game.error);

  // The name is given with the command, as the window's dialog would bring it.
  const Records records{engine.hiscores, engine.hiscoreWindow};
  const auto p = static_cast<std::int32_t>(points.value);
  const auto m = static_cast<std::uint16_t>(moves.value);
  const auto g = static_cast<std::uint8_t>(game.value);
  AddHiscoreResult added;
  if (RankOffered(records, p, m, g) != 0) {
    added = EnterResult(records, p, m, g, ok ? std::optional(std::string(RestOfLine(args, 4))) : std::nullopt);
  }
  // The entry stays in the table for the rest of the run, unsaved.
  if (added.unsaved) return Error("records not saved: " + std::string(SaveFailureReason(added.unsaved->cause)));
  return Reply::Success(std::to_string(added.rank));
}

// A stored name may hold any byte; line breaks and other control characters
// would break the answer's framing, so they show as '?'.
std::string PrintableName(const THiscEntry& entry) {
  std::string name = NameText(entry);
  for (char& ch : name) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  }
  return name;
}

// hiscores: one line per rank, RANK STATE GAME MOVES POINTS NAME.
Reply Hiscores(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  engine.hiscoreWindow.ShowScores();
  std::string out;
  for (int rank = 1; rank <= kTableSlots; ++rank) {
    const THiscEntry& slot = engine.hiscores.Table().Slot(rank);
    out += std::to_string(rank) + ' ' + std::to_string(slot.State) + ' ' + std::to_string(slot.Game) + ' ' +
           std::to_string(slot.Moves) + ' ' + std::to_string(slot.Points) + ' ' + PrintableName(slot) + '\n';
  }
  return Reply::Success(out);
}

constexpr Command kHiscoreCommands[] = {
    {"hiscore_add", HiscoreAdd},
    {"hiscores", Hiscores},
};

}  // namespace

std::span<const Command> HiscoreCommands() { return kHiscoreCommands; }

}  // namespace bramblox::engine
