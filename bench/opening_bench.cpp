// Opening the longest saved games the format allows, as the window opens
// them: how long each part takes (reading, playing through and checking, the
// hand-over to the game on the window's thread) and the longest time the
// window's thread is held. Side by side, the former way: the whole opening
// on the window's thread (GameController::OpenGame of a record, which the
// engine and the web page still use).
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bramblox_opening_bench
//
// The records: 65536 turns of level 0 both sides outside a game (each
// chosen again as it opens); 65536 turns of level 4 the same way (played as
// written, the dice rolled on by their draws), padded with comments to the
// 4 MiB the format allows; and a tournament and a free game against level 4
// of as many turns, kept undecided by players who look a move ahead.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/main_window.h"
#include "core/computer/look_ahead.h"
#include "core/game/game_record_check.h"
#include "core/game/game_record_file.h"
#include "core/game/moves.h"
#include "core/game/record_dice.h"
#include "core/rules/chain_reaction.h"
#include "core/rules/legal_squares.h"
#include "core/rules/scoring.h"
#include "core/rules/tournament_games.h"

namespace bramblox {
namespace {

constexpr std::size_t kTurns = 65536;
constexpr std::uint8_t kRules = 1;  // the corners' chips, every chip lost over the border

// A game's start as a record gives it, and the state it plays from.
GameState StartOf(const GameRecord& record) {
  GameState state;
  PutStartingChips(state.Position.Field, record.rules);
  state.Progress.SetGame(record.rules);
  state.Progress.SetContinues(record.continues);
  for (int p = 1; p <= 2; ++p) state.Position.ChipTotal[p] = state.Position.CellTotal[p] = 1;
  state.Position.CurrentPlayer = record.toMove;
  state.Random = record.dice;
  return state;
}

void Play(GameState& state, Player mover, Square square) {
  CountMove(state, mover);
  PlayMove(state, square, mover);
  AddMoveScore(state.Position, mover);
}

// A square open to the mover after which the game goes on, and goes on
// after the computer's answer too when given one: of those, one that leaves
// few chips on the board, the sides' nearest even, so that the board never
// fills up to where every move wipes a side out.
std::optional<Square> Undeciding(const GameState& state, Player mover, std::mt19937& order,
                                 const ComputerPlayer* answer) {
  struct Candidate {
    Square square;
    int weight;
  };
  Candidate candidates[kSquares];
  int open = 0;
  // Tried on the board alone: a whole state's copy carries the dice, 5 KB.
  GameState trial;
  trial.Progress = state.Progress;
  for (std::uint8_t c = 1; c <= kColumns; ++c) {
    for (std::uint8_t r = 1; r <= kRows; ++r) {
      if (state.Position.Field.at(c, r).Owner == Opponent(mover)) continue;
      trial.Position.Field = state.Position.Field;
      PlaceChip(trial, c, r, mover, true);
      CountTallies(trial.Position);
      const int lead = std::abs(trial.Position.ChipTotal[1] - trial.Position.ChipTotal[2]);
      if (!GameDecided(trial))
        candidates[open++] = {{c, r}, 4 * (trial.Position.ChipTotal[1] + trial.Position.ChipTotal[2]) + lead};
    }
  }
  std::shuffle(candidates, candidates + open, order);
  std::stable_sort(candidates, candidates + open,
                   [](const Candidate& a, const Candidate& b) { return a.weight < b.weight; });
  for (int i = 0; i < open; ++i) {
    if (answer) {
      GameState after = state;
      Play(after, mover, candidates[i].square);
      const Player computer = Opponent(mover);
      CountMove(after, computer);
      PlayMove(after, *ChooseLevelMove(after, computer, *answer), computer);
      AddMoveScore(after.Position, computer);
      if (GameDecided(after)) continue;
    }
    return candidates[i].square;
  }
  return std::nullopt;
}

GameRecord Header(RecordMode mode, NameRole first, NameRole second) {
  GameRecord record;
  record.rules = kRules;
  record.mode = mode;
  record.names[0] = {first, first == NameRole::Typed ? "Аня" : ""};
  record.names[1] = {second, second == NameRole::Typed ? "Борис" : ""};
  record.date = "2026-12-19";
  record.toMove = 1;
  record.dice.seed(2026);
  return record;
}

HistoryTurn Turn(Player mover, bool byComputer, Square square) {
  HistoryTurn turn{mover, byComputer};
  turn.count = 1;
  turn.squares[0] = square;
  return turn;
}

// The engine's genmove for each side in turn outside a game: level 0,
// whose turns are chosen again as the record opens, or a stronger level,
// whose turns are played as written. The squares are level 0's, quick to
// choose; a stronger level's turns hold the draws they took.
GameRecord BothSides(int level) {
  GameRecord record = Header(RecordMode::Free, NameRole::Typed, NameRole::Typed);
  GameState state = StartOf(record);
  for (std::size_t i = 0; record.turns.size() < kTurns; ++i) {
    const Player mover = i % 2 == 0 ? 1 : 2;
    // As the engine answers genmove: no move, or no room on the board.
    if (!HasOpenSquare(state.Position.Field, mover)) continue;
    int chips = 0;
    for (const TCell& cell : state.Position.Field.Cells) chips += cell.Chips;
    if (chips == kMostChipsOnBoard) throw std::runtime_error("the board filled up");
    CountMove(state, mover);
    const std::mt19937 before = state.Random;
    const Square square = *ChooseLevelMove(state, mover, {});
    PlayMove(state, square, mover);
    AddMoveScore(state.Position, mover);
    HistoryTurn turn = Turn(mover, true, square);
    if (level != 0) {
      turn.computer = {level, SeatRules::Plain};
      turn.draws = DrawsBetween(before, state.Random);
    }
    record.turns.push_back(turn);
  }
  return record;
}

// A person who keeps the tournament's game going against level 0, looking
// a move ahead, for the format's 65536 turns (or as long as it finds a way).
GameRecord Tournament() {
  GameRecord record = Header(RecordMode::Tournament, NameRole::Person, NameRole::Computer);
  record.continues = 3;
  GameState state = StartOf(record);
  std::mt19937 order(7);
  const ComputerPlayer computer{0, SeatRules::Tournament};
  while (record.turns.size() < kTurns && !GameDecided(state)) {
    const std::optional<Square> square = Undeciding(state, 1, order, &computer);
    if (!square) break;
    Play(state, 1, *square);
    record.turns.push_back(Turn(1, false, *square));
    CountMove(state, 2);
    const Square answer = *ChooseLevelMove(state, 2, computer);
    PlayMove(state, answer, 2);
    AddMoveScore(state.Position, 2);
    record.turns.push_back(Turn(2, true, answer));
  }
  return record;
}

// A free game against level 4 of 65536 turns, or as long as one look ahead
// keeps it going: its turns are played as written, so any open squares make
// one, the draws as the level's might be.
GameRecord AgainstLevel4() {
  GameRecord record = Header(RecordMode::AgainstComputer, NameRole::Person, NameRole::Computer);
  record.level = 4;
  GameState state = StartOf(record);
  std::mt19937 order(11);
  for (Player mover = 1; record.turns.size() < kTurns; mover = Opponent(mover)) {
    const std::optional<Square> square = Undeciding(state, mover, order, nullptr);
    // The person to move at the end, as a long game is left.
    if (!square || (mover == 1 && !Undeciding(state, 2, order, nullptr))) break;
    Play(state, mover, *square);
    HistoryTurn turn = Turn(mover, mover == 2, *square);
    if (turn.byComputer) {
      turn.computer = {4, SeatRules::Tournament};
      turn.draws = static_cast<std::uint16_t>(20 + order() % 60);
    }
    record.turns.push_back(turn);
  }
  return record;
}

// The text with a comment line after each turn, up to the size limit.
std::string PaddedToTheLimit(const std::string& text) {
  std::string padded;
  padded.reserve(kMostRecordBytes);
  const std::size_t turns = text.find("\nturns ");
  const std::size_t room = kMostRecordBytes - text.size();
  const std::size_t each = room / kTurns;
  std::size_t line = text.find('\n', turns + 1) + 1;
  padded.append(text, 0, line);
  std::size_t added = 0;
  while (text.compare(line, 4, "end\n") != 0) {
    const std::size_t next = text.find('\n', line) + 1;
    padded.append(text, line, next - line);
    const std::size_t width = std::min(each, room - added);
    if (width >= 2) padded.append("#").append(width - 2, '-').append("\n");
    added += width >= 2 ? width : 0;
    line = next;
  }
  // What the lines did not take, in comment lines of their own before the end.
  for (std::size_t left = kMostRecordBytes - (padded.size() + text.size() - line); left >= 2;) {
    const std::size_t width = std::min<std::size_t>(left, kMostRecordLineBytes);
    padded.append("#").append(width - 2, '-').append("\n");
    left -= width;
  }
  padded.append(text, line);
  return padded;
}

constexpr const char* kNames[] = {"free_level0", "free_level4_4MiB", "tournament", "against_level4"};

struct LongRecord {
  const char* name;
  std::string text;
  std::filesystem::path file;
};

const std::vector<LongRecord>& Records() {
  static const std::vector<LongRecord> records = [] {
    std::vector<LongRecord> made;
    made.push_back({kNames[0], WriteGameRecord(BothSides(0)), {}});
    made.push_back({kNames[1], PaddedToTheLimit(WriteGameRecord(BothSides(4))), {}});
    made.push_back({kNames[2], WriteGameRecord(Tournament()), {}});
    made.push_back({kNames[3], WriteGameRecord(AgainstLevel4()), {}});
    for (LongRecord& record : made) {
      record.file =
          std::filesystem::temp_directory_path() / (std::string("bramblox_opening_bench_") + record.name + ".bramblox");
      std::ofstream(record.file, std::ios::binary) << record.text;
      const ParsedRecord parsed = ParseGameRecord(record.text);
      const CheckedRecord checked =
          parsed.record ? CheckGameRecord(*parsed.record) : CheckedRecord{nullptr, parsed.fault};
      if (!checked.game) {
        throw std::runtime_error(std::string(record.name) +
                                 " does not open: " + std::string(RecordFaultReason(checked.fault)));
      }
    }
    return made;
  }();
  return records;
}

double Ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// Closes the notice a tournament opened from a file gives.
void CloseBoxes() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) box->done(QMessageBox::Ok);
  }
  QCoreApplication::processEvents();
}

void BM_Parse(benchmark::State& bench, std::size_t which) {
  const LongRecord& record = Records()[which];
  for (auto _ : bench) benchmark::DoNotOptimize(ParseGameRecord(record.text));
  bench.counters["KiB"] = static_cast<double>(record.text.size()) / 1024;
  bench.counters["turns"] = static_cast<double>(ParseGameRecord(record.text).record->turns.size());
}

void BM_PlayThrough(benchmark::State& bench, std::size_t which) {
  const GameRecord parsed = *ParseGameRecord(Records()[which].text).record;
  for (auto _ : bench) benchmark::DoNotOptimize(CheckGameRecord(parsed));
}

// The window's thread from the command to the game opened and shown: the
// longest stretch between two turns of its event loop, and the hand-over.
void BM_WindowOpens(benchmark::State& bench, std::size_t which) {
  const LongRecord& record = Records()[which];
  double longest = 0, whole = 0;
  for (auto _ : bench) {
    TForm1 window;
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock, sinceLast;
    clock.start();
    sinceLast.start();
    double held = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] { held = std::max(held, Ms(sinceLast)), sinceLast.restart(); });
    beat.start();
    window.OpenGameAtStart(QString::fromStdU16String(record.file.u16string()));
    while (window.Opening().Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    held = std::max(held, Ms(sinceLast));
    bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    whole = Ms(clock);
    longest = std::max(longest, held);
    if (window.Game().State().Position.MoveNumber == 0) throw std::runtime_error("not opened");
    CloseBoxes();
  }
  bench.counters["held_ms"] = longest;
  bench.counters["opened_ms"] = whole;
}

// The hand-over alone: the game played through put in place and shown.
void BM_HandOver(benchmark::State& bench, std::size_t which) {
  const GameRecord parsed = *ParseGameRecord(Records()[which].text).record;
  TForm1 window;
  window.show();
  for (auto _ : bench) {
    bench.PauseTiming();
    const CheckedRecord checked = CheckGameRecord(parsed);
    bench.ResumeTiming();
    window.Game().OpenGame(checked.game);
    bench.PauseTiming();
    CloseBoxes();
    window.Game().NewGame();
    CloseBoxes();
    bench.ResumeTiming();
  }
}

// The former way: read, played through and opened, all on the window's thread.
void BM_FormerWayHeld(benchmark::State& bench, std::size_t which) {
  const LongRecord& record = Records()[which];
  TForm1 window;
  window.show();
  for (auto _ : bench) {
    const ParsedRecord parsed = ReadGameRecordFile(record.file);
    if (window.Game().OpenGame(*parsed.record)) throw std::runtime_error("not opened");
    bench.PauseTiming();
    CloseBoxes();
    window.Game().NewGame();
    CloseBoxes();
    bench.ResumeTiming();
  }
}

void Register() {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string name = kNames[i];
    benchmark::RegisterBenchmark(("Parse/" + name).c_str(), BM_Parse, i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PlayThrough/" + name).c_str(), BM_PlayThrough, i)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("HandOver/" + name).c_str(), BM_HandOver, i)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark(("WindowOpens/" + name).c_str(), BM_WindowOpens, i)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(("FormerWayHeld/" + name).c_str(), BM_FormerWayHeld, i)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
}

}  // namespace
}  // namespace bramblox

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bramblox::Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
