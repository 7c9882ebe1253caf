// The words that name a board, a session's boards, and a game shared with
// a friend. Pure, tested under Node.
import { shareAddress } from './address.js';

// Returns the name of game number `game` (its number in the seed's
// session) of the session of `boards` ({ seed, day }): "board of
// 2026-12-11" for the first game of a date's session, else "seed 3", with
// ", game 2" for a game after the first. It names what boardHash() opens.
export function boardName({ seed, day }, game) {
  if (day != null && game === 1) return `board of ${day}`;
  return game > 1 ? `seed ${seed}, game ${game}` : `seed ${seed}`;
}

const capitalised = (text) => text[0].toUpperCase() + text.slice(1);

// Returns the words that name the boards of a session, as seedFor() in
// address.js gives them: the board of a date with its seed (or without,
// while its seed is not known yet: undefined), or a seed and the game it
// starts from.
export function boardsText(boards) {
  const { seed, game, day } = boards;
  if (day != null) return `${capitalised(boardName(boards, 1))}${seed === undefined ? '' : ` (seed ${seed})`}`;
  return game > 1 ? `Seed ${seed}, from game ${game}` : capitalised(boardName(boards, 1));
}

// Returns the line to share for game number `game` of the session of
// `boards`, whose player scored `total` where the board allowed `best`;
// a game whose answer was shown first says so.
export function shareLine(boards, game, total, best, { answerShown = false } = {}) {
  const shown = answerShown ? ' (answer shown)' : '';
  return `Tessan, ${boardName(boards, game)}: ${total}, best ${best}${shown}`;
}

// Returns what Share shares of game number `game` of the session of
// `boards`, at the page's address `address`, whose player scored `total`
// where the board allowed `best`: { text, url }, the line and the address
// for a page on the web, or { text } alone, the line with the # part, from
// any other page (see shareAddress in address.js).
export function sharedGame(address, boards, game, total, best, options) {
  const line = shareLine(boards, game, total, best, options);
  const shared = shareAddress(address, boards, game);
  return shared.startsWith('#') ? { text: `${line} ${shared}` } : { text: line, url: shared };
}
