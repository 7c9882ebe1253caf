// What the page says of the games kept, under Node: of the storage, and of
// a file added.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { restoreText, statusText } from '../src/kept-words.js';

const kNotKept =
  'Games are not kept in this browser, which does not let this page store them: they are listed only while the page is open.';
const kLater = (read) =>
  `A later version of this page has kept games in this browser: this version ${read}, ` +
  'leaves what that version stored as it is, and keeps the games played here beside it, where that version will find them.';

describe('what the page says of the storage', () => {
  const ok = { kept: true, laterGames: 0, setAside: 0, setAsideLater: 0 };
  // The status, and what is said of it.
  const kCases = [
    ['all is well', ok, null],
    ['not kept', { ...ok, kept: false }, kNotKept],
    ['one record that does not read', { ...ok, setAside: 1 }, 'One stored record could not be read in full by this version of the page: it is left as it is, and goes into "Download my games".'],
    ['three', { ...ok, setAside: 3 }, '3 stored records could not be read in full by this version of the page: they are left as they are, and go into "Download my games".'],
    ['a later version\'s games', { ...ok, laterGames: 12 }, kLater('lists the 12 it can read')],
    ['a later version\'s game', { ...ok, laterGames: 1 }, kLater('lists the one it can read')],
    [
      'a later version\'s data that does not read, not kept',
      { kept: false, laterGames: 0, setAside: 1, setAsideLater: 1 },
      `${kLater('can read none of them')} One stored record could not be read in full by this version of the page: it is left as it is, and goes into "Download my games". ${kNotKept}`,
    ],
  ];
  for (const [name, status, said] of kCases) {
    it(name, () => assert.equal(statusText(status), said));
  }
});

describe('what the page says of a file added', () => {
  const none = { added: 0, already: 0, leftOut: 0, bad: 0, aside: 0 };
  // The result, whether the storage took the games, and what is said.
  const kCases = [
    ['games added', { ...none, added: 3 }, true, 'From the file: 3 games added.'],
    ['one added, the rest kept already', { ...none, added: 1, already: 12 }, true, 'From the file: one game added, 12 already kept.'],
    ['added twice', { ...none, already: 4 }, true, 'From the file: no game added, 4 already kept.'],
    ['an empty file', none, true, 'The file holds no games, so nothing was added.'],
    [
      'rows that do not read, games too old, data set aside',
      { added: 2, already: 0, leftOut: 1, bad: 2, aside: 1 },
      true,
      'From the file: 2 games added. One older game left out: at most 10,000 games are kept. ' +
        '2 rows of the file could not be read, and were left out. ' +
        'One stored record that could not be read in full was kept aside here too.',
    ],
    ['one row that does not read alone', { ...none, bad: 1 }, true, 'From the file: no game added. One row of the file could not be read, and was left out.'],
    ['storage that refuses them', { ...none, added: 2 }, false, `From the file: 2 games added. ${kNotKept}`],
  ];
  for (const [name, result, kept, said] of kCases) {
    it(name, () => assert.equal(restoreText(result, { kept }), said));
  }

  it('says what to add instead of a file that is not one of games', () => {
    assert.equal(
      restoreText(null),
      'This is not a file of Tessan games, so nothing was added: add the file that "Download my games" saves.',
    );
    assert.match(restoreText(null, { spreadsheet: true }), /^This is the file for a spreadsheet, which cannot be added back/);
  });
});
