// The player's figures and streaks, under Node: games made as the page
// makes them, from the address and the clock, in several time zones.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { dayOfferText, figures, todayText } from '../src/figures.js';
import { keptGame } from '../src/record.js';
import { seedFor } from '../src/address.js';
import { inZone } from './zones.mjs';
import { keptGameOf } from './kept.mjs';

// The moment that the clock of the zone in force shows as `text`,
// "YYYY-MM-DD hh:mm".
function localMoment(text) {
  const [year, month, day, hour, minute] = text.split(/[- :]/).map(Number);
  return new Date(year, month - 1, day, hour, minute).getTime();
}

// The game kept for a game started at `start` on the address's # part
// `hash` and ended at `end`, both as the player's clock shows them.
function played(start, { end = start, hash = '#day', total = 20, best = 20, answerShown = false } = {}) {
  const started = localMoment(start);
  const boards = seedFor(hash, started);
  const ended = localMoment(end);
  return keptGame({ started, ended, boards, game: boards.game, order: 'pqrs', total, best, answerShown });
}

// Each morning's board of the day, played from the first date to the last.
const mornings = (...dates) => dates.map((date) => played(`${date} 08:30`));

describe('the streak of days', () => {
  // The games, today's date, and the streak and the longest.
  const kCases = () => [
    ['no games', [], '2026-03-05', 0, 0],
    ['one board today', mornings('2026-03-05'), '2026-03-05', 1, 1],
    ['across a month\'s end', mornings('2026-01-30', '2026-01-31', '2026-02-01'), '2026-02-01', 3, 3],
    ['across a year\'s end', mornings('2026-12-30', '2026-12-31', '2027-01-01'), '2027-01-01', 3, 3],
    ['across a leap day', mornings('2028-02-28', '2028-02-29', '2028-03-01'), '2028-03-01', 3, 3],
    ['across summer time beginning', mornings('2026-03-07', '2026-03-08', '2026-03-09'), '2026-03-09', 3, 3],
    ['across summer time ending', mornings('2026-10-31', '2026-11-01', '2026-11-02'), '2026-11-02', 3, 3],
    [
      'late at night, then just after midnight, as summer time begins',
      [played('2026-03-07 23:50'), played('2026-03-08 00:05'), played('2026-03-08 23:55')],
      '2026-03-08',
      2,
      2,
    ],
    ['a missed date', mornings('2026-02-28', '2026-03-01', '2026-03-02', '2026-03-04', '2026-03-05'), '2026-03-05', 2, 3],
    ['two games on one date count once', mornings('2026-03-01', '2026-03-01', '2026-03-02'), '2026-03-02', 2, 2],
    [
      'today\'s not played yet: the run up to yesterday',
      mornings('2026-03-01', '2026-03-02'),
      '2026-03-03',
      2,
      2,
    ],
    ['a date missed since: none', mornings('2026-03-01', '2026-03-02'), '2026-03-04', 0, 2],
    [
      'a past date\'s board fills no missed date',
      [played('2026-03-01 08:30'), played('2026-03-03 08:30', { hash: '#day=2026-03-02' }), played('2026-03-03 09:00')],
      '2026-03-03',
      1,
      1,
    ],
    [
      'a game shown its answer does not count',
      [played('2026-03-01 08:30'), played('2026-03-02 08:30', { answerShown: true }), played('2026-03-03 08:30')],
      '2026-03-03',
      1,
      1,
    ],
    [
      'a board begun before midnight and ended after it counts for its date',
      [played('2026-02-28 08:30'), played('2026-03-01 23:55', { end: '2026-03-02 00:10' })],
      '2026-03-02',
      2,
      2,
    ],
    [
      'the same boards by seed do not count',
      [played('2026-03-01 08:30', { hash: `#seed=${Date.UTC(2026, 2, 1) / 1000}` }), played('2026-03-02 08:30')],
      '2026-03-02',
      1,
      1,
    ],
    ['a lost board counts as well as a perfect one', [played('2026-03-01 08:30', { total: 9, best: 20 })], '2026-03-01', 1, 1],
  ];
  for (const zone of ['Asia/Tokyo', 'America/Los_Angeles', 'Pacific/Auckland', 'UTC']) {
    describe(zone, () => {
      inZone(zone);
      it('the games\' dates are the player\'s', () => {
        // 08:30 in Tokyo and Auckland is still the day before in UTC;
        // 23:50 in Los Angeles is already the day after.
        const [morning, evening] = [played('2026-03-01 08:30'), played('2026-03-01 23:50')];
        assert.deepEqual([morning.day, morning.playedOn, evening.day, evening.playedOn], Array(4).fill('2026-03-01'));
      });
      // Built in the zone, when the tests run.
      for (const [i, [name]] of kCases().entries()) {
        it(name, () => {
          const [, games, today, streak, longest] = kCases()[i];
          const result = figures(games, today);
          assert.deepEqual([result.streak, result.longestStreak], [streak, longest]);
        });
      }
    });
  }
});

describe('the figures of the games', () => {
  const game = (total, best, answerShown = false) => keptGameOf(total, best, answerShown, { seed: 5 });

  it('of no games', () => {
    assert.deepEqual(figures([], '2026-03-01'), {
      played: 0,
      perfect: 0,
      perfectShare: null,
      averageShort: null,
      longestPerfectRun: 0,
      streak: 0,
      longestStreak: 0,
      today: null,
    });
  });

  const figured = (played, perfect, perfectShare, averageShort, longestPerfectRun) =>
    ({ played, perfect, perfectShare, averageShort, longestPerfectRun });
  // The games, and what they give.
  const kCases = [
    ['one perfect game', [game(20, 20)], figured(1, 1, 1, 0, 1)],
    ['one game short', [game(17, 20)], figured(1, 0, 0, 3, 0)],
    ['a best reached with the answer shown', [game(20, 20, true)], figured(1, 0, 0, null, 0)],
    ['a board whose best is 0', [game(0, 0)], figured(1, 1, 1, 0, 1)],
    [
      'runs of perfect games, broken by a shown answer',
      [game(9, 9), game(8, 8), game(7, 9), game(5, 5), game(6, 6), game(4, 4), game(9, 9, true), game(3, 3)],
      figured(8, 6, 0.75, 2 / 7, 3),
    ],
    [
      'the average left of the shown games',
      [game(15, 18), game(20, 20), game(10, 14, true)],
      figured(3, 1, 1 / 3, 1.5, 1),
    ],
  ];
  for (const [name, games, expected] of kCases) {
    it(name, () => {
      const { played, perfect, perfectShare, averageShort, longestPerfectRun } = figures(games, '2026-03-01');
      assert.deepEqual({ played, perfect, perfectShare, averageShort, longestPerfectRun }, expected);
    });
  }
});

describe('today\'s board', () => {
  const day = (date, playedOn, total, answerShown = false) => ({
    ended: 0,
    seed: Date.parse(`${date}T00:00:00Z`) / 1000,
    game: 1,
    day: date,
    playedOn,
    order: 'pqrs',
    total,
    best: 20,
    answerShown,
  });
  const result = (total, answerShown = false) => ({ total, best: 20, answerShown });
  // The games, and what figures says of today's board on 2026-03-02.
  const kCases = [
    ['not played', [day('2026-03-01', '2026-03-01', 17)], null],
    ['played today', [day('2026-03-02', '2026-03-02', 17)], result(17)],
    ['played twice: the first', [day('2026-03-02', '2026-03-02', 17), day('2026-03-02', '2026-03-02', 20)], result(17)],
    [
      'shown, then played: the one that counts',
      [day('2026-03-02', '2026-03-02', 20, true), day('2026-03-02', '2026-03-02', 15)],
      result(15),
    ],
    ['only shown', [day('2026-03-02', '2026-03-02', 20, true)], result(20, true)],
    ['played the day before, ahead of its date', [day('2026-03-02', '2026-03-01', 17)], null],
    ['another date\'s board played today', [day('2026-02-20', '2026-03-02', 17)], null],
  ];
  for (const [name, games, today] of kCases) {
    it(name, () => assert.deepEqual(figures(games, '2026-03-02').today, today));
  }

  describe('and when the next comes', () => {
    inZone('America/Los_Angeles');
    // The moment, and the time left until midnight.
    const kCases = [
      ['2026-03-05 23:59', 'in 1 min'],
      ['2026-03-05 23:00', 'in 1 h 00 min'],
      ['2026-03-05 00:00', 'in 24 h 00 min'],
      ['2026-03-05 13:55', 'in 10 h 05 min'],
      ['2026-03-08 01:00', 'in 22 h 00 min'],  // Summer time begins at 02:00.
      ['2026-11-01 01:00', 'in 24 h 00 min'],  // And ends.
    ];
    for (const [moment, left] of kCases) {
      it(moment, () => {
        assert.equal(
          todayText({ total: 17, best: 20, answerShown: false }, localMoment(moment)),
          `Today's board is played: 17, best 20. The next board comes at midnight, ${left}.`,
        );
      });
    }

    it('rounds the seconds left up to a minute', () => {
      const now = localMoment('2026-03-05 23:58') + 30000;
      assert.match(todayText({ total: 17, best: 20, answerShown: false }, now), /in 2 min\.$/);
    });

    it('says that the answer was shown', () => {
      assert.equal(
        todayText({ total: 20, best: 20, answerShown: true }, localMoment('2026-03-05 23:00')),
        "Today's board is played: 20, best 20, with its answer shown. The next board comes at midnight, in 1 h 00 min.",
      );
    });
  });
});

describe('the words beside the button that begins today\'s board', () => {
  const kCases = [
    ['no streak, not played', { streak: 0, today: null }, "Today's board: play it to start a streak"],
    ['a day so far', { streak: 1, today: null }, "Today's board: 1 day in a row so far"],
    ['days so far', { streak: 4, today: null }, "Today's board: 4 days in a row so far"],
    ['played today', { streak: 5, today: { total: 17, best: 20 } }, "Today's board, played: 5 days in a row"],
    ['played, shown its answer', { streak: 0, today: { total: 20, best: 20, answerShown: true } }, "Today's board, played"],
  ];
  for (const [name, f, words] of kCases) {
    it(name, () => assert.equal(dayOfferText(f), words));
  }
});
