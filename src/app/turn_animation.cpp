/*
 * Lays a turn out as a list of timed drawing steps, then plays that list against a clock.
 * ScheduleTurn uses totalMs as a running cursor: a step takes its present value as its time and
 * each pause moves it on, so the steps come out in time order. Play resets next_ and the clock,
 * then Tick draws what is due and sets the single-shot timer for the next step, until totalMs has
 * passed.
 */
#include "turn_animation.h"

#include <cmath>
#include <utility>

namespace bramblox {

namespace {

// Ten rounds of five frames, 5 ms apart, then 45 ms of rest: one mark takes 295 ms.
void AddMark(TurnSchedule& schedule, Square square) {
  // Frames from the outside in, each drawn over the last in five shades.
  for (int n = 18; n >= 0; n -= 2) {
    for (int k = 1; k <= 5; ++k) {
      AnimationStep step;
      step.atMs = schedule.totalMs;
      step.kind = AnimationStep::Kind::Mark;
      step.square = square;
      step.markDepth = n + k;
      step.markShade = k;
      schedule.steps.push_back(step);
      schedule.totalMs += kMarkStepMs;
    }
  }
  schedule.totalMs += kMarkEndMs;
}

void AddChanges(TurnSchedule& schedule, std::span<const SquareChange> changes) {
  for (const SquareChange& change : changes) {
    AnimationStep step;
    step.atMs = schedule.totalMs;
    step.kind = AnimationStep::Kind::Cell;
    step.square = change.square;
    step.cell = change.now;
    schedule.steps.push_back(step);
  }
}

}  // namespace

TurnSchedule ScheduleTurn(const TurnRecord& turn, const DisplaySettings& settings) {
  TurnSchedule schedule;
  if (turn.demo) schedule.totalMs += kDemoPauseMs;
  for (const MoveRecord& move : turn.moves) {
    AnimationStep mover;
    mover.atMs = schedule.totalMs;
    mover.kind = AnimationStep::Kind::Mover;
    mover.player = move.player;
    schedule.steps.push_back(mover);
    if (move.player == 1 ? settings.Indicate1 : settings.Indicate2) AddMark(schedule, move.square);
    for (std::size_t wave = 0; wave < move.WaveCount(); ++wave) {
      AddChanges(schedule, move.Wave(wave));
      schedule.totalMs += move.quiet ? kQuietChipMs : kWaveMs;
    }
    // These come after the last wave's pause and add none of their own, so they fall together with
    // the next move's first step or the turn's end.
    AddChanges(schedule, move.clamped);
  }
  return schedule;
}

TurnAnimation::TurnAnimation(QObject* parent, TurnStage& stage) : QObject(parent), stage_(stage) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TurnAnimation::Play(TurnSchedule schedule, double scale, std::function<void()> finished) {
  Stop();
  schedule_ = std::move(schedule);
  scale_ = scale;
  finished_ = std::move(finished);
  next_ = 0;
  running_ = true;
  clock_.start();
  Tick();
}

void TurnAnimation::Stop() {
  timer_.stop();
  running_ = false;
  finished_ = nullptr;
}

void TurnAnimation::Finish() {
  if (!running_) return;
  Stop();
  while (next_ < schedule_.steps.size()) stage_.Apply(schedule_.steps[next_++]);
}

qint64 TurnAnimation::DueNs(int atMs) const { return std::llround(atMs * scale_ * 1e6); }

void TurnAnimation::Tick() {
  const qint64 now = clock_.nsecsElapsed();
  while (next_ < schedule_.steps.size() && DueNs(schedule_.steps[next_].atMs) <= now) {
    stage_.Apply(schedule_.steps[next_++]);
  }
  // With no step left, the wait is for the final pause. The remainder is rounded up below, 4.2 ms
  // to 5, so a fraction never becomes a wait of zero.
  const qint64 due = next_ < schedule_.steps.size() ? DueNs(schedule_.steps[next_].atMs) : DueNs(schedule_.totalMs);
  if (next_ == schedule_.steps.size() && due <= now) {
    // Both running_ and finished_ are cleared before the callback runs; clearing them afterwards
    // would undo a Play made inside it.
    running_ = false;
    // The callback may start the next turn at once.
    if (auto finished = std::exchange(finished_, nullptr)) finished();
    return;
  }
  // A timer may fire a little early; that only starts another round.
  timer_.start(static_cast<int>((due - now + 999'999) / 1'000'000));
}

}  // namespace bramblox
