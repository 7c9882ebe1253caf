// The form that plays a board typed in: a seed, a date or a pasted link,
// and the game to open. Pure, tested under Node.
import { boardHash, boardsNamed, dayBoards, kLargestSeed } from './address.js';
import { isDate, kDateText, kFirstDay, kLastDay, daySeed as midnightSeed } from './calendar.js';
import { kLastFirstGame as kLastGame } from './session.js';

const kDate = new RegExp(`^${kDateText}$`);

// Returns the # part that a form's typed seed and game ask for, as
// { hash }, or { error }, one sentence that says what is wrong. Blanks
// around either are ignored. The seed field takes a seed (a whole number
// from 0 to kLargestSeed), a date ("2026-12-11", for its board) or a
// pasted link or # part that names a seed or a date; the game field a
// whole number from 1 to kLastGame, or nothing for the link's game (the
// first, for a seed or a date). `daySeed(date)` gives the seed of a date's
// board, as seedFor() in address.js takes it.
export function seedFromForm(seedText, gameText, daySeed = midnightSeed) {
  const typed = seedText.trim();
  const gameTyped = gameText.trim();
  let boards = null;
  if (/^[0-9]+$/.test(typed)) {
    const digits = typed.replace(/^0+(?=.)/, '');
    if (digits.length <= 10 && Number(digits) <= kLargestSeed) {
      boards = { seed: Number(digits), game: 1 };
    }
  } else if (kDate.test(typed)) {
    boards = dayBoards(typed, daySeed);
    if (boards === null) {
      const why = isDate(typed) ? 'has no board' : 'is not a date';
      return { error: `${typed} ${why}: the boards of dates run from ${kFirstDay} to ${kLastDay}.` };
    }
  } else if (typed.includes('#')) {
    boards = boardsNamed(typed.slice(typed.indexOf('#')), daySeed);
  }
  if (boards === null) {
    const what = typed === '' ? 'Type a seed' : 'That is not a seed';
    return { error: `${what}: a whole number from 0 to ${kLargestSeed}, or a date such as 2026-12-11.` };
  }
  if (gameTyped === '') return { hash: boardHash(boards, boards.game) };
  const game = /^[0-9]+$/.test(gameTyped) ? Number(gameTyped) : NaN;
  if (!(game >= 1 && game <= kLastGame)) {
    return { error: `The game must be a whole number from 1 to ${kLastGame}, or left empty for the first.` };
  }
  return { hash: boardHash(boards, game) };
}
