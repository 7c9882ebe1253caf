// The boards that the page's address gives, and the addresses and lines
// that name them again, under Node.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  boardHash,
  boardsText,
  freshAddress,
  misreadText,
  replayAddress,
  seedFor,
  seedFromForm,
  shareAddress,
  sharedGame,
  shareLine,
  typedText,
} from '../src/seed.js';
import { inZone, kZones, underZone } from './zones.mjs';

// 2026-12-10 23:30:00.250 UTC; in Tokyo and Auckland, already the 11th.
const kNow = Date.parse('2026-12-10T23:30:00.250Z');
const kClock = 1796945400;
const kTenth = 1796860800;  // 2026-12-10 00:00:00 UTC.
const kEleventh = 1796947200;  // 2026-12-11 00:00:00 UTC.

describe('the boards that an address asks for', () => {
  inZone('Asia/Tokyo');
  const misread = (hash) => ({ seed: kClock, game: 1, misread: hash });
  const kCases = [
    ['no # part', '', { seed: kClock, game: 1 }],
    ['a bare #', '#', { seed: kClock, game: 1 }],
    ['the smallest seed', '#seed=0', { seed: 0, game: 1 }],
    ['the largest seed', '#seed=4294967295', { seed: 4294967295, game: 1 }],
    ['a seed with leading zeros', '#seed=0042', { seed: 42, game: 1 }],
    ['one more than the largest', '#seed=4294967296', misread('#seed=4294967296')],
    ['a negative seed', '#seed=-1', misread('#seed=-1')],
    ['no digits', '#seed=', misread('#seed=')],
    ['letters', '#seed=abc', misread('#seed=abc')],
    ['digits then letters', '#seed=12x', misread('#seed=12x')],
    ['a fraction', '#seed=1.5', misread('#seed=1.5')],
    ['eleven digits', '#seed=00000000001', misread('#seed=00000000001')],
    ['an encoded blank', '#seed=%2042', misread('#seed=%2042')],
    ['game 0', '#seed=5&game=0', misread('#seed=5&game=0')],
    ['game 1, the first', '#seed=5&game=1', { seed: 5, game: 1 }],
    ['game 1000, the furthest', '#seed=5&game=1000', { seed: 5, game: 1000 }],
    ['game 1001', '#seed=5&game=1001', misread('#seed=5&game=1001')],
    ['a game with leading zeros', '#seed=5&game=0007', { seed: 5, game: 7 }],
    ['a game of five digits', '#seed=5&game=00007', misread('#seed=5&game=00007')],
    ['no game', '#seed=5&game=', misread('#seed=5&game=')],
    ['a negative game', '#seed=5&game=-2', misread('#seed=5&game=-2')],
    ['the game first', '#game=2&seed=5', misread('#game=2&seed=5')],
    ['more after the game', '#seed=5&game=2&x=1', misread('#seed=5&game=2&x=1')],
    ['a game alone', '#game=2', misread('#game=2')],
    ['the board of the day', '#day', { seed: kEleventh, game: 1, day: '2026-12-11' }],
    ['a day in capitals', '#DAY', misread('#DAY')],
    ['a date', '#day=2026-01-01', { seed: 1767225600, game: 1, day: '2026-01-01' }],
    ['the first date', '#day=1970-01-01', { seed: 0, game: 1, day: '1970-01-01' }],
    ['the last date', '#day=2106-02-07', { seed: 4294944000, game: 1, day: '2106-02-07' }],
    ['the date before the first', '#day=1969-12-31', misread('#day=1969-12-31')],
    ['the date after the last', '#day=2106-02-08', misread('#day=2106-02-08')],
    ['a date that does not exist', '#day=2026-02-30', misread('#day=2026-02-30')],
    ['a leap day', '#day=2028-02-29', { seed: 1835395200, game: 1, day: '2028-02-29' }],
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

describe('the words for the boards', () => {
  it('name a seed, the game it starts from, or a date', () => {
    assert.equal(boardsText({ seed: 7, game: 1 }), 'Seed 7');
    assert.equal(boardsText({ seed: 42, game: 5 }), 'Seed 42, from game 5');
    assert.equal(boardsText({ seed: kTenth, game: 1, day: '2026-12-10' }), 'Board of 2026-12-10 (seed 1796860800)');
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
  const seeded = { seed: 3, game: 1 };
  const fromFive = { seed: 3, game: 5 };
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
      assert.equal(opened.day, game === 1 ? boards.day : undefined);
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
  const seeded = { seed: 3, game: 1 };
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

  it('a line that names the board, and a game shown its answer', () => {
    const day = { seed: kTenth, game: 1, day: '2026-12-10' };
    const kLines = [
      [day, 1, 17, 20, {}, 'Tessan, board of 2026-12-10: 17, best 20'],
      [day, 3, 14, 14, {}, 'Tessan, board of 2026-12-10, game 3: 14, best 14'],
      [{ seed: 0, game: 1 }, 1, 9, 12, {}, 'Tessan, seed 0: 9, best 12'],
      [{ seed: 3, game: 2 }, 2, 9, 12, {}, 'Tessan, seed 3, game 2: 9, best 12'],
      [{ seed: 3, game: 1 }, 2, 12, 12, { answerShown: true }, 'Tessan, seed 3, game 2: 12, best 12 (answer shown)'],
      [day, 1, 20, 20, { answerShown: false }, 'Tessan, board of 2026-12-10: 20, best 20'],
    ];
    for (const [boards, game, total, best, options, line] of kLines) {
      assert.equal(shareLine(boards, game, total, best, options), line);
    }
    assert.equal(shareLine(day, 1, 17, 20), 'Tessan, board of 2026-12-10: 17, best 20');
  });

  it('what Share shares: the line and the address, or from a file the line with its # part', () => {
    assert.deepEqual(sharedGame('https://example.org/tessan/', seeded, 2, 9, 12), {
      text: 'Tessan, seed 3, game 2: 9, best 12',
      url: 'https://example.org/tessan/#seed=3&game=2',
    });
    assert.deepEqual(sharedGame('file:///home/me/tessan.html', seeded, 1, 12, 12, { answerShown: true }), {
      text: 'Tessan, seed 3: 12, best 12 (answer shown) #seed=3',
    });
  });
});

describe('a seed typed in the form', () => {
  const kNotSeed = 'That is not a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.';
  const kNotGame = 'The game must be a whole number from 1 to 1000, or left empty for the first.';
  // The seed and game typed, and what they give.
  const kCases = [
    ['nothing', '', '', { error: 'Type a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.' }],
    ['blanks', '   ', '3', { error: 'Type a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.' }],
    ['seed 0', '0', '', { hash: '#seed=0' }],
    ['the largest seed', '4294967295', '', { hash: '#seed=4294967295' }],
    ['one more', '4294967296', '', { error: kNotSeed }],
    ['many leading zeros', '000000000042', '', { hash: '#seed=42' }],
    ['blanks around', ' 42 ', ' 3 ', { hash: '#seed=42&game=3' }],
    ['game 1', '42', '1', { hash: '#seed=42' }],
    ['game 1000', '42', '1000', { hash: '#seed=42&game=1000' }],
    ['game 1001', '42', '1001', { error: kNotGame }],
    ['game 0', '42', '0', { error: kNotGame }],
    ['a negative game', '42', '-3', { error: kNotGame }],
    ['a fraction of a game', '42', '2.5', { error: kNotGame }],
    ['a game in letters', '42', 'two', { error: kNotGame }],
    ['a negative seed', '-1', '', { error: kNotSeed }],
    ['a seed in letters', 'forty', '', { error: kNotSeed }],
    ['a seed with a blank inside', '4 2', '', { error: kNotSeed }],
    ['a seed and a game both wrong', 'x', 'y', { error: kNotSeed }],
    ['a date', '2026-12-11', '', { hash: '#day=2026-12-11' }],
    ['a date and a later game', '2026-12-11', '2', { hash: `#seed=${kEleventh}&game=2` }],
    ['a date that does not exist', '2026-02-30', '', { error: '2026-02-30 is not a date: the boards of dates run from 1970-01-01 to 2106-02-07.' }],
    ['a date with no board', '1969-12-31', '', { error: '1969-12-31 has no board: the boards of dates run from 1970-01-01 to 2106-02-07.' }],
    ['a pasted link', 'https://example.org/t.html#seed=42&game=3', '', { hash: '#seed=42&game=3' }],
    ['a pasted link, and a game', 'https://example.org/t.html#seed=42&game=3', '7', { hash: '#seed=42&game=7' }],
    ['a pasted shared line', 'Tessan, seed 3, game 2: 9, best 12\n#seed=3&game=2', '', { hash: '#seed=3&game=2' }],
    ['the # part of a date', '#day=2026-12-11', '', { hash: '#day=2026-12-11' }],
    ['#day, whose date is the clock\'s', '#day', '', { error: kNotSeed }],
    ['a bare #', '#', '', { error: kNotSeed }],
    ['a link not understood', 'https://example.org/#seed=abc', '', { error: kNotSeed }],
  ];
  for (const [name, seed, game, expected] of kCases) {
    it(name, () => assert.deepEqual(seedFromForm(seed, game), expected));
  }
});
