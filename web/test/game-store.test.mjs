// The games kept in the browser's storage, under Node, over storages of the
// tests' own: one that can refuse each call or run out of room, one shared
// by tabs that see each other's writes late, and the list an earlier
// version of the page kept, which its tabs may still write.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { GameStore, kMostGames } from '../src/game-store.js';
import { gameKey, storedGame } from '../src/stored.js';
import { FakeStorage, OldTab, SharedStorage, storedList } from './fake-storage.mjs';
import { recordOf } from './kept.mjs';

const kTenth = 1796860800;  // 2026-12-10 00:00 UTC.
const kList = 'tessan.games';

const game = recordOf;
const dayGame = game(1, { seed: kTenth, day: '2026-12-10', total: 20, best: 20 });
// A game as the one-key list kept it, without its start.
const listed = (n, fields = {}) => game(n, { started: null, ...fields });
const range = (first, last) => Array.from({ length: last - first + 1 }, (_, i) => first + i);
const ok = { kept: true, laterGames: 0, setAside: 0, setAsideLater: 0 };

// The storage's items that are the games' own keys.
const ownKeys = (storage) => [...storage.items.keys()].filter((key) => key.startsWith('tessan.game.'));

describe('games kept and read again', () => {
  it('outlive the page that kept them', () => {
    const storage = new FakeStorage();
    const store = new GameStore(storage);
    assert.deepEqual(store.load(), []);
    assert.equal(store.add(dayGame), true);
    assert.equal(store.add(game(2, { answerShown: true })), true);
    const later = new GameStore(storage);
    assert.deepEqual(later.load(), [dayGame, game(2, { answerShown: true })]);
    assert.deepEqual(later.status, ok);
  });

  it('are stored each under a key named after it, as an array of its fields with a version', () => {
    const storage = new FakeStorage();
    new GameStore(storage).add(dayGame);
    new GameStore(storage).add(listed(2));
    assert.deepEqual(storage.snapshot(), {
      'tessan.game.1796860800.1.1796932860000':
        '[2,1796932860000,1796932830000,1796860800,1,"2026-12-10","2026-12-10","qsrp",20,20,0]',
      'tessan.game.42.2.1796932920000': '[2,1796932920000,null,42,2,null,"2026-12-10","qsrp",15,18,0]',
    });
  });

  it('are listed by their end, however they were written, and a game kept twice once', () => {
    const storage = new FakeStorage();
    const store = new GameStore(storage);
    for (const n of [3, 1, 2, 1]) store.add(game(n));
    assert.deepEqual(store.games, [game(1), game(2), game(3)]);
    assert.equal(ownKeys(storage).length, 3);
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3)]);
  });

  it('keep nothing of what is not a record', () => {
    const storage = new FakeStorage();
    const store = new GameStore(storage);
    store.load();
    assert.equal(store.add(game(1, { total: 19 })), false);
    assert.equal(store.add(null), false);
    assert.deepEqual(store.games, []);
    assert.equal(storage.items.size, 0);
  });

  it('are copies, which the page cannot change in the store', () => {
    const store = new GameStore(new FakeStorage());
    store.add(game(1));
    store.games[0].total = 0;
    assert.equal(store.games[0].total, 15);
  });
});

describe('two tabs at once', () => {
  // Each tab keeps 30 games, one after the other's, as when answers typed
  // ahead in both end their games at the same moment; neither sees the
  // other's writes until all are made.
  const kOne = range(1, 30).map((n) => game(n, { seed: 11 }));
  const kTwo = range(1, 30).map((n) => game(n, { seed: 12 }));
  const both = [...kOne, ...kTwo].sort((a, b) => a.ended - b.ended || a.seed - b.seed);

  it('a list written whole from each, as earlier versions kept it, loses one tab\'s games', () => {
    // What this storage does to one key that both tabs read and rewrite.
    const shared = new SharedStorage();
    const tabs = [new OldTab(shared.tab()), new OldTab(shared.tab())];
    for (let i = 0; i < 30; ++i) {
      tabs[0].add(kOne[i]);
      tabs[1].add(kTwo[i]);
    }
    shared.deliver();
    assert.equal(JSON.parse(shared.items.get(kList)).games.length, 30);
  });

  it('keep all 60 games of both', () => {
    const shared = new SharedStorage();
    const tabs = [new GameStore(shared.tab()), new GameStore(shared.tab())];
    tabs.forEach((tab) => tab.load());
    for (let i = 0; i < 30; ++i) {
      tabs[0].add(kOne[i]);
      tabs[1].add(kTwo[i]);
    }
    shared.deliver();
    assert.deepEqual(new GameStore(shared.tab()).load(), both);
    // Each tab lists its own until it reads the other's.
    assert.deepEqual(tabs[0].games, kOne);
    for (const tab of tabs) assert.deepEqual(tab.refresh(), both);
  });

  it('follow each other key by key, as the storage events tell them', () => {
    const shared = new SharedStorage();
    const [one, two] = [new GameStore(shared.tab()), new GameStore(shared.tab())];
    one.load();
    two.load();
    one.add(game(1));
    two.add(game(2));
    shared.deliver();
    assert.deepEqual(two.refresh(gameKey(game(1))), [game(1), game(2)]);
    assert.deepEqual(one.refresh('another.key'), [game(1)]);
    assert.deepEqual(one.refresh(gameKey(game(2))), [game(1), game(2)]);
  });

  it('follow a list forgotten in the other', () => {
    const shared = new SharedStorage();
    const [one, two] = [new GameStore(shared.tab()), new GameStore(shared.tab())];
    one.add(game(1));
    shared.deliver();
    two.refresh();
    one.forget();
    shared.deliver();
    assert.deepEqual(two.refresh(gameKey(game(1))), []);
    two.add(game(2));
    shared.deliver();
    assert.deepEqual(one.refresh(), [game(2)]);
  });
});

describe('the list of an earlier version', () => {
  it('is read beside the games\' own keys, each game once, and never written', () => {
    const text = storedList([listed(1), listed(2)]);
    const storage = new FakeStorage({ items: { [kList]: text } });
    const store = new GameStore(storage);
    assert.deepEqual(store.load(), [listed(1), listed(2)]);
    // A game of the list added again (from a file, say) is kept already.
    assert.deepEqual(store.addAll([listed(2), game(3)]), { added: 1, already: 1, leftOut: 0 });
    assert.deepEqual(store.games, [listed(1), listed(2), game(3)]);
    assert.equal(storage.items.get(kList), text);
    assert.deepEqual(store.status, ok);
    // A game both in the list and under its own key counts once.
    storage.setItem(gameKey(listed(1)), storedGame(listed(1)));
    assert.deepEqual(new GameStore(storage).load(), [listed(1), listed(2), game(3)]);
  });

  it('goes on growing in an old tab while a new tab keeps games: all are kept, none twice', () => {
    const shared = new SharedStorage();
    const old = new OldTab(shared.tab());
    const store = new GameStore(shared.tab());
    old.add(listed(1));
    shared.deliver();
    store.load();
    for (const n of range(2, 21)) {
      if (n % 2 === 0) old.add(listed(n));
      else store.add(game(n));
      if (n % 5 === 0) shared.deliver();
    }
    shared.deliver();
    const all = range(1, 21).map((n) => (n % 2 === 0 || n === 1 ? listed(n) : game(n)));
    assert.deepEqual(store.refresh(kList), all);
    assert.deepEqual(new GameStore(shared.tab()).load(), all);
    // The list holds the old tab's games alone, and nothing was set aside.
    assert.deepEqual(JSON.parse(shared.items.get(kList)).games.map((fields) => fields[2]), [1, ...range(1, 10).map((n) => 2 * n)]);
    assert.deepEqual([...shared.items.keys()].filter((key) => key.startsWith('tessan.games.')), []);
  });

  const good = [listed(1), listed(2, { order: 'srqp', total: 18 }), listed(3, { seed: kTenth, day: '2026-12-10' })];
  const version1 = (games) => JSON.stringify({ version: 1, games });
  const fieldsOf = (kept) => JSON.parse(storedList([kept])).games[0];
  const badTuple = [...fieldsOf(listed(9)).slice(0, 6), 30, 18, 0];
  // What the list held, the games that read in it, and whether it reads
  // whole or a later version wrote it.
  const kLists = [
    ['a list that reads', storedList(good), good, 'whole'],
    ['an empty list', version1([]), [], 'whole'],
    ['not JSON', 'games: three', [], 'unreadable'],
    ['an empty text', '', [], 'unreadable'],
    ['JSON null', 'null', [], 'unreadable'],
    ['an array', '[]', [], 'unreadable'],
    ['an object without games', '{"version":1}', [], 'unreadable'],
    ['games that are no list', '{"version":1,"games":{"a":1}}', [], 'unreadable'],
    ['no version', JSON.stringify({ games: good.map(fieldsOf) }), good, 'unreadable'],
    ['version 0', JSON.stringify({ version: 0, games: good.map(fieldsOf) }), good, 'unreadable'],
    ['a game as an object', version1([listed(1)]), [], 'unreadable'],
    ['a game with a field too many', version1([[...fieldsOf(listed(1)), 0]]), [], 'unreadable'],
    ['unreadable games among good ones', version1([fieldsOf(good[0]), badTuple, 'x', null, fieldsOf(good[1])]), good.slice(0, 2), 'unreadable'],
    ['a write cut short', storedList(good).slice(0, -30), good.slice(0, 2), 'unreadable'],
    ['a write cut short inside a game', storedList(good).slice(0, -80), good.slice(0, 1), 'unreadable'],
    ['a later version', JSON.stringify({ version: 2, games: good.map(fieldsOf) }), good, 'later'],
    ['a later version of another shape', JSON.stringify({ version: 2, games: [{ total: 3 }] }), [], 'later'],
  ];
  for (const [name, text, readable, state] of kLists) {
    it(`${name}: its games that read are listed, and the text is left as it is`, () => {
      const storage = new FakeStorage({ items: { [kList]: text, other: 'kept' } });
      const store = new GameStore(storage);
      assert.deepEqual(store.load(), readable);
      store.add(game(10));
      assert.deepEqual(store.games, [...readable, game(10)]);
      assert.deepEqual(storage.snapshot(), { [kList]: text, other: 'kept', [gameKey(game(10))]: storedGame(game(10)) });
      const aside = state === 'whole' ? 0 : 1;
      const later = state === 'later' ? 1 : 0;
      assert.deepEqual(store.status, { kept: true, laterGames: later * readable.length, setAside: aside, setAsideLater: later });
      assert.deepEqual(store.setAside, aside === 1 ? [{ key: kList, text }] : []);
    });
  }

  it('past the most games: the newest are listed, and the list is left as it is', () => {
    const text = storedList(range(1, kMostGames).map((n) => listed(n)));
    const storage = new FakeStorage({ items: { [kList]: text } });
    const store = new GameStore(storage);
    store.load();
    store.add(game(kMostGames + 1));
    assert.equal(store.games.length, kMostGames);
    assert.deepEqual(store.games[0], listed(2));
    assert.equal(storage.items.get(kList), text);
  });
});

describe('what a later version kept', () => {
  // A later version's record: this one's fields in their places, one more
  // after them.
  const laterGame = (n) => JSON.stringify([3, ...JSON.parse(storedGame(game(n))).slice(1), { stars: 2 }]);
  const kItems = {
    [gameKey(game(1))]: laterGame(1),
    [gameKey(game(2))]: laterGame(2),
    // A later version's record that lacks a field this one needs.
    [gameKey(game(3))]: '[3,1796932980000]',
  };

  it('reads as far as it has the fields of this version, and is never written over or removed', () => {
    const storage = new FakeStorage({ items: kItems });
    const store = new GameStore(storage);
    assert.deepEqual(store.load(), [game(1), game(2)]);
    assert.deepEqual(store.status, { kept: true, laterGames: 2, setAside: 1, setAsideLater: 1 });
    assert.deepEqual(store.setAside, [{ key: gameKey(game(3)), text: '[3,1796932980000]' }]);
    // This page's games go beside them, where the later version finds them;
    // the game whose key holds what does not read is listed, not written.
    store.add(game(3));
    store.add(game(4));
    store.add(game(1));
    assert.deepEqual(store.games, [game(1), game(2), game(3), game(4)]);
    assert.deepEqual(storage.snapshot(), { ...kItems, [gameKey(game(4))]: storedGame(game(4)) });
  });

  it('stays, past the most games, while this version\'s oldest go', () => {
    const items = { [gameKey(game(1))]: laterGame(1) };
    for (const n of range(2, kMostGames)) items[gameKey(game(n))] = storedGame(game(n));
    const storage = new FakeStorage({ items });
    const store = new GameStore(storage);
    store.load();
    store.addAll([game(kMostGames + 1), game(kMostGames + 2)]);
    assert.equal(storage.items.get(gameKey(game(1))), laterGame(1));
    assert.equal(storage.items.has(gameKey(game(2))), false);
    assert.equal(storage.items.has(gameKey(game(3))), true);
    assert.equal(store.games.length, kMostGames);
  });
});

describe('stored data that does not read', () => {
  const key = gameKey(game(1));
  // What a game's key holds: none of it reads, and each is left as it is.
  const kTexts = [
    ['not JSON', 'pqrs'],
    ['an object', JSON.stringify(game(1))],
    ['no version', JSON.stringify(JSON.parse(storedGame(game(1))).slice(1))],
    ['an earlier version', JSON.stringify([1, ...JSON.parse(storedGame(game(1))).slice(1)])],
    ['a field too many', JSON.stringify([...JSON.parse(storedGame(game(1))), 0])],
    ['the start left out', JSON.stringify(JSON.parse(storedGame(game(1))).filter((_, i) => i !== 2))],
    ['a total edited past the best', storedGame(game(1, { total: 19 }))],
    ['another game than its key names', storedGame(game(2))],
  ];
  for (const [name, text] of kTexts) {
    it(`${name}: counted, handed over for the download, and left`, () => {
      const storage = new FakeStorage({ items: { [key]: text } });
      const store = new GameStore(storage);
      assert.deepEqual(store.load(), []);
      assert.deepEqual(store.status, { ...ok, setAside: 1 });
      assert.deepEqual(store.setAside, [{ key, text }]);
      store.add(game(3));
      assert.equal(storage.items.get(key), text);
    });
  }

  it('includes what earlier versions copied aside, which is counted and left', () => {
    const items = {
      'tessan.games.unread.1': 'first',
      'tessan.games.unread.2': JSON.stringify({ version: 2, games: [] }),
    };
    const storage = new FakeStorage({ items });
    const store = new GameStore(storage);
    store.load();
    assert.deepEqual(store.status, { ...ok, setAside: 2, setAsideLater: 1 });
    assert.deepEqual(store.setAside.map(({ key: aside }) => aside), ['tessan.games.unread.1', 'tessan.games.unread.2']);
    assert.deepEqual(storage.snapshot(), items);
  });

  it('from elsewhere is kept aside once, under the first free key', () => {
    const storage = new FakeStorage({ items: { 'tessan.games.unread.1': 'first' } });
    const store = new GameStore(storage);
    store.load();
    const entries = [{ key: 'tessan.games', text: 'second' }, { key: 'x', text: 'first' }, { key: 'y', text: 'second' }];
    assert.equal(store.keepAside(entries), 1);
    assert.equal(store.keepAside(entries), 0);
    assert.deepEqual(storage.snapshot(), { 'tessan.games.unread.1': 'first', 'tessan.games.unread.2': 'second' });
    assert.equal(store.status.setAside, 2);
  });
});

describe('storage that cannot be used', () => {
  // How the storage fails, made on a storage that holds `game(1)`.
  const kCases = [
    ['no storage at all', () => null, []],
    ['reads refused', (storage) => storage.refuse.add('get') && storage, []],
    ['writes refused, as in a private window', (storage) => storage.refuse.add('set') && storage, [game(1)]],
    ['no room left', (storage) => Object.assign(storage, { quota: storage.size() + 20 }), [game(1)]],
  ];
  for (const [name, broken, stored] of kCases) {
    it(`${name}: the page's games are listed while it is open`, () => {
      const storage = new FakeStorage({ items: { [gameKey(game(1))]: storedGame(game(1)) } });
      const before = storage.snapshot();
      const store = new GameStore(broken(storage));
      store.load();
      store.add(game(2));
      store.add(game(3));
      store.refresh();
      assert.deepEqual(store.games, [...stored, game(2), game(3)]);
      assert.equal(store.status.kept, false);
      assert.deepEqual(storage.snapshot(), before);
    });
  }

  it('says so on loading, before a game is played, and after reading again', () => {
    const storage = new FakeStorage();
    storage.refuse.add('set');
    const store = new GameStore(storage);
    store.load();
    assert.equal(store.status.kept, false);
    store.refresh();
    assert.equal(store.status.kept, false);
  });

  it('keeps every game once room is made again', () => {
    const storage = new FakeStorage({ quota: 150 });
    const store = new GameStore(storage);
    store.load();
    for (const n of [1, 2, 3]) store.add(game(n));
    assert.equal(store.status.kept, false);
    storage.quota = Infinity;
    store.add(game(4));
    assert.equal(store.status.kept, true);
    assert.deepEqual(new GameStore(storage).load(), [game(1), game(2), game(3), game(4)]);
  });
});

describe('the most games kept', () => {
  it(`is ${kMostGames}: past that, the oldest go`, () => {
    const items = {};
    for (const n of range(1, kMostGames)) items[gameKey(game(n))] = storedGame(game(n));
    const storage = new FakeStorage({ items });
    const store = new GameStore(storage);
    assert.equal(store.load().length, kMostGames);
    store.add(game(kMostGames + 1));
    store.add(game(kMostGames + 2));
    assert.equal(ownKeys(storage).length, kMostGames);
    const kept = new GameStore(storage).load();
    assert.equal(kept.length, kMostGames);
    assert.deepEqual(kept[0], game(3));
    assert.deepEqual(kept.at(-1), game(kMostGames + 2));
    // Games older than all of those are left out.
    assert.deepEqual(store.addAll([game(0), game(1), game(kMostGames + 3)]), { added: 1, already: 0, leftOut: 2 });
    assert.deepEqual(store.games[0], game(4));
  });

  it('fit a usual quota of 5 MB, with a full list of an earlier version beside them', () => {
    // The longest a game's fields can be written.
    const widest = (n) =>
      game(n, {
        ended: Date.parse('2099-12-31T23:59:59.999Z') - n,
        started: Date.parse('2099-12-31T23:59:59.999Z') - n,
        seed: 4102358400 + 86399,
        game: 1,
        day: '2099-12-31',
        playedOn: '2099-12-31',
        total: 23,
        best: 23,
        answerShown: true,
      });
    const items = { [kList]: storedList(range(1, kMostGames).map(widest)) };
    for (const n of range(1, kMostGames)) items[gameKey(widest(n))] = storedGame(widest(n));
    const storage = new FakeStorage({ items });
    // Browsers count the characters of keys and values, as 2 bytes each.
    assert.ok(storage.size() * 2 < 5e6, `${storage.size()} characters`);
    const store = new GameStore(storage);
    assert.equal(store.load().length, kMostGames);
    store.add(widest(kMostGames + 1));
    assert.equal(ownKeys(storage).length, kMostGames);
  });
});

describe('forgetting the games', () => {
  it('removes them, the list of an earlier version and what was set aside, and nothing else', () => {
    const storage = new FakeStorage({
      items: { [kList]: storedList([listed(1)]), 'tessan.games.unread.1': 'first', [gameKey(game(2))]: 'x', other: 'kept' },
    });
    const store = new GameStore(storage);
    store.load();
    store.add(game(3));
    assert.equal(store.forget(), true);
    assert.deepEqual(store.games, []);
    assert.deepEqual(storage.snapshot(), { other: 'kept' });
    assert.deepEqual(store.status, ok);
    assert.deepEqual(new GameStore(storage).load(), []);
  });

  it('forgets the page\'s own games where nothing is stored', () => {
    const store = new GameStore(null);
    store.add(game(1));
    assert.equal(store.forget(), true);
    assert.deepEqual(store.games, []);
  });

  it('says where the games are still there', () => {
    const storage = new FakeStorage({ items: { [gameKey(game(1))]: storedGame(game(1)) } });
    const store = new GameStore(storage);
    store.load();
    storage.refuse.add('remove');
    assert.equal(store.forget(), false);
    assert.deepEqual(store.games, [game(1)]);
  });
});
