#pragma once
// Games written down and opened again, as the tests of saved games need them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/game/game_controller.h"
#include "core/rules/tournament_games.h"
#include "support/scripted_front_end.h"

namespace bramblox::testing {

inline GameRecord WrittenDown(const GameController& game) {
  GameRecord record;
  EXPECT_EQ(game.WriteDown(record, "2026-12-18"), std::nullopt);
  return record;
}

inline std::string Written(const GameController& game) { return WriteGameRecord(WrittenDown(game)); }

// The text read and opened; the fault when either refuses it.
inline std::optional<RecordFault> Open(GameController& game, const std::string& text) {
  const ParsedRecord parsed = ParseGameRecord(text);
  if (!parsed.record) return parsed.fault;
  return game.OpenRecord(*parsed.record);
}

// A tournament in game 2, scores and moves behind it: a result that counts.
inline GameRecord TournamentInGame2() {
  GameRecord record;
  record.rules = 2;
  record.mode = RecordMode::Tournament;
  record.names[0] = {NameRole::Person, {}};
  record.names[1] = {NameRole::Computer, {}};
  record.date = "2026-12-18";
  record.continues = 1 << 4;
  record.totalMoves = 12;
  record.score[0] = 500;
  record.score[1] = 40;
  return record;
}

// The engine's genmove for each side in turn outside any game, at level 0
// (each turn chosen again as it opens), from game 1's starting chips.
inline GameRecord EngineMoves(int turns) {
  HeadlessGame saved;
  saved.state.Progress.SetGame(1);
  PutStartingChips(saved.state.Field, 1);
  for (int p = 1; p <= 2; ++p) saved.state.ChipTotal[p] = saved.state.CellTotal[p] = 1;
  saved.state.Random.seed(9);
  for (int i = 0; i < turns; ++i) saved.game.PlayTurn(i % 2 == 0 ? 1 : 2, std::nullopt);
  return WrittenDown(saved.game);
}

}  // namespace bramblox::testing
