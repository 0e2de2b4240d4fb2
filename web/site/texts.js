// Every text the page shows, in Russian (the game's own, as the window has
// them) and in English (english.js, written from the window's translation).

import { english } from './english.js';

let language = 'ru';

export function setLanguage(lang) {
  language = lang === 'en' ? 'en' : 'ru';
  document.documentElement.lang = language;
}

export function currentLanguage() {
  return language;
}

// The text in the language chosen; %1, %2, ... replaced by the arguments.
// A text the table does not know (a typed name) stays as it is.
export function tr(russian, ...args) {
  let text = language === 'en' && english.has(russian) ? english.get(russian) : russian;
  args.forEach((arg, i) => {
    text = text.split('%' + (i + 1)).join(String(arg));
  });
  return text;
}

// A menu text without its access mark.
export function plain(russian, ...args) {
  return tr(russian, ...args).replace('&', '');
}

// "1 фишка", "2 фишки", "5 фишек", "22 фишки" (a stopped chain leaves more than 3).
export function chipsText(count) {
  const tens = count % 100;
  if (count % 10 === 1 && tens !== 11) return count === 1 ? tr('1 фишка') : tr('%1 фишка', count);
  if (count % 10 >= 2 && count % 10 <= 4 && (tens < 12 || tens > 14)) return count <= 3 ? tr(count + ' фишки') : tr('%1 фишки', count);
  return tr('%1 фишек', count);
}

// The rules as the window's rules form shows them: the table's one long text.
export function rulesText() {
  for (const russian of english.keys()) if (russian.includes('"КЛАССИЧЕСКИЕ" ПРАВИЛА ИГРЫ')) return tr(russian);
  return '';
}
