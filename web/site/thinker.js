// The computer thinks in a Web Worker, so that the page never freezes. Each
// request carries the controller's ticket, which drops an answer come late;
// a new game, an undo or leaving the page gives the request up: the worker
// is ended (its search cannot be reached) and a fresh one made for the next.

export class Thinker {
  constructor(onChoice) {
    this.onChoice = onChoice;
    this.worker = null;
    this.busy = false;
    this.lastMs = 0;
  }

  think(request) {
    if (this.busy) this.stop();
    if (!this.worker) {
      this.worker = new Worker('thinker_worker.js');
      this.worker.onmessage = (event) => {
        this.busy = false;
        this.lastMs = event.data.ms;
        this.onChoice(event.data.choice);
      };
    }
    this.busy = true;
    this.worker.postMessage({ request });
  }

  stop() {
    if (!this.busy) return;
    this.worker.terminate();
    this.worker = null;
    this.busy = false;
  }
}
