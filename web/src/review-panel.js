// The review of a game on the page, shown at the first wait after the
// game has ended and kept beside the end of the session.
import { orderText, reviewWords } from './review.js';

// The review: the player's order and total, the best total and the orders
// that reach it, the step scores of the player's order beside those of a
// best one, and the link that replays its board with a button that shares
// it.
export class ReviewPanel {
  #panel;
  #you;
  #best;
  #steps;
  #replay;
  #button;
  #said;
  #shared = null;  // What Share (or Copy) shares: { text, url }.

  // `panel` is the element with the ids below inside it; `share({ text,
  // url })` returns a promise of 'shared', 'copied' or 'cancelled', and
  // `canShare` is true where it opens the browser's share sheet rather than
  // copying.
  constructor(panel, { share, canShare }) {
    const part = (id) => panel.querySelector(`#${id}`);
    this.#panel = panel;
    this.#you = part('review-you');
    this.#best = part('review-best');
    this.#steps = part('review-steps').tBodies[0];
    this.#replay = part('replay');
    this.#button = part('copy');
    this.#said = part('copied');
    this.#button.textContent = canShare ? 'Share' : 'Copy';
    const kSaid = {
      shared: '',
      copied: 'Copied.',
      cancelled: '',
    };
    this.#button.addEventListener('click', () => {
      share(this.#shared).then(
        (how) => {
          this.#said.textContent = kSaid[how];
        },
        () => {
          this.#said.textContent = 'The browser would not copy: select the link instead.';
        },
      );
    });
  }

  // Shows the review of `result` (see review() in review.js), with the
  // address that replays its board, and what Share shares: `shared`, as
  // { text, url }.
  show(result, { address, shared }) {
    const words = reviewWords(result);
    this.#you.textContent = result.answerShown ? `${words.you} (with the answer shown)` : words.you;
    this.#best.replaceChildren(words.bestLead, ...ordersInWords(words.bestOrders));
    const rows = [['You', result]];
    if (result.compared.order !== result.order) rows.push(['Best', result.compared]);
    this.#steps.replaceChildren(
      ...rows.map(([name, { order, steps }]) => stepRow(name, order, steps, result)),
    );
    this.#replay.href = address;
    this.#shared = shared;
    this.#said.textContent = '';
    this.#panel.hidden = false;
  }

  hide() {
    this.#panel.hidden = true;
  }
}

// Returns the nodes that write the orders that reach the best, from their
// pieces (see bestOrdersPieces in review.js), each order kept on one line.
function ordersInWords(pieces) {
  return pieces.map((piece, i) => {
    if (i % 2 === 1) return piece;
    const words = document.createElement('span');
    words.className = 'order';
    words.textContent = piece;
    return words;
  });
}

// A row of the step scores: the order's name, the score of the starting
// position, then each step's letter and score. A step of the player's that
// scored less than the same step of the best order is marked, as that is
// where points were lost.
function stepRow(name, order, steps, result) {
  const row = document.createElement('tr');
  const heading = document.createElement('th');
  heading.scope = 'row';
  heading.textContent = name;
  heading.title = orderText(order);
  row.append(heading);
  steps.forEach((score, step) => {
    const cell = document.createElement('td');
    cell.textContent = step === 0 ? `${score}` : `${order[step - 1]} ${score}`;
    if (name === 'You' && score < result.compared.steps[step]) cell.className = 'behind';
    row.append(cell);
  });
  return row;
}
