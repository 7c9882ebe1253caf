// Local storage for the tests of the games kept: a browser's, which can
// refuse each call or run out of room; one shared by tabs, each of which
// sees the others' writes only once they are delivered, as a browser's
// tabs do; and a tab of an earlier version of the page, which keeps every
// game in one list.

// Local storage as a browser gives it, which refuses what the test asks it
// to: reads, writes or removals, or any write that would take it past
// `quota` characters.
export class FakeStorage {
  items = new Map();
  refuse = new Set();  // Of 'get', 'set' and 'remove'.
  #keys = null;  // The keys in order, until one is added or removed.

  constructor({ quota = Infinity, items = {} } = {}) {
    this.quota = quota;
    for (const [key, value] of Object.entries(items)) this.items.set(key, value);
  }

  get length() {
    if (this.refuse.has('get')) throw new Error('SecurityError');
    return this.items.size;
  }

  key(index) {
    if (this.refuse.has('get')) throw new Error('SecurityError');
    this.#keys ??= [...this.items.keys()];
    return this.#keys[index] ?? null;
  }

  getItem(key) {
    if (this.refuse.has('get')) throw new Error('SecurityError');
    return this.items.get(key) ?? null;
  }

  setItem(key, value) {
    if (this.refuse.has('set')) throw new Error('SecurityError');
    const text = String(value);
    const size = this.size() - (this.items.has(key) ? key.length + this.items.get(key).length : 0);
    if (size + key.length + text.length > this.quota) throw new Error('QuotaExceededError');
    if (!this.items.has(key)) this.#keys = null;
    this.items.set(key, text);
  }

  removeItem(key) {
    if (this.refuse.has('remove')) throw new Error('SecurityError');
    if (this.items.delete(key)) this.#keys = null;
  }

  // The characters of every key and value.
  size() {
    let size = 0;
    for (const [key, text] of this.items) size += key.length + text.length;
    return size;
  }

  // The items as an object, to compare.
  snapshot() {
    return Object.fromEntries(this.items);
  }
}

// The local storage of one origin, shared by the tabs open on it: each tab
// reads a copy of its own, which its own writes change at once, and which
// the other tabs' writes reach only when deliver() is called, as a
// browser's tabs hold the storage in each of their processes. `items`
// holds what the browser keeps: each write in the order they were made.
export class SharedStorage {
  items = new Map();
  #tabs = [];

  // Returns the storage of a new tab, which reads what is kept now.
  tab() {
    const tab = new FakeStorage({ items: Object.fromEntries(this.items) });
    const pending = [];
    const [set, remove] = [tab.setItem.bind(tab), tab.removeItem.bind(tab)];
    tab.setItem = (key, value) => {
      set(key, value);
      this.items.set(key, String(value));
      for (const other of this.#tabs) if (other.tab !== tab) other.pending.push([key, String(value)]);
    };
    tab.removeItem = (key) => {
      remove(key);
      this.items.delete(key);
      for (const other of this.#tabs) if (other.tab !== tab) other.pending.push([key, null]);
    };
    this.#tabs.push({ tab, pending, set, remove });
    return tab;
  }

  // Brings every tab's writes to the others.
  deliver() {
    for (const { pending, set, remove } of this.#tabs) {
      for (const [key, value] of pending.splice(0)) {
        if (value === null) remove(key);
        else set(key, value);
      }
    }
  }
}

// Returns the stored one-key list of `games` (records), as earlier
// versions of the page wrote it under tessan.games.
export const storedList = (games) =>
  JSON.stringify({
    version: 1,
    games: games.map((game) => [
      game.ended,
      game.seed,
      game.game,
      game.day,
      game.playedOn,
      game.order,
      game.total,
      game.best,
      game.answerShown ? 1 : 0,
    ]),
  });

// A tab of an earlier version of the page, left open after an update: each
// game it keeps re-reads the one-key list under tessan.games and writes it
// whole again, with the game after the others.
export class OldTab {
  constructor(storage) {
    this.storage = storage;
  }

  add(game) {
    const text = this.storage.getItem('tessan.games');
    const { games } = text === null ? { games: [] } : JSON.parse(text);
    games.push(JSON.parse(storedList([game])).games[0]);
    this.storage.setItem('tessan.games', JSON.stringify({ version: 1, games }));
  }
}
