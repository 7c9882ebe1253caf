// Which formula values a step changed: on every board after a game's
// first, the value of each formula row that differs from the same row on
// the board before, so that the page can set it apart.
import { isStart } from './board.js';

export class ChangeMarker {
  #before = null;  // The values of the board before, or null on a first.
  #values = [];  // The values of the board being written.

  // Reads one record of the game's standard output, as readLine() gives
  // it. Returns the index in its line of a formula value that differs from
  // the board before, or -1.
  mark(record) {
    if (record.kind === 'status') {
      this.#before = isStart(record.position) ? null : this.#values;
      this.#values = [];
      return -1;
    }
    if (record.kind !== 'formula') return -1;
    const index = this.#values.push(record.value) - 1;
    const before = this.#before?.[index];
    return before === undefined || before === record.value ? -1 : record.valueAt;
  }
}
