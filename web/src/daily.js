// The board of a date: of the date's seconds, counted from its 00:00 UTC,
// the first whose session opens on a real puzzle, a board with exactly one
// best order of steps and a best total well above the worst. Its seed is
// that second, the same wherever the date is played, and the console
// program started at that second plays the same board. The boards come
// from the game's own module, which gives the constants of any seed's
// board and the score of any position on it, so that the generator and the
// formulas are written once, in the game. Pure but for the module it is
// given, tested under Node against the console program.
import { daySeed } from './calendar.js';
import { kOrders } from './review.js';
import { kLargestSeed } from './address.js';
import { kLastFirstGame } from './session.js';

// The least number of points by which a puzzle's best order beats its worst.
export const kLeastSpread = 5;
const kDaySeconds = 24 * 60 * 60;
const kPositions = 16;  // p, q, r and s, each TRUE or FALSE.
const kConstants = 14;
const kBits = { p: 1, q: 2, r: 4, s: 8 };

// Returns the totals of the 24 orders of steps, in the order of kOrders
// (review.js), on a board whose positions score `scores`: `scores[i]` is
// the score of the position in which p, q, r and s are TRUE where bits 0,
// 1, 2 and 3 of i are set, for i from 0 to 15.
export function orderTotals(scores) {
  return kOrders.map((order) => {
    let position = 0;
    let total = scores[position];
    for (const name of order) {
      position |= kBits[name];
      total += scores[position];
    }
    return total;
  });
}

// Returns whether a board whose 24 orders total `totals` (in any order) is
// a puzzle: exactly one order reaches the best total, and the worst order
// scores at least kLeastSpread points less.
export function isPuzzle(totals) {
  const best = Math.max(...totals);
  const reaching = totals.filter((total) => total === best).length;
  return reaching === 1 && best - Math.min(...totals) >= kLeastSpread;
}

// Returns the seed of the board of `date` ('YYYY-MM-DD'): the first second
// of that date, from its 00:00 UTC on, whose session's first board is a
// puzzle (isPuzzle) as `scoresOf(seed)` scores it, the 16 scores that
// orderTotals takes. Calls `scoresOf` once for each second in turn until
// one passes, never for a seed above kLargestSeed.
//
// Returns null for a date that has no board: one that daySeed() gives no
// seed for (not a date, or out of 1970-01-01 to 2106-02-07), and one none of
// whose seconds passes, up to the date's last or, on 2106-02-07, up to
// kLargestSeed, whichever comes first. No date has none: about one second
// in six passes, the longest search of any date in the range looks at 66
// seconds (2040-01-27), and 2106-02-07 has 23,296 seconds that fit. A date
// without a passing second would get no board rather than one that is not
// a puzzle, which the page would present as one.
export function daySeedOf(date, scoresOf) {
  const start = daySeed(date);
  if (start === null) return null;
  const last = Math.min(start + kDaySeconds - 1, kLargestSeed);
  for (let seed = start; seed <= last; ++seed) {
    if (isPuzzle(orderTotals(scoresOf(seed)))) return seed;
  }
  return null;
}

// Throws a RangeError unless `seed` and `game` name a board: a whole
// number from 0 to kLargestSeed and one from 1 to kLastFirstGame. The
// module takes 32 bits of a number and would give the board of another
// seed for one out of range.
function checkBoard(seed, game) {
  if (!Number.isInteger(seed) || seed < 0 || seed > kLargestSeed) {
    throw new RangeError(`a seed is a whole number from 0 to ${kLargestSeed}: ${seed}`);
  }
  if (!Number.isInteger(game) || game < 1 || game > kLastFirstGame) {
    throw new RangeError(`a game is a whole number from 1 to ${kLastFirstGame}: ${game}`);
  }
}

// Returns the boards of `module`, an instance of the game's module whose
// main() need not have run, as two functions of a seed and a game of its
// session (the first if not given):
// - constantsOf(seed, game), the board's constants c1 to c14 as 14
//   booleans, at indexes 0 to 13;
// - scoresOf(seed, game), the scores of its 16 positions, as orderTotals
//   takes them.
// Both throw a RangeError for a seed or a game that checkBoard refuses,
// and an Error if the module refuses them all the same.
export function moduleBoards(module) {
  const call = (name, ...numbers) => {
    const result = module.ccall(name, 'number', numbers.map(() => 'number'), numbers);
    if (result < 0) throw new Error(`the module's ${name} refused ${numbers.join(', ')}`);
    return result;
  };
  const board = (seed, game) => {
    checkBoard(seed, game);
    return call('tessan_board', seed, game);
  };
  return {
    constantsOf(seed, game = 1) {
      const bits = board(seed, game);
      return Array.from({ length: kConstants }, (_, i) => ((bits >> i) & 1) === 1);
    },
    scoresOf(seed, game = 1) {
      const bits = board(seed, game);
      return Array.from({ length: kPositions }, (_, position) => call('tessan_score', bits, position));
    },
  };
}

// Makes one instance of the game's module with `createModule` (a factory
// such as createTessan, or what fromEmbeddedBytes in wasm.js returns)
// without starting the game, and returns the scoresOf of moduleBoards for
// it, which daySeedOf takes. Whatever the module prints goes to `log`.
// Rejects as `createModule` does, when the module cannot start.
export async function loadScorer(createModule, { log = () => {} } = {}) {
  const module = await createModule({ print: log, printErr: log });
  return moduleBoards(module).scoresOf;
}

// Returns daySeedOf with `scoresOf` bound, which searches each date once
// and then answers from what it found.
export function cachedDaySeedOf(scoresOf) {
  const found = new Map();
  return (date) => {
    if (!found.has(date)) found.set(date, daySeedOf(date, scoresOf));
    return found.get(date);
  };
}
