// What the page says of the games kept: what became of the storage, and
// what a file of games added. Pure, tested under Node.
import { kMostGames } from './game-store.js';

const kNotKept =
  'Games are not kept in this browser, which does not let this page store them: ' +
  'they are listed only while the page is open.';

// Returns `n` things, with `one` for a single one and `many` otherwise:
// "one game", "3 games".
const counted = (n, one, many) => (n === 1 ? `one ${one}` : `${n} ${many}`);

// Returns `text` with its first letter a capital.
const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);

// Returns what the page says of `status` (as GameStore gives it): null
// when all is well, otherwise a sentence for each of: a later version of
// the page has kept games here, stored data does not read, and the
// storage refuses the games.
export function statusText({ kept, laterGames, setAside, setAsideLater }) {
  const said = [];
  if (laterGames > 0 || setAsideLater > 0) {
    const read =
      laterGames === 0 ? 'can read none of them' : `lists the ${laterGames === 1 ? 'one' : laterGames} it can read`;
    said.push(
      `A later version of this page has kept games in this browser: this version ${read}, ` +
        'leaves what that version stored as it is, and keeps the games played here beside it, ' +
        'where that version will find them.',
    );
  }
  if (setAside > 0) {
    const [are, go] = setAside === 1 ? ['it is', 'goes'] : ['they are', 'go'];
    said.push(
      `${capital(counted(setAside, 'stored record', 'stored records'))} could not be read in full ` +
        `by this version of the page: ${are} left as ${are}, and ${go} into "Download my games".`,
    );
  }
  if (!kept) said.push(kNotKept);
  return said.length === 0 ? null : said.join(' ');
}

// Returns what the page says once a file was added, from `result`: null
// for a file that is not one of games, with `spreadsheet` true when it is
// the CSV file; otherwise { added, already, leftOut, bad, aside } (see
// Kept.restore), and `kept`, whether the storage took the games.
export function restoreText(result, { spreadsheet = false, kept = true } = {}) {
  if (result === null) {
    return spreadsheet
      ? 'This is the file for a spreadsheet, which cannot be added back: ' +
          'add the file that "Download my games" saves. Nothing was added.'
      : 'This is not a file of Tessan games, so nothing was added: add the file that "Download my games" saves.';
  }
  const { added, already, leftOut, bad, aside } = result;
  if (added + already + leftOut + bad + aside === 0) return 'The file holds no games, so nothing was added.';
  const addedWords = added === 0 ? 'no game added' : counted(added, 'game', 'games') + ' added';
  const said = [`From the file: ${addedWords}${already > 0 ? `, ${already} already kept` : ''}.`];
  if (leftOut > 0) {
    said.push(
      `${capital(counted(leftOut, 'older game', 'older games'))} left out: ` +
        `at most ${kMostGames.toLocaleString('en')} games are kept.`,
    );
  }
  if (bad > 0) {
    const was = bad === 1 ? 'was' : 'were';
    said.push(`${capital(counted(bad, 'row', 'rows'))} of the file could not be read, and ${was} left out.`);
  }
  if (aside > 0) {
    const was = aside === 1 ? 'was' : 'were';
    const records = capital(counted(aside, 'stored record', 'stored records'));
    said.push(`${records} that could not be read in full ${was} kept aside here too.`);
  }
  if (!kept && added > 0) said.push(kNotKept);
  return said.join(' ');
}
