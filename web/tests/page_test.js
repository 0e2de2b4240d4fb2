// The page in Debian's chromium: it loads clean, plays as the engine does
// from the same dice, keeps what it keeps over a reload, and saves and opens
// games. The field is found through its ARIA grid, as a screen reader finds it.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch, newPage, openPage } = require('./browser.js');
const { engine } = require('./engine.js');

const site = process.env.BRAMBLOX_SITE;
let browser;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

const cell = (column, row) => `[role=grid] [role=gridcell][data-column="${column}"][data-row="${row}"]`;
const state = (page) => page.evaluate(() => globalThis.bramblox.core.state());
const label = (page, column, row) => page.$eval(cell(column, row), (e) => e.getAttribute('aria-label'));

test('the page loads in both languages with no error, the field a 6 by 9 grid', async () => {
  for (const [lang, empty] of [
    ['ru', 'C1 R1: пусто'],
    ['en', 'C1 R1: empty'],
  ]) {
    const { page, errors } = await openPage(browser, `${site}/?lang=${lang}`);
    const rows = await page.$$eval('[role=grid] > [role=row]', (rs) => rs.map((r) => r.querySelectorAll('[role=gridcell]').length));
    assert.deepStrictEqual(rows, [9, 9, 9, 9, 9, 9]);
    assert.strictEqual(await label(page, 1, 1), empty);
    assert.deepStrictEqual(errors, []);
    await page.close();
  }
});

test('a click plays the chip and the computer answers as the engine does, at once or at the game’s pace', async () => {
  for (const [seed, column, row, pace] of [
    [7, 5, 3, '&pace=0'],
    [12345, 2, 2, '&pace=0'],
    [31, 4, 5, ''],
  ]) {
    const { page, errors } = await openPage(browser, `${site}/?seed=${seed}${pace}&lang=en`);
    await page.click('#menu-single');
    await page.click(cell(column, row));
    await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1 && !globalThis.bramblox.player.running);
    assert.strictEqual(await label(page, column, row), `C${column} R${row}: 1 chip, red`);
    const answers = engine([`seed ${seed}`, 'single_start', `single_click ${column} ${row}`]);
    const [c, r] = answers[2].split('\n').find((l) => l.startsWith('computer')).split(' ').slice(1).map(Number);
    assert.match(await label(page, c, r), / blue$/);
    assert.match(await page.$eval('[aria-live=polite]', (e) => e.textContent), new RegExp(`C${c} R${r}`));
    const counters = await page.$$eval('#panel dd', (dds) => dds.map((d) => d.textContent));
    assert.deepStrictEqual(counters.slice(0, 4), ['Player', '1', '1', '1']);
    assert.deepStrictEqual(errors, []);
    await page.close();
  }
});

test('a keyboard player moves the focus over the cells and plays with Enter', async () => {
  const { page } = await openPage(browser, `${site}/?seed=3&pace=0&lang=en`);
  await page.click('#menu-single');
  await page.evaluate(() => document.activeElement.blur());
  // The first key brings the focus to the cursor's cell.
  for (const key of ['ArrowDown', 'ArrowRight', 'ArrowRight', 'ArrowDown']) await page.keyboard.press(key);
  assert.deepStrictEqual(await page.evaluate(() => [document.activeElement.dataset.column, document.activeElement.dataset.row]), ['3', '2']);
  await page.keyboard.press('Enter');
  assert.strictEqual(await label(page, 3, 2), 'C3 R2: 1 chip, red');
  await page.close();
});

test('a whole demo game is the engine’s, move for move', async () => {
  const seed = 4242;
  const { page, errors } = await openPage(browser, `${site}/?seed=${seed}&pace=0`);
  await page.click('#menu-demo');
  await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 0);
  const shown = await page.evaluate(() => globalThis.bramblox.shownSquares);
  const commands = ['variant 1', 'startpos', `seed ${seed}`];
  for (let i = 0; i < shown.length + 1; ++i) commands.push(`genmove ${(i % 2) + 1}`, 'state');
  const answers = engine(commands).slice(3);
  const played = [];
  for (let i = 0; i < answers.length; i += 2) {
    if (answers[i] === 'no move') break;
    played.push(answers[i]);
    if (/chips[12]=0\b/.test(answers[i + 1])) break;
  }
  assert.ok(shown.length > 10);
  assert.deepStrictEqual(shown, played);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the settings and the language survive a reload', async () => {
  const { page } = await openPage(browser, `${site}/`);
  await page.click('#menu-language');
  await page.click('#menu-settings');
  await page.click('dialog input[type=checkbox]');
  await page.click('dialog .buttons button');
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.strictEqual(await page.$eval('#menu-settings', (e) => e.textContent), 'Settings');
  await page.click('#menu-settings');
  assert.deepStrictEqual(await page.$$eval('dialog input[type=checkbox]', (bs) => bs.map((b) => b.checked)), [false, true, true]);
  await page.close();
});

let savedText;
let savedState;

test('a saved game downloads and opens when dropped; a foreign file is refused with its reason, the game untouched', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramblox-web-'));
  const { page, errors } = await openPage(browser, `${site}/?seed=99&pace=0&lang=en`);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: dir,
    browserContextId: page.browserContext().id,
  });
  await page.click('#menu-single');
  await page.click(cell(4, 4));
  await page.click(cell(6, 3));
  const before = await state(page);
  await page.click('#menu-save');
  await page.waitForSelector('dialog[open] input[type=text]');
  await page.$eval('dialog[open] input[type=text]', (e) => {
    e.value = '';
  });
  await page.type('dialog[open] input[type=text]', 'my/first game');
  await page.click('dialog[open] .buttons button');
  let file;
  for (let i = 0; i < 50 && !file; ++i) {
    await new Promise((r) => setTimeout(r, 100));
    file = fs.readdirSync(dir).find((f) => f.endsWith('.bramblox'));
  }
  assert.strictEqual(file, 'my_first game.bramblox');
  const text = fs.readFileSync(path.join(dir, file), 'utf8');
  assert.match(text, /^bramblox game record 2\n/);

  savedText = text;
  savedState = before;

  const { page: fresh } = await openPage(browser, `${site}/?seed=1&pace=0&lang=en`);
  const input = await fresh.$('#open-file');
  await fresh.evaluate(() => globalThis.bramblox.core.chooseMode(0));
  await fresh.click(cell(5, 5));
  const untouched = await state(fresh);
  const foreign = path.join(dir, 'foreign.bramblox');
  fs.writeFileSync(foreign, '<script>alert(1)</script>\n');
  await input.uploadFile(foreign);
  await fresh.waitForSelector('dialog[open]');
  assert.strictEqual(await fresh.$eval('dialog[open] p', (e) => e.textContent), 'The game could not be opened: it is not a Bramblox game record.');
  assert.deepStrictEqual((await state(fresh)).field, untouched.field);
  await fresh.click('dialog[open] .buttons button');
  // Dropped on the page, the saved game opens.
  await fresh.evaluate((record) => {
    const data = new DataTransfer();
    data.items.add(new File([record], 'dropped.bramblox'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, text);
  await fresh.waitForSelector('dialog[open]');
  assert.match(await fresh.$eval('dialog[open] p', (e) => e.textContent), /abandon/);
  await fresh.click('dialog[open] .buttons button'); // Yes
  await fresh.waitForFunction(() => globalThis.bramblox.core.state().moveNumber === 2);
  assert.deepStrictEqual((await state(fresh)).field, before.field);
  assert.deepStrictEqual(errors, []);
  await fresh.close();
  await page.close();
});

// The engine's board answer (six rows of nine OWNER:CHIPS) as the state's
// column-major list.
function engineField(answer) {
  const rows = answer.split('\n').map((line) => line.trim().split(/\s+/).map((pair) => pair.split(':').map(Number)));
  const field = [];
  for (let column = 0; column < 9; ++column) for (let row = 0; row < 6; ++row) field.push(rows[row][column]);
  return field;
}

test('the saved game opens again in the page and in the native engine, and goes on alike', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramblox-web-'));
  const saved = path.join(dir, 'saved.bramblox');
  fs.writeFileSync(saved, savedText);
  const { page, errors } = await openPage(browser, `${site}/?seed=1&pace=0&lang=en`);
  await (await page.$('#open-file')).uploadFile(saved);
  await page.waitForFunction(() => globalThis.bramblox.core.state().moveNumber === 2);
  assert.deepStrictEqual((await state(page)).field, savedState.field);
  // An opened tournament says its result will not count.
  await page.waitForSelector('dialog[open] p');
  assert.match(await page.$eval('dialog[open] p', (e) => e.textContent), /will not count/);
  await page.click('dialog[open] .buttons button');
  // The next move and the computer's answer: the same in the engine.
  await page.click(cell(2, 5));
  const answers = engine([`load_game ${saved}`, 'field', 'single_click 2 5', 'field']);
  assert.strictEqual(answers[0], '');
  assert.deepStrictEqual(engineField(answers[1]), savedState.field);
  assert.deepStrictEqual((await state(page)).field, engineField(answers[3]));
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a game the native engine saved opens in the page', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramblox-web-'));
  const saved = path.join(dir, 'native.bramblox');
  const answers = engine(['seed 31337', 'single_start', 'single_click 3 3', 'single_click 4 2', `save_game ${saved}`, 'field']);
  const { page, errors } = await openPage(browser, `${site}/?seed=1&pace=0&lang=en`);
  await (await page.$('#open-file')).uploadFile(saved);
  await page.waitForFunction(() => globalThis.bramblox.core.state().moveNumber === 2);
  assert.deepStrictEqual((await state(page)).field, engineField(answers[5]));
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// Player 1's square for the page's position, as the engine's level 3 plays it.
function strongMove(current) {
  const commands = [`variant ${current.game}`, 'clear_board'];
  current.field.forEach(([owner, chips], i) => {
    if (chips > 0) commands.push(`setup ${Math.floor(i / 6) + 1} ${(i % 6) + 1} ${owner} ${chips}`);
  });
  commands.push('level 3', 'genmove 1');
  return engine(commands).pop().split(' ').map(Number);
}

// Game 1 won with the engine's help, its message answered; then given up in
// game 2, which offers the result, and the name typed.
async function enterTournamentResult(page, name) {
  await page.click('#menu-single');
  for (let moves = 0; moves < 200; ++moves) {
    if (await page.$('dialog[open]')) await page.click('dialog[open] .buttons button');
    const current = await state(page);
    if (current.game === 2) break;
    const [column, row] = strongMove(current);
    await page.click(cell(column, row));
  }
  assert.strictEqual((await state(page)).game, 2);
  await page.keyboard.press('F2');
  await page.waitForSelector('dialog[open]');
  assert.match(await page.$eval('dialog[open] p', (e) => e.textContent), /abandon/);
  await page.click('dialog[open] .buttons button'); // Yes
  await page.waitForSelector('dialog[open] input[type=text]');
  await page.type('dialog[open] input[type=text]', name);
  await page.click('dialog[open] .buttons button'); // OK
}

const storedTable = (page) => page.evaluate(() => localStorage.getItem('bramblox.Hiscores.dat'));

test('a tournament result enters the table under its name, as text, kept as the window keeps it', async () => {
  const { page, errors } = await openPage(browser, `${site}/?seed=2024&pace=0&lang=en`);
  const name = '<img src=x onerror=alert(1)>';
  await enterTournamentResult(page, name);
  await page.waitForFunction(() => document.querySelector('dialog[open] table'));
  const shownRow = await page.$eval('dialog[open] tr.newest', (r) => [...r.cells].map((c) => c.textContent));
  assert.deepStrictEqual(shownRow.slice(0, 3), ['1', name.slice(0, 20), '2']);
  assert.strictEqual(await page.$('dialog img'), null);

  // The stored item is the window's Hiscores.dat, byte for byte: the engine
  // reads it as its own.
  const stored = await storedTable(page);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bramblox-web-'));
  fs.writeFileSync(path.join(dir, 'Hiscores.dat'), Buffer.from(stored, 'hex'));
  const ranks = engine(['hiscores'], dir)[0].split('\n');
  assert.match(ranks[0], new RegExp(`^1 \\d+ 2 ${shownRow[3]} ${shownRow[4]} ${name.slice(0, 20)}$`));

  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#menu-scores');
  await page.waitForSelector('dialog[open] table');
  const kept = await page.$$eval('dialog[open] tr', (rs) => rs.slice(1, 3).map((r) => [...r.cells].map((c) => c.textContent)));
  assert.deepStrictEqual(kept[0].slice(0, 3), ['1', name.slice(0, 20), '2']);
  assert.deepStrictEqual(kept[1], ['2', '', '', '', '']);
  await page.click('dialog[open] .buttons button');

  // A storage that refuses now: the next result is said to be unsaved and
  // stays in the table for the visit; what was kept stays as it was.
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('refused', 'SecurityError');
    };
  });
  await enterTournamentResult(page, 'Second');
  await page.waitForFunction(() => document.querySelector('dialog[open] table'));
  const names = await page.$$eval('dialog[open] tr', (rs) => rs.slice(1, 3).map((r) => r.cells[1].textContent));
  assert.deepStrictEqual(names.sort(), [name.slice(0, 20), 'Second'].sort());
  await page.click('dialog[open] .buttons button');
  await page.waitForSelector('dialog[open] p');
  assert.match(
    await page.$eval('dialog[open] p', (e) => e.textContent),
    /^The high-score table could not be saved in the browser/,
  );
  assert.strictEqual(await storedTable(page), stored);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a tournament left under way is kept and resumed once at the next load', async () => {
  const { page, errors } = await openPage(browser, `${site}/?seed=99&pace=0&lang=en`);
  await page.click('#menu-single');
  await page.click(cell(3, 3));
  await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1);
  const left = await state(page);
  assert.ok(left.moveNumber > 0);

  await page.reload();
  await page.waitForSelector('dialog[open] p');
  assert.strictEqual(
    await page.$eval('dialog[open] p', (e) => e.textContent),
    'The last tournament is not over.\nDo you want to go on with it?',
  );
  await page.click('dialog[open] .buttons button'); // Yes
  await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1);
  const resumed = await state(page);
  for (const key of ['field', 'game', 'moveNumber', 'score', 'toMove']) assert.deepStrictEqual(resumed[key], left[key], key);

  // Resumed once, the copy taken out; given up (F2, Yes), the new tournament
  // has no move to keep, and the next load asks nothing.
  await page.keyboard.press('F2');
  await page.waitForSelector('dialog[open]');
  await page.click('dialog[open] .buttons button'); // Yes
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.strictEqual(await page.$('dialog[open]'), null);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// The window closes only once a turn shown has ended and its boxes are
// answered; the page cannot wait, and keeps the tournament where the window
// would: after the turn, before the give-up question, at the start of the
// game a won game's OK leads on to.
test('a tournament left during a turn shown or a box is kept where the window would keep it', async () => {
  const resumedAfterReload = async (page) => {
    await page.reload();
    await page.waitForSelector('dialog[open] p');
    assert.match(await page.$eval('dialog[open] p', (e) => e.textContent), /^The last tournament is not over/);
    await page.click('dialog[open] .buttons button'); // Yes
    await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1);
    return state(page);
  };
  const answers = engine(['seed 99', 'single_start', 'single_click 3 3', 'field']);
  const { page, errors } = await openPage(browser, `${site}/?seed=99&lang=en`);
  await page.click('#menu-single');
  await page.click(cell(3, 3));
  assert.strictEqual((await state(page)).phase, 6, 'the turn is being shown');
  assert.deepStrictEqual((await resumedAfterReload(page)).field, engineField(answers[3]));

  await page.keyboard.press('F2');
  await page.waitForSelector('dialog[open]');
  const asked = await state(page);
  assert.deepStrictEqual((await resumedAfterReload(page)).field, asked.field);
  await page.close();

  const { page: winning } = await openPage(browser, `${site}/?seed=2024&pace=0&lang=en`);
  await winning.click('#menu-single');
  for (let moves = 0; moves < 200 && !(await winning.$('dialog[open]')); ++moves) {
    const [column, row] = strongMove(await state(winning));
    await winning.click(cell(column, row));
  }
  assert.match(await winning.$eval('dialog[open] p', (e) => e.textContent), /you won/);
  const won = await state(winning);
  const next = await resumedAfterReload(winning);
  assert.deepStrictEqual([next.game, next.moveNumber, next.continues, next.score], [2, 0, won.continues + 1, won.score]);
  assert.deepStrictEqual(errors, []);
  await winning.close();
});

test('a storage that refuses is said, never called saved', async () => {
  const page = await newPage(browser);
  await page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await page.goto(`${site}/?lang=en`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#menu-settings');
  await page.click('dialog input[type=checkbox]');
  await page.click('dialog .buttons button');
  await page.waitForSelector('dialog[open] p');
  assert.match(await page.$eval('dialog[open] p', (e) => e.textContent), /could not be saved in the browser/);
  await page.close();
});

async function startFreeGame(page, rules, level, seat) {
  await page.click('#menu-free');
  const selects = await page.$$('dialog[open] select');
  await selects[0].select(String(rules));
  await selects[1].select(String(level));
  await page.click(`dialog[open] input[name=seat][value="${seat}"]`);
  await page.click('dialog[open] .buttons button');
}

test('the free game at level 4: the worker answers with the engine’s square', async () => {
  const { page, errors } = await openPage(browser, `${site}/?seed=77&pace=0&lang=en`);
  await startFreeGame(page, 1, 4, 1);
  await page.click(cell(5, 3));
  await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1, { timeout: 30000 });
  const answer = engine(['seed 77', 'variant 1', 'startpos', 'play 5 3 1', 'level 4', 'computer_turn']).pop();
  const [c, r] = answer.split(' ').map(Number);
  assert.match(await label(page, c, r), / blue$/);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

const kComputerThinking = 5; // GameController::Phase

test('a new game or an undo while the computer thinks drops its answer', async () => {
  const { page, errors } = await openPage(browser, `${site}/?seed=8&pace=0&lang=en`);
  // The person in seat 2: the computer opens, at level 4.
  await startFreeGame(page, 2, 4, 2);
  assert.strictEqual((await state(page)).phase, kComputerThinking);
  await page.keyboard.press('F2');
  await page.waitForSelector('dialog[open]');
  await page.click('dialog[open] .buttons button'); // Yes: the same free game again
  const restarted = await state(page);
  assert.strictEqual(restarted.phase, kComputerThinking);
  // The undo while it thinks again takes nothing back that was not played.
  await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1, { timeout: 30000 });
  const empty = (await state(page)).field.findIndex(([, chips]) => chips === 0);
  await page.click(cell(Math.floor(empty / 6) + 1, (empty % 6) + 1));
  assert.strictEqual((await state(page)).phase, kComputerThinking);
  await page.click('#menu-undo');
  const undone = await state(page);
  assert.strictEqual(undone.phase, 1);
  await new Promise((r) => setTimeout(r, 1500));
  const later = await state(page);
  assert.deepStrictEqual(later.field, undone.field);
  assert.strictEqual(later.phase, 1);
  assert.strictEqual(await page.evaluate(() => globalThis.bramblox.thinker.busy), false);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('two people at one machine: their names as text, turns taken back and played again, steps', async () => {
  const { page, errors } = await openPage(browser, `${site}/?pace=0&lang=en`);
  await page.click('#menu-two');
  await page.waitForSelector('dialog[open] input[type=text]');
  const inputs = await page.$$('dialog[open] input[type=text]');
  await inputs[0].type('<b>Ann</b>');
  await inputs[1].type('Boris');
  await page.click('dialog[open] .buttons button');
  const panel = () => page.$eval('#panel', (e) => [...e.querySelectorAll('dt')].map((d) => d.textContent));
  assert.deepStrictEqual((await panel()).slice(-2), ['<b>Ann</b>', 'Boris']);
  assert.strictEqual(await page.$('#panel b'), null);
  await page.click(cell(3, 3));
  await page.click(cell(7, 4));
  assert.match(await page.$eval('[aria-live=polite]', (e) => e.textContent), /^Boris: a chip on C7 R4\.$/);
  const played = await state(page);
  await page.click('#menu-undo');
  assert.strictEqual(await label(page, 7, 4), 'C7 R4: empty');
  assert.strictEqual((await state(page)).toMove, 2);
  await page.click('#menu-redo');
  assert.deepStrictEqual((await state(page)).field, played.field);
  await page.click('#menu-start');
  assert.strictEqual(await label(page, 3, 3), 'C3 R3: empty');
  await page.click('#menu-end');
  assert.strictEqual(await label(page, 7, 4), 'C7 R4: 1 chip, blue');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('damaged storage is read as nothing: the page starts clean, nothing of it runs', async () => {
  const page = await newPage(browser);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${site}/`);
  await page.evaluate(() => {
    localStorage.setItem('bramblox.Hiscores.dat', 'zz<script>alert(1)</script>');
    localStorage.setItem('bramblox.settings', '{"indicate1":');
    localStorage.setItem('bramblox.lang', '<img src=x onerror=alert(1)>');
  });
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.strictEqual(await page.$eval('#menu-settings', (e) => e.textContent), 'Параметры');
  await page.click('#menu-scores');
  await page.waitForSelector('dialog[open] table');
  const names = await page.$$eval('dialog[open] tr', (rs) => rs.slice(1).map((r) => r.cells[1].textContent));
  assert.deepStrictEqual(names, Array(10).fill(''));
  assert.deepStrictEqual(errors, []);
  await page.close();
});
