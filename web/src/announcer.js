// What a screen reader hears of the game: a polite live region of the
// page's own, which receives what the game wrote once it waits for an
// answer, one element a line so that each reads as its own sentence.

export class Announcer {
  #region;

  constructor(region) {
    this.#region = region;
  }

  // Announces `lines`, replacing what was there before.
  say(lines) {
    this.#region.replaceChildren(
      ...lines.map((line) => {
        const element = document.createElement('p');
        element.textContent = line;
        return element;
      }),
    );
  }
}
