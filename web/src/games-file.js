// The kept games as files to download: the file of the player's games,
// which "Add games from a file" reads back on another phone, in another
// browser or after a clear, and a CSV file for a spreadsheet. Pure, tested
// under Node.
//
// The file of games is JSON:
//   { "format": "tessan-games", "version": 1,
//     "games": [{ "ended", "started", "seed", "game", "day", "playedOn",
//                 "order", "total", "best", "answerShown" }, ...],
//     "setAside": [{ "key", "text" }, ...] }
// each game a record (see record.js), oldest first, one to a line; and
// `setAside`, the stored data that the page could not read, each text as
// it was under its key, so that none is lost with the browser. A later
// version may add fields; a file it writes reads here as far as its games
// have the fields of a record.
import { localDate } from './calendar.js';
import { checkedGame, recordFields } from './record.js';
import { boardHash } from './address.js';

export const kFileFormat = 'tessan-games';
const kFileVersion = 1;
// The name of the column that numbers the kept games, 1 for the first
// kept, as the page's table numbers them too.
export const kNumberColumn = 'No.';

// Returns the name of a file of `kind` (its extension) downloaded at `now`
// (ms), dated by the player's clock.
const fileName = (kind, now) => `tessan-games-${localDate(now)}.${kind}`;

// Returns `items` as the lines of a JSON array inside the file, one item
// to a line.
function listed(items) {
  if (items.length === 0) return '[]';
  return `[\n    ${items.map((item) => JSON.stringify(item)).join(',\n    ')}\n  ]`;
}

// Returns the file of `games` (records, oldest first) and `setAside`
// ([{ key, text }]) downloaded at `now` (ms), as { name, type, text }.
export function gamesFile(games, setAside, now) {
  const text =
    '{\n' +
    `  "format": ${JSON.stringify(kFileFormat)},\n` +
    `  "version": ${kFileVersion},\n` +
    `  "games": ${listed(games.map(recordFields))},\n` +
    `  "setAside": ${listed(setAside.map(({ key, text: kept }) => ({ key, text: kept })))}\n` +
    '}\n';
  return { name: fileName('json', now), type: 'application/json', text };
}

// Returns what the text `text` of a file of games holds, as { games, bad,
// setAside }: the records that read (checked, see checkedGame), how many
// games or texts set aside did not read, and the texts set aside that
// did; or null when it is not a file of games at all (not JSON, another
// format, or no list of games).
export function readGamesFile(text) {
  let data;
  try {
    data = typeof text === 'string' ? JSON.parse(text) : null;
  } catch {
    return null;
  }
  const whole =
    typeof data === 'object' &&
    data !== null &&
    data.format === kFileFormat &&
    Number.isSafeInteger(data.version) &&
    data.version >= 1 &&
    Array.isArray(data.games);
  if (!whole) return null;
  const games = data.games.map(checkedGame).filter((game) => game !== null);
  let bad = data.games.length - games.length;
  const aside = data.setAside ?? [];
  if (!Array.isArray(aside)) return { games, bad: bad + 1, setAside: [] };
  const setAside = aside
    .filter((entry) => typeof entry?.key === 'string' && typeof entry?.text === 'string')
    .map(({ key, text: kept }) => ({ key, text: kept }));
  bad += aside.length - setAside.length;
  return { games, bad, setAside };
}

// Returns one field of a CSV file, quoted where it holds a comma, a quote
// or a line end.
function csvField(value) {
  const text = String(value);
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// Returns a moment (ms) in ISO 8601 UTC to the second, or '' for none.
const utc = (ms) => (!Number.isFinite(ms) ? '' : new Date(ms).toISOString().replace(/\.[0-9]{3}Z$/, 'Z'));

// Returns `games` (records, oldest first) as a CSV file that a spreadsheet
// opens: a header line, then one line per game with its number among the
// kept games (kNumberColumn), the date the player's clock showed when it
// was played, when it started (empty for a game kept without its start)
// and ended in ISO 8601 UTC, the # part of its board's link, its seed, its
// game in the seed's session, the date of the board of the day (or
// nothing), the player's order, total and the best, and "yes" for a game
// shown its answer; lines end in CR LF.
export function gamesCsv(games) {
  const header = [
    kNumberColumn,
    'played on',
    'started (UTC)',
    'ended (UTC)',
    'link',
    'seed',
    'game',
    'day',
    'order',
    'total',
    'best',
    'answer shown',
  ];
  const rows = games.map((game, i) => [
    i + 1,
    game.playedOn,
    utc(game.started),
    utc(game.ended),
    boardHash({ seed: game.seed, day: game.day ?? undefined }, game.game),
    game.seed,
    game.game,
    game.day ?? '',
    game.order,
    game.total,
    game.best,
    game.answerShown ? 'yes' : '',
  ]);
  return [header, ...rows].map((row) => `${row.map(csvField).join(',')}\r\n`).join('');
}

// Returns the CSV file of `games` downloaded at `now` (ms), as { name,
// type, text }.
export const csvFile = (games, now) => ({ name: fileName('csv', now), type: 'text/csv', text: gamesCsv(games) });
