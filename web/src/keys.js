// Typing that reaches the game wherever the focus is: a key that types a
// character, Enter or Backspace, pressed while the focus is on the page
// itself (after a click on its header or on empty page) or on the game's
// lines, goes to the answer line, which takes the focus; Ctrl+C and Ctrl+D
// do there what they do on the answer line. Keys for a button, a link, a
// form field or the answer line itself stay theirs, and Tab still moves
// between them.

// The elements that take keys of their own.
const kControls = 'a[href], button, input, select, textarea, summary, [contenteditable], [tabindex]';

// Returns what the answer line receives for the key of `event`, or null
// for a key that types nothing.
export function typedBy(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.key === 'Enter') return '\r';
  if (event.key === 'Backspace') return '\x7f';
  return [...event.key].length === 1 ? event.key : null;
}

// Sends the keys pressed on the page itself, or on `lines` (the element
// of the game's lines, which takes the focus so that a keyboard can scroll
// it), to `line` (an AnswerLine).
export function typeAnywhere(line, lines) {
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.isComposing) return;
    const focused = document.activeElement;
    const own = !focused || focused === document.body || focused === lines;
    if (!own && focused.closest(kControls)) return;
    if (line.control(event)) {
      event.preventDefault();
      return;
    }
    const data = typedBy(event);
    if (data === null) return;
    event.preventDefault();
    line.type(data);
  });
}
