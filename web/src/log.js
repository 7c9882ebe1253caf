// The game's lines in the page, as text: one element with the role of a
// log, which the browser lays out and wraps. A line whose blanks set
// things in columns never breaks; the score line breaks only at its run
// of blanks; every other line breaks between words, where the browser
// breaks it. Standard error is in a colour of its own, and each formula
// value that a step changed in a colour of its own, bold and underlined,
// so that colour is never its only sign. The text itself is the game's,
// with each answer echoed where a terminal shows it, so that copying the
// log gives the session as a terminal shows it.
import { kStandardError } from './transcript.js';

// The lines the log keeps: the newest.
export const kMostLines = 5000;

// Returns the score line `line` in the pieces it may break between: the
// step's score, with the blanks that set it in its column, and the total,
// with the run of blanks between them; the line as one piece if it has no
// such run. Their texts joined give the line.
export function scoreParts(line) {
  const match = /^( *\S.*?\S)( {2,})(\S.*)$/.exec(line);
  return match ? match.slice(1) : [line];
}

export class GameLog {
  #log;
  #scroller;
  // The line that the game (or an echo) has begun without ending it yet.
  #open = null;

  // `log` is the element of the lines; `scroller` the element that
  // scrolls it, kept at its end as lines come.
  constructor(log, scroller) {
    this.#log = log;
    this.#scroller = scroller;
    // A copy of lines of the log gives their text as the game wrote it:
    // the browser's own copy of laid-out text drops the last line end.
    log.addEventListener('copy', (event) => {
      const selection = document.getSelection();
      const ranges = [];
      for (let i = 0; i < (selection?.rangeCount ?? 0); ++i) ranges.push(selection.getRangeAt(i));
      if (ranges.length === 0 || !ranges.every((range) => log.contains(range.commonAncestorContainer))) return;
      event.clipboardData.setData('text/plain', ranges.map((range) => range.toString()).join(''));
      event.preventDefault();
    });
  }

  // Removes every line.
  clear() {
    this.#log.replaceChildren();
    this.#open = null;
  }

  // Adds `pieces`, as Play shows them, and scrolls to the end.
  show(pieces) {
    const added = document.createDocumentFragment();
    for (const piece of pieces) {
      if (piece.kind === 'line') {
        this.#open = null;
        added.append(lineOf(piece));
      } else {
        this.#continue(piece, added);
      }
    }
    this.#log.append(added);
    const extra = this.#log.childElementCount - kMostLines;
    for (let i = 0; i < extra; ++i) this.#log.firstElementChild.remove();
    this.#scroller.scrollTop = this.#scroller.scrollHeight;
  }

  // Adds text to the line begun last, or begins one: the end or the start
  // of a line, or an echo.
  #continue({ stream, kind, text, end }, added) {
    if (this.#open === null) {
      this.#open = element('span', `line ${kind === 'echo' ? 'echo' : 'prose'}${errorClass(stream)}`);
      added.append(this.#open);
    }
    const closes = kind === 'echo' ? text.endsWith('\n') : end;
    this.#open.append(kind === 'echo' || !closes ? text : `${text}\n`);
    if (closes) this.#open = null;
  }
}

const errorClass = (stream) => (stream === kStandardError ? ' error' : '');

function element(name, className, text) {
  const made = document.createElement(name);
  made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// A whole line of the game's, with its line end.
function lineOf({ stream, text, layout, changed }) {
  const line = element('span', `line ${layout}${errorClass(stream)}`);
  if (layout === 'score') {
    const parts = scoreParts(text);
    parts.forEach((part, i) => line.append(i % 2 === 1 ? part : element('span', 'keep', part)));
  } else if (changed >= 0) {
    line.append(text.slice(0, changed), element('b', 'changed', text[changed]), text.slice(changed + 1));
  } else {
    line.append(text);
  }
  line.append('\n');
  return line;
}
