// Buttons for the answers that the waiting question takes, for players
// with no dependable keyboard or who would rather tap. A button's text is
// the answer it sends; the empty line is the button "Enter".
//
// A tap must answer the question that the player saw. So while the
// question is of the same kind, every button keeps its place, and one whose
// answer cannot be given (a proposition already TRUE) stays there, shown as
// not available. A tap that lands just after the buttons changed, where
// another answer now stands than stood there before (as the second tap of
// a double tap on `y` lands on the next game's `p`), does nothing; and an
// answer is sent once per question however often it is tapped. Taps on
// other answers in quick succession are all sent, in order, as answers
// typed ahead. A key held down presses a button once.

// Milliseconds after a change of the buttons in which a tap on a place
// that now holds another answer does nothing.
export const kSettleTime = 400;

// Returns whether a tap on `answer`, in place `place`, at `now` (ms), is
// taken: not if it lands within kSettleTime of the change at `changedAt`
// where `before`, the answers by place before that change, had another.
export function tapTaken({ answer, place, now, changedAt, before }) {
  return now - changedAt >= kSettleTime || before[place] === answer;
}

export class AnswerButtons {
  #group;
  #send;
  #afterClick;
  #shown = [];  // The answers shown, as { answer, available }, by place.
  #before = [];  // The answers by place before the last change.
  #changedAt = -Infinity;  // When the buttons last changed.
  #sent = new Set();  // The answers sent to the question shown.

  // `group` holds the buttons; `send(answer)` answers; and `afterClick()`
  // is called after a click with a mouse (to give the keyboard back to the
  // answer line: after a tap it would open a phone's keyboard, and a player
  // using the keyboard keeps the focus on the buttons).
  constructor(group, { send, afterClick }) {
    this.#group = group;
    this.#send = send;
    this.#afterClick = afterClick;
    // A key held down repeats: it would press each button that the focus
    // moves on to.
    group.addEventListener('keydown', (event) => {
      if (event.repeat) event.preventDefault();
    });
  }

  // Shows the buttons for `answers`, each as { answer, available } ([] for
  // none): the question waiting now.
  show(answers) {
    this.#sent.clear();
    const key = (list) => list.map(({ answer, available }) => `${available ? '+' : '-'}${answer}`).join('\n');
    if (key(answers) === key(this.#shown)) return;
    // Buttons where there were none take the place of nothing a tap meant.
    if (this.#shown.length > 0) this.#changedAt = performance.now();
    this.#before = this.#shown.map(({ answer }) => answer);
    this.#shown = answers;

    const buttons = [...this.#group.children];
    const focused = buttons.indexOf(document.activeElement);
    const same =
      buttons.length === answers.length && answers.every(({ answer }, i) => buttons[i].dataset.answer === answer);
    if (!same) this.#group.replaceChildren(...answers.map(({ answer }, place) => this.#button(answer, place)));
    const shown = [...this.#group.children];
    shown.forEach((button, i) => {
      button.disabled = !answers[i].available;
    });
    // The focus stays where a keyboard can answer with it: on the next
    // button that can be pressed, when the one it was on went or became
    // unavailable.
    if (focused >= 0 && !(shown[focused]?.isConnected && !shown[focused].disabled && same)) {
      const order = [...shown.slice(focused + 1), ...shown.slice(0, focused + 1)];
      (same ? order : shown).find((button) => !button.disabled)?.focus();
    }
  }

  #button(answer, place) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.answer = answer;
    button.textContent = answer === '' ? 'Enter' : answer;
    button.addEventListener('click', (event) => {
      // A key pressed on the button answers the button the player chose,
      // which has the focus; a pointer may land where the button just came.
      const pointed = event.detail > 0;
      const tap = { answer, place, now: performance.now(), changedAt: this.#changedAt, before: this.#before };
      if ((!pointed || tapTaken(tap)) && !this.#sent.has(answer)) {
        this.#sent.add(answer);
        this.#send(answer);
      }
      if (event.pointerType === 'mouse') this.#afterClick();
    });
    return button;
  }
}
