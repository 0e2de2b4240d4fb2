// The game's core (WebAssembly, bramblox_core.js) as the page calls it: the
// controller's verbs, its state, and the calls it makes back (handlers).

// GameController::Phase, as state().phase gives it.
export const Phase = {
  NoGame: 0,
  PersonToMove: 1,
  Connecting: 2,
  WaitingForPeer: 3,
  PeerToMove: 4,
  ComputerThinking: 5,
  ShowingMove: 6,
  Demo: 7,
  GameOver: 8,
  Closing: 9,
  Asking: 10,
};

const S = 'string';
const N = 'number';

export async function loadCore(handlers, seed) {
  // bramblox_core.js is a classic script: it defines BrambloxCore.
  const module = await globalThis.BrambloxCore();
  module.page = handlers;
  const call = (name, result, types, args) => module.ccall(name, result, types, args);
  call('bx_create', null, [N], [seed]);
  const core = {
    // The open question's answers: Yes or OK (true), No or Cancel (false);
    // the two names; the record holder's name.
    answer: (yes) => call('bx_answer', N, [N], [yes ? 1 : 0]) === 1,
    answerNames: (first, second) => call('bx_answer_names', N, [S, S], [first, second]) === 1,
    answerRecordName: (name) => call('bx_answer_record_name', N, [S], [name]) === 1,
    newGame: () => call('bx_new_game', null, [], []),
    chooseMode: (mode) => call('bx_choose_mode', null, [N], [mode]),
    startDemo: () => call('bx_start_demo', null, [], []),
    stopDemo: () => call('bx_stop_demo', null, [], []),
    playAgainst: (s) => call('bx_play_against', null, [N, N, N], [s.rules, s.level, s.seat]),
    click: (column, row) => call('bx_click', N, [N, N], [column, row]) === 1,
    animationEnded: () => call('bx_animation_ended', null, [], []),
    undo: () => call('bx_undo', N, [], []) === 1,
    redo: () => call('bx_redo', N, [], []) === 1,
    // 0 to the start, 1 back, 2 forward, 3 to the end.
    step: (where) => call('bx_step', N, [N], [where]) === 1,
    showScores: () => call('bx_show_scores', null, [], []),
    state: () => JSON.parse(call('bx_state', S, [], [])),
    scores: () => JSON.parse(call('bx_scores', S, [], [])),
    readRecords: () => call('bx_read_records', null, [], []),
    // The tournament kept when the page is left, resumed once at the next load.
    keepTournament: (token, date) => call('bx_keep_tournament', N, [S, S], [token, date]) === 1,
    keptWaiting: () => call('bx_kept_waiting', N, [], []) === 1,
    resumeKept: (resume) => JSON.parse(call('bx_resume_kept', S, [N], [resume ? 1 : 0])),
    writeDown: (date) => JSON.parse(call('bx_write_down', S, [S], [date])),
    openGame: (text) => JSON.parse(call('bx_open_game', S, [S], [text])),
    computerChose: (hex) => call('bx_computer_chose', N, [S], [hex]) === 1,
  };
  return core;
}
