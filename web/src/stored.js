// How the kept games lie in the browser's local storage, and how each
// stored text reads. Pure, tested under Node.
//
// Each game has a key of its own, named after its identity (see
// gameIdentity in record.js), written once and never rewritten, so that
// two tabs keeping games at once never write over each other's:
//   tessan.game.SEED.GAME.ENDED
//     [version, ended, started, seed, game, day, playedOn, order, total,
//      best, answerShown]
// an array (compact, so that the most games kept fit a usual quota with
// room to spare), `version` kGameVersion, `started` and `day` null when
// there are none, `answerShown` 1 or 0. A later version of the page keeps
// these fields in their places and may add more after them; a record it
// writes with a higher version reads here as long as its first fields do.
//
// Earlier versions of the page kept every game under one key, which they
// may still write from a tab left open after an update:
//   tessan.games  { "version": 1, "games": [[ended, seed, game, day,
//                   playedOn, order, total, best, answerShown], ...] }
// and copied stored data that they could not read to tessan.games.unread.1,
// .2, ... These are read and never written here, but for Forget.
import { checkedGame, gameIdentity, kRecordFields, recordFields } from './record.js';

export const kGamePrefix = 'tessan.game.';
export const kListKey = 'tessan.games';
export const kUnreadPrefix = 'tessan.games.unread.';
export const kGameVersion = 2;
const kListVersion = 1;
const kGameFields = kRecordFields.length + 1;  // With the version first.
// Versions are whole numbers below this, which tells them from the
// moment a game ended, first in a record without its version.
const kVersions = 1000;

// Returns whether the storage key `key` holds kept games or stored data set
// aside: a game's key, the one-key list, or a copy set aside. A change to
// any of them is a change to the games kept.
export const isKeptKey = (key) =>
  typeof key === 'string' && (key.startsWith(kGamePrefix) || key === kListKey || key.startsWith(kUnreadPrefix));

// Returns the key of the record `game`.
export const gameKey = (game) => kGamePrefix + gameIdentity(game);

// Returns the stored text of the record `game`.
export const storedGame = (game) =>
  JSON.stringify([kGameVersion, ...Object.values({ ...recordFields(game), answerShown: game.answerShown ? 1 : 0 })]);

// Returns the record stored under `key` as `text`, as { game, later }:
// `game` the record, or null when the text does not read as a record
// whose key is `key`; `later` whether a later version of the page wrote it
// (judged by its version alone, so also for a text that does not read).
export function readGame(key, text) {
  const fields = parsed(text);
  const version = Array.isArray(fields) ? fields[0] : null;
  if (!Number.isSafeInteger(version) || version < 1 || version >= kVersions) return { game: null, later: false };
  const later = version > kGameVersion;
  const fits = version === kGameVersion ? fields.length === kGameFields : later && fields.length >= kGameFields;
  if (!fits) return { game: null, later };
  const stored = Object.fromEntries(kRecordFields.map((name, i) => [name, fields[i + 1]]));
  const shown = stored.answerShown;
  const record = shown === 0 || shown === 1 ? checkedGame({ ...stored, answerShown: shown === 1 }) : null;
  // `started` must be there, if null: a field left out would shift the rest.
  const whole = record !== null && stored.started !== undefined && gameKey(record) === key;
  return { game: whole ? record : null, later };
}

// Returns what the one-key list `text` holds, as { games, problem }:
// `problem` null when it all reads, 'later' when a later version of the
// page wrote it, 'unreadable' otherwise; `games` the records that read,
// found one by one in text that is not whole JSON (as one cut short).
export function readList(text) {
  const data = parsed(text);
  const whole =
    typeof data === 'object' &&
    data !== null &&
    Number.isSafeInteger(data.version) &&
    data.version >= kListVersion &&
    Array.isArray(data.games);
  const found = whole ? data.games : (String(text).match(/\[[^[\]]*\]/g) ?? []).map(parsed);
  const games = found.map(listedGame).filter((game) => game !== null);
  if (whole && data.version > kListVersion) return { games, problem: 'later' };
  const problem = whole && games.length === found.length ? null : 'unreadable';
  return { games, problem };
}

// Returns the record of a game of the one-key list, or null if it is not
// one. Those games have no `started`.
function listedGame(fields) {
  if (!Array.isArray(fields) || fields.length !== 9) return null;
  const [ended, seed, game, day, playedOn, order, total, best, shown] = fields;
  if (shown !== 0 && shown !== 1) return null;
  const answerShown = shown === 1;
  return checkedGame({ ended, started: null, seed, game, day, playedOn, order, total, best, answerShown });
}

function parsed(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
