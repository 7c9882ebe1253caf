// The record of a game kept in this browser: what the page knew when the
// game ended, the checks that every record passes before it is kept or
// read back, the identity that tells two records of one game, and the
// order in which games are listed. Pure, tested under Node.
//
// A record is { ended, started, seed, game, day, playedOn, order, total,
// best, answerShown }:
// - `ended` and `started`, milliseconds since 1970-01-01 UTC: when the
//   game's review was read and when its first board appeared (`started`
//   null for games kept before it was recorded);
// - `seed` and `game`, the board: game number `game` of the session of
//   `seed`;
// - `day`, the date of the board of the day when the game is that board,
//   else null;
// - `playedOn`, the date the player's clock showed when the game started
//   (when it ended, for games kept without `started`);
// - `order`, the four letters in the order played, `total` and `best`, the
//   player's total and the board's best, and `answerShown`, whether the
//   answer was shown before the game ended.
import { daySeed, isDate, localDate } from './calendar.js';
import { kLargestSeed } from './address.js';

export const kMostPoints = 23;  // The highest total a board allows.
const kLastMoment = 8.64e15;  // The last millisecond a Date can hold.
const kDaySeconds = 86400;

// Returns the record of game number `game` of the session of `boards` (as
// seedFor gives them; a `day` of null or undefined is no day), started at
// `started` and ended at `ended` (ms), with the player's `order`, `total`
// and the board's `best`: its `day` is the date of the board of the day
// when it is that board (the session's first game, on a seed within that
// date, else the game is kept as its seed's, not lost), and `playedOn` the
// date the player's clock showed at `started`, so that a board begun
// before midnight counts for its date whenever it ends. A `started` that
// is not a number is taken as unknown (null), and the date is then the
// one at `ended`; one after `ended` (the clock set back during the game)
// is taken as `ended`. The record is not checked: see checkedGame.
export function keptGame({ boards, game, started, ended, order, total, best, answerShown = false }) {
  const start = Number.isSafeInteger(started) && started >= 0 ? Math.min(started, ended) : null;
  const { seed, day = null } = boards ?? {};
  return {
    ended,
    started: start,
    seed,
    game,
    day: day !== null && game === 1 && isDaySeed(day, seed) ? day : null,
    playedOn: localDate(start ?? ended),
    order,
    total,
    best,
    answerShown,
  };
}

const isWhole = (value, least, most) => Number.isSafeInteger(value) && value >= least && value <= most;

// Returns whether `seed` is a board of the day of `day`: any second of that
// date, from its 00:00 UTC to the second before the next date's. The board
// of a date was once the 00:00 UTC seed, and is now the first second of the
// date whose board is a good puzzle; both are that date's board.
export function isDaySeed(day, seed) {
  const first = daySeed(day);
  return first !== null && isWhole(seed, first, Math.min(first + kDaySeconds - 1, kLargestSeed));
}

// Returns whether `order` is the four letters, once each.
const isOrder = (order) => typeof order === 'string' && /^[pqrs]{4}$/.test(order) && new Set(order).size === 4;

// The fields of a record, in their order, the same in the stored games
// and in a file of games.
export const kRecordFields = ['ended', 'started', 'seed', 'game', 'day', 'playedOn', 'order', 'total', 'best', 'answerShown'];

// Returns the fields of a record that `game` has, by name, in their order.
export const recordFields = (game) => Object.fromEntries(kRecordFields.map((name) => [name, game[name]]));

// Returns a copy of the record `game`, with only the fields of a record,
// or null if it is not one: a field missing or of the wrong type, a value
// out of its range, a start after the end, an order that is not the four
// letters once each, a total above the best, or a day whose boards do not
// include the seed. Fields besides a record's (as a later version may add)
// are left out of the copy; a missing `started` reads as null.
export function checkedGame(game) {
  if (typeof game !== 'object' || game === null) return null;
  const { ended, seed, day, playedOn, order, total, best, answerShown } = game;
  const started = game.started ?? null;
  const fits =
    isWhole(ended, 0, kLastMoment) &&
    (started === null || isWhole(started, 0, ended)) &&
    isWhole(seed, 0, kLargestSeed) &&
    isWhole(game.game, 1, Number.MAX_SAFE_INTEGER) &&
    (day === null || isDaySeed(day, seed)) &&
    isDate(playedOn) &&
    isOrder(order) &&
    isWhole(best, 0, kMostPoints) &&
    isWhole(total, 0, best) &&
    typeof answerShown === 'boolean';
  if (!fits) return null;
  return { ...recordFields(game), started };
}

// Returns the identity of a record: its board and the millisecond it
// ended, which no other game shares. Two records of one identity are one
// game, however often it was kept or added from a file.
export const gameIdentity = ({ seed, game, ended }) => `${seed}.${game}.${ended}`;

// Compares two records in the order the games are listed: by the moment
// they ended, then by their boards, so that every list of the same games
// is in the same order.
export function byEnd(a, b) {
  return a.ended - b.ended || a.seed - b.seed || a.game - b.game;
}
