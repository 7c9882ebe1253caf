// The games kept in this browser: one record for each game that the page
// read back, in the browser's local storage under one key, so that they
// outlive the page. Nothing here throws: storage that cannot be used keeps
// the games of the page for as long as it is open, and stored data that
// does not read is copied aside, never dropped, with the games that do
// read kept. Pure but for the storage it is given, tested under Node.
//
// Stored as JSON: { "version": 1, "games": [game, ...] }, oldest first,
// each game an array (compact, so that the most games kept fit a usual
// quota many times over):
//   [ended, seed, game, day, playedOn, order, total, best, answerShown]
// `ended` in milliseconds since 1970-01-01 UTC, `day` a date or null,
// `answerShown` 1 or 0.
import { daySeed, isDate, localDate } from './calendar.js';
import { kLargestSeed } from './address.js';

export const kGamesKey = 'tessan.games';
// Stored data that did not read is copied to the first free key of these:
// tessan.games.unread.1, .2, ...
export const kUnreadKey = 'tessan.games.unread.';
export const kMostGames = 10000;
const kVersion = 1;
const kMostPoints = 23;  // The highest total a board allows.
const kLastMoment = 8.64e15;  // The last millisecond a Date can hold.
const kMostUnread = 1000;  // Keys tried for stored data set aside.

// Returns the record of a game kept, for the game numbered `game` (in the
// session of `boards`, as seedFor gives them) that ended at `ended` (ms)
// with the player's `order`, `total` and the board's `best`: its `day` is
// the date of the board of the day when it is that board, null otherwise,
// and `playedOn` the date the player's clock showed when it ended.
export function keptGame({ ended, boards, game, order, total, best, answerShown = false }) {
  return {
    ended,
    seed: boards.seed,
    game,
    day: boards.day !== undefined && game === 1 ? boards.day : null,
    playedOn: localDate(ended),
    order,
    total,
    best,
    answerShown,
  };
}

const isWhole = (value, least, most) => Number.isSafeInteger(value) && value >= least && value <= most;

// Returns the game of a stored array, or null if it is not one: the wrong
// number of fields, a value out of its range, an order that is not the
// four letters once each, a total above the best, or a day whose seed is
// not the game's.
function readGame(fields) {
  if (!Array.isArray(fields) || fields.length !== 9) return null;
  const [ended, seed, game, day, playedOn, order, total, best, shown] = fields;
  const fits =
    isWhole(ended, 0, kLastMoment) &&
    isWhole(seed, 0, kLargestSeed) &&
    isWhole(game, 1, Number.MAX_SAFE_INTEGER) &&
    (day === null || daySeed(day) === seed) &&
    isDate(playedOn) &&
    typeof order === 'string' &&
    /^[pqrs]{4}$/.test(order) &&
    new Set(order).size === 4 &&
    isWhole(best, 0, kMostPoints) &&
    isWhole(total, 0, best) &&
    (shown === 0 || shown === 1);
  if (!fits) return null;
  return { ended, seed, game, day, playedOn, order, total, best, answerShown: shown === 1 };
}

const fieldsOf = (game) => [
  game.ended,
  game.seed,
  game.game,
  game.day,
  game.playedOn,
  game.order,
  game.total,
  game.best,
  game.answerShown ? 1 : 0,
];

// Returns a copy of `game` as it is kept, or null if it is not a game.
function checked(game) {
  if (typeof game !== 'object' || game === null) return null;
  if (typeof game.answerShown !== 'boolean') return null;
  return readGame(fieldsOf(game));
}

// Returns the stored text of `games`.
export const storedText = (games) => JSON.stringify({ version: kVersion, games: games.map(fieldsOf) });

// Returns what the stored text `text` holds, as { games, problem }:
// `problem` null when it all reads, 'later' when a later version of the
// page wrote it, 'unreadable' otherwise; `games` the games that read,
// found one by one in text that is not whole JSON (as one cut short).
export function readStored(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch {
    data = undefined;
  }
  const whole =
    typeof data === 'object' &&
    data !== null &&
    Number.isSafeInteger(data.version) &&
    data.version >= kVersion &&
    Array.isArray(data.games);
  const found = whole ? data.games : (text.match(/\[[^[\]]*\]/g) ?? []).map(parsed);
  const games = found.map(readGame).filter((game) => game !== null);
  if (whole && data.version > kVersion) return { games, problem: 'later' };
  const problem = whole && games.length === found.length ? null : 'unreadable';
  return { games, problem };
}

function parsed(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

const capped = (games) => (games.length > kMostGames ? games.slice(-kMostGames) : games);

// The games kept in a Storage-like object (getItem, setItem, removeItem),
// which may be null where the browser refuses local storage, and any of
// whose calls may throw. A game played in another tab at the same time is
// kept too: each write re-reads what is stored first.
export class GameStore {
  #storage;
  #stored = [];  // The games stored, as last read.
  #unsaved = [];  // Games that could not be written yet, oldest first.
  #kept = true;
  #unread = null;
  #setAside = null;  // The stored text last set aside.

  constructor(storage) {
    this.#storage = storage ?? null;
  }

  // The games, oldest first, at most kMostGames: those stored, then those
  // of this page that could not be.
  get games() {
    return capped([...this.#stored, ...this.#unsaved]).map((game) => ({ ...game }));
  }

  // What became of the games, as { kept, unread }: `kept` false when the
  // storage could not be read or written the last time it was tried;
  // `unread` null, or what was found that did not read, as
  // { key, readable, later }: the key it was copied to (null if it could
  // not be, and it is left as it was), how many games in it read, and
  // whether a later version of the page wrote it.
  get status() {
    return { kept: this.#kept, unread: this.#unread === null ? null : { ...this.#unread } };
  }

  // Reads the games stored, and tries whether the storage takes a write.
  // Returns the games.
  load() {
    this.#sync();
    if (this.#kept && this.#storage !== null) {
      try {
        this.#storage.setItem(`${kGamesKey}.tried`, '');
        this.#storage.removeItem(`${kGamesKey}.tried`);
      } catch {
        this.#kept = false;
      }
    }
    return this.games;
  }

  // Reads the games stored again, as after another tab wrote them. Returns
  // the games.
  refresh() {
    this.#sync();
    return this.games;
  }

  // Keeps `game` (as keptGame makes it) after the games stored. Returns
  // false, and keeps nothing, if it is not a game.
  add(game) {
    const record = checked(game);
    if (record === null) return false;
    this.#unsaved.push(record);
    this.#sync();
    return true;
  }

  // Removes every game kept in this browser, and every copy of stored data
  // that did not read. Returns whether no game is left.
  forget() {
    this.#unsaved = [];
    this.#unread = null;
    this.#setAside = null;
    if (this.#storage !== null) {
      try {
        this.#storage.removeItem(kGamesKey);
        this.#stored = [];
        for (let n = 1; n <= kMostUnread; ++n) {
          if (this.#storage.getItem(kUnreadKey + n) === null) break;
          this.#storage.removeItem(kUnreadKey + n);
        }
      } catch {
        // What is left is read back below.
      }
    }
    this.#sync();
    return this.#stored.length === 0;
  }

  // Reads what is stored, sets aside what does not read, and writes the
  // games of this page after those stored.
  #sync() {
    const text = this.#read();
    if (text === undefined) {
      this.#kept = false;
      return;
    }
    const { games, problem } = text === null ? { games: [], problem: null } : readStored(text);
    let stored = games;
    if (problem !== null) {
      // The same text is set aside once: its games are then among those
      // of this page until they are written over it.
      if (text !== this.#setAside) {
        const key = this.#copyAside(text);
        this.#unread = { key, readable: games.length, later: problem === 'later' };
        if (key === null) {
          this.#stored = games;
          this.#kept = false;
          return;
        }
        this.#setAside = text;
        this.#unsaved = [...games, ...this.#unsaved];
      }
      stored = [];
    }
    if (problem !== null || this.#unsaved.length > 0) {
      const all = capped([...stored, ...this.#unsaved]);
      if (this.#write(all)) {
        stored = all;
        this.#unsaved = [];
        this.#kept = true;
      } else {
        this.#kept = false;
      }
    } else {
      this.#kept = true;
    }
    this.#stored = stored;
  }

  // Returns the stored text, null if there is none, or undefined if the
  // storage cannot be read.
  #read() {
    try {
      return this.#storage === null ? undefined : this.#storage.getItem(kGamesKey);
    } catch {
      return undefined;
    }
  }

  #write(games) {
    try {
      this.#storage.setItem(kGamesKey, storedText(games));
      return true;
    } catch {
      return false;
    }
  }

  // Copies `text` to the first free key for data that did not read.
  // Returns the key, or null if it could not be written.
  #copyAside(text) {
    try {
      for (let n = 1; n <= kMostUnread; ++n) {
        const key = kUnreadKey + n;
        if (this.#storage.getItem(key) !== null) continue;
        this.#storage.setItem(key, text);
        return key;
      }
    } catch {
      // Not copied: the text stays where it is.
    }
    return null;
  }
}

// Returns what the page says of `status` (as GameStore gives it): null when
// all is well, otherwise one sentence, or two when games that did not read
// were set aside and the storage then refused the rest.
export function statusText({ kept, unread }) {
  const notKept =
    'Games are not kept in this browser, which does not let this page store them: ' +
    'they are listed only while the page is open.';
  if (unread === null) return kept ? null : notKept;
  const stored = unread.later
    ? 'The games stored in this browser come from a later version of this page'
    : 'The games stored in this browser could not all be read';
  if (unread.key === null) {
    return `${stored} and could not be set aside, so they are left as they are and games are not kept in this browser.`;
  }
  const readable =
    unread.readable === 0
      ? 'none of them could be read'
      : unread.readable === 1
        ? 'the one game that could be read is kept'
        : `the ${unread.readable} games that could be read are kept`;
  const said = `${stored}, so they were copied aside under "${unread.key}", and ${readable}.`;
  return kept ? said : `${said} ${notKept}`;
}

// Returns one field of a CSV file, quoted where it holds a comma, a quote
// or a line end.
const csvField = (value) => {
  const text = String(value);
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
};

// Returns `games` as a CSV file that a spreadsheet opens: a header line,
// then one line per game with the time it ended in ISO 8601 UTC, its seed,
// its game in the seed's session, the date of the board of the day (or
// nothing), the player's order, total and the best, and "yes" for a game
// shown its answer; lines end in CR LF.
export function gamesCsv(games) {
  const header = ['ended (UTC)', 'seed', 'game', 'day', 'order', 'total', 'best', 'answer shown'];
  const rows = games.map((game) => [
    new Date(game.ended).toISOString().replace(/\.[0-9]{3}Z$/, 'Z'),
    game.seed,
    game.game,
    game.day ?? '',
    game.order,
    game.total,
    game.best,
    game.answerShown ? 'yes' : '',
  ]);
  return [header, ...rows].map((row) => `${row.map(csvField).join(',')}\r\n`).join('');
}
