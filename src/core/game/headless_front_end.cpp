/*
 * Stands in for a screen: what the controller shows becomes event strings, counters and copied
 * fields. Questions are answered by calling back into the controller from inside Ask, so the game
 * can move on before Ask returns.
 */
#include "core/game/headless_front_end.h"

#include <utility>

#include "core/game/game_controller.h"

namespace bramblox {

std::string MessageWord(GameMessage message) {
  switch (message) {
    case GameMessage::GameWon:
      return "won";
    case GameMessage::TournamentWon:
      return "superwin";
    case GameMessage::ReplayOffered:
      return "replay";
    case GameMessage::TournamentLost:
    case GameMessage::GameLost:
      break;
  }
  // Placed after the switch so that a value with no case still gives a word.
  return "lost";
}

bool HeadlessFrontEnd::ShowTurn(const TurnRecord& turn) {
  if (keepTurns) turns.push_back(turn);
  if (listTurns) events.push_back("turn " + std::to_string(turn.mover));
  // True makes the turn last until the owner calls EndTurn; false lets the game go on at once.
  return turnsTakeTime;
}

void HeadlessFrontEnd::EndTurn(GameController& controller) { controller.AnimationEnded(); }

void HeadlessFrontEnd::ShowCurrentPlayer(Player player) {
  if (keepTurns) playersShown.push_back(player);
}

void HeadlessFrontEnd::ShowPlayerNames(const PlayerName& first, const PlayerName& second) {
  names[0] = first;
  names[1] = second;
}

void HeadlessFrontEnd::ShowControls() {
  if (!game) return;
  startCommandsEnabled = game->StartCommandsEnabled();
  canUndo = game->CanUndo();
  canRedo = game->CanRedo();
  canStepBack = game->CanStepBack();
  canStepForward = game->CanStepForward();
  // Only changes are listed: from the initial false, reports of false, true, true, false leave two
  // entries, true then false.
  if (game->FieldEnabled() == fieldEnabled) return;
  fieldEnabled = game->FieldEnabled();
  fieldSwitches.push_back(fieldEnabled);
}

void HeadlessFrontEnd::TournamentGameStarted(std::uint8_t number) {
  events.push_back("game " + std::to_string(number));
}

void HeadlessFrontEnd::ComputerMoved(Square square) {
  events.push_back("computer " + std::to_string(square.Column) + ' ' + std::to_string(square.Row));
}

// 1200 points in 45 moves at game 3, rank 2, not saved, gives "hiscore 1200 45 3 2 unsaved".
void HeadlessFrontEnd::HiscoreOffered(std::int32_t points, std::uint16_t moves, std::uint8_t number, int rank,
                                      bool saved) {
  events.push_back("hiscore " + std::to_string(points) + ' ' + std::to_string(moves) + ' ' + std::to_string(number) +
                   ' ' + std::to_string(rank) + (saved ? "" : " unsaved"));
}

bool HeadlessFrontEnd::KeepTournament() {
  if (!keepsTournaments || !game) return false;
  GameRecord record;
  // The record is built in a local, so a refusal leaves kept with the tournament it held before.
  if (game->WriteDown(record, {})) return false;  // undated: it stays in memory
  kept = std::move(record);
  return true;
}

void HeadlessFrontEnd::Ask(const Question& question) {
  // A question left open adds no event and raises no counter, notices included.
  if (leavesQuestionsOpen) {
    asked.push_back(question);
    return;
  }
  if (const auto* notice = std::get_if<MessageNotice>(&question)) {
    events.push_back("message " + MessageWord(notice->message));
  } else if (const auto* winner = std::get_if<WinnerNotice>(&question)) {
    if (listBoxes) events.push_back("winner " + std::to_string(winner->winner));
  } else if (std::holds_alternative<GiveUpQuestion>(question)) {
    ++questions;
    events.emplace_back("asked");
    // The callback is emptied before it runs, so it serves one question only and a give-up
    // question put meanwhile does not start it again. It runs before the answer is given.
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    game->Answer(yesNoAnswer);
    return;
  } else if (std::holds_alternative<DropRestQuestion>(question)) {
    ++dropsAsked;
    game->Answer(dropRestAnswer);
    return;
  } else if (std::holds_alternative<TwoPlayerNamesQuestion>(question)) {
    ++namesAsked;
    if (namesAnswer) {
      game->AnswerNames(typedNames[0], typedNames[1]);
    } else {
      game->Answer(false);
    }
    return;
  } else if (std::holds_alternative<RecordHolderQuestion>(question)) {
    if (recordName) {
      game->AnswerRecordName(*recordName);
    } else {
      game->Answer(false);
    }
    return;
  }
  // A question of a type with no branch above also ends here and is accepted.
  game->Answer(true);  // the notices' OK
}

void HeadlessFrontEnd::ShowWaiting() {
  if (listBoxes) events.emplace_back("waiting");
  waiting = true;
}

void HeadlessFrontEnd::ShowError(std::string_view message) {
  lastError = message;
  if (listBoxes) events.push_back("error " + std::string(message));
}

void HeadlessFrontEnd::ShowPlayerLeft(const std::string& name) {
  if (listBoxes) events.push_back("left " + name);
}

}  // namespace bramblox
