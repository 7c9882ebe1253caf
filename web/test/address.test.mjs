// The boards that the page's address gives, and the addresses that name
// them again, under Node.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  boardHash,
  clockHash,
  freshAddress,
  misreadText,
  replayAddress,
  seedFor,
  shareAddress,
  typedText,
} from '../src/address.js';
import { inZone, kZones, underZone } from './zones.mjs';

// 2026-12-10 23:30:00.250 UTC; in Tokyo and Auckland, already the 11th.
const kNow = Date.parse('2026-12-10T23:30:00.250Z');
const kClock = 1796945400;
const kTenth = 1796860800;  // 2026-12-10 00:00:00 UTC.
const kEleventh = 1796947200;  // 2026-12-11 00:00:00 UTC.

describe('the boards that an address asks for', () => {
  inZone('Asia/Tokyo');
  const misread = (hash) => ({ seed: kClock, game: 1, day: null, named: false, today: false, misread: hash });
  const seed = (n, game = 1) => ({ seed: n, game, day: null, named: true, today: false });
  const day = (date, n) => ({ seed: n, game: 1, day: date, named: true, today: false });
  const kCases = [
    ['no # part: the board of the day, not named', '', { ...day('2026-12-11', kEleventh), named: false, today: true }],
    ['a bare #: the same', '#', { ...day('2026-12-11', kEleventh), named: false, today: true }],
    ['the smallest seed', '#seed=0', seed(0)],
    ['the largest seed', '#seed=4294967295', seed(4294967295)],
    ['a seed with leading zeros', '#seed=0042', seed(42)],
    ['one more than the largest', '#seed=4294967296', misread('#seed=4294967296')],
    ['a negative seed', '#seed=-1', misread('#seed=-1')],
    ['no digits', '#seed=', misread('#seed=')],
    ['letters', '#seed=abc', misread('#seed=abc')],
    ['digits then letters', '#seed=12x', misread('#seed=12x')],
    ['a fraction', '#seed=1.5', misread('#seed=1.5')],
    ['eleven digits', '#seed=00000000001', misread('#seed=00000000001')],
    ['an encoded blank', '#seed=%2042', misread('#seed=%2042')],
    ['game 0', '#seed=5&game=0', misread('#seed=5&game=0')],
    ['game 1, the first', '#seed=5&game=1', seed(5)],
    ['game 1000, the furthest', '#seed=5&game=1000', seed(5, 1000)],
    ['game 1001', '#seed=5&game=1001', misread('#seed=5&game=1001')],
    ['a game with leading zeros', '#seed=5&game=0007', seed(5, 7)],
    ['a game of five digits', '#seed=5&game=00007', misread('#seed=5&game=00007')],
    ['no game', '#seed=5&game=', misread('#seed=5&game=')],
    ['a negative game', '#seed=5&game=-2', misread('#seed=5&game=-2')],
    ['the game first', '#game=2&seed=5', misread('#game=2&seed=5')],
    ['more after the game', '#seed=5&game=2&x=1', misread('#seed=5&game=2&x=1')],
    ['a game alone', '#game=2', misread('#game=2')],
    ['the board of the day', '#day', { ...day('2026-12-11', kEleventh), today: true }],
    ['a day in capitals', '#DAY', misread('#DAY')],
    ['a date', '#day=2026-01-01', day('2026-01-01', 1767225600)],
    ['the first date', '#day=1970-01-01', day('1970-01-01', 0)],
    ['the last date', '#day=2106-02-07', day('2106-02-07', 4294944000)],
    ['the date before the first', '#day=1969-12-31', misread('#day=1969-12-31')],
    ['the date after the last', '#day=2106-02-08', misread('#day=2106-02-08')],
    ['a date that does not exist', '#day=2026-02-30', misread('#day=2026-02-30')],
    ['a leap day', '#day=2028-02-29', day('2028-02-29', 1835395200)],
    ['one digit for the month', '#day=2026-1-01', misread('#day=2026-1-01')],
    ['no date', '#day=', misread('#day=')],
    ['a date and a game', '#day=2026-01-01&game=2', misread('#day=2026-01-01&game=2')],
    ['another # part', '#play', misread('#play')],
  ];
  for (const [name, hash, expected] of kCases) {
    it(name, () => assert.deepEqual(seedFor(hash, kNow), expected));
  }
});

describe('#day, on the player\'s own calendar', () => {
  // Moments, and the date whose board #day plays in UTC, Tokyo, Los
  // Angeles and Auckland.
  const kCases = [
    ['late evening in UTC', '2026-12-10T23:30:00Z', ['2026-12-10', '2026-12-11', '2026-12-10', '2026-12-11']],
    ['09:00 in Tokyo, the UTC date changed at midnight', '2026-12-11T00:00:00Z', ['2026-12-11', '2026-12-11', '2026-12-10', '2026-12-11']],
    ['the last moment of the 11th in Tokyo', '2026-12-11T14:59:59.999Z', ['2026-12-11', '2026-12-11', '2026-12-11', '2026-12-12']],
    ['a year\'s end', '2026-12-31T20:00:00Z', ['2026-12-31', '2027-01-01', '2026-12-31', '2027-01-01']],
  ];
  for (const [i, zone] of kZones.entries()) {
    describe(zone, () => {
      inZone(zone);
      for (const [name, moment, dates] of kCases) {
        it(name, () => {
          const { seed, day } = seedFor('#day', Date.parse(moment));
          assert.equal(day, dates[i]);
          // The seed is the date's 00:00 UTC, wherever it is played.
          assert.equal(seed, Date.parse(`${dates[i]}T00:00:00Z`) / 1000);
        });
      }
    });
  }

  it('keeps one board all morning in Tokyo', () => {
    const kMoments = ['00:00', '08:59', '09:01', '23:59'];
    const boards = underZone('Asia/Tokyo', () =>
      kMoments.map((time) => seedFor('#day', Date.parse(`2026-12-11T${time}:00+09:00`)).seed),
    );
    assert.deepEqual(boards, [kEleventh, kEleventh, kEleventh, kEleventh]);
  });
});

describe('the seed of a date\'s board, which the page finds', () => {
  // A rule of the page's own for a date's seed: here, 100 s after its
  // 00:00 UTC, and no board for dates of 2050.
  const daySeed = (date) => (date.startsWith('2050') ? null : Date.parse(`${date}T00:00:00Z`) / 1000 + 100);
  it('is the seed of #day, #day=DATE and the plain address', () => {
    assert.equal(seedFor('#day=2026-01-01', kNow, daySeed).seed, 1767225700);
    assert.equal(seedFor('#day', kNow, daySeed).seed, kTenth + 100);
    assert.equal(seedFor('', kNow, daySeed).seed, kTenth + 100);
  });
  it('a date without a board is not understood', () => {
    assert.equal(seedFor('#day=2050-01-01', kNow, daySeed).misread, '#day=2050-01-01');
  });
});

describe('new boards', () => {
  it('are the clock\'s, named by their seed', () => {
    assert.equal(clockHash(kNow), `#seed=${kClock}`);
    assert.deepEqual(seedFor(clockHash(kNow), kNow + 5000), { seed: kClock, game: 1, day: null, named: true, today: false });
  });
});

describe('the sentence for a link that was not understood', () => {
  const sentence = (shown) => `The link's seed (${shown}) was not understood, so the boards come from the clock.`;

  it('says so in one sentence', () => {
    assert.equal(misreadText({ misread: '#seed=abc' }), sentence('#seed=abc'));
  });

  // The # part as the browser gives it, and as a person typed it.
  const kCases = [
    ['no escapes', '#seed=4x', '#seed=4x'],
    ['an encoded blank', '#seed=%2042', '#seed= 42'],
    ['small letters in an escape', '#seed=%e2%82%ac', '#seed=€'],
    ['a character of three bytes', '#seed=%E2%82%AC5', '#seed=€5'],
    ['an encoded percent', '#seed=%2541', '#seed=%41'],
    ['a character cut short', '#seed=%E2%82', '#seed=%E2%82'],
    ['a byte that begins no character, then a blank', '#seed=%FF%20', '#seed=%FF '],
    ['not an escape', '#seed=%ZZ%2', '#seed=%ZZ%2'],
    ['a line feed', '#seed=%0A5', '#seed=%0A5'],
    ['a right-to-left override', '#seed=%E2%80%AE5', '#seed=%E2%80%AE5'],
    ['a null', '#seed=%00', '#seed=%00'],
  ];
  for (const [name, hash, typed] of kCases) {
    it(name, () => {
      assert.equal(typedText(hash), typed);
      assert.equal(misreadText({ misread: hash }), sentence(typed));
    });
  }

  it('cuts what it shows at 40 characters, as typed', () => {
    const kCut = [
      ['40 characters', `#seed=${'9'.repeat(34)}`, `#seed=${'9'.repeat(34)}`],
      ['41 characters', `#seed=${'9'.repeat(35)}`, `#seed=${'9'.repeat(34)}…`],
      ['40 once decoded', `#seed=${'%20'.repeat(34)}`, `#seed=${' '.repeat(34)}`],
      ['characters beyond 16 bits, not split', `#${'😀'.repeat(45)}`, `#${'😀'.repeat(39)}…`],
      ['a long link', `#seed=${'9'.repeat(500)}`, `#seed=${'9'.repeat(34)}…`],
    ];
    for (const [name, hash, shown] of kCut) assert.equal(misreadText({ misread: hash }), sentence(shown), name);
  });
});

describe('the address of a board', () => {
  const seeded = { seed: 3, game: 1, day: null };
  const fromFive = { seed: 3, game: 5, day: null };
  const day = { seed: kTenth, game: 1, day: '2026-12-10' };
  // Boards, the game's number, and the # part that opens that game.
  const kCases = [
    ['the first game of a seed', seeded, 1, '#seed=3'],
    ['a later game of a seed', seeded, 2, '#seed=3&game=2'],
    ['a game past the furthest a link starts from', seeded, 1001, '#seed=3&game=1001'],
    ['the first game of a session from game 5', fromFive, 5, '#seed=3&game=5'],
    ['the next one', fromFive, 6, '#seed=3&game=6'],
    ['the board of a date', day, 1, '#day=2026-12-10'],
    ['the game after it', day, 2, `#seed=${kTenth}&game=2`],
  ];
  for (const [name, boards, game, hash] of kCases) {
    it(name, () => {
      assert.equal(boardHash(boards, game), hash);
      if (game > 1000) return;
      // Opened, it gives the same board as the first game of its session.
      const opened = seedFor(hash, kNow);
      assert.equal(opened.seed, boards.seed);
      assert.equal(opened.game, game);
      assert.equal(opened.day, game === 1 ? boards.day : null);
    });
  }

  it('replaces the address\'s # part, and only it', () => {
    const kAddresses = [
      ['file:///home/me/tessan.html', 'file:///home/me/tessan.html#seed=3&game=2'],
      ['https://example.org/tessan.html#day', 'https://example.org/tessan.html#seed=3&game=2'],
      ['https://example.org/?a=b#seed=9', 'https://example.org/?a=b#seed=3&game=2'],
      ['https://example.org/#seed=9#day', 'https://example.org/#seed=3&game=2'],
    ];
    for (const [address, replay] of kAddresses) {
      assert.equal(replayAddress(address, seeded, 2), replay);
      assert.equal(freshAddress(address), replay.slice(0, replay.indexOf('#')));
    }
    assert.equal(freshAddress('https://example.org/tessan.html'), 'https://example.org/tessan.html');
  });
});

describe('what a shared line carries', () => {
  const seeded = { seed: 3, game: 1, day: null };
  const kCases = [
    ['a file', 'file:///home/me/Downloads/tessan.html#day', '#seed=3&game=2'],
    ['a file, in capitals', 'FILE:///C:/Users/me/tessan.html', '#seed=3&game=2'],
    ['a page of no site', 'about:blank', '#seed=3&game=2'],
    ['no address at all', 'tessan.html', '#seed=3&game=2'],
    ['a page on the web', 'https://example.org/tessan/#seed=9', 'https://example.org/tessan/#seed=3&game=2'],
    ['a page over HTTP, with a query', 'http://127.0.0.1:8000/?x=1', 'http://127.0.0.1:8000/?x=1#seed=3&game=2'],
    ['a page with a password in its address', 'https://me:secret@example.org/t.html', 'https://example.org/t.html#seed=3&game=2'],
  ];
  for (const [name, address, shared] of kCases) {
    it(name, () => assert.equal(shareAddress(address, seeded, 2), shared));
  }

});
