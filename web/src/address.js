// The boards of a session, as the page's address gives them: the game
// seeds its generator with the clock's second when it starts, so a second
// names every board of a session, game after game, and the console program
// started at that second plays the same boards. An address names a seed, a
// seed and the game to start from, or a date, for the board of that date;
// the page's plain address plays the board of the player's own date. This
// module reads addresses and writes them. Pure, tested under Node.
import { daySeed as midnightSeed, kDateText, localDate } from './calendar.js';
import { kLastFirstGame as kLastGame } from './session.js';

export const kLargestSeed = 4294967295;  // The seed is 32 bits wide.
const kSeedLink = /^#seed=([0-9]{1,10})(?:&game=([0-9]{1,4}))?$/;
const kDayLink = new RegExp(`^#day=(${kDateText})$`);
const kLongestShown = 40;  // Characters of a misread link in its sentence.

// In what follows, `daySeed(date)` returns the seed of the board of `date`
// ('YYYY-MM-DD'), or null for a date that has no board; by default, the
// date's 00:00 UTC.

// Returns the boards that the address's # part `hash` asks for, at the
// moment `now` (in milliseconds since 1970-01-01 UTC), as
// { seed, game, day, named, today, misread? }: `game` is the number, in
// the session of `seed`, of the first game played (1 but for a link that
// names another); `day` the date of the board of the day, or null; `named`
// whether the address named these boards, which it may then name again;
// `today` whether the address asks for the board of whatever date the
// player's clock shows, which a new date makes a past one:
// - for "#seed=N", N, a whole number from 0 to kLargestSeed (up to 10
//   digits, leading zeros allowed), and for "#seed=N&game=K" also K, a
//   whole number from 1 to kLastGame;
// - for "#day", the date that the player's clock shows ("2026-12-11"), and
//   its board's seed, so that everyone who plays on that date plays one
//   board wherever they are;
// - for "#day=YYYY-MM-DD", that date and its board's seed;
// - for no # part, the board of the player's date, as for "#day", but not
//   named: the address says nothing of it;
// - for anything else (or a date with no board), the clock's second and
//   `misread`, the # part that was not understood.
export function seedFor(hash, now, daySeed = midnightSeed) {
  const plain = hash === '' || hash === '#';
  const today = plain || hash === '#day';
  const boards = today ? dayBoards(localDate(now), daySeed) : boardsNamed(hash, daySeed);
  if (boards !== null) return { ...boards, named: !plain, today };
  return { seed: clockSeed(now), game: 1, day: null, named: false, today: false, misread: hash };
}

// Returns the seed of the clock at `now` (ms): its second.
export const clockSeed = (now) => Math.floor(now / 1000) % (kLargestSeed + 1);

// Returns the # part of the address that plays new boards, those of the
// clock at `now` (ms).
export const clockHash = (now) => `#seed=${clockSeed(now)}`;

// Returns the boards of the board of `date`, or null if it has none.
export function dayBoards(date, daySeed = midnightSeed) {
  const seed = daySeed(date);
  return seed === null ? null : { seed, game: 1, day: date };
}

// Returns the boards that a # part names by a seed or a date, as
// { seed, game, day }, or null if it names none.
export function boardsNamed(hash, daySeed = midnightSeed) {
  const day = kDayLink.exec(hash)?.[1];
  if (day !== undefined) return dayBoards(day, daySeed);
  const [, digits, game = '1'] = kSeedLink.exec(hash) ?? [];
  const fits =
    digits !== undefined &&
    Number(digits) <= kLargestSeed &&
    Number(game) >= 1 &&
    Number(game) <= kLastGame;
  return fits ? { seed: Number(digits), game: Number(game), day: null } : null;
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
// (its number in the seed's session) of the session of `boards`:
// "#day=YYYY-MM-DD" for the first game of a date's session, otherwise
// "#seed=N", with "&game=K" for a game after the first.
export function boardHash({ seed, day }, game) {
  if (day != null && game === 1) return `#day=${day}`;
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
