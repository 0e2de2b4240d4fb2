// The page: the game's core (core_link.js) driven by the person's clicks
// and keys, its turns shown at the window's pace, the computer thinking in a
// worker, texts in Russian or English, settings and records kept in the
// browser. Like the window it only shows and forwards: the core decides.

import { loadCore, Phase } from './core_link.js';
import { FieldView } from './field_view.js';
import { scheduleTurn, TurnPlayer } from './turn_player.js';
import { Thinker } from './thinker.js';
import { readKept, keep, write, forget } from './storage.js';
import { tr, plain, setLanguage, currentLanguage, rulesText } from './texts.js';
import * as dialogs from './dialogs.js';

const params = new URLSearchParams(location.search);
setLanguage(params.get('lang') || readKept('lang') || 'ru');
// ?pace=N multiplies every pause (0 shows turns at once), ?seed=N sets the dice.
const pace = params.has('pace') ? Math.max(0, Number(params.get('pace')) || 0) : 1;
const seed = params.has('seed') ? Number(params.get('seed')) >>> 0 : Date.now() >>> 0;

const kModes = { single: 0, two: 1, free: 3 };
let settings = { indicate1: true, indicate2: true, colored: true, ...parseKept('settings') };
let lastNames = ['', ''];
let lastRecordName = '';
let shownPlayer = 1;
let core = null;
// The squares of the turns shown, "C R" each, in order (the tests read them).
const shownSquares = [];
// When the core was ready, from the page's start (the figures read it).
let readyMs = 0;

function parseKept(key) {
  try {
    return JSON.parse(readKept(key) || '{}') || {};
  } catch {
    return {};
  }
}

const announce = (text) => {
  document.getElementById('announce').textContent = text;
};

// Each turn read out: who put a chip where, and the chips it took.
function announceTurn(turn) {
  const names = core.state().names;
  const parts = turn.moves.map((move) => {
    const taken = move.captured > 0 ? tr(' Взято фишек: %1.', move.captured) : '';
    return tr('%1: фишка на C%2 R%3.', nameText(names[move.player - 1]), move.square[0], move.square[1]) + taken;
  });
  announce(parts.join(' '));
}

const field = new FieldView(document.getElementById('field'), (column, row) => {
  if (core) {
    core.click(column, row);
    render();
  }
});
const player = new TurnPlayer((step) => {
  if (step.kind === 'mover') showMover(step.player);
  else if (step.kind === 'mark') field.showMark(step.square[0], step.square[1], step.depth);
  else field.showCell(step.square[0], step.square[1], step.cell);
});
const thinker = new Thinker((choice) => {
  core.computerChose(choice);
  render();
});

function nameText(name) {
  const roles = { person: 'Игрок', computer: 'Компьютер', comp1: 'Комп 1', comp2: 'Комп 2' };
  return name.role === 'typed' ? name.typed : tr(roles[name.role]);
}

// The information panel: who moves, the game, the moves, the continues and
// each player's points. Names go in as text.
function renderPanel(state) {
  const panel = document.getElementById('panel');
  const rows = [
    ['Ходит', nameText(state.names[shownPlayer - 1]), settings.colored ? 'p' + shownPlayer : ''],
    ['Номер игры', state.game],
    ['Номер хода', state.moveNumber],
    ['Всего ходов', state.totalMoves],
    ['Продолжения', state.continues],
    ['Очки', ''],
    [nameText(state.names[0]), state.score[0], settings.colored ? 'p1' : '', true],
    [nameText(state.names[1]), state.score[1], settings.colored ? 'p2' : '', true],
  ];
  const list = document.createElement('dl');
  for (const [caption, value, cls, isName] of rows) {
    const dt = document.createElement('dt');
    dt.textContent = isName ? caption : tr(caption);
    const dd = document.createElement('dd');
    dd.textContent = String(value);
    if (cls) (isName ? dt : dd).className = cls;
    list.append(dt, dd);
  }
  panel.replaceChildren(list);
}

// The panel's counters as last shown: a turn being shown keeps them until
// its end, as the window does; only who moves changes meanwhile.
let panelState = null;

// The turn shown: the panel's counters as it left them.
function showCounters() {
  panelState = core.state();
  renderPanel(panelState);
}

function showMover(p) {
  shownPlayer = p;
  if (panelState) renderPanel(panelState);
}

function render() {
  if (!core) return;
  const state = core.state();
  if (!player.running && state.phase !== Phase.ShowingMove) {
    shownPlayer = state.toMove || 1;
    panelState = state;
    renderPanel(state);
  }
  field.setEnabled(state.fieldEnabled);
  renderMenu(state);
}

// The menu: real buttons, the checked mode pressed, what the game does not
// allow now disabled.
const menu = [];
function button(id, text, action, enabled = () => true, pressed = null) {
  menu.push({ id, text, action, enabled, pressed });
}
button('new', '&Новая', () => run(() => core.newGame()), (s) => s.startEnabled);
button('open', 'Открыть игру…', () => document.getElementById('open-file').click(), (s) => s.startEnabled);
button('save', 'Сохранить игру…', saveGame, (s) => s.canSave);
button('undo', 'Отменить ход', () => core.undo() && render(), (s) => s.canUndo);
button('redo', 'Вернуть ход', () => core.redo() && render(), (s) => s.canRedo);
button('start', 'В начало', () => core.step(0), (s) => s.canStepBack);
button('back', 'Ход назад', () => core.step(1), (s) => s.canStepBack);
button('forward', 'Ход вперёд', () => core.step(2), (s) => s.canStepForward);
button('end', 'В конец', () => core.step(3), (s) => s.canStepForward);
button('single', '&Одиночная игра', () => run(() => core.chooseMode(kModes.single)), (s) => s.startEnabled, (s) => s.mode === 0);
button('two', 'Игра в&двоем', () => run(() => core.chooseMode(kModes.two)), (s) => s.startEnabled, (s) => s.mode === 1);
button('free', 'Игра против &компьютера…', playAgainstComputer, (s) => s.startEnabled, (s) => s.mode === 3);
button('demo', 'Демо', () => run(() => core.startDemo()), (s) => s.startEnabled);
button('settings', '&Параметры', changeSettings);
button('scores', '&Рекорды', () => core.showScores());
button('rules', '&Правила игры', () => dialogs.longText(tr('Правила игры'), rulesText()));
button('about', 'About', () => dialogs.message('Bramblox 4 wIn32\nv.0.11.0'));
button('language', 'English', switchLanguage);

function renderMenu(state) {
  const nav = document.getElementById('menu');
  if (nav.childElementCount !== menu.length) {
    nav.replaceChildren(
      ...menu.map((item) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.id = 'menu-' + item.id;
        b.addEventListener('click', () => {
          item.action();
          render();
        });
        return b;
      }),
    );
  }
  for (const item of menu) {
    const b = document.getElementById('menu-' + item.id);
    b.textContent = item.id === 'language' ? (currentLanguage() === 'en' ? 'Русский' : 'English') : plain(item.text);
    if (item.id === 'language') b.setAttribute('aria-label', tr('Язык') + ': ' + b.textContent);
    b.disabled = state ? !item.enabled(state) : true;
    if (item.pressed) b.setAttribute('aria-pressed', String(!!(state && item.pressed(state))));
  }
}

// A command: carried out by the core, which puts any question it has to the
// page (handlers.ask) and goes on with the answer.
function run(verb) {
  verb();
  render();
}

// The core's questions, each in its dialog, the answer given back.
async function ask(question) {
  switch (question.kind) {
    case 'giveUp':
      core.answer(await dialogs.yesNo(tr('Текущая игра не окончена.\nЖелаете прервать её?'), tr('Предупреждение!')));
      break;
    case 'dropRest':
      core.answer(
        await dialogs.yesNo(
          tr('Ход отсюда отменит дальнейшие ходы партии (%1), вернуть их будет нельзя.\nСделать ход?', question.steps),
          tr('Предупреждение!'),
        ),
      );
      break;
    case 'openedTournament':
      await dialogs.message(tr('Турнир открыт из файла: его результат не будет засчитан в таблицу рекордов.'));
      core.answer(true);
      break;
    case 'names': {
      const names = await dialogs.twoNames(lastNames);
      if (names) {
        lastNames = names;
        core.answerNames(names[0], names[1]);
      } else {
        core.answer(false);
      }
      break;
    }
    case 'recordName': {
      const name = await dialogs.recordName(lastRecordName);
      if (name === null) {
        core.answer(false);
      } else {
        lastRecordName = name;
        core.answerRecordName(name);
      }
      break;
    }
    case 'message': {
      const text = tr(kMessageTexts[question.message]);
      announce(text);
      await dialogs.message(text);
      core.answer(true);
      break;
    }
    case 'winner': {
      const text = tr('Игра окончена!\nПобедитель: ') + nameText(question.name);
      announce(text);
      await dialogs.message(text);
      core.answer(true);
      break;
    }
    case 'unsaved':
      await dialogs.message(tr('Таблицу рекордов не удалось сохранить в браузере: хранилище переполнено или недоступно.'));
      core.answer(true);
  }
  render();
}

const kMessageTexts = {
  won: 'Ну, чувак, ты победил!!!',
  superwin: 'Суперпобеда!',
  replay: 'Вы проиграли,\n но можете переиграть эту партию.',
  lost: 'Вы проиграли :(',
  gamelost: 'Вы проиграли :(',
};

async function playAgainstComputer() {
  const state = core.state();
  const setup = await dialogs.freeGame(state.free, state.highestLevel);
  if (setup) await run(() => core.playAgainst(setup));
}

async function changeSettings() {
  const chosen = await dialogs.settings(settings);
  if (!chosen) return;
  settings = chosen;
  if (!keep('settings', JSON.stringify(settings))) {
    dialogs.message(tr('Параметры не удалось сохранить в браузере: хранилище переполнено или недоступно.'));
  }
  render();
}

function switchLanguage() {
  setLanguage(currentLanguage() === 'en' ? 'ru' : 'en');
  keep('lang', currentLanguage());
  field.label(tr('Поле'));
  field.relabel();
  render();
}

// Saved games: downloaded as NAME.bramblox, opened from the file picker or
// dropped on the page; a bad record is refused with its reason and the game
// in play stays as it was.
async function saveGame() {
  const date = new Date().toISOString().slice(0, 10);
  const written = core.writeDown(date);
  if (written.text === undefined) {
    dialogs.message(tr('Игру не удалось сохранить: %1.', tr(faultText(written.fault))));
    return;
  }
  const typed = await dialogs.saveName('bramblox-' + date);
  if (!typed) return;
  // A file name of its own: no folders, no control characters, the extension.
  const name = typed.replace(/[\/\\\x00-\x1f\x7f]/g, '_').replace(/\.bramblox$/i, '') + '.bramblox';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([written.text], { type: 'text/plain' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

const kFaultTexts = [
  'файл не читается',
  'файл слишком велик',
  'запись повреждена',
  'это не запись игры Bramblox',
  'запись сделана более новой версией игры',
  'запись повреждена',
  'запись повреждена',
  'запись повреждена',
  'запись обрывается',
  'в записи есть ход, недопустимый по правилам',
  'в записи есть ход компьютера, которого он не сделал бы',
  'сейчас показывается ход',
  'сетевая игра не записывается',
  'игра начата не с начальной позиции',
];
function faultText(fault) {
  return kFaultTexts[fault] || 'запись повреждена';
}

function openFile(file) {
  readRecord(file).then((text) => {
    if (text === null) return;
    const result = core.openGame(text);
    render();
    if (result.fault !== undefined) dialogs.message(tr('Игру не удалось открыть: %1.', tr(faultText(result.fault))));
  });
}

// The file's text, or null with the reason told.
async function readRecord(file) {
  if (!file) return null;
  if (file.size > 1 << 20) {
    dialogs.message(tr('Игру не удалось открыть: %1.', tr('файл слишком велик')));
    return null;
  }
  try {
    return await file.text();
  } catch {
    dialogs.message(tr('Игру не удалось открыть: %1.', tr('файл не читается')));
    return null;
  }
}

const handlers = {
  showTurn(turn) {
    for (const move of turn.moves) shownSquares.push(move.square.join(' '));
    announceTurn(turn);
    const schedule = scheduleTurn(turn, settings);
    if (pace === 0 || schedule.total === 0) {
      schedule.steps.forEach((step) => player.apply(step));
      return false;
    }
    player.play(schedule, pace, () => {
      showCounters();
      core.animationEnded();
      render();
    });
    return true;
  },
  showPosition() {
    player.stop();
    field.showAll(core.state().field);
    render();
  },
  showControls() {
    render();
  },
  ask(question) {
    // Asked from inside a call of the core: the dialog opens after it.
    setTimeout(() => ask(question));
  },
  finishShowing() {
    player.finish();
    showCounters();
  },
  showScores() {
    dialogs.scores(() => core.scores());
  },
  // The core's records (the high-score table's Hiscores.dat), each item
  // the hexadecimal of its bytes.
  storageRead: (name) => readKept(name),
  storageWrite: (name, text) => write(name, text),
  storageRemove: (name) => forget(name),
  think(request) {
    thinker.think(request);
  },
  stopThinking() {
    thinker.stop();
  },
};

document.addEventListener('keydown', (event) => {
  if (!core || document.querySelector('dialog[open]') !== null) return;
  if (event.key === 'F2') {
    event.preventDefault();
    if (core.state().startEnabled) run(() => core.newGame());
  } else if (event.target === document.body && FieldView.isFieldKey(event.key)) {
    // The keyboard plays on the field wherever the focus is not taken.
    field.key(event);
  }
});
document.getElementById('open-file').addEventListener('change', (event) => {
  openFile(event.target.files[0]);
  event.target.value = '';
});
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dropping');
  openFile(event.dataTransfer.files[0]);
});
// Leaving the page drops the thinking and keeps a tournament under way, as
// the window keeps it on closing; a page brought back from the browser's
// cache goes on itself, and drops the kept copy.
addEventListener('pagehide', () => {
  thinker.stop();
  if (!core) return;
  const token = [...crypto.getRandomValues(new Uint8Array(16))].map((b) => b.toString(16).padStart(2, '0')).join('');
  core.keepTournament(token, new Date().toISOString().slice(0, 10));
});
addEventListener('pageshow', (event) => {
  if (core && event.persisted) core.resumeKept(false);
});

// The tournament kept when the page was left: resumed on Yes, dropped on No.
async function offerKeptTournament() {
  if (!core.keptWaiting()) return;
  const resume = await dialogs.yesNo(tr('Прошлый турнир не окончен.\nПродолжить его?'), tr('Турнир'));
  const result = core.resumeKept(resume);
  render();
  if (result.fault !== undefined) dialogs.message(tr('Игру не удалось открыть: %1.', tr(faultText(result.fault))));
}

field.label(tr('Поле'));
renderMenu(null);
loadCore(handlers, seed).then((loaded) => {
  core = loaded;
  core.readRecords();
  offerKeptTournament();
  field.showAll(core.state().field);
  render();
  document.body.dataset.ready = 'true';
  readyMs = performance.now();
  globalThis.bramblox = { core, thinker, player, seed, shownSquares, readyMs };
});
