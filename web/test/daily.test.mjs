// The board of a date under Node: the rule, the search on boards made by
// hand, and the search with the game's module against the console
// program's own boards for every date of 2027.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { daySeed, nextDate } from '../src/calendar.js';
import { isStart, kPropositions, readLine } from '../src/board.js';
import { cachedDaySeedOf, daySeedOf, isPuzzle, kLeastSpread, loadScorer, moduleBoards, orderTotals } from '../src/daily.js';
import { GameReader, answer, kOrders } from '../src/review.js';
import { kLargestSeed } from '../src/address.js';
import { createTessan, moment, runNative } from './harness.mjs';

// The worked example's board: the scores of its 16 positions, p, q, r and s
// TRUE where bits 0 to 3 of the index are set.
const kWorkedExample = { seconds: 1733805020, scores: [1, 3, 3, 4, 1, 3, 3, 4, 3, 5, 5, 6, 2, 4, 4, 5] };
// A board made by hand on which p q r s alone scores 9 and q r s p 0.
const kPuzzle = [0, 3, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0];
const kFlat = new Array(16).fill(0);

describe('the totals of the 24 orders', () => {
  it('on the worked example: p q r s 17, and 20 by exactly four orders', () => {
    const totals = orderTotals(kWorkedExample.scores);
    assert.equal(totals[kOrders.indexOf('pqrs')], 17);
    assert.equal(Math.max(...totals), 20);
    assert.deepEqual(kOrders.filter((_, i) => totals[i] === 20), ['psqr', 'qspr', 'spqr', 'sqpr']);
  });

  // One point on the position where one proposition alone is TRUE: the
  // orders that begin with it, and no other, score it. Bits read in another
  // order give the point to the wrong letter.
  for (const [bit, name] of kPropositions.entries()) {
    it(`bit ${bit} is ${name}`, () => {
      const scores = kFlat.map((_, position) => (position === 1 << bit ? 1 : 0));
      const totals = orderTotals(scores);
      kOrders.forEach((order, i) => assert.equal(totals[i], order[0] === name ? 1 : 0, order));
    });
  }
});

describe('a puzzle', () => {
  // Totals of 24 orders: `best` reached `bestCount` times, one `worst`, the
  // rest between.
  const totals = (best, bestCount, worst) =>
    kOrders.map((_, i) => (i < bestCount ? best : i === 23 ? worst : worst + 1));
  const kCases = [
    ['every order best', new Array(24).fill(12), false],
    ['one best, the worst exactly the least spread below it', totals(15, 1, 15 - kLeastSpread), true],
    ['one best, the worst a point too near', totals(15, 1, 16 - kLeastSpread), false],
    ['two best orders, far above the worst', totals(20, 2, 5), false],
    ['one best, far above the worst', totals(20, 1, 5), true],
    ['one best, written last', totals(20, 1, 5).reverse(), true],
    ['the worked example, four best orders', orderTotals(kWorkedExample.scores), false],
  ];
  for (const [name, given, expected] of kCases) {
    it(name, () => assert.equal(isPuzzle(given), expected));
  }
  it('is 5 points at the least', () => assert.equal(kLeastSpread, 5));
});

describe('the seed of a date, on boards made by hand', () => {
  // A scorer on which only the seconds in `passing` are puzzles, and the
  // seconds it was asked for.
  function scorer(...passing) {
    const asked = [];
    const scoresOf = (seed) => {
      asked.push(seed);
      return passing.includes(seed) ? kPuzzle : kFlat;
    };
    return { asked, scoresOf };
  }
  const start = daySeed('2027-03-28');
  const last = daySeed('2106-02-07');
  const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

  const kNoBoard = ['2026-02-30', '1969-12-31', '2106-02-08', 'today', '', null];
  for (const date of kNoBoard) {
    it(`${date} has no board, and nothing is scored`, () => {
      const { asked, scoresOf } = scorer();
      assert.equal(daySeedOf(date, scoresOf), null);
      assert.deepEqual(asked, []);
    });
  }

  const kFound = [
    ['its 00:00 UTC', start, [start, start + 1]],
    ['the next second', start + 1, [start + 1]],
    ['the first of two', start + 65, [start + 65, start + 66]],
    ['its last second', start + 86399, [start + 86399]],
    ['2106-02-07: the last second that fits 32 bits', kLargestSeed, [kLargestSeed]],
  ];
  for (const [name, seed, passing] of kFound) {
    it(name, () => {
      const { asked, scoresOf } = scorer(...passing);
      const date = seed >= last ? '2106-02-07' : '2027-03-28';
      assert.equal(daySeedOf(date, scoresOf), seed);
      assert.deepEqual(asked, range(daySeed(date), seed));
    });
  }

  it('no board when none of its seconds passes, the next date\'s first included', () => {
    const { asked, scoresOf } = scorer(start + 86400);
    assert.equal(daySeedOf('2027-03-28', scoresOf), null);
    assert.equal(asked.length, 86400);
    assert.equal(asked.at(-1), start + 86399);
  });

  it('2106-02-07 looks no further than the largest seed', () => {
    const { asked, scoresOf } = scorer(kLargestSeed + 1);
    assert.equal(daySeedOf('2106-02-07', scoresOf), null);
    assert.equal(asked.length, 23296);
    assert.equal(asked.at(-1), kLargestSeed);
  });

  it('is searched once per date when cached', () => {
    const { asked, scoresOf } = scorer(start + 3, daySeed('2027-03-29'));
    const seedOf = cachedDaySeedOf(scoresOf);
    assert.equal(seedOf('2027-03-28'), start + 3);
    assert.equal(seedOf('2027-03-28'), start + 3);
    assert.equal(seedOf('2027-03-29'), daySeed('2027-03-29'));
    assert.equal(seedOf('not a date'), null);
    assert.deepEqual(asked, [...range(start, start + 3), daySeed('2027-03-29')]);
  });
});

// The first board of each game that `output`, the console program's
// standard output, shows: { constants, formulas }, its constants c1 to c14
// as booleans and its formulas as GameReader reads them (null for a game
// that does not read back).
function boardsIn(output) {
  const reader = new GameReader();
  const boards = [];
  let constants = null;  // Of the first board being read.
  for (const line of output.split('\n')) {
    const record = readLine(line);
    if (record.kind === 'status') {
      constants = isStart(record.position) ? [] : null;
    } else if (record.kind === 'formula' && constants !== null) {
      // The formula's text has single blanks between its symbols.
      const shown = record.formula.split(' ').filter((symbol) => symbol === 'T' || symbol === 'F');
      constants.push(...shown.map((symbol) => symbol === 'T'));
    } else if (record.kind === 'score' && constants !== null) {
      boards.push({ constants });
      constants = null;
    }
    const ended = reader.read(record);
    if (ended !== null) boards[boards.length - 1].formulas = ended.game?.formulas ?? null;
  }
  return boards;
}

// The scores of the 16 positions of a board that GameReader read back, as
// orderTotals takes them.
const positionScores = (formulas) =>
  kFlat.map((_, bits) => {
    const position = Object.fromEntries(kPropositions.map((name, i) => [name, ((bits >> i) & 1) === 1]));
    return formulas.filter((formula) => formula(position)).length;
  });

// Whether the console program's board is a puzzle, by review.js's answer:
// one best order, and the worst at least 5 points below it.
function consolePuzzle(formulas) {
  const { best, bestOrders, scored } = answer(formulas);
  const worst = Math.min(...[...scored.values()].map(({ total }) => total));
  return bestOrders.length === 1 && best - worst >= 5;
}

// The console program started at second `seconds`, playing `games` games in
// the order p q r s and then stopping.
async function consoleBoards(seconds, games = 1) {
  const moves = Array.from({ length: games }, () => 'p\nq\nr\ns\n').join('y\n');
  const { stdout } = await runNative(moment(seconds).stamp, `\n${moves}quit\n`);
  return boardsIn(stdout);
}

// Runs `task` on each of `items`, `width` at a time, and returns their
// results in order.
async function inTurn(items, width, task) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await task(items[i]);
    }
  };
  await Promise.all(Array.from({ length: width }, worker));
  return results;
}

describe('the module\'s boards', () => {
  let boards;
  before(async () => {
    boards = moduleBoards(await createTessan({}));
  });

  // Either end of the range, and either side of 2^31, where a number
  // handed to the module as 32 bits turns negative.
  const kSeconds = [0, 2147483647, 2147483648, kWorkedExample.seconds, 4294967295];
  for (const seconds of kSeconds) {
    it(`are the console program's, games 1 to 3 of seed ${seconds}`, async () => {
      const shown = await consoleBoards(seconds, 3);
      assert.equal(shown.length, 3);
      shown.forEach(({ constants, formulas }, i) => {
        assert.deepEqual(boards.constantsOf(seconds, i + 1), constants, `game ${i + 1}`);
        assert.deepEqual(boards.scoresOf(seconds, i + 1), positionScores(formulas), `game ${i + 1}`);
      });
    });
  }

  it('score the worked example, also from one instance loaded for it', async () => {
    assert.deepEqual(boards.scoresOf(kWorkedExample.seconds), kWorkedExample.scores);
    const scoresOf = await loadScorer(createTessan);
    assert.deepEqual(scoresOf(kWorkedExample.seconds), kWorkedExample.scores);
  });

  it('are not loaded from a module that does not start', async () => {
    const failure = new Error('no WebAssembly');
    await assert.rejects(loadScorer(async () => Promise.reject(failure)), failure);
  });

  const kRefused = [
    ['a negative seed', -1, 1],
    ['a seed above 32 bits', 4294967296, 1],
    ['a seed that is not whole', 1.5, 1],
    ['a seed that is not a number', '5', 1],
    ['game 0', 0, 0],
    ['a game after the last', 0, 1001],
    ['a game that is not whole', 0, 2.5],
  ];
  for (const [name, seed, game] of kRefused) {
    it(`refuse ${name}`, () => {
      assert.throws(() => boards.scoresOf(seed, game), RangeError);
      assert.throws(() => boards.constantsOf(seed, game), RangeError);
    });
  }
});

describe('every date of 2027, against the console program', () => {
  const dates = [];
  for (let date = '2027-01-01'; date < '2028-01-01'; date = nextDate(date)) dates.push(date);
  // Each date's seed by the module, and the console program's first board
  // at each second from the date's 00:00 UTC to that seed.
  let found;
  let shown;
  let scoresOf;
  before(async () => {
    scoresOf = await loadScorer(createTessan);
    found = dates.map((date) => ({ date, start: daySeed(date), seed: daySeedOf(date, scoresOf) }));
    const seconds = found.flatMap(({ start, seed }) => Array.from({ length: seed - start + 1 }, (_, i) => start + i));
    const boards = await inTurn(seconds, 4, async (second) => (await consoleBoards(second))[0]);
    shown = new Map(seconds.map((second, i) => [second, boards[i]]));
  });

  it('every date has a board, among its own seconds', () => {
    assert.equal(found.length, 365);
    for (const { date, start, seed } of found) {
      assert.ok(Number.isInteger(seed) && seed >= start && seed < start + 86400, `${date}: ${seed}`);
    }
  });

  it('its board has one best order, at least 5 points above the worst', () => {
    for (const { date, seed } of found) assert.ok(consolePuzzle(shown.get(seed).formulas), `${date}: ${seed}`);
  });

  it('no earlier second of the date has such a board', () => {
    for (const { date, start, seed } of found) {
      for (let second = start; second < seed; ++second) {
        assert.ok(!consolePuzzle(shown.get(second).formulas), `${date}: ${second}`);
      }
    }
  });

  it('the module\'s board is the console program\'s at every second looked at', async () => {
    const { constantsOf } = moduleBoards(await createTessan({}));
    for (const [second, { constants, formulas }] of shown) {
      assert.deepEqual(constantsOf(second), constants, `${second}`);
      assert.deepEqual(scoresOf(second), positionScores(formulas), `${second}`);
    }
  });
});
