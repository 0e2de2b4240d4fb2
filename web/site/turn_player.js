// A turn shown as the window shows it: the mover, the mark on the square,
// then the chip and its chain wave by wave, paced by the game's pauses. The
// steps are laid out in time first, then played against the clock, each due
// at its own time from the start, so the pauses never add up to more.

export const kMarkStepMs = 5; // after each frame of the mark
export const kMarkEndMs = 45; // after the mark
export const kQuietChipMs = 25; // after a chip that set off nothing
export const kWaveMs = 55; // after each wave of a chain
export const kDemoPauseMs = 50; // before each move of the demo

export function scheduleTurn(turn, settings) {
  const steps = [];
  let total = turn.demo ? kDemoPauseMs : 0;
  for (const move of turn.moves) {
    steps.push({ at: total, kind: 'mover', player: move.player });
    if (move.player === 1 ? settings.indicate1 : settings.indicate2) {
      // Frames from the outside in, each drawn over the last in five shades.
      for (let n = 18; n >= 0; n -= 2) {
        for (let k = 1; k <= 5; ++k) {
          steps.push({ at: total, kind: 'mark', square: move.square, depth: n + k, shade: k });
          total += kMarkStepMs;
        }
      }
      total += kMarkEndMs;
    }
    for (const wave of move.waves) {
      for (const c of wave) steps.push({ at: total, kind: 'cell', square: [c[0], c[1]], cell: [c[2], c[3]] });
      total += move.quiet ? kQuietChipMs : kWaveMs;
    }
    for (const c of move.clamped) steps.push({ at: total, kind: 'cell', square: [c[0], c[1]], cell: [c[2], c[3]] });
  }
  return { steps, total };
}

// A browser's timers fire a few milliseconds late (and are clamped to 4 ms
// when nested), so a timer is set to wake a little before the step is due;
// the last stretch is waited out through a message port, which is not
// clamped.
const kTimerSlackMs = 4;

export class TurnPlayer {
  constructor(apply) {
    this.apply = apply;
    this.timer = null;
    this.finished = null;
    this.port = new MessageChannel();
    this.port.port1.onmessage = () => {
      if (this.finished) this.tick();
    };
  }

  get running() {
    return this.finished !== null;
  }

  // scale multiplies every time; 0 shows the turn at once.
  play(schedule, scale, finished) {
    this.stop();
    this.schedule = schedule;
    this.scale = scale;
    this.next = 0;
    this.finished = finished;
    this.start = performance.now();
    this.tick(true);
  }

  // The turn's last picture drawn at once; finished is not called.
  finish() {
    if (!this.running) return;
    while (this.next < this.schedule.steps.length) this.apply(this.schedule.steps[this.next++]);
    this.stop();
  }

  stop() {
    clearTimeout(this.timer);
    this.timer = null;
    this.finished = null;
  }

  // first: inside play, which must return before the turn is over.
  tick(first = false) {
    const now = performance.now() - this.start;
    const steps = this.schedule.steps;
    const due = (ms) => ms * this.scale;
    while (this.next < steps.length && due(steps[this.next].at) <= now) this.apply(steps[this.next++]);
    const nextDue = this.next < steps.length ? due(steps[this.next].at) : due(this.schedule.total);
    if (this.next === steps.length && nextDue <= now && !first) {
      const finished = this.finished;
      this.finished = null;
      // The callback may start the next turn at once.
      finished();
      return;
    }
    // A wake-up before the step is due only starts another round.
    const wait = Math.max(0, nextDue - now);
    if (wait > kTimerSlackMs) this.timer = setTimeout(() => this.tick(), wait - kTimerSlackMs);
    else this.port.port2.postMessage(0);
  }
}
