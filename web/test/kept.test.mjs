// The page's owner of the kept games, under Node: the storage read once
// when first needed, each game kept from what the page knows when it ends,
// the board of the day begun before midnight, the browser asked to keep
// the storage, another tab's games, and the games carried to another
// browser in a file.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { Kept } from '../src/kept.js';
import { seedFor } from '../src/address.js';
import { gameKey, storedGame } from '../src/stored.js';
import { FakeStorage, SharedStorage, storedList } from './fake-storage.mjs';
import { inZone } from './zones.mjs';

// The moment that the clock of the zone in force shows as `text`,
// "YYYY-MM-DD hh:mm:ss".
function localMoment(text) {
  const [year, month, day, hour, minute, second = 0] = text.split(/[- :]/).map(Number);
  return new Date(year, month - 1, day, hour, minute, second).getTime();
}

// What the page knows of a game on the address's # part `hash`, started
// and ended at the player's `start` and `end`.
function ended(start, end, { hash = '#day', total = 20, best = 20, answerShown = false } = {}) {
  const boards = seedFor(hash, localMoment(start));
  // The page's boards say "no day" with null.
  boards.day ??= null;
  return { boards, game: boards.game, started: localMoment(start), ended: localMoment(end), order: 'pqrs', total, best, answerShown };
}

// A storage that counts the calls made of it.
function counted(storage) {
  const calls = { count: 0 };
  const counting = new Proxy(storage, {
    get(target, name) {
      const value = Reflect.get(target, name, target);
      if (name === 'length') ++calls.count;
      if (typeof value !== 'function') return value;
      return (...args) => {
        ++calls.count;
        return value.apply(target, args);
      };
    },
  });
  return { storage: counting, calls };
}

describe('the games kept for the page', () => {
  inZone('Asia/Tokyo');

  it('are read from the storage once, when first needed', () => {
    const { storage, calls } = counted(new FakeStorage({ items: { 'tessan.games': storedList([]) } }));
    const kept = new Kept({ storage });
    assert.equal(calls.count, 0);
    assert.deepEqual(kept.games, []);
    const reads = calls.count;
    assert.ok(reads > 0);
    assert.equal(kept.note, null);
    kept.figures();
    assert.equal(calls.count, reads);
  });

  it('are each made from what the page knows when the game ends', () => {
    const storage = new FakeStorage();
    const kept = new Kept({ storage });
    const facts = ended('2026-12-10 08:30:00', '2026-12-10 08:31:15', { hash: '#seed=42&game=3', total: 17 });
    assert.equal(kept.keep(facts), true);
    assert.equal(kept.keep({ ...facts, total: 21 }), false);
    assert.deepEqual(new Kept({ storage }).games, [
      {
        ended: facts.ended,
        started: facts.started,
        seed: 42,
        game: 3,
        day: null,
        playedOn: '2026-12-10',
        order: 'pqrs',
        total: 17,
        best: 20,
        answerShown: false,
      },
    ]);
  });

  it('count a board of the day started at 23:59 and ended after midnight for its date', () => {
    const kept = new Kept({ storage: new FakeStorage(), now: () => localMoment('2026-12-11 00:00:10') });
    kept.keep(ended('2026-12-08 08:30:00', '2026-12-08 08:31:00'));
    kept.keep(ended('2026-12-09 08:30:00', '2026-12-09 08:31:00'));
    kept.keep(ended('2026-12-10 23:59:00', '2026-12-11 00:00:09'));
    const last = kept.games.at(-1);
    assert.deepEqual([last.day, last.playedOn], ['2026-12-10', '2026-12-10']);
    const { streak, longestStreak, today } = kept.figures();
    assert.deepEqual({ streak, longestStreak, today }, { streak: 3, longestStreak: 3, today: null });
    // And on its own date, it is today's board played.
    assert.deepEqual(kept.figures('2026-12-10').today, { total: 20, best: 20, answerShown: false });
  });

  it('say that a later version kept games here, whose records are left as they are', () => {
    const theirs = JSON.stringify([3, ...JSON.parse(storedGame(kept1())).slice(1), 'more']);
    const storage = new FakeStorage({ items: { [gameKey(kept1())]: theirs } });
    const kept = new Kept({ storage });
    assert.match(kept.note, /^A later version of this page has kept games in this browser: this version lists the one it can read/);
    kept.keep(ended('2026-12-10 08:30:00', '2026-12-10 08:31:00'));
    assert.equal(kept.games.length, 2);
    assert.equal(storage.items.get(gameKey(kept1())), theirs);
  });
});

// A record kept before, of seed 7.
function kept1() {
  return {
    ended: Date.parse('2026-12-01T10:00:00Z'),
    started: null,
    seed: 7,
    game: 1,
    day: null,
    playedOn: '2026-12-01',
    order: 'srqp',
    total: 12,
    best: 14,
    answerShown: false,
  };
}

describe('the browser asked to keep the storage', () => {
  // The page's storage, and its persist() that counts how often it is
  // asked, and answers with `answer` (a function of nothing).
  function page(answer = () => Promise.resolve(true), storage = new FakeStorage()) {
    const asked = { count: 0 };
    const persist = () => {
      ++asked.count;
      return answer();
    };
    return { kept: new Kept({ storage, persist }), asked };
  }
  const game = () => ended('2026-12-10 08:30:00', '2026-12-10 08:31:00');

  it('once the first game is kept, and once per page', () => {
    const { kept, asked } = page();
    assert.deepEqual(kept.games, []);
    assert.equal(asked.count, 0);
    kept.keep(game());
    kept.keep(ended('2026-12-10 09:30:00', '2026-12-10 09:31:00'));
    assert.equal(asked.count, 1);
  });

  // How the browser answers: however it does, nothing throws, and it is
  // asked no more.
  const kAnswers = [
    ['a refusal', () => Promise.resolve(false)],
    ['a promise rejected', () => Promise.reject(new Error('NotAllowedError'))],
    ['a throw', () => {
      throw new Error('SecurityError');
    }],
    ['no promise', () => undefined],
  ];
  for (const [name, answer] of kAnswers) {
    it(`answered with ${name}`, async () => {
      const { kept, asked } = page(answer);
      assert.equal(kept.keep(game()), true);
      kept.keep(ended('2026-12-10 09:30:00', '2026-12-10 09:31:00'));
      await new Promise((resolve) => setImmediate(resolve));
      assert.deepEqual([asked.count, kept.games.length], [1, 2]);
    });
  }

  it('not where the storage does not take the game, nor where the browser offers no such thing', () => {
    const refusing = new FakeStorage();
    refusing.refuse.add('set');
    const { kept, asked } = page(undefined, refusing);
    kept.keep(game());
    assert.equal(asked.count, 0);
    const none = new Kept({ storage: new FakeStorage(), persist: null });
    assert.equal(none.keep(game()), true);
  });

  it('once games are added from a file', () => {
    const { kept: elsewhere } = page();
    elsewhere.keep(game());
    const { kept, asked } = page();
    kept.restore(elsewhere.backupFile().text);
    assert.equal(asked.count, 1);
  });
});

describe('another tab\'s games', () => {
  it('are read again when the storage key of the event concerns them', () => {
    const kCases = [
      [null, true],
      ['tessan.game.42.1.1796932860000', true],
      ['tessan.games', true],
      ['tessan.games.unread.3', true],
      ['tessan.games.tried', false],
      ['other', false],
    ];
    const kept = new Kept();
    assert.deepEqual(kCases.map(([key]) => kept.concerns(key)), kCases.map(([, concerns]) => concerns));
  });

  it('follow, once the storage has been read', () => {
    const shared = new SharedStorage();
    const [one, two] = [new Kept({ storage: shared.tab() }), new Kept({ storage: shared.tab() })];
    const game = ended('2026-12-10 08:30:00', '2026-12-10 08:31:00', { hash: '#seed=9' });
    one.keep(game);
    shared.deliver();
    // Not read yet: nothing to read again, as it is read when first needed.
    assert.equal(two.refresh(`tessan.game.9.1.${game.ended}`), false);
    assert.equal(two.games.length, 1);
    one.keep({ ...game, ended: game.ended + 60000 });
    shared.deliver();
    assert.equal(two.refresh('other'), false);
    assert.equal(two.refresh(`tessan.game.9.1.${game.ended + 60000}`), true);
    assert.equal(two.games.length, 2);
  });
});

describe('the games carried to another browser in a file', () => {
  inZone('Asia/Tokyo');
  const now = () => localMoment('2026-12-12 20:00:00');
  // A phone's games: boards of the day and others, one shown its answer,
  // and a stored record that did not read.
  function phone() {
    const storage = new FakeStorage({ items: { 'tessan.game.5.1.0': 'edited by hand', 'tessan.games': storedList([kept1()]) } });
    const kept = new Kept({ storage, now });
    kept.keep(ended('2026-12-10 08:30:00', '2026-12-10 08:31:00'));
    kept.keep(ended('2026-12-11 23:59:00', '2026-12-12 00:00:09', { total: 18 }));
    kept.keep(ended('2026-12-12 08:30:00', '2026-12-12 08:31:00', { hash: '#seed=42', answerShown: true }));
    kept.keep(ended('2026-12-12 09:30:00', '2026-12-12 09:31:00'));
    return kept;
  }

  it('come back whole, with the figures and the streak, and once however often the file is added', () => {
    const old = phone();
    const file = old.backupFile();
    assert.equal(file.name, 'tessan-games-2026-12-12.json');
    const storage = new FakeStorage();
    const kept = new Kept({ storage, now });
    const added = kept.restore(file.text);
    assert.deepEqual(added, {
      added: 5,
      already: 0,
      leftOut: 0,
      bad: 0,
      aside: 1,
      text: 'From the file: 5 games added. One stored record that could not be read in full was kept aside here too.',
    });
    assert.deepEqual(kept.games, old.games);
    assert.deepEqual(kept.figures(), old.figures());
    assert.equal(kept.figures().streak, 3);
    assert.match(kept.note, /^One stored record could not be read/);
    const stored = storage.snapshot();
    assert.deepEqual(kept.restore(file.text), {
      added: 0,
      already: 5,
      leftOut: 0,
      bad: 0,
      aside: 0,
      text: 'From the file: no game added, 5 already kept.',
    });
    assert.deepEqual(storage.snapshot(), stored);
    // Read again, as after a reload, and carried on once more.
    const again = new Kept({ storage: new FakeStorage(), now });
    again.restore(new Kept({ storage, now }).backupFile().text);
    assert.deepEqual(again.backupFile().text, kept.backupFile().text);
  });

  it('join the games kept in the other browser, in the order they were played', () => {
    const kept = new Kept({ storage: new FakeStorage(), now });
    kept.keep(ended('2026-12-09 08:30:00', '2026-12-09 08:31:00'));
    kept.keep(ended('2026-12-12 10:30:00', '2026-12-12 10:31:00'));
    const result = kept.restore(phone().backupFile().text);
    assert.deepEqual([result.added, result.already], [5, 0]);
    assert.deepEqual(kept.games.map((game) => game.playedOn), ['2026-12-01', '2026-12-09', '2026-12-10', '2026-12-11', '2026-12-12', '2026-12-12', '2026-12-12']);
    assert.equal(kept.figures().streak, 4);
  });

  // Files that do not read at all: nothing kept changes.
  const kNotFiles = [
    ['a text that is no file of games', 'hello', /^This is not a file of Tessan games, so nothing was added/],
    ['the CSV file', () => phone().csvFile().text, /^This is the file for a spreadsheet/],
    ['another JSON', '{"games":[]}', /^This is not a file of Tessan games/],
  ];
  for (const [name, text, said] of kNotFiles) {
    it(`change nothing for ${name}`, () => {
      const storage = new FakeStorage();
      const kept = new Kept({ storage, now });
      kept.keep(ended('2026-12-09 08:30:00', '2026-12-09 08:31:00'));
      const before = storage.snapshot();
      const result = kept.restore(typeof text === 'function' ? text() : text);
      assert.equal(result.notGames, true);
      assert.match(result.text, said);
      assert.deepEqual(storage.snapshot(), before);
    });
  }

  it('leave out the rows that do not read, and say how many', () => {
    const file = JSON.parse(phone().backupFile().text);
    file.games[1].total = 30;
    file.games.push({ seed: 1 });
    const kept = new Kept({ storage: new FakeStorage(), now });
    const result = kept.restore(JSON.stringify(file));
    assert.deepEqual([result.added, result.bad], [4, 2]);
    assert.match(result.text, /^From the file: 4 games added\. 2 rows of the file could not be read, and were left out\./);
  });
});
