// Buttons for the answers that the waiting question takes, for players
// with no dependable keyboard (a phone's garbles the terminal's input) or
// who would rather tap. A button's text is the answer it sends; the empty
// line is the button "Enter".
//
// A tap must answer the question that the player saw. So while the
// question is of the same kind, every button keeps its place, and one whose
// answer cannot be given (a proposition already TRUE) stays there, shown as
// not available; and a tap that lands just after the buttons changed, as
// the second tap of a double tap does, does nothing.

// Milliseconds after a change of the buttons in which a tap does nothing.
export const kSettleTime = 400;

export class AnswerButtons {
  #group;
  #send;
  #focusTerminal;
  #shown = '';  // The answers shown, with what is available, as one key.
  #changedAt = -Infinity;  // When the buttons last changed.
  #sent = false;  // One answer per question, however often it is tapped.

  // `group` holds the buttons; `send(answer)` types an answer; and
  // `focusTerminal()` gives the keyboard back to the terminal after a click
  // with a mouse (after a tap it would open the phone's keyboard, and a
  // player using the keyboard keeps the focus on the buttons).
  constructor(group, { send, focusTerminal }) {
    this.#group = group;
    this.#send = send;
    this.#focusTerminal = focusTerminal;
  }

  // Shows the buttons for `answers`, each as { answer, available } ([] for
  // none).
  show(answers) {
    this.#sent = false;
    const key = answers.map(({ answer, available }) => `${available ? '+' : '-'}${answer}`).join('\n');
    if (key === this.#shown) return;
    // Buttons where there were none take the place of nothing a tap meant.
    if (this.#shown !== '') this.#changedAt = performance.now();
    this.#shown = key;
    const buttons = [...this.#group.children];
    const hadFocus = this.#group.contains(document.activeElement);
    const same =
      buttons.length === answers.length &&
      answers.every(({ answer }, i) => buttons[i].dataset.answer === answer);
    if (!same) this.#group.replaceChildren(...answers.map(({ answer }) => this.#button(answer)));
    [...this.#group.children].forEach((button, i) => {
      button.disabled = !answers[i].available;
    });
    // The focus goes where a keyboard can answer with it.
    if (hadFocus && !this.#group.contains(document.activeElement)) {
      this.#group.querySelector('button:enabled')?.focus();
    }
  }

  #button(answer) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.answer = answer;
    button.textContent = answer === '' ? 'Enter' : answer;
    button.addEventListener('click', (event) => {
      const settled = performance.now() - this.#changedAt >= kSettleTime;
      if (settled && !this.#sent) {
        this.#sent = true;
        this.#send(answer);
      }
      if (event.pointerType === 'mouse') this.#focusTerminal();
    });
    return button;
  }
}
