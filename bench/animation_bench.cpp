// The pace of a turn as a person sees it: the first move of single play and
// the computer's answer, from the click to the computer's chip on the
// field. The pauses of the two moves add up to 615 ms (the person's mark
// 295, the chip 25, the computer's mark 295). Side by side, the same pauses
// waited one after another in nested event loops, as the window once did.
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bramblox_animation_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cmath>

#include "app/main_window.h"
#include "app/turn_animation.h"
#include "core/computer/look_ahead.h"
#include "core/game/moves.h"
#include "core/rules/scoring.h"

namespace bramblox {
namespace {

constexpr double kStatedMs = 2 * (50 * kMarkStepMs + kMarkEndMs) + kQuietChipMs;

void BM_ClickToTheComputersChip(benchmark::State& bench) {
  const TFieldPictures pictures;
  for (auto _ : bench) {
    TForm1 window;
    window.show();
    window.N8Click();
    window.Game().SeedDice(5);
    // Where the computer will answer, worked out on a copy.
    GameState copy = window.State();
    CountMove(copy, 1);
    PlayMove(copy, {5, 3}, 1);
    AddMoveScore(copy.Position, 1);
    const Square answer = *ChooseComputerMove(copy, 2);
    PlayMove(copy, answer, 2);
    TSquareImage* square = window.Panel1->FieldImage(answer.Column, answer.Row);
    const QImage chip = pictures.Picture(PictureName(copy.Position.Field.at(answer.Column, answer.Row)));

    QElapsedTimer clock;
    clock.start();
    window.Game().ClickSquare({5, 3});
    while (square->Picture() != chip) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    bench.counters["ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    bench.counters["over_stated_%"] = (static_cast<double>(clock.nsecsElapsed()) / 1e6 / kStatedMs - 1) * 100;
    while (window.Animating()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}
BENCHMARK(BM_ClickToTheComputersChip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The plain way: each pause a nested event loop, ended by a precise timer.
void NestedDelay(int milliseconds) {
  const QDeadlineTimer deadline(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer);
  QEventLoop loop;
  do {
    const qint64 leftMs = (deadline.remainingTimeNSecs() + 999'999) / 1'000'000;
    QTimer::singleShot(static_cast<int>(leftMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  } while (!deadline.hasExpired());
}

void BM_SamePausesOneAfterAnother(benchmark::State& bench) {
  for (auto _ : bench) {
    QElapsedTimer clock;
    clock.start();
    for (int mark = 0; mark < 2; ++mark) {
      for (int step = 0; step < 50; ++step) NestedDelay(kMarkStepMs);
      NestedDelay(kMarkEndMs);
      if (mark == 0) NestedDelay(kQuietChipMs);
    }
    bench.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    bench.counters["ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    bench.counters["over_stated_%"] = (static_cast<double>(clock.nsecsElapsed()) / 1e6 / kStatedMs - 1) * 100;
  }
}
BENCHMARK(BM_SamePausesOneAfterAnother)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace bramblox

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
