// The boards of a session, which the page's address can give: the game
// seeds its generator with the clock's second when it starts, so a second
// names every board of a session, game after game, and the console program
// started at that second plays the same boards. An address names a seed, a
// seed and the game to start from, or a date, whose board is the first of
// the session seeded at its 00:00 UTC. Pure, tested under Node.
import { daySeed, isDate, kFirstDay, kLastDay, localDate } from './calendar.js';
import { kLastFirstGame as kLastGame } from './session.js';

export const kLargestSeed = 4294967295;  // The seed is 32 bits wide.
const kSeedLink = /^#seed=([0-9]{1,10})(?:&game=([0-9]{1,4}))?$/;
const kDayLink = /^#day=([0-9]{4}-[0-9]{2}-[0-9]{2})$/;
const kLongestShown = 40;  // Characters of a misread link in its sentence.

// Returns the boards that the address's # part `hash` asks for, at the
// moment `now` (in milliseconds since 1970-01-01 UTC), as
// { seed, game, day?, misread? }: `game` is the number, in the session of
// `seed`, of the first game played (1 but for a link that names another);
// - for "#seed=N", N, a whole number from 0 to kLargestSeed (up to 10
//   digits, leading zeros allowed), and for "#seed=N&game=K" also K, a
//   whole number from 1 to kLastGame;
// - for "#day", `day`, the date that the player's clock shows
//   ("2026-12-11"), whose 00:00 UTC is the seed, so that everyone who plays
//   on that date plays one board wherever they are;
// - for "#day=YYYY-MM-DD", that date and its seed, for a date from
//   1970-01-01 to 2106-02-07;
// - for no # part, the clock's second;
// - for anything else (or a date out of that range), the clock's second and
//   `misread`, the # part that was not understood.
export function seedFor(hash, now) {
  const clock = Math.floor(now / 1000);
  if (hash === '' || hash === '#') return { seed: clock, game: 1 };
  const day = hash === '#day' ? localDate(now) : null;
  const boards = day === null ? boardsNamed(hash) : dayBoards(day);
  return boards ?? { seed: clock, game: 1, misread: hash };
}

// Returns the boards of the board of `date`, or null if it has none.
function dayBoards(date) {
  const seed = daySeed(date);
  return seed === null ? null : { seed, game: 1, day: date };
}

// Returns the boards that a # part names by a seed or a date, as seedFor
// gives them, or null if it names none.
function boardsNamed(hash) {
  const day = kDayLink.exec(hash)?.[1];
  if (day !== undefined) return dayBoards(day);
  const [, digits, game = '1'] = kSeedLink.exec(hash) ?? [];
  const fits =
    digits !== undefined &&
    Number(digits) <= kLargestSeed &&
    Number(game) >= 1 &&
    Number(game) <= kLastGame;
  return fits ? { seed: Number(digits), game: Number(game) } : null;
}

// Returns the words that name the boards of a session.
export function boardsText({ seed, game, day }) {
  if (day !== undefined) return `Board of ${day} (seed ${seed})`;
  return game > 1 ? `Seed ${seed}, from game ${game}` : `Seed ${seed}`;
}

// Characters that would not show, or would turn the sentence around them
// (controls, and marks such as the right-to-left override), are left
// percent-encoded.
const kHidden = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]/u;

// Returns `escapes`, a run of percent-escapes, decoded where its bytes
// decode to characters that show; escapes that do not are kept as written.
function decodeRun(escapes) {
  const bytes = escapes.match(/%../g);
  let text = '';
  for (let i = 0; i < bytes.length; ) {
    // A character is one to four bytes in UTF-8.
    const length = [1, 2, 3, 4].find((n) => {
      if (i + n > bytes.length) return false;
      try {
        return !kHidden.test(decodeURIComponent(bytes.slice(i, i + n).join('')));
      } catch {
        return false;
      }
    });
    if (length === undefined) {
      text += bytes[i];
      ++i;
    } else {
      text += decodeURIComponent(bytes.slice(i, i + length).join(''));
      i += length;
    }
  }
  return text;
}

// Returns the # part `hash` as a person typed it: percent-escapes decoded
// where they decode to characters that show, the rest as it is.
export const typedText = (hash) => hash.replace(/(?:%[0-9A-Fa-f]{2})+/g, decodeRun);

// Returns the sentence that says a link's seed was not understood, with
// the link's # part as typed, cut after kLongestShown characters.
export function misreadText({ misread }) {
  const characters = [...typedText(misread)];
  const shown =
    characters.length > kLongestShown
      ? `${characters.slice(0, kLongestShown).join('')}…`
      : characters.join('');
  return `The link's seed (${shown}) was not understood, so the boards come from the clock.`;
}

// Returns the # part of the address that opens exactly game number `game`
// (its number in the seed's session) of the session of `boards`: "#day=YYYY-MM-DD"
// for the first game of a date's session, otherwise "#seed=N", with
// "&game=K" for a game after the first.
export function boardHash({ seed, day }, game) {
  if (day !== undefined && game === 1) return `#day=${day}`;
  return game > 1 ? `#seed=${seed}&game=${game}` : `#seed=${seed}`;
}

// Returns `address` without its # part.
export function freshAddress(address) {
  const hash = address.indexOf('#');
  return hash < 0 ? address : address.slice(0, hash);
}

// Returns `address` with the # part that opens game `game` of the session
// of `boards`, for a link on the page.
export const replayAddress = (address, boards, game) =>
  freshAddress(address) + boardHash(boards, game);

// Returns what a line shared to a friend carries to open game `game` of
// the session of `boards`: the whole address of a page on the web (without
// any user name or password in it), and the # part alone for any other
// address, as a file's, which opens nothing elsewhere and shows the
// player's folders.
export function shareAddress(address, boards, game) {
  const hash = boardHash(boards, game);
  let url;
  try {
    url = new URL(address);
  } catch {
    return hash;
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') return hash;
  url.username = '';
  url.password = '';
  return freshAddress(url.href) + hash;
}

// Returns what Share shares of game number `game` of the session of
// `boards`, at the page's address `address`, whose player scored `total`
// where the board allowed `best`: { text, url }, the line and the address
// for a page on the web, or { text } alone, the line with the # part, from
// any other page (see shareAddress).
export function sharedGame(address, boards, game, total, best, options) {
  const line = shareLine(boards, game, total, best, options);
  const shared = shareAddress(address, boards, game);
  return shared.startsWith('#') ? { text: `${line} ${shared}` } : { text: line, url: shared };
}

// Returns the line to share for game number `game` of the session of
// `boards`, whose player scored `total` where the board allowed `best`;
// a game whose answer was shown first says so.
export function shareLine({ seed, day }, game, total, best, { answerShown = false } = {}) {
  const boards = day === undefined ? `seed ${seed}` : `board of ${day}`;
  const which = game > 1 ? `, game ${game}` : '';
  const shown = answerShown ? ' (answer shown)' : '';
  return `Tessan, ${boards}${which}: ${total}, best ${best}${shown}`;
}

// Returns the # part that a form's typed seed and game ask for, as
// { hash }, or { error }, one sentence that says what is wrong. Blanks
// around either are ignored. The seed field takes a seed (a whole number
// from 0 to kLargestSeed), a date ("2026-12-11", for its board) or a
// pasted link or # part that names a seed or a date; the game field a
// whole number from 1 to kLastGame, or nothing for the link's game (the
// first, for a seed or a date).
export function seedFromForm(seedText, gameText) {
  const typed = seedText.trim();
  const gameTyped = gameText.trim();
  let boards = null;
  if (/^[0-9]+$/.test(typed)) {
    const digits = typed.replace(/^0+(?=.)/, '');
    if (digits.length <= 10 && Number(digits) <= kLargestSeed) {
      boards = { seed: Number(digits), game: 1 };
    }
  } else if (/^[0-9]{4}-[0-9]{2}-[0-9]{2}$/.test(typed)) {
    boards = dayBoards(typed);
    if (boards === null) {
      const why = isDate(typed) ? 'has no board' : 'is not a date';
      return { error: `${typed} ${why}: the boards of dates run from ${kFirstDay} to ${kLastDay}.` };
    }
  } else if (typed.includes('#')) {
    boards = boardsNamed(typed.slice(typed.indexOf('#')));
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
