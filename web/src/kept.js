// The games kept in this browser, for the page: the one owner of them. It
// makes the record of each game that ends, reads the storage once, when
// first needed (reading at load would delay the first screen), and gives
// the games, their figures, what to say of the storage, the files to
// download, and the games of a file added back. No DOM: the page hands it
// the storage and the browser's offer to keep it. Tested under Node.
import { localDate } from './calendar.js';
import { figures } from './figures.js';
import { GameStore } from './game-store.js';
import { csvFile, gamesFile, kNumberColumn, readGamesFile } from './games-file.js';
import { restoreText, statusText } from './kept-words.js';
import { keptGame } from './record.js';
import { isKeptKey } from './stored.js';

export class Kept {
  #storage;
  #persist;
  #now;
  #store = null;
  #asked = false;

  // `storage`, the browser's local storage (or null where it refuses
  // one); `persist`, a function that asks the browser to keep the storage
  // (navigator.storage.persist, or null where there is none), which may
  // return a promise; `now`, the clock, in ms.
  constructor({ storage = null, persist = null, now = () => Date.now() } = {}) {
    this.#storage = storage;
    this.#persist = persist;
    this.#now = now;
  }

  // The games, oldest first (see GameStore), the storage read on first use.
  get games() {
    return this.#opened().games;
  }

  // The figures of the games on the date `today` (the player's, today's by
  // default), as figures() in figures.js gives them.
  figures(today = localDate(this.#now())) {
    return figures(this.games, today);
  }

  // What the page says of the storage (see statusText), or null.
  get note() {
    return statusText(this.#opened().status);
  }

  // Keeps the game that just ended, from what the page knows of it:
  // `boards` (as seedFor gives them), `game`, its number in the seed's
  // session, `started` and `ended` (ms), when its first board appeared and
  // when it ended, the player's `order` and `total`, the board's `best`,
  // and whether its answer was shown (`answerShown`). Once a game is kept
  // in the storage, asks the browser once to keep the storage. Returns
  // false, and keeps nothing, if that is not a game.
  keep({ boards, game, started, ended, order, total, best, answerShown = false }) {
    const store = this.#opened();
    if (!store.add(keptGame({ boards, game, started, ended, order, total, best, answerShown }))) return false;
    this.#askToPersist();
    return true;
  }

  // Returns whether the storage key `key` of a storage event (null when
  // the whole storage was cleared) concerns the games kept.
  concerns(key) {
    return key === null || isKeptKey(key);
  }

  // Reads again what another tab changed under the storage key `key` (or
  // everything, for null). Returns whether the games may have changed:
  // false for a key that does not concern them, and before the storage is
  // first read, which then reads it all.
  refresh(key = null) {
    if (this.#store === null || !this.concerns(key)) return false;
    this.#store.refresh(key);
    return true;
  }

  // Forgets every game kept in this browser, and the stored data set
  // aside. Returns whether no game is left.
  forget() {
    return this.#opened().forget();
  }

  // Returns the file of the games and the stored data set aside, which
  // restore() reads back, as { name, type, text }.
  backupFile() {
    const store = this.#opened();
    return gamesFile(store.games, store.setAside, this.#now());
  }

  // Returns the CSV file of the games, for a spreadsheet, as { name, type,
  // text }: its first column, kNumberColumn, numbers the games as the page
  // does.
  csvFile() {
    return csvFile(this.games, this.#now());
  }

  // Adds the games of a file's text `text` (as backupFile() makes it) to
  // those kept, each once however often the file is added, and keeps its
  // stored data set aside here too. Returns { added, already, leftOut,
  // bad, aside, text }: the games added, those kept already, those left
  // out as older than the most games kept, the games and texts of the file
  // that did not read, the texts newly set aside here, and the sentence
  // that says so; or { notGames: true, text } for a file that is not one
  // of games, which changes nothing.
  restore(text) {
    const file = readGamesFile(text);
    if (file === null) {
      const spreadsheet = typeof text === 'string' && text.startsWith(`${kNumberColumn},`);
      return { notGames: true, text: restoreText(null, { spreadsheet }) };
    }
    const store = this.#opened();
    const { added, already, leftOut } = store.addAll(file.games);
    const aside = store.keepAside(file.setAside);
    const { kept } = store.status;
    if (added > 0 && kept) this.#askToPersist();
    const result = { added, already, leftOut, bad: file.bad, aside };
    return { ...result, text: restoreText(result, { kept }) };
  }

  #opened() {
    if (this.#store === null) {
      this.#store = new GameStore(this.#storage);
      this.#store.load();
    }
    return this.#store;
  }

  // Asks the browser, once per page, to keep the storage rather than clear
  // it when room runs short, once a game is in it. A refusal or a failure
  // changes nothing: the games are kept as they were.
  #askToPersist() {
    if (this.#asked || this.#persist === null || !this.#store.status.kept) return;
    this.#asked = true;
    try {
      Promise.resolve(this.#persist()).catch(() => {});
    } catch {
      // As a refusal.
    }
  }
}
