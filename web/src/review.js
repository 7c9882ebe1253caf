// The review of a game: the game read back from what it wrote, every order
// of steps scored on its board, and what the page says of them. Pure, and
// tested under Node against the console program.
import { isStart, kPropositions } from './board.js';

const kFormulas = 7;
const kSteps = kPropositions.length;

// The 24 orders of steps, as strings of their letters, in alphabetical
// order.
export const kOrders = (function orders(left) {
  if (left.length === 0) return [''];
  return [...left].flatMap((first) =>
    orders(left.replace(first, '')).map((rest) => first + rest),
  );
})(kPropositions.join(''));

// The positions a game goes through when its steps follow `order`: all
// FALSE, then one proposition TRUE after another.
function positions(order) {
  const position = Object.fromEntries(kPropositions.map((name) => [name, false]));
  const result = [{ ...position }];
  for (const name of order) {
    position[name] = true;
    result.push({ ...position });
  }
  return result;
}

const samePosition = (a, b) => kPropositions.every((name) => a[name] === b[name]);

// Reads the game's standard output record by record (as readLine() in
// board.js gives them) and gives back each game it saw from its first
// board to its total, checked against itself: five boards of the same seven
// formulas, each value and score as the formulas give them, the steps the
// positions show, and the total their sum. A game that does not read so, as
// one cut short, is told apart rather than given back as a wrong one.
export class GameReader {
  #game = null;  // The game being read; null when none is, or it went wrong.

  // Reads one record. Returns null if it ends no game; at a game's end,
  // { game }, with the game read back as { formulas, order, steps, total }
  // (`formulas` the seven functions of a position, `order` the letters in
  // the order played, `steps` the five scores), or { game: null } for a
  // game that did not read back whole.
  // The formulas of the game being read, once its first board has been
  // read whole; else null. Its answer is known from then on.
  get formulas() {
    const game = this.#game;
    return game?.boards.length > 0 && game.formulas.length === kFormulas ? game.formulas : null;
  }

  read(record) {
    switch (record.kind) {
      case 'status':
        this.#board(record.position);
        break;
      case 'gameOver':
        return { game: this.#end(record.total) };
      case 'formula':
        if (this.#game) this.#row(record);
        break;
      case 'score':
        if (this.#game) this.#score(record);
        break;
      case 'change':
        if (this.#game) this.#change(record.name);
        break;
      default:
    }
    return null;
  }

  #board(position) {
    if (isStart(position)) {
      this.#game = { boards: [], order: '', formulas: [], texts: [], total: 0 };
    }
    const game = this.#game;
    if (game === null) return;
    const expected = positions(game.order)[game.boards.length];
    if (game.boards.length !== game.order.length || !samePosition(position, expected)) {
      this.#game = null;
      return;
    }
    game.boards.push({ position, values: [], score: null });
  }

  #row({ formula, evaluate, value }) {
    const game = this.#game;
    const board = game.boards.at(-1);
    const index = board?.values.length ?? kFormulas;
    const first = game.boards.length === 1;
    const fits =
      index < kFormulas &&
      board.score === null &&
      evaluate(board.position) === value &&
      (first || game.texts[index] === formula);
    if (!fits) {
      this.#game = null;
      return;
    }
    if (first) {
      game.formulas.push(evaluate);
      game.texts.push(formula);
    }
    board.values.push(value);
  }

  #score({ score, total }) {
    const game = this.#game;
    const board = game.boards.at(-1);
    const fits =
      board?.values.length === kFormulas &&
      board.score === null &&
      score === board.values.filter(Boolean).length &&
      total === game.total + score;
    if (!fits) {
      this.#game = null;
      return;
    }
    board.score = score;
    game.total = total;
  }

  #change(name) {
    const game = this.#game;
    const fits =
      game.boards.length === game.order.length + 1 &&
      game.boards.at(-1).score !== null &&
      !game.order.includes(name);
    if (!fits) {
      this.#game = null;
      return;
    }
    game.order += name;
  }

  #end(total) {
    const game = this.#game;
    this.#game = null;
    const fits =
      game !== null &&
      game.boards.length === kSteps + 1 &&
      game.boards.at(-1).score !== null &&
      total === game.total;
    if (!fits) return null;
    return {
      formulas: game.formulas,
      order: game.order,
      steps: game.boards.map((board) => board.score),
      total,
    };
  }
}

// Returns the five step scores of `order` on the board of `formulas`.
export function stepScores(formulas, order) {
  return positions(order).map(
    (position) => formulas.filter((formula) => formula(position)).length,
  );
}

const sum = (numbers) => numbers.reduce((a, b) => a + b, 0);

// Returns the answer to the board of `formulas`: `best`, the highest total
// of the 24 orders, `bestOrders`, every order that reaches it, and
// `scored`, each order's { order, steps, total } by its letters.
export function answer(formulas) {
  const scored = new Map(
    kOrders.map((order) => {
      const steps = stepScores(formulas, order);
      return [order, { order, steps, total: sum(steps) }];
    }),
  );
  const best = Math.max(...[...scored.values()].map((entry) => entry.total));
  const bestOrders = kOrders.filter((order) => scored.get(order).total === best);
  return { best, bestOrders, scored };
}

// Returns the review of a game that GameReader gave back: the player's
// `order`, `total` and `steps`; `best`, the highest total of the 24 orders;
// `bestOrders`, every order that reaches it; `compared`, one of them
// ({ order, steps }) to set beside the player's: the one that follows the
// player's steps the longest, so that the two part at the step where the
// points were lost; and `answerShown`, as given, true if the player saw
// the answer during the game.
export function review(game, { answerShown = false } = {}) {
  const { best, bestOrders, scored } = answer(game.formulas);
  const shared = (order) => {
    let length = 0;
    while (length < kSteps && order[length] === game.order[length]) ++length;
    return length;
  };
  const closest = bestOrders.reduce((a, b) => (shared(b) > shared(a) ? b : a));
  const { order, steps } = scored.get(closest);
  return {
    order: game.order,
    total: game.total,
    steps: game.steps,
    best,
    bestOrders,
    compared: { order, steps },
    answerShown,
  };
}

// Returns an order as the page writes it: its letters apart by blanks.
export const orderText = (order) => [...order].join(' ');

// Returns the orders that reach the best, in words, as pieces: the orders
// (at even indexes) and the words that join them, commas and a last "or";
// or "every order" alone when all 24 reach it.
export function bestOrdersPieces({ bestOrders }) {
  if (bestOrders.length === kOrders.length) return ['every order'];
  return bestOrders.flatMap((order, i) => {
    if (i === 0) return [orderText(order)];
    return [i === bestOrders.length - 1 ? ' or ' : ', ', orderText(order)];
  });
}

// Returns the best total of a board with the orders that reach it, in
// words (of answer() or of a review), as the page both shows and announces
// it: `bestLead`, the words before the orders, and `bestOrders`, the pieces
// that bestOrdersPieces gives.
export function answerWords(result) {
  return {
    bestLead: `Best on this board: ${result.best}, by `,
    bestOrders: bestOrdersPieces(result),
  };
}

// Returns the review in words, as answerWords() with `you`, the player's
// order and total.
export function reviewWords(result) {
  return { you: `You: ${orderText(result.order)}, ${result.total}`, ...answerWords(result) };
}

// Returns the best total of a board and the orders that reach it, as one
// sentence (of answer() or of a review).
export function answerSentence(result) {
  const { bestLead, bestOrders } = answerWords(result);
  return `${bestLead}${bestOrders.join('')}.`;
}

// Returns what a screen reader hears of the review.
export function reviewSentence(result) {
  return `${answerSentence(result)} ${reviewWords(result).you}.`;
}
