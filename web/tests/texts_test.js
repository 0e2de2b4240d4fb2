// The page's texts are the window's: its English is written from the
// window's translation (src/app/translations) by web/texts/make_english.js,
// and every text the page's scripts ask for has its English, so the two
// front ends cannot drift apart.
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { englishJs, output } = require('../texts/make_english.js');

const root = path.join(__dirname, '../..');

test('the page speaks the window’s English', () => {
  const written = englishJs();
  assert.strictEqual(fs.readFileSync(output, 'utf8'), written, 'run node web/texts/make_english.js');
  const table = written.slice(written.indexOf('new Map(['), written.indexOf(']);') + 2);
  const pairs = JSON.parse(table.replace(/^new Map\(/, '').replace(/\)$/, '').replace(/,\s*\]$/, ']'));
  assert.ok(pairs.length > 100);
  // Every text the page's scripts ask for is in the table.
  const known = new Set(pairs.map(([russian]) => russian));
  for (const file of fs.readdirSync(path.join(root, 'web/site')).filter((f) => f.endsWith('.js'))) {
    const source = fs.readFileSync(path.join(root, 'web/site', file), 'utf8');
    for (const m of source.matchAll(/\b(?:tr|plain)\('((?:[^'\\]|\\.)*)'/g)) {
      const russian = JSON.parse('"' + m[1].replace(/"/g, '\\"') + '"');
      if (/[а-яё]/i.test(russian)) assert.ok(known.has(russian), `${file}: ${russian}`);
    }
  }
});
