// Writes web/site/english.js, the page's English: the window's own texts
// (page_texts.json "window") with their translation read from
// src/app/translations/bramblox_en.ts, then the page's few texts of its own
// ("page", Russian and English side by side). Run it after the window's
// translation changes: node web/texts/make_english.js
// A test checks that the committed file is what this writes.
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '../..');
const output = path.join(root, 'web/site/english.js');

function unescapeXml(text) {
  return text
    .replace(/<byte value="xd"\/>/g, '')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&amp;/g, '&');
}

function windowEnglish() {
  const ts = fs.readFileSync(path.join(root, 'src/app/translations/bramblox_en.ts'), 'utf8');
  const english = new Map();
  for (const m of ts.matchAll(/<source>([\s\S]*?)<\/source>[\s\S]*?<translation[^>]*>([\s\S]*?)<\/translation>/g)) {
    english.set(unescapeXml(m[1]), unescapeXml(m[2]));
  }
  return english;
}

function englishJs() {
  const texts = JSON.parse(fs.readFileSync(path.join(__dirname, 'page_texts.json'), 'utf8'));
  const window = windowEnglish();
  const pairs = texts.window.map((russian) => {
    if (!window.has(russian)) throw new Error(`not among the window's texts: ${russian}`);
    return [russian, window.get(russian)];
  });
  const lines = [...pairs, ...texts.page].map((pair) => `  ${JSON.stringify(pair)},`);
  return [
    '// Written by web/texts/make_english.js from the window\'s translation',
    '// (src/app/translations/bramblox_en.ts) and web/texts/page_texts.json:',
    '// edit those, not this file.',
    'export const english = new Map([',
    ...lines,
    ']);',
    '',
  ].join('\n');
}

module.exports = { englishJs, output };

if (require.main === module) fs.writeFileSync(output, englishJs());
