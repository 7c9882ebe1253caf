// The answer line: the browser's own text input at the end of the log,
// where the player types an answer and sends it with Enter. Editing is the
// browser's, with whatever keyboard or input method the player has; the
// line adds what a terminal adds: a paste of several lines answers them
// one after another, Ctrl+C with nothing selected interrupts the game and
// Ctrl+D ends the input.
import { linesOf } from './typing.js';

// Returns the key of `event` with Ctrl alone held, in lower case, or null.
const controlKey = (event) =>
  event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey ? event.key.toLowerCase() : null;

// Returns whether the page has text selected, in the document or in the
// field `input`, which a copy would take.
function hasSelection(input) {
  const inField = input.selectionStart !== input.selectionEnd;
  return inField || (document.getSelection()?.toString() ?? '') !== '';
}

export class AnswerLine {
  #input;
  #send;
  #endInput;
  #interrupt;

  // `form` holds the text input `input`. `send(line)` answers with a line
  // and Enter, `endInput(typed)` ends the input after what is typed (as
  // Ctrl+D does) and `interrupt()` interrupts the game (as Ctrl+C does).
  constructor(form, input, { send, endInput, interrupt }) {
    this.#input = input;
    this.#send = send;
    this.#endInput = endInput;
    this.#interrupt = interrupt;
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.#take(send);
    });
    input.addEventListener('keydown', (event) => {
      if (!event.isComposing && this.control(event)) event.preventDefault();
    });
    input.addEventListener('paste', (event) => {
      const text = event.clipboardData?.getData('text/plain') ?? '';
      if (!/[\r\n]/.test(text)) return;
      event.preventDefault();
      const { value, selectionStart, selectionEnd } = input;
      const { lines, rest } = linesOf(value.slice(0, selectionStart) + text + value.slice(selectionEnd));
      for (const line of lines) send(line);
      input.value = rest;
    });
  }

  // Gives the line the keyboard.
  focus() {
    this.#input.focus({ preventScroll: true });
  }

  // Erases what is typed.
  clear() {
    this.#input.value = '';
  }

  // Does what a terminal does for the key of `event`, Ctrl+C without a
  // selection or Ctrl+D, wherever it was pressed. Returns whether it did
  // something, and the browser should then do nothing more.
  control(event) {
    const key = controlKey(event);
    if (key === 'c' && !hasSelection(this.#input)) {
      this.clear();
      this.#interrupt();
      return true;
    }
    if (key === 'd') {
      this.#take(this.#endInput);
      return true;
    }
    return false;
  }

  // Types `data`, a key pressed elsewhere on the page: a character, at the
  // end of the line, '\r' (Enter), which sends the line, or '\x7f'
  // (Backspace), which erases the last character. The line takes the
  // keyboard.
  type(data) {
    this.focus();
    const input = this.#input;
    if (data === '\r') {
      this.#take(this.#send);
    } else if (data === '\x7f') {
      input.value = input.value.slice(0, -1);
    } else {
      input.value += data;
    }
  }

  // Hands what is typed to `to`, and erases it.
  #take(to) {
    const typed = this.#input.value;
    this.clear();
    to(typed);
  }
}
