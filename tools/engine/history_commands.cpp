// Engine commands of the game's history: turns taken back and played again,
// games saved to a file and opened from one.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/game/game_record_file.h"
#include "engine.h"

namespace bramblox::engine {

namespace {

Reply Error(std::string_view message) { return Reply::Failure(std::string(message)); }

// A refusal for want of a turn leaves the switch by its break and gets the caller's own wording,
// so undo says "nothing to undo" and redo "nothing to redo"; the other reasons read the same for
// both.
std::string_view RefusalReason(HistoryRefusal refusal, std::string_view nothing) {
  switch (refusal) {
    case HistoryRefusal::NotInThisGame:
      return "not in this game";
    case HistoryRefusal::Busy:
      return "busy";
    case HistoryRefusal::NothingThere:
      break;
  }
  return nothing;
}

Reply Undo(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  // The refusal is asked for before anything changes; Undo() itself is called only when there is
  // none.
  if (const auto refusal = engine.game.UndoRefusal()) return Error(RefusalReason(*refusal, "nothing to undo"));
  engine.game.Undo();
  return Reply::Success();
}

Reply Redo(Engine& engine, Arguments args) {
  if (!args.empty()) return Error(kSyntaxError);
  if (const auto refusal = engine.game.RedoRefusal()) return Error(RefusalReason(*refusal, "nothing to redo"));
  engine.game.Redo();
  return Reply::Success();
}

// Today in UTC, YYYY-MM-DD.
std::string Today() {
  // Flooring to days cuts off the time of day, so 23:59 UTC still gives the date of the day that
  // is ending.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

Reply SaveGame(Engine& engine, Arguments args) {
  if (args.empty()) return Error(kSyntaxError);
  GameRecord record;
  // The record is made before the file is touched, so a game that cannot be written down leaves an
  // existing file as it was.
  if (const auto fault = engine.game.WriteDown(record, Today())) {
    return Error("not saved: " + std::string(RecordFaultReason(*fault)));
  }
  const std::filesystem::path file(std::string(RestOfLine(args, 0)));
  if (const auto failure = SaveGameRecordFile(file, WriteGameRecord(record))) {
    return Error("not saved: " + std::string(SaveFailureReason(failure->cause)));
  }
  return Reply::Success();
}

Reply LoadGame(Engine& engine, Arguments args) {
  if (args.empty()) return Error(kSyntaxError);
  const ParsedRecord parsed = ReadGameRecordFile(std::filesystem::path(std::string(RestOfLine(args, 0))));
  // Opening can fail twice: the file may give no record, and then parsed.fault says why, or the
  // game may refuse a record that was read well. Both answers begin with "not opened: ".
  if (!parsed.record) return Error("not opened: " + std::string(RecordFaultReason(parsed.fault)));
  if (const auto fault = engine.game.OpenRecord(*parsed.record)) {
    return Error("not opened: " + std::string(RecordFaultReason(*fault)));
  }
  return Reply::Success();
}

constexpr Command kHistoryCommands[] = {
    {"undo", Undo},
    {"redo", Redo},
    {"save_game", SaveGame},
    {"load_game", LoadGame},
};

}  // namespace

// The span points at a static table, so it stays valid for the whole run.
std::span<const Command> HistoryCommands() { return kHistoryCommands; }

}  // namespace bramblox::engine
