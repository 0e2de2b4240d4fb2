#pragma once
// A turn shown as a person sees it: the mover, the mark on the square, then
// the chip and its chain wave by wave, paced by the game's pauses. The steps
// are laid out in time first (TurnSchedule), then played against the clock
// on a timer, so the pauses never add up to more than they say and the
// window keeps handling events between them.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/game/turn_record.h"
#include "display_settings.h"

namespace bramblox {

struct AnimationStep {
  enum class Kind : std::uint8_t { Mover, Mark, Cell };
  int atMs = 0;  // from the start of the turn
  Kind kind = Kind::Cell;
  Player player = 0;  // Mover
  Square square{};    // Mark, Cell
  TCell cell{};       // Cell: what the square shows from now on
  int markDepth = 0;  // Mark: the inset of the frame drawn over the square
  int markShade = 0;  // Mark: 1..5, the colour the frame is drawn in
};

struct TurnSchedule {
  std::vector<AnimationStep> steps;  // in the order of their times
  int totalMs = 0;                   // the turn is over then
};

// The pauses of a move as the game paces it.
inline constexpr int kMarkStepMs = 5;    // after each frame of the mark
inline constexpr int kMarkEndMs = 45;    // after the mark
inline constexpr int kQuietChipMs = 25;  // after a chip that set off nothing
inline constexpr int kWaveMs = 55;       // after each wave of a chain
inline constexpr int kDemoPauseMs = 50;  // before each move of the demo

TurnSchedule ScheduleTurn(const TurnRecord& turn, const DisplaySettings& settings);

// What a turn's steps are drawn on.
class TurnStage {
 public:
  virtual ~TurnStage() = default;
  virtual void Apply(const AnimationStep& step) = 0;
};

// Plays one schedule at a time on a timer. Every step is due at its own time
// from the start, not after the one before it.
class TurnAnimation : public QObject {
 public:
  TurnAnimation(QObject* parent, TurnStage& stage);

  // Steps due at once are drawn before Play returns; finished runs when the
  // last pause is over. scale multiplies every time (1 plays at the game's
  // pace).
  void Play(TurnSchedule schedule, double scale, std::function<void()> finished);
  bool Running() const { return running_; }
  // Stops where it is; finished is not called.
  void Stop();
  // Draws every step left at once and stops; finished is not called.
  void Finish();

 private:
  void Tick();
  qint64 DueNs(int atMs) const;

  TurnStage& stage_;
  QTimer timer_;
  QElapsedTimer clock_;
  TurnSchedule schedule_;
  std::size_t next_ = 0;
  double scale_ = 1.0;
  bool running_ = false;
  std::function<void()> finished_;
};

}  // namespace bramblox
