/*
 * Writes what the game reports during a command as short text events, appended in the order they
 * come, and answers the give-up question with the value set beforehand. The high-score window here
 * loads its table when first shown.
 */
#include "engine_front_end.h"

#include "core/game/game_controller.h"

namespace bramblox::engine {

void EngineFrontEnd::TournamentGameStarted(std::uint8_t game) { events.push_back("game " + std::to_string(game)); }

void EngineFrontEnd::ComputerMoved(Square square) {
  events.push_back("computer " + std::to_string(square.Column) + ' ' + std::to_string(square.Row));
}

// For 1200 points, 40 moves, game 3, rank 2 and a failed save the event is "hiscore 1200 40 3 2
// unsaved".
void EngineFrontEnd::HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t game, int rank,
                                    bool saved) {
  events.push_back("hiscore " + std::to_string(points) + ' ' + std::to_string(moves) + ' ' + std::to_string(game) +
                   ' ' + std::to_string(rank) + (saved ? "" : " unsaved"));
}

// The question is recorded whichever answer is given.
bool EngineFrontEnd::ConfirmGiveUp() {
  events.emplace_back("asked");
  return yesNoAnswer;
}

void EngineFrontEnd::Tell(GameMessage message) {
  switch (message) {
    case GameMessage::GameWon: events.emplace_back("message won"); return;
    case GameMessage::TournamentWon: events.emplace_back("message superwin"); return;
    case GameMessage::ReplayOffered: events.emplace_back("message replay"); return;
    case GameMessage::TournamentLost: events.emplace_back("message lost"); return;
  }
}

void EngineHiscoreWindow::HiscoreInit() {
  table_.LoadHiscores();
  ready_ = true;
}

// Later calls keep the loaded table; only a direct HiscoreInit reads it again.
void EngineHiscoreWindow::ShowScores() {
  if (!ready_) HiscoreInit();
}

}  // namespace bramblox::engine
