#include "engine_front_end.h"

#include "core/game/game_controller.h"

namespace bramblox::engine {

void EngineFrontEnd::TournamentGameStarted(std::uint8_t game) { events.push_back("game " + std::to_string(game)); }

void EngineFrontEnd::ComputerMoved(Square square) {
  events.push_back("computer " + std::to_string(square.Column) + ' ' + std::to_string(square.Row));
}

void EngineFrontEnd::HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t game, int rank,
                                    bool saved) {
  events.push_back("hiscore " + std::to_string(points) + ' ' + std::to_string(moves) + ' ' + std::to_string(game) +
                   ' ' + std::to_string(rank) + (saved ? "" : " unsaved"));
}

bool EngineFrontEnd::AskYesNo(std::string_view, std::string_view) {
  events.emplace_back("asked");
  return yesNoAnswer;
}

void EngineFrontEnd::ShowMessage(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kMessages[] = {
      {kGameWonMessage, "won"},
      {kTournamentWonMessage, "superwin"},
      {kReplayMessage, "replay"},
      {kTournamentLostMessage, "lost"},
  };
  for (const auto& [message, word] : kMessages) {
    if (text == message) events.push_back("message " + std::string(word));
  }
}

void EngineHiscoreWindow::HiscoreInit() {
  table_.LoadHiscores();
  ready_ = true;
}

void EngineHiscoreWindow::ShowScores() {
  if (!ready_) HiscoreInit();
}

}  // namespace bramblox::engine
