// The games kept in the browser's storage, under Node, over a storage of
// the tests' own that can refuse each call or run out of room.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  GameStore,
  gamesCsv,
  keptGame,
  kGamesKey,
  kMostGames,
  readStored,
  statusText,
  storedText,
} from '../src/history.js';
import { underZone } from './zones.mjs';

// Local storage as a browser gives it, which refuses what the test asks it
// to: reads, writes or removals, or any write that would take it past
// `quota` characters.
class FakeStorage {
  items = new Map();
  refuse = new Set();  // Of 'get', 'set' and 'remove'.

  constructor({ quota = Infinity, items = {} } = {}) {
    this.quota = quota;
    for (const [key, value] of Object.entries(items)) this.items.set(key, value);
  }

  getItem(key) {
    if (this.refuse.has('get')) throw new Error('SecurityError');
    return this.items.get(key) ?? null;
  }

  setItem(key, value) {
    if (this.refuse.has('set')) throw new Error('SecurityError');
    let size = key.length + String(value).length;
    for (const [other, text] of this.items) if (other !== key) size += other.length + text.length;
    if (size > this.quota) throw new Error('QuotaExceededError');
    this.items.set(key, String(value));
  }

  removeItem(key) {
    if (this.refuse.has('remove')) throw new Error('SecurityError');
    this.items.delete(key);
  }
}

const kEnded = Date.parse('2026-12-10T20:00:00Z');
const kTenth = 1796860800;  // 2026-12-10 00:00 UTC.

// The `n`th game of a seed, ended `n` minutes after kEnded.
const game = (n, fields = {}) => ({
  ended: kEnded + n * 60000,
  seed: 42,
  game: n,
  day: null,
  playedOn: '2026-12-10',
  order: 'qsrp',
  total: 15,
  best: 18,
  answerShown: false,
  ...fields,
});
const dayGame = game(1, { seed: kTenth, day: '2026-12-10', total: 20, best: 20 });
const fieldsOf = (kept) => JSON.parse(storedText([kept])).games[0];

describe('the record of a game', () => {
  it('names the board of the day only for the first game of its session', () => {
    const day = { seed: kTenth, game: 1, day: '2026-12-10' };
    const played = { ended: kEnded, order: 'pqrs', total: 17, best: 20 };
    assert.equal(keptGame({ ...played, boards: day, game: 1 }).day, '2026-12-10');
    assert.equal(keptGame({ ...played, boards: day, game: 2 }).day, null);
    assert.equal(keptGame({ ...played, boards: { seed: kTenth, game: 1 }, game: 1 }).day, null);
  });

  it('is dated by the player\'s clock', () => {
    const boards = { seed: 3, game: 2 };
    const late = Date.parse('2026-12-10T23:30:00Z');
    const made = underZone('Asia/Tokyo', () =>
      keptGame({ ended: late, boards, game: 2, order: 'pqrs', total: 9, best: 12, answerShown: true }),
    );
    assert.deepEqual(made, {
      ended: late,
      seed: 3,
      game: 2,
      day: null,
      playedOn: '2026-12-11',
      order: 'pqrs',
      total: 9,
      best: 12,
      answerShown: true,
    });
  });
});

describe('games kept and read again', () => {
  it('outlive the page that kept them', () => {
    const storage = new FakeStorage();
    const store = new GameStore(storage);
    assert.deepEqual(store.load(), []);
    assert.equal(store.add(dayGame), true);
    assert.equal(store.add(game(2, { answerShown: true })), true);
    const later = new GameStore(storage);
    assert.deepEqual(later.load(), [dayGame, game(2, { answerShown: true })]);
    assert.deepEqual(later.status, { kept: true, unread: null });
    assert.equal(statusText(later.status), null);
  });

  it('are stored with a version, as arrays of their fields', () => {
    const storage = new FakeStorage();
    new GameStore(storage).add(dayGame);
    assert.equal(
      storage.items.get(kGamesKey),
      '{"version":1,"games":[[1796932860000,1796860800,1,"2026-12-10","2026-12-10","qsrp",20,20,0]]}',
    );
  });

  // Games the page might hand over by mistake: none is kept.
  const kNotGames = [
    ['nothing', null],
    ['not an object', 'game'],
    ['no answerShown', { ...game(1), answerShown: undefined }],
    ['answerShown not true or false', game(1, { answerShown: 'no' })],
    ['a total above the best', game(1, { total: 19 })],
    ['a best above 23', game(1, { total: 24, best: 24 })],
    ['a negative total', game(1, { total: -1 })],
    ['a total not whole', game(1, { total: 14.5 })],
    ['a letter twice', game(1, { order: 'pqrp' })],
    ['three letters', game(1, { order: 'pqr' })],
    ['capitals', game(1, { order: 'PQRS' })],
    ['game 0', game(1, { game: 0 })],
    ['a seed past 32 bits', game(1, { seed: 4294967296 })],
    ['a day whose seed is not the game\'s', game(1, { day: '2026-12-11' })],
    ['a date that does not exist', game(1, { playedOn: '2026-02-30' })],
    ['no end', game(1, { ended: undefined })],
    ['an end no date can hold', game(1, { ended: 9e15 })],
  ];
  for (const [name, bad] of kNotGames) {
    it(`keeps nothing of ${name}`, () => {
      const storage = new FakeStorage();
      const store = new GameStore(storage);
      store.load();
      assert.equal(store.add(bad), false);
      assert.deepEqual(store.games, []);
      assert.equal(storage.items.get(kGamesKey), undefined);
    });
  }

  it('are copies, which the page cannot change in the store', () => {
    const store = new GameStore(new FakeStorage());
    store.add(game(1));
    store.games[0].total = 0;
    assert.equal(store.games[0].total, 15);
  });
});

describe('stored data that does not read', () => {
  const good = [game(1), game(2, { order: 'srqp', total: 18 }), dayGame];
  const version1 = (games) => JSON.stringify({ version: 1, games });
  const badTuple = [...fieldsOf(game(9)).slice(0, 6), 30, 18, 0];
  // What was stored, the games that read in it, and whether a later
  // version wrote it.
  const kCases = [
    ['not JSON', 'games: three', [], false],
    ['an empty text', '', [], false],
    ['JSON null', 'null', [], false],
    ['a number', '42', [], false],
    ['an array', '[]', [], false],
    ['an object without games', '{"version":1}', [], false],
    ['games that are no list', '{"version":1,"games":{"a":1}}', [], false],
    ['no version', JSON.stringify({ games: good.map(fieldsOf) }), good, false],
    ['a version in quotes', JSON.stringify({ version: '1', games: good.map(fieldsOf) }), good, false],
    ['version 0', JSON.stringify({ version: 0, games: good.map(fieldsOf) }), good, false],
    ['a game as an object', version1([game(1)]), [], false],
    ['a game with a field too many', version1([[...fieldsOf(game(1)), 0]]), [], false],
    ['unreadable games among good ones', version1([fieldsOf(good[0]), badTuple, 'x', null, fieldsOf(good[1])]), good.slice(0, 2), false],
    ['a total edited past the best', version1([badTuple]), [], false],
    ['an order edited', version1([[...fieldsOf(game(1)).slice(0, 5), 'pqrp', 15, 18, 0]]), [], false],
    ['a write cut short', storedText(good).slice(0, -30), good.slice(0, 2), false],
    ['a write cut short inside a game', storedText(good).slice(0, -80), good.slice(0, 1), false],
    ['a later version', JSON.stringify({ version: 2, games: good.map(fieldsOf) }), good, true],
    ['a later version of another shape', JSON.stringify({ version: 2, games: [{ total: 3 }] }), [], true],
  ];
  for (const [name, text, readable, later] of kCases) {
    it(name, () => {
      const storage = new FakeStorage({ items: { [kGamesKey]: text, other: 'kept' } });
      const store = new GameStore(storage);
      assert.deepEqual(store.load(), readable);
      // Copied aside as it was; the games that read written over it.
      assert.equal(storage.items.get('tessan.games.unread.1'), text);
      assert.equal(storage.items.get(kGamesKey), storedText(readable));
      assert.equal(storage.items.get('other'), 'kept');
      assert.deepEqual(store.status, {
        kept: true,
        unread: { key: 'tessan.games.unread.1', readable: readable.length, later },
      });
      // The next page reads it all, and sets nothing more aside.
      const next = new GameStore(storage);
      assert.deepEqual(next.load(), readable);
      assert.deepEqual(next.status, { kept: true, unread: null });
      assert.equal(storage.items.size, 3);
    });
  }

  it('says so in one sentence', () => {
    const said = (readable, later = false) =>
      statusText({ kept: true, unread: { key: 'tessan.games.unread.2', readable, later } });
    const kUnread = 'The games stored in this browser could not all be read';
    const kLater = 'The games stored in this browser come from a later version of this page';
    const kAside = 'so they were copied aside under "tessan.games.unread.2"';
    assert.equal(said(0), `${kUnread}, ${kAside}, and none of them could be read.`);
    assert.equal(said(1), `${kUnread}, ${kAside}, and the one game that could be read is kept.`);
    assert.equal(said(12, true), `${kLater}, ${kAside}, and the 12 games that could be read are kept.`);
  });

  it('never overwrites what was set aside before', () => {
    const storage = new FakeStorage({
      items: { [kGamesKey]: 'second', 'tessan.games.unread.1': 'first' },
    });
    const store = new GameStore(storage);
    store.load();
    assert.equal(storage.items.get('tessan.games.unread.1'), 'first');
    assert.equal(storage.items.get('tessan.games.unread.2'), 'second');
    assert.equal(store.status.unread.key, 'tessan.games.unread.2');
  });

  it('is left as it was where it cannot be set aside, and nothing is written over it', () => {
    const text = `${storedText([game(1)])}!`;
    const storage = new FakeStorage({ quota: text.length + 20, items: { [kGamesKey]: text } });
    const store = new GameStore(storage);
    assert.deepEqual(store.load(), [game(1)]);
    assert.deepEqual(store.status, {
      kept: false,
      unread: { key: null, readable: 1, later: false },
    });
    assert.equal(
      statusText(store.status),
      'The games stored in this browser could not all be read and could not be set aside, ' +
        'so they are left as they are and games are not kept in this browser.',
    );
    store.add(game(2));
    assert.deepEqual(store.games, [game(1), game(2)]);
    assert.equal(storage.items.get(kGamesKey), text);
    assert.equal(storage.items.size, 1);

    // Once there is room, it is set aside and every game is written.
    storage.quota = Infinity;
    store.add(game(3));
    assert.equal(storage.items.get('tessan.games.unread.1'), text);
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3)]);
    assert.deepEqual(store.status.kept, true);
  });

  it('set aside once, even while the games that read cannot be written back', () => {
    const text = `${storedText([game(1)])}!`;
    const storage = new FakeStorage({ items: { [kGamesKey]: text } });
    const store = new GameStore(storage);
    // The copy goes aside; writing the games back is refused.
    const setItem = storage.setItem.bind(storage);
    storage.setItem = (key, value) => {
      if (key === kGamesKey) throw new Error('QuotaExceededError');
      setItem(key, value);
    };
    store.load();
    store.add(game(2));
    store.refresh();
    assert.deepEqual(store.games, [game(1), game(2)]);
    assert.equal(storage.items.get('tessan.games.unread.2'), undefined);
    assert.equal(store.status.kept, false);
    assert.match(statusText(store.status), /copied aside under "tessan\.games\.unread\.1", and the one game .* Games are not kept in this browser/);

    storage.setItem = setItem;
    store.add(game(3));
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3)]);
  });

  it('reads as its parts say, on its own', () => {
    assert.deepEqual(readStored(storedText([game(1)])), { games: [game(1)], problem: null });
    assert.deepEqual(readStored('{"version":1,"games":[]}'), { games: [], problem: null });
  });
});

describe('storage that cannot be used', () => {
  const kNotKept =
    'Games are not kept in this browser, which does not let this page store them: they are listed only while the page is open.';

  // How the storage fails, made on a storage that holds `game(1)`.
  const kCases = [
    ['no storage at all', () => null, []],
    ['reads refused', (storage) => storage.refuse.add('get') && storage, []],
    ['writes refused, as in a private window', (storage) => storage.refuse.add('set') && storage, [game(1)]],
    ['no room left', (storage) => Object.assign(storage, { quota: storage.items.get(kGamesKey).length + 20 }), [game(1)]],
  ];
  for (const [name, broken, stored] of kCases) {
    it(`${name}: the page's games are listed while it is open`, () => {
      const storage = new FakeStorage({ items: { [kGamesKey]: storedText([game(1)]) } });
      const store = new GameStore(broken(storage));
      store.load();
      store.add(game(2));
      store.add(game(3));
      store.refresh();
      assert.deepEqual(store.games, [...stored, game(2), game(3)]);
      assert.equal(store.status.kept, false);
      assert.equal(statusText(store.status), kNotKept);
      assert.equal(storage.items.get(kGamesKey), storedText([game(1)]));
    });
  }

  it('says so on loading, before a game is played', () => {
    const storage = new FakeStorage();
    storage.refuse.add('set');
    const store = new GameStore(storage);
    store.load();
    assert.equal(statusText(store.status), kNotKept);
  });

  it('keeps every game once room is made again', () => {
    const storage = new FakeStorage({ quota: 150 });
    const store = new GameStore(storage);
    store.load();
    store.add(game(1));
    store.add(game(2));
    store.add(game(3));
    assert.equal(store.status.kept, false);
    storage.quota = Infinity;
    store.add(game(4));
    assert.equal(store.status.kept, true);
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3), game(4)]);
  });
});

describe('the most games kept', () => {
  // The longest a game's fields can be written.
  const widest = (n) =>
    game(n, {
      ended: Date.parse('2099-12-31T23:59:59.999Z') - n,
      seed: 4102358400,
      game: 1,
      day: '2099-12-31',
      playedOn: '2099-12-31',
      total: 23,
      best: 23,
      answerShown: true,
    });

  it(`is ${kMostGames}: past that, the oldest go`, () => {
    const full = Array.from({ length: kMostGames }, (_, n) => game(n + 1));
    const storage = new FakeStorage({ items: { [kGamesKey]: storedText(full) } });
    const store = new GameStore(storage);
    assert.equal(store.load().length, kMostGames);
    store.add(game(kMostGames + 1));
    store.add(game(kMostGames + 2));
    assert.equal(readStored(storage.items.get(kGamesKey)).games.length, kMostGames);
    const kept = new GameStore(storage).load();
    assert.equal(kept.length, kMostGames);
    assert.deepEqual(kept[0], game(3));
    assert.deepEqual(kept.at(-1), game(kMostGames + 2));
  });

  it('fit a usual quota of 5 MB with room to spare', () => {
    // Browsers count the characters of keys and values, as 2 bytes each.
    const text = storedText(Array.from({ length: kMostGames }, (_, n) => widest(n)));
    assert.ok(text.length * 2 < 2.5e6, `${text.length} characters`);
    const storage = new FakeStorage({ quota: 2.5e6 });
    const store = new GameStore(storage);
    for (let n = 0; n < 10; ++n) store.add(widest(n));
    assert.equal(storage.items.get(kGamesKey).length, storedText(store.games).length);
  });
});

describe('two tabs at once', () => {
  it('keep the games of both', () => {
    const storage = new FakeStorage();
    const one = new GameStore(storage);
    const two = new GameStore(storage);
    one.load();
    two.load();
    one.add(game(1));
    two.add(game(2));
    one.add(game(3));
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3)]);
    // The other tab's list follows when it reads again.
    assert.deepEqual(two.games, [game(1), game(2)]);
    assert.deepEqual(two.refresh(), [game(1), game(2), game(3)]);
  });

  it('follow a list forgotten in the other', () => {
    const storage = new FakeStorage();
    const one = new GameStore(storage);
    const two = new GameStore(storage);
    one.add(game(1));
    two.refresh();
    one.forget();
    assert.deepEqual(two.refresh(), []);
    two.add(game(2));
    assert.deepEqual(one.refresh(), [game(2)]);
  });
});

describe('forgetting the games', () => {
  it('removes them and what was set aside, and nothing else', () => {
    const storage = new FakeStorage({
      items: { [kGamesKey]: 'unread', 'tessan.games.unread.1': 'first', other: 'kept' },
    });
    const store = new GameStore(storage);
    store.load();
    store.add(game(1));
    assert.equal(store.forget(), true);
    assert.deepEqual(store.games, []);
    assert.deepEqual([...storage.items.keys()], ['other']);
    assert.deepEqual(store.status, { kept: true, unread: null });
    assert.deepEqual(new GameStore(storage).load(), []);
  });

  it('forgets the page\'s own games where nothing is stored', () => {
    const store = new GameStore(null);
    store.add(game(1));
    assert.equal(store.forget(), true);
    assert.deepEqual(store.games, []);
  });

  it('says where the games are still there', () => {
    const storage = new FakeStorage({ items: { [kGamesKey]: storedText([game(1)]) } });
    const store = new GameStore(storage);
    store.load();
    storage.refuse.add('remove');
    assert.equal(store.forget(), false);
    assert.deepEqual(store.games, [game(1)]);
  });
});

describe('the games as a CSV file', () => {
  it('has a header line and one line per game, in UTC whatever the zone', () => {
    const late = game(2, { ended: Date.parse('2026-12-10T23:30:00.250Z'), playedOn: '2026-12-11', answerShown: true });
    const csv = underZone('Asia/Tokyo', () => gamesCsv([dayGame, late]));
    assert.equal(
      csv,
      'ended (UTC),seed,game,day,order,total,best,answer shown\r\n' +
        '2026-12-10T20:01:00Z,1796860800,1,2026-12-10,qsrp,20,20,\r\n' +
        '2026-12-10T23:30:00Z,42,2,,qsrp,15,18,yes\r\n',
    );
  });

  it('has only the header for no games', () => {
    assert.equal(gamesCsv([]), 'ended (UTC),seed,game,day,order,total,best,answer shown\r\n');
  });

  it('quotes a field with a comma, a quote or a line end', () => {
    const odd = game(1, { order: 'p,q"r\ns' });
    assert.equal(gamesCsv([odd]).split('\r\n')[1], '2026-12-10T20:01:00Z,42,1,,"p,q""r\ns",15,18,');
  });
});
