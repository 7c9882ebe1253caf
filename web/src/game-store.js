// The games kept in this browser's local storage, each under a key of its
// own (see stored.js). Nothing here throws: storage that cannot be used
// keeps the games of the page for as long as it is open, and stored data
// that does not read is left where it is, counted, and handed over for the
// download. Pure but for the storage it is given, tested under Node.
import { byEnd, checkedGame, gameIdentity } from './record.js';
import {
  gameKey,
  isKeptKey,
  kGamePrefix,
  kListKey,
  kUnreadPrefix,
  readGame,
  readList,
  storedGame,
} from './stored.js';

export const kMostGames = 10000;
// Stored data set aside from a file goes to the first free key of
// tessan.games.unread.1, .2, ... up to this one.
const kMostUnread = 1000;
// Written and removed at once, to learn whether the storage takes writes.
const kTriedKey = 'tessan.games.tried';

// The games kept in a Storage-like object (length, key, getItem, setItem,
// removeItem), which may be null where the browser refuses local storage,
// and any of whose calls may throw. A game is written once, under its own
// key, and never rewritten, so that games kept in two tabs at once are all
// kept; data that this version cannot read, a later version's among it, is
// never written over. The one-key list of earlier versions is read beside
// the games' own keys, and a game in both counts once.
export class GameStore {
  #storage;
  #own = new Map();  // Key to { game, later }: the games read from keys of their own.
  #listed = new Map();  // Identity to game: the one-key list, as last read.
  #listLater = false;  // Whether a later version wrote the one-key list.
  #unsaved = new Map();  // Identity to game: this page's games not written yet.
  #aside = new Map();  // Key to { text, later }: stored data that does not read.
  #readable = false;
  #writable = true;
  #all = null;  // Every game, oldest first, until something changes.

  constructor(storage) {
    this.#storage = storage ?? null;
  }

  // The games, oldest first (by their end), at most kMostGames, the newest:
  // those stored and those of this page that could not be.
  get games() {
    return this.#games().slice(-kMostGames).map((game) => ({ ...game }));
  }

  // What became of the games, as { kept, laterGames, setAside,
  // setAsideLater }: `kept` false when the storage could not be read or
  // written the last time it was tried; `laterGames`, how many of the
  // games were kept by a later version of the page; `setAside`, how many
  // stored texts do not read, and `setAsideLater`, how many of those a
  // later version wrote.
  get status() {
    const laterOwn = [...this.#own.values()].filter(({ later }) => later).length;
    const listed = this.#listLater ? [...this.#listed.values()] : [];
    const laterListed = listed.filter((game) => !this.#own.has(gameKey(game))).length;
    const aside = [...this.#aside.values()];
    return {
      kept: this.#readable && this.#writable,
      laterGames: laterOwn + laterListed,
      setAside: aside.length,
      setAsideLater: aside.filter(({ later }) => later).length,
    };
  }

  // The stored data that does not read, as [{ key, text }], by key.
  get setAside() {
    return [...this.#aside]
      .map(([key, { text }]) => ({ key, text }))
      .sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  }

  // Reads the games stored, writes any of this page's that could not be
  // written yet, and tries whether the storage takes a write. Returns the
  // games.
  load() {
    this.#readAll();
    this.#flush();
    if (this.#readable && this.#unsaved.size === 0) {
      try {
        this.#storage.setItem(kTriedKey, '');
        this.#storage.removeItem(kTriedKey);
        this.#writable = true;
      } catch {
        this.#writable = false;
      }
    }
    return this.games;
  }

  // Reads again what another tab changed: the storage key `key`, or
  // everything for null (the whole storage cleared, or not known); a key
  // that does not concern the games reads nothing. Writes any of this
  // page's games that could not be written yet. Returns the games.
  refresh(key = null) {
    if (key === null || key === undefined) this.#readAll();
    else if (isKeptKey(key)) this.#readKey(key);
    this.#flush();
    return this.games;
  }

  // Keeps the record `game` (see record.js). Returns false, and keeps
  // nothing, if it is not a record.
  add(game) {
    const record = checkedGame(game);
    if (record === null) return false;
    this.addAll([record]);
    return true;
  }

  // Keeps the records `games` (checked already, as checkedGame gives them)
  // that are not kept yet. Returns { added, already, leftOut }: how many
  // are now among the games; how many were kept already (or came twice);
  // and how many were left out, older than the kMostGames newest games.
  // Past kMostGames, the oldest games go from the storage, but for those a
  // later version kept.
  addAll(games) {
    const fresh = new Map();
    for (const game of games) {
      const identity = gameIdentity(game);
      if (!this.#has(identity)) fresh.set(identity, game);
    }
    let leftOut = 0;
    if (this.#games().length + fresh.size > kMostGames) {
      const merged = [...this.#games(), ...fresh.values()].sort(byEnd);
      for (const game of merged.slice(0, merged.length - kMostGames)) {
        if (fresh.delete(gameIdentity(game))) ++leftOut;
      }
    }
    for (const [identity, game] of fresh) this.#unsaved.set(identity, game);
    this.#all = null;
    this.#flush();
    this.#prune();
    return { added: fresh.size, already: games.length - fresh.size - leftOut, leftOut };
  }

  // Keeps `entries` ([{ key, text }], stored data set aside elsewhere, as
  // from a file) aside here too, each under the first free key of
  // tessan.games.unread.N, unless the same text is aside already. Returns
  // how many were written.
  keepAside(entries) {
    const known = new Set([...this.#aside.values()].map(({ text }) => text));
    let written = 0;
    let n = 1;
    try {
      for (const { text } of entries) {
        if (known.has(text)) continue;
        while (n <= kMostUnread && this.#storage.getItem(kUnreadPrefix + n) !== null) ++n;
        if (n > kMostUnread) break;
        this.#storage.setItem(kUnreadPrefix + n, text);
        this.#take(kUnreadPrefix + n, text);
        known.add(text);
        ++written;
      }
    } catch {
      this.#writable = false;
    }
    return written;
  }

  // Removes every game kept in this browser, and all stored data set
  // aside. Returns whether no game is left.
  forget() {
    this.#unsaved.clear();
    try {
      for (const key of this.#keys()) this.#storage.removeItem(key);
    } catch {
      // What is left is read back below.
    }
    this.#readAll();
    return this.#games().length === 0;
  }

  // Every game, oldest first, with none twice: those with keys of their
  // own, those of the one-key list, then those of this page not written.
  #games() {
    if (this.#all === null) {
      const all = new Map();
      for (const { game } of this.#own.values()) all.set(gameIdentity(game), game);
      for (const [identity, game] of this.#listed) if (!all.has(identity)) all.set(identity, game);
      for (const [identity, game] of this.#unsaved) if (!all.has(identity)) all.set(identity, game);
      this.#all = [...all.values()].sort(byEnd);
    }
    return this.#all;
  }

  #has(identity) {
    return this.#own.has(kGamePrefix + identity) || this.#listed.has(identity) || this.#unsaved.has(identity);
  }

  // The keys of the storage that concern the games kept. Throws as the
  // storage does.
  #keys() {
    const keys = [];
    if (this.#storage === null) return keys;
    for (let i = 0; i < this.#storage.length; ++i) {
      const key = this.#storage.key(i);
      if (isKeptKey(key)) keys.push(key);
    }
    return keys;
  }

  // Reads every key that concerns the games; where the storage cannot be
  // read, what was read last stays.
  #readAll() {
    const before = [this.#own, this.#listed, this.#listLater, this.#aside];
    this.#own = new Map();
    this.#listed = new Map();
    this.#listLater = false;
    this.#aside = new Map();
    try {
      if (this.#storage === null) throw new Error('No storage');
      // Keys first: another tab may add or remove some while they are read.
      for (const key of this.#keys()) this.#take(key, this.#storage.getItem(key));
      this.#readable = true;
    } catch {
      [this.#own, this.#listed, this.#listLater, this.#aside] = before;
      this.#readable = false;
    }
    this.#all = null;
  }

  #readKey(key) {
    try {
      const text = this.#storage.getItem(key);
      this.#own.delete(key);
      this.#aside.delete(key);
      if (key === kListKey) {
        this.#listed = new Map();
        this.#listLater = false;
      }
      this.#take(key, text);
      this.#readable = true;
    } catch {
      this.#readable = false;
    }
    this.#all = null;
  }

  // Takes in the stored text `text` of the key `key` (null for none).
  #take(key, text) {
    if (text === null) return;
    if (key === kListKey) {
      const { games, problem } = readList(text);
      this.#listed = new Map(games.map((game) => [gameIdentity(game), game]));
      this.#listLater = problem === 'later';
      // Its games that read are listed; the text itself goes into the
      // download, as it is.
      if (problem !== null) this.#aside.set(key, { text, later: this.#listLater });
    } else if (key.startsWith(kUnreadPrefix)) {
      // A copy set aside holds a list, or a game's record from a file.
      const later = readList(text).problem === 'later' || readGame(key, text).later;
      this.#aside.set(key, { text, later });
    } else {
      const { game, later } = readGame(key, text);
      if (game === null) this.#aside.set(key, { text, later });
      else this.#own.set(key, { game, later });
    }
  }

  // Writes each game of this page not written yet under its own key, unless
  // the key holds that game already. A key that holds something else, which
  // does not read, is never written over: the game is then listed only
  // while the page is open.
  #flush() {
    if (this.#unsaved.size === 0) return;
    try {
      if (this.#storage === null) throw new Error('No storage');
      for (const [identity, game] of this.#unsaved) {
        const key = gameKey(game);
        const there = this.#storage.getItem(key);
        if (there === null) {
          this.#storage.setItem(key, storedGame(game));
          this.#own.set(key, { game, later: false });
          this.#unsaved.delete(identity);
        } else {
          const read = readGame(key, there);
          if (read.game === null) continue;
          this.#own.set(key, read);
          this.#unsaved.delete(identity);
        }
      }
      this.#writable = true;
    } catch {
      this.#writable = false;
    }
    this.#all = null;
  }

  // Removes the games past the kMostGames newest from the storage, but for
  // those that a later version kept or that another tab still writes to
  // the one-key list.
  #prune() {
    const all = this.#games();
    const past = all.slice(0, Math.max(0, all.length - kMostGames));
    if (past.length === 0) return;
    try {
      for (const game of past) {
        const key = gameKey(game);
        this.#unsaved.delete(gameIdentity(game));
        if (this.#own.get(key)?.later !== false) continue;
        this.#storage.removeItem(key);
        this.#own.delete(key);
      }
    } catch {
      // Left for the next game kept.
    }
    this.#all = null;
  }
}
