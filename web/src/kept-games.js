// The games kept in this browser, on the page: the player's figures, the
// picture of the last games, the table of games, each board a link that
// opens it again (one stop of the Tab key for them all: the arrow keys go
// from one to the next), what became of the storage, and the controls
// that download the games (as a file that adds them back, or for a
// spreadsheet), add them from a file, or forget them.
import { boardHash } from './address.js';
import { boardName } from './board-name.js';
import { chartMarkup } from './chart.js';
import { isPerfect } from './figures.js';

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
  return { text: boardName(game, game.game), hash: boardHash(game, game.game) };
}

// Returns the numbers of the games that the table shows of `count` kept
// games, as [first, last]: the newest kTableRows, numbered from the first
// game kept; [1, 0] for none.
export function tableNumbers(count) {
  return [Math.max(0, count - kTableRows) + 1, count];
}

// The keys that move the focus between the table's links, and where to.
const kMoves = {
  ArrowUp: (i) => i - 1,
  ArrowDown: (i) => i + 1,
  Home: () => 0,
  End: (i, count) => count - 1,
};

export class KeptGamesView {
  #part;
  #forget;
  #count = 0;

  // `root` holds the elements with the ids below; `download()` downloads
  // the file of the games, `spreadsheet()` their CSV, `restore(text)` adds
  // the games of a file's text and returns the sentence that says how,
  // and `forget()` forgets them, once the player has confirmed.
  constructor(root, { download, spreadsheet, restore, forget }) {
    this.#part = (id) => root.querySelector(`#${id}`);
    this.#forget = forget;
    const confirm = this.#part('forget-confirm');
    this.#part('download').addEventListener('click', download);
    this.#part('spreadsheet').addEventListener('click', spreadsheet);
    const file = this.#part('restore-file');
    this.#part('restore').addEventListener('click', () => file.click());
    file.addEventListener('change', async () => {
      const [chosen] = file.files;
      if (!chosen) return;
      const said = this.#part('restore-said');
      let text = null;
      try {
        text = await chosen.text();
      } catch {
        // Said below.
      }
      said.textContent = text === null ? `${chosen.name} could not be read.` : restore(text);
      said.hidden = false;
      file.value = '';
    });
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
    // One link of the table takes the Tab key's stop; the arrow keys move
    // it to the others.
    const table = this.#part('games');
    table.addEventListener('keydown', (event) => {
      const links = [...table.querySelectorAll('a')];
      const at = links.indexOf(event.target);
      const move = kMoves[event.key];
      if (at < 0 || move === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      const next = links[Math.min(links.length - 1, Math.max(0, move(at, links.length)))];
      rove(links, next);
      next.focus();
    });
    table.addEventListener('focusin', (event) => {
      if (event.target.matches('a')) rove([...table.querySelectorAll('a')], event.target);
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

    const [first] = tableNumbers(games.length);
    const before = first - 1;
    const body = this.#part('games').tBodies[0];
    body.replaceChildren(...games.slice(before).map((game, i) => row(game, first + i)));
    const links = [...body.querySelectorAll('a')];
    rove(links, links.at(-1));
    this.#part('games-list').hidden = games.length === 0;
    const earlier = this.#part('earlier');
    earlier.hidden = before === 0;
    earlier.textContent = `The ${before === 1 ? 'one game' : `${before} games`} before these are in the download.`;
    // The newest in sight.
    const list = this.#part('games-list');
    list.scrollTop = list.scrollHeight;

    const storage = this.#part('storage');
    storage.hidden = note === null;
    storage.textContent = note ?? '';
    this.#part('kept-controls').hidden = games.length === 0;
  }
}

// Makes `link`, one of `links`, the one that the Tab key stops at.
function rove(links, link) {
  for (const each of links) each.tabIndex = each === link ? 0 : -1;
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
  // Broken between its words alone: never inside a date at its hyphens.
  link.append(
    ...text.split(' ').flatMap((word, i) => {
      const whole = document.createElement('span');
      whole.className = 'word';
      whole.textContent = word;
      return i === 0 ? [whole] : [' ', whole];
    }),
  );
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
