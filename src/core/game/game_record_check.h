#pragma once
// A saved game played through and checked on a game of its own, apart from
// the game it is to replace, so that a front end may do it on a worker
// thread while its own thread goes on; the result is then opened by
// GameController::OpenGame on the front end's thread.

#include <memory>
#include <optional>

#include "core/game/game_controller.h"
#include "core/game/game_record.h"

namespace bramblox {

// The record played through as GameController::OpenRecord plays it, every
// move checked; progress, when given, is told the turns done and may stop it
// (Busy). The game to open, or the record's fault.
struct CheckedRecord {
  std::shared_ptr<GameController::OpenedGame> game;
  RecordFault fault = RecordFault::Malformed;  // when there is none
};
CheckedRecord CheckGameRecord(const GameRecord& record, const GameController::ReplayProgress& progress = {});

}  // namespace bramblox
