// The page's figures in Debian's chromium, beside the native engine: the
// time from opening the page to the core being ready, the bytes it loads,
// a computer level's answer (default 4) in the page's worker and in
// bramblox-engine on the same positions, and how closely the turns keep the
// window's pauses.
//
//   node web/bench/page_figures.js SITE-URL PATH-TO-bramblox-engine [TURNS [LEVEL]]
// (with the site served, e.g. by scripts/web.sh; run from web/tests' modules)
const path = require('node:path');
const { spawn } = require('node:child_process');
const { launch } = require(path.join(__dirname, '../tests/browser.js'));

const [site, enginePath, turnsArg, levelArg] = process.argv.slice(2);
const turns = Number(turnsArg || 12);
const level = Number(levelArg || 4);
const kPersonToMove = 1; // GameController::Phase
const kComputerThinking = 5;

// One engine process, each command answered in turn, timed from the write.
function startEngine() {
  const child = spawn(enginePath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffer = '';
  let waiting = null;
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    const end = buffer.indexOf('\n\n');
    if (end >= 0 && waiting) {
      const answer = buffer.slice(0, end);
      buffer = buffer.slice(end + 2);
      const resolve = waiting;
      waiting = null;
      resolve(answer.replace(/^[=?] ?/, ''));
    }
  });
  const ask = (line) =>
    new Promise((resolve) => {
      waiting = resolve;
      child.stdin.write(line + '\n');
    });
  return { ask, close: () => child.stdin.end() };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function setUp(engine, current) {
  await engine.ask(`variant ${current.game}`);
  await engine.ask('clear_board');
  for (let i = 0; i < current.field.length; ++i) {
    const [owner, chips] = current.field[i];
    if (chips > 0) await engine.ask(`setup ${Math.floor(i / 6) + 1} ${(i % 6) + 1} ${owner} ${chips}`);
  }
}

(async () => {
  const browser = await launch();
  const engine = startEngine();

  // Load: navigation start to the core ready; bytes as they came over the wire.
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => {
    bytes += event.encodedDataLength;
  });
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(`${site}/?seed=77&pace=0&lang=en`);
    await page.waitForSelector('body[data-ready="true"]');
    loads.push(await page.evaluate(() => globalThis.bramblox.readyMs));
  }
  const bytesPerLoad = bytes / 5;

  // The level against the engine's level 0 in a free game of game 1.
  await page.click('#menu-free');
  const selects = await page.$$('dialog select');
  await selects[1].select(String(level));
  await page.click('dialog .buttons button');
  const inPage = [];
  const native = [];
  for (let turn = 0; turn < turns; ++turn) {
    const before = await page.evaluate(() => globalThis.bramblox.core.state());
    if (before.phase !== kPersonToMove) break;
    await setUp(engine, before);
    await engine.ask('level 0');
    const square = await engine.ask('genmove 1');
    if (square === 'no move') break;
    await page.click(`[role=gridcell][data-column="${square.split(' ')[0]}"][data-row="${square.split(' ')[1]}"]`);
    const asked = await page.evaluate(() => globalThis.bramblox.core.state());
    await page.waitForFunction((thinking) => globalThis.bramblox.core.state().phase !== thinking, { timeout: 60000 },
      kComputerThinking);
    inPage.push(await page.evaluate(() => globalThis.bramblox.thinker.lastMs));
    if (asked.phase !== kComputerThinking) break;
    await setUp(engine, asked);
    await engine.ask(`level ${level}`);
    const started = process.hrtime.bigint();
    await engine.ask('computer_turn');
    native.push(Number(process.hrtime.bigint() - started) / 1e6);
  }

  // Pacing: each step's time from the turn's start against its schedule.
  await page.goto(`${site}/?seed=5&pace=1&lang=en`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(() => {
    const player = globalThis.bramblox.player;
    const apply = player.apply;
    globalThis.paceLog = [];
    player.apply = (step) => {
      globalThis.paceLog.push([step.at, performance.now() - player.start]);
      apply(step);
    };
  });
  await page.click('#menu-single');
  for (const [c, r] of [[5, 3], [4, 4], [6, 2]]) {
    await page.click(`[role=gridcell][data-column="${c}"][data-row="${r}"]`);
    await page.waitForFunction(() => globalThis.bramblox.core.state().phase === 1 && !globalThis.bramblox.player.running);
  }
  const log = await page.evaluate(() => globalThis.paceLog);
  const late = log.filter(([at]) => at >= 100).map(([at, shown]) => (shown - at) / at);
  const worst = Math.max(...late.map(Math.abs));

  console.log(`load to ready: median ${median(loads).toFixed(0)} ms of ${loads.length} loads`);
  console.log(`bytes loaded: ${(bytesPerLoad / 1024).toFixed(0)} KiB a load`);
  console.log(`level ${level}, game 1: page worker median ${median(inPage).toFixed(0)} ms, ` +
    `slowest ${Math.max(...inPage).toFixed(0)} ms (${inPage.length} turns), ` +
    `native engine median ${median(native).toFixed(0)} ms, slowest ${Math.max(...native).toFixed(0)} ms ` +
    `(${native.length} turns)`);
  const within = late.filter((off) => Math.abs(off) <= 0.02).length;
  console.log(`pacing: ${late.length} steps at 100 ms or later, ${within} within 2 % of their time, ` +
    `worst ${(100 * worst).toFixed(2)} % off`);
  engine.close();
  await browser.close();
})();
