// The games kept in this browser, on the page: the player's figures, the
// picture of the last games, the table of games, each board a link that
// opens it again, what became of the storage, and the controls that
// download the games or forget them.
import { chartMarkup } from './chart.js';
import { isPerfect } from './figures.js';
import { boardHash } from './seed.js';

// The most rows the table holds: the newest. The rest are in the download.
export const kTableRows = 100;

// Returns `share` (0 to 1) as a whole percentage.
const percent = (share) => `${Math.round(share * 100)}%`;

// Returns the figures as the page lists them, each as [term, value].
export function figureRows(f) {
  if (f.played === 0) return [];
  const rows = [
    ['Games', `${f.played}`],
    ['Perfect', `${f.perfect} (${percent(f.perfectShare)})`],
  ];
  if (f.averageShort !== null) rows.push(['Short of the best', `${f.averageShort.toFixed(1)} on average`]);
  rows.push(['Longest perfect run', `${f.longestPerfectRun}`]);
  if (f.longestStreak > 0) {
    rows.push(['Days in a row', `${f.streak} (longest ${f.longestStreak})`]);
  }
  return rows;
}

// Returns the words that name the board of a kept game, and its address's
// # part.
export function boardOf(game) {
  const boards = { seed: game.seed, day: game.day ?? undefined };
  const text = game.day !== null ? game.day : game.game > 1 ? `${game.seed}, game ${game.game}` : `${game.seed}`;
  return { text, hash: boardHash(boards, game.game) };
}

export class KeptGamesView {
  #part;
  #forget;
  #count = 0;

  // `root` holds the elements with the ids below; `download()` downloads
  // the games and `forget()` forgets them, once the player has confirmed.
  constructor(root, { download, forget }) {
    this.#part = (id) => root.querySelector(`#${id}`);
    this.#forget = forget;
    const confirm = this.#part('forget-confirm');
    this.#part('download').addEventListener('click', download);
    this.#part('forget').addEventListener('click', () => {
      this.#part('forget-question').textContent =
        `Forget the ${this.#count === 1 ? 'one game' : `${this.#count} games`} kept in this browser, for good?`;
      confirm.hidden = false;
      this.#part('forget-no').focus();
    });
    this.#part('forget-no').addEventListener('click', () => {
      confirm.hidden = true;
      this.#part('forget').focus();
    });
    this.#part('forget-yes').addEventListener('click', () => {
      confirm.hidden = true;
      this.#forget();
    });
  }

  // Shows `games` (oldest first, as kept.js gives them), their figures
  // `f` (see figures.js), and `note`, what the page says of the storage, or
  // null.
  show(games, f, note) {
    this.#count = games.length;
    const stats = this.#part('stats');
    stats.replaceChildren(
      ...figureRows(f).flatMap(([term, value]) => {
        const dt = document.createElement('dt');
        dt.textContent = term;
        const dd = document.createElement('dd');
        dd.textContent = value;
        return [dt, dd];
      }),
    );
    // The chart's markup is built from numbers and fixed words alone.
    this.#part('chart').innerHTML = chartMarkup(games);

    const first = Math.max(0, games.length - kTableRows);
    const body = this.#part('games').tBodies[0];
    body.replaceChildren(...games.slice(first).map((game, i) => row(game, first + i + 1)));
    this.#part('games-list').hidden = games.length === 0;
    const earlier = this.#part('earlier');
    earlier.hidden = first === 0;
    earlier.textContent = `The ${first === 1 ? 'one game' : `${first} games`} before these are in the download.`;
    // The newest in sight.
    const list = this.#part('games-list');
    list.scrollTop = list.scrollHeight;

    const storage = this.#part('storage');
    storage.hidden = note === null;
    storage.textContent = note ?? '';
    this.#part('kept-controls').hidden = games.length === 0;
  }
}

// A row of the table: the game's number, its board, the player's total
// and the best.
function row(game, number) {
  const tr = document.createElement('tr');
  const th = document.createElement('th');
  th.scope = 'row';
  th.textContent = `${number}`;
  const board = document.createElement('td');
  const link = document.createElement('a');
  const { text, hash } = boardOf(game);
  link.href = hash;
  link.textContent = text;
  link.title = 'Play this board again';
  board.append(link);
  const you = document.createElement('td');
  you.textContent = `${game.total}`;
  if (isPerfect(game)) you.className = 'perfect';
  if (game.answerShown) {
    const mark = document.createElement('span');
    mark.className = 'shown';
    mark.textContent = ' answer shown';
    you.append(mark);
  }
  const best = document.createElement('td');
  best.textContent = `${game.best}`;
  tr.append(th, board, you, best);
  return tr;
}
