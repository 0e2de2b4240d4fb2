// The page's dialogs, each a modal <dialog> answered through a promise. They
// open one at a time, in the order asked. Every text they show is set as
// text, never as markup.

import { tr, plain } from './texts.js';

let queue = Promise.resolve();

function element(tag, text, attributes = {}) {
  const e = document.createElement(tag);
  if (text !== undefined && text !== null) e.textContent = text;
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  return e;
}

// Opens a dialog built by build(dialog, close) once those before it closed;
// resolves with what close was given.
function open(title, build) {
  const shown = queue.then(
    () =>
      new Promise((resolve) => {
        const dialog = element('dialog', null, { 'aria-label': title });
        dialog.append(element('h2', title));
        const close = (value) => {
          dialog.close();
          dialog.remove();
          resolve(value);
        };
        const fallback = build(dialog, close);
        dialog.addEventListener('cancel', (event) => {
          event.preventDefault();
          close(fallback);
        });
        document.getElementById('dialogs').append(dialog);
        dialog.showModal();
        (dialog.querySelector('[autofocus]') || dialog.querySelector('input, select, button'))?.focus();
      }),
  );
  queue = shown.catch(() => {});
  return shown;
}

function buttons(dialog, list) {
  const row = element('div', null, { class: 'buttons' });
  for (const [text, action, isDefault] of list) {
    const button = element('button', text, { type: 'button' });
    if (isDefault) button.setAttribute('autofocus', '');
    button.addEventListener('click', action);
    row.append(button);
  }
  dialog.append(row);
}

export function message(text, title = 'Bramblox') {
  return open(title, (dialog, close) => {
    dialog.append(element('p', text));
    buttons(dialog, [['OK', () => close(), true]]);
  });
}

export function yesNo(text, title) {
  return open(title, (dialog, close) => {
    dialog.append(element('p', text));
    buttons(dialog, [
      [tr('Да'), () => close(true), true],
      [tr('Нет'), () => close(false)],
    ]);
    return false;
  });
}

function textInput(dialog, label, value, maxLength) {
  const wrap = element('label', label);
  const input = element('input', null, { type: 'text', maxlength: String(maxLength) });
  input.value = value;
  wrap.append(element('br'), input);
  dialog.append(wrap);
  return input;
}

// The typed names, or null when cancelled. A name is kept as typed: text.
export function twoNames(last) {
  return open(tr('Введите имена игроков'), (dialog, close) => {
    const first = textInput(dialog, tr('Игрок 1'), last[0], 20);
    const second = textInput(dialog, tr('Игрок 2'), last[1], 20);
    first.setAttribute('autofocus', '');
    const ok = () => {
      if (first.value.trim() && second.value.trim()) close([first.value.trim(), second.value.trim()]);
    };
    dialog.addEventListener('keydown', (e) => e.key === 'Enter' && ok());
    buttons(dialog, [
      ['OK', ok],
      [tr('Отмена'), () => close(null)],
    ]);
    return null;
  });
}

export function recordName(last) {
  return open(tr('Установлен рекорд!'), (dialog, close) => {
    const name = textInput(dialog, tr('Ну и как же вас зовут?'), last, 20);
    name.setAttribute('autofocus', '');
    const ok = () => close(name.value);
    dialog.addEventListener('keydown', (e) => e.key === 'Enter' && ok());
    buttons(dialog, [
      ['OK', ok],
      [tr('Отмена'), () => close(null)],
    ]);
    return null;
  });
}

// The name a saved game downloads under, or null when cancelled.
export function saveName(suggested) {
  return open(tr('Сохранить игру'), (dialog, close) => {
    const name = textInput(dialog, tr('Имя'), suggested, 100);
    name.setAttribute('autofocus', '');
    const ok = () => name.value.trim() && close(name.value.trim());
    dialog.addEventListener('keydown', (e) => e.key === 'Enter' && ok());
    buttons(dialog, [
      ['OK', ok],
      [tr('Отмена'), () => close(null)],
    ]);
    return null;
  });
}

function checkbox(dialog, label, checked) {
  const wrap = element('label');
  const box = element('input', null, { type: 'checkbox' });
  box.checked = checked;
  wrap.append(box, document.createTextNode(' ' + label));
  dialog.append(wrap);
  return box;
}

export function settings(current) {
  return open(tr('Параметры'), (dialog, close) => {
    dialog.append(element('p', tr('Анимация текущего хода')));
    const one = checkbox(dialog, tr('Игрок 1'), current.indicate1);
    const two = checkbox(dialog, tr('Игрок 2'), current.indicate2);
    const colored = checkbox(dialog, tr('Выделять имена игроков цветом'), current.colored);
    buttons(dialog, [
      ['OK', () => close({ indicate1: one.checked, indicate2: two.checked, colored: colored.checked }), true],
      [tr('Отмена'), () => close(null)],
    ]);
    return null;
  });
}

// The window's names, numbered from the weakest up so that the list reads in
// order of strength.
export const kLevelNames = [
  '0 — Новичок (игрок турнира)',
  '1 — Любитель',
  '2 — Опытный',
  '3 — Мастер',
  '4 — Гроссмейстер',
  '5 — Чемпион',
];

export function freeGame(setup, highestLevel) {
  return open(tr('Игра против компьютера'), (dialog, close) => {
    const rulesLabel = element('label', tr('Правила:'));
    const rules = element('select');
    for (let game = 1; game <= 7; ++game) {
      const option = element('option', tr(gameDescription(game)), { value: String(game) });
      rules.append(option);
    }
    rules.value = String(setup.rules);
    rulesLabel.append(element('br'), rules);
    const levelLabel = element('label', tr('Уровень компьютера:'));
    const level = element('select');
    for (let l = 0; l <= Math.min(highestLevel, kLevelNames.length - 1); ++l) {
      level.append(element('option', tr(kLevelNames[l]), { value: String(l) }));
    }
    level.value = String(setup.level);
    levelLabel.append(element('br'), level);
    const seats = element('fieldset');
    seats.append(element('legend', tr('Вы играете')));
    const seat = [1, 2].map((s) => {
      const wrap = element('label');
      const radio = element('input', null, { type: 'radio', name: 'seat', value: String(s) });
      radio.checked = setup.seat === s;
      wrap.append(radio, document.createTextNode(' ' + tr(s === 1 ? 'за игрока 1 (красные, первый ход)' : 'за игрока 2 (синие)')));
      seats.append(wrap);
      return radio;
    });
    dialog.append(rulesLabel, levelLabel, seats);
    buttons(dialog, [
      ['OK', () => close({ rules: Number(rules.value), level: Number(level.value), seat: seat[1].checked ? 2 : 1 }), true],
      [tr('Отмена'), () => close(null)],
    ]);
    return null;
  });
}

const kGameDescriptions = [
  'Игра 1: обе стороны играют по классическим правилам.',
  'Игра 2: игрок 2 взрывает через края поля.',
  'Игра 3: игроку 1 нельзя ставить фишки на краях поля.',
  'Игра 4: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края.',
  'Игра 5: игроку 1 нельзя ставить фишки на краях поля, игрок 2 взрывает через края и только по диагонали.',
  'Игра 6: игрок 1 взрывает через края поля, игрок 2 ходит дважды подряд.',
  'Игра 7: оба игрока взрывают через края поля, игрок 2 ходит дважды подряд.',
];

function gameDescription(game) {
  return kGameDescriptions[game - 1];
}

export function longText(title, text) {
  return open(title, (dialog, close) => {
    dialog.append(element('pre', text));
    buttons(dialog, [['OK', () => close(), true]]);
  });
}

// The ten slots, read as the table opens (after the names asked before it):
// [state, name, game, moves, points]; the newest in bold.
export function scores(readSlots) {
  return open(tr('Таблица рекордов'), (dialog, close) => {
    const slots = readSlots();
    const table = element('table');
    const head = element('tr');
    for (const caption of ['', 'Имя', 'Игра', 'Ход', 'Очки']) head.append(element('th', caption && tr(caption)));
    table.append(head);
    slots.forEach(([state, name, game, moves, points], i) => {
      const row = element('tr', null, state === 2 ? { class: 'newest' } : {});
      const shown = state === 0 ? ['', '', '', ''] : [name, game === 255 ? tr('Вся') : game, moves, points];
      row.append(element('td', String(i + 1)), ...shown.map((v) => element('td', String(v))));
      table.append(row);
    });
    dialog.append(table);
    buttons(dialog, [['OK', () => close(), true]]);
  });
}

export { plain };
