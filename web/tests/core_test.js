// The core in WebAssembly under node (run with --no-experimental-fetch, so
// that node loads the wasm from its file): whole demo games and level 4's
// answers in a free game, square for square as bramblox-engine plays them.
const { test } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { engine } = require('./engine.js');

const site = process.env.BRAMBLOX_SITE_DIR;

// The core with a page of no screen: turns shown at once, the computer's
// turn thought for after the call that asked it, as the worker answers.
async function loadCore(seed) {
  const BrambloxCore = require(path.join(site, 'bramblox_core.js'));
  const module = await BrambloxCore();
  const squares = [];
  let thinking = null;
  module.page = {
    showTurn(turn) {
      for (const move of turn.moves) squares.push(move.square.join(' '));
      return false;
    },
    showPosition() {},
    showControls() {},
    ask(question) {
      throw new Error(`unexpected question ${JSON.stringify(question)}`);
    },
    finishShowing() {},
    showScores() {},
    think(request) {
      thinking = module.ccall('bx_think', 'string', ['string'], [request]);
    },
    stopThinking() {
      thinking = null;
    },
  };
  const call = (name, result, types = [], args = []) => module.ccall(name, result, types, args);
  call('bx_create', null, ['number'], [seed]);
  return { call, squares, takeThinking: () => [thinking, (thinking = null)][0], state: () => JSON.parse(call('bx_state', 'string')) };
}

function engineDemo(seed, moves) {
  const commands = ['variant 1', 'startpos', `seed ${seed}`];
  for (let i = 0; i < moves + 1; ++i) commands.push(`genmove ${(i % 2) + 1}`, 'state');
  const answers = engine(commands).slice(3);
  const played = [];
  for (let i = 0; i < answers.length; i += 2) {
    if (answers[i] === 'no move') break;
    played.push(answers[i]);
    if (/chips[12]=0\b/.test(answers[i + 1])) break;
  }
  return played;
}

test('whole demo games in wasm are the engine’s, move for move', async () => {
  for (const seed of [1, 2, 3, 1000, 4294967295]) {
    const core = await loadCore(seed);
    core.call('bx_start_demo', null);
    assert.strictEqual(core.state().phase, 0);
    assert.ok(core.squares.length > 10);
    assert.deepStrictEqual(core.squares, engineDemo(seed, core.squares.length), `seed ${seed}`);
  }
});

test('level 4 answers in wasm with the engine’s squares', async () => {
  const seed = 2718;
  const kComputerThinking = 5; // GameController::Phase
  const core = await loadCore(seed);
  core.call('bx_play_against', null, ['number', 'number', 'number'], [1, 4, 1]);
  const script = [`seed ${seed}`, 'variant 1', 'startpos', 'level 4'];
  for (let turn = 0; turn < 5; ++turn) {
    const open = core.state().field.findIndex(([owner]) => owner !== 2);
    const [column, row] = [Math.floor(open / 6) + 1, (open % 6) + 1];
    assert.strictEqual(core.call('bx_click', 'number', ['number', 'number'], [column, row]), 1);
    if (core.state().phase !== kComputerThinking) break;
    // The worker's part: the request in, the choice out, played.
    assert.strictEqual(core.call('bx_computer_chose', 'number', ['string'], [core.takeThinking()]), 1);
    script.push(`play ${column} ${row} 1`, 'computer_turn');
    assert.strictEqual(core.squares[core.squares.length - 1], engine(script).pop(), `turn ${turn + 1}`);
  }
});
