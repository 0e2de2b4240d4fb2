// The field as an ARIA grid: 6 rows of 9 cells, each a square drawn in SVG
// (crisp at any pixel ratio) and labelled with its square, chips and owner.
// The keyboard cursor is the focused cell (one tab stop, moved by arrows).

import { tr, chipsText } from './texts.js';

const SVG = 'http://www.w3.org/2000/svg';
const kColumns = 9;
const kRows = 6;
const kSquareUnits = 39; // the window's square, in which the mark's frames are drawn
// The chips as the window draws them: one ball, larger with each chip, of
// 15, 25 and 33 of the square's 39 units across (more than 3, left by a
// stopped chain, as 3), lit from the upper right.
const kBallDiameters = [15, 25, 33];

// The balls' shading, shared by every square.
function addShading() {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('class', 'offscreen');
  svg.setAttribute('aria-hidden', 'true');
  const defs = document.createElementNS(SVG, 'defs');
  for (const [id, light, dark] of [
    ['ball-1', '#ff9090', '#a00000'],
    ['ball-2', '#9090ff', '#0000a0'],
  ]) {
    const gradient = document.createElementNS(SVG, 'radialGradient');
    gradient.id = id;
    gradient.setAttribute('cx', '0.65');
    gradient.setAttribute('cy', '0.35');
    gradient.setAttribute('r', '0.7');
    for (const [offset, colour] of [
      ['0', light],
      ['1', dark],
    ]) {
      const stop = document.createElementNS(SVG, 'stop');
      stop.setAttribute('offset', offset);
      stop.setAttribute('stop-color', colour);
      gradient.append(stop);
    }
    defs.append(gradient);
  }
  svg.append(defs);
  document.body.append(svg);
}

export class FieldView {
  constructor(element, onClick) {
    this.element = element;
    this.cells = [];
    this.shown = [];
    this.cursor = [1, 1];
    this.enabled = false;
    element.replaceChildren();
    addShading();
    for (let row = 1; row <= kRows; ++row) {
      const rowElement = document.createElement('div');
      rowElement.className = 'row';
      rowElement.setAttribute('role', 'row');
      for (let column = 1; column <= kColumns; ++column) {
        const cell = document.createElement('div');
        cell.className = 'cell';
        cell.setAttribute('role', 'gridcell');
        cell.dataset.column = column;
        cell.dataset.row = row;
        cell.tabIndex = column === 1 && row === 1 ? 0 : -1;
        cell.append(document.createElementNS(SVG, 'svg'));
        cell.addEventListener('click', () => {
          this.moveCursor(column, row);
          onClick(column, row);
        });
        rowElement.append(cell);
        this.cells[this.index(column, row)] = cell;
        this.shown[this.index(column, row)] = null;
      }
      element.append(rowElement);
    }
    this.onClick = onClick;
    element.addEventListener('keydown', (event) => this.key(event));
  }

  index(column, row) {
    return (column - 1) * kRows + (row - 1);
  }

  label(name) {
    this.element.setAttribute('aria-label', name);
  }

  setEnabled(enabled) {
    this.enabled = enabled;
    this.element.classList.toggle('disabled', !enabled);
    this.element.setAttribute('aria-disabled', String(!enabled));
  }

  // Every square from the state's column-major list of [owner, chips].
  showAll(field) {
    field.forEach((cell, i) => this.showCell(Math.floor(i / kRows) + 1, (i % kRows) + 1, cell));
  }

  showCell(column, row, [owner, chips]) {
    const i = this.index(column, row);
    const element = this.cells[i];
    element.querySelector('.mark')?.remove();
    const before = this.shown[i];
    if (before && before[0] === owner && before[1] === chips) return;
    this.shown[i] = [owner, chips];
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', '0 0 100 100');
    svg.setAttribute('aria-hidden', 'true');
    if (chips > 0) {
      const ball = document.createElementNS(SVG, 'circle');
      ball.setAttribute('cx', 50);
      ball.setAttribute('cy', 50);
      ball.setAttribute('r', (50 * kBallDiameters[Math.min(chips, 3) - 1]) / kSquareUnits);
      ball.setAttribute('fill', `url(#ball-${owner})`);
      svg.append(ball);
    }
    element.firstChild.replaceWith(svg);
    element.setAttribute('aria-label', this.cellLabel(column, row, owner, chips));
  }

  cellLabel(column, row, owner, chips) {
    if (chips === 0) return tr('C%1 R%2: пусто', column, row);
    return tr('C%1 R%2: %3, %4', column, row, chipsText(chips), tr(owner === 1 ? 'красные' : 'синие'));
  }

  // The labels again, in the language now chosen.
  relabel() {
    this.shown.forEach((cell, i) => {
      const column = Math.floor(i / kRows) + 1;
      const row = (i % kRows) + 1;
      if (cell) this.cells[i].setAttribute('aria-label', this.cellLabel(column, row, cell[0], cell[1]));
    });
  }

  // One frame of the mark: a square frame inset by depth of the window's 39.
  showMark(column, row, depth) {
    const element = this.cells[this.index(column, row)];
    let mark = element.querySelector('.mark');
    if (!mark) {
      mark = document.createElement('div');
      mark.className = 'mark';
      element.append(mark);
    }
    const inset = (100 * Math.min(depth, kSquareUnits / 2 - 2)) / kSquareUnits + '%';
    mark.style.inset = inset;
  }

  moveCursor(column, row, focus = false) {
    const old = this.cells[this.index(...this.cursor)];
    old.tabIndex = -1;
    this.cursor = [column, row];
    const cell = this.cells[this.index(column, row)];
    cell.tabIndex = 0;
    if (focus) cell.focus();
  }

  // The arrows move the cursor, Space or Enter plays its square. A key
  // pressed with the focus nowhere first brings it to the cursor's cell.
  key(event) {
    const [column, row] = this.cursor;
    if (!this.element.contains(document.activeElement)) {
      this.moveCursor(column, row, true);
      event.preventDefault();
      return;
    }
    const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    if (moves[event.key]) {
      const [dc, dr] = moves[event.key];
      const c = Math.min(kColumns, Math.max(1, column + dc));
      const r = Math.min(kRows, Math.max(1, row + dr));
      this.moveCursor(c, r, true);
      event.preventDefault();
    } else if (event.key === ' ' || event.key === 'Enter') {
      this.onClick(column, row);
      event.preventDefault();
    }
  }

  static isFieldKey(key) {
    return ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Enter'].includes(key);
  }
}
