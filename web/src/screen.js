// The game's output as the terminal shows it: a line too long for a row
// broken between words, standard error in a colour of its own, and each
// formula value that a step changed in a colour of its own, bold and
// underlined, so that colour is never its only sign. The game's text itself
// is shown as it was written: the page only adds the breaks and the
// colours. What to show comes from the transcript (transcript.js).
import { kStandardError } from './transcript.js';
import { rowsOf } from './wrap.js';

// Select Graphic Rendition: bright red; bold, underlined bright yellow;
// and back to the terminal's own.
const kError = '\x1b[91m';
const kChanged = '\x1b[1;4;93m';
const kPlain = '\x1b[0m';

export class GameScreen {
  #write;
  #columns;

  // `write(text)` writes to the terminal, whose rows are `columns()` wide.
  constructor({ write, columns }) {
    this.#write = write;
    this.#columns = columns;
  }

  // Shows `pieces`, as the transcript gives them, in one write: each write
  // costs the terminal a pass.
  show(pieces) {
    const text = pieces.map((piece) => this.#piece(piece)).join('');
    if (text !== '') this.#write(text);
  }

  #piece({ stream, kind, text, changed, end }) {
    const styled = (part) => (part === '' || stream !== kStandardError ? part : `${kError}${part}${kPlain}`);
    if (kind === 'part') return `${styled(text)}${end ? '\n' : ''}`;
    const rows = rowsOf(text, this.#columns()).map(([start, stop]) => {
      const row = text.slice(start, stop);
      if (changed < start || changed >= stop) return styled(row);
      const at = changed - start;
      return `${row.slice(0, at)}${kChanged}${row[at]}${kPlain}${row.slice(at + 1)}`;
    });
    return `${rows.join('\n')}\n`;
  }
}
