// The kept games as files, under Node: the file of games and what reads
// back from it, and the CSV file for a spreadsheet.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { csvFile, gamesCsv, gamesFile, kNumberColumn, readGamesFile } from '../src/games-file.js';
import { underZone } from './zones.mjs';
import { kEnded, recordOf } from './kept.mjs';

const kTenth = 1796860800;  // 2026-12-10 00:00 UTC.

const game = recordOf;
const dayGame = game(1, { seed: kTenth + 5, day: '2026-12-10', total: 20, best: 20 });
const kAside = [{ key: 'tessan.games.unread.1', text: '{"version":2,"games":[[1,"x"]]}' }];

describe('the file of games', () => {
  it('names its format and version, and holds the games one to a line and what was set aside', () => {
    const file = underZone('Asia/Tokyo', () => gamesFile([dayGame, game(2, { started: null })], kAside, kEnded + 4 * 3600000));
    assert.equal(file.name, 'tessan-games-2026-12-11.json');
    assert.equal(file.type, 'application/json');
    assert.equal(
      file.text,
      '{\n' +
        '  "format": "tessan-games",\n' +
        '  "version": 1,\n' +
        '  "games": [\n' +
        '    {"ended":1796932860000,"started":1796932830000,"seed":1796860805,"game":1,"day":"2026-12-10","playedOn":"2026-12-10","order":"qsrp","total":20,"best":20,"answerShown":false},\n' +
        '    {"ended":1796932920000,"started":null,"seed":42,"game":2,"day":null,"playedOn":"2026-12-10","order":"qsrp","total":15,"best":18,"answerShown":false}\n' +
        '  ],\n' +
        '  "setAside": [\n' +
        '    {"key":"tessan.games.unread.1","text":"{\\"version\\":2,\\"games\\":[[1,\\"x\\"]]}"}\n' +
        '  ]\n' +
        '}\n',
    );
  });

  it('reads back as it was written, with no games too', () => {
    const games = [dayGame, game(2), game(3, { started: null, answerShown: true })];
    assert.deepEqual(readGamesFile(gamesFile(games, kAside, kEnded).text), { games, bad: 0, setAside: kAside });
    assert.deepEqual(readGamesFile(gamesFile([], [], kEnded).text), { games: [], bad: 0, setAside: [] });
  });

  const file = (fields) => JSON.stringify({ format: 'tessan-games', version: 1, games: [], ...fields });
  // Texts that are no file of games at all.
  const kNotFiles = [
    ['an empty text', ''],
    ['not JSON', 'seed,game\r\n42,1\r\n'],
    ['the CSV file', gamesCsv([game(1)])],
    ['JSON null', 'null'],
    ['an array of games', JSON.stringify([game(1)])],
    ['no format', JSON.stringify({ version: 1, games: [game(1)] })],
    ['another format', file({ format: 'other-games' })],
    ['no version', file({ version: undefined })],
    ['a version in quotes', file({ version: '1' })],
    ['version 0', file({ version: 0 })],
    ['games that are no list', file({ games: { 1: game(1) } })],
    ['the list an earlier version stored', JSON.stringify({ version: 1, games: [[kEnded, 42, 1, null, '2026-12-10', 'pqrs', 1, 2, 0]] })],
  ];
  for (const [name, text] of kNotFiles) {
    it(`is not ${name}`, () => assert.equal(readGamesFile(text), null));
  }
  it('is not what is no text', () => assert.equal(readGamesFile(undefined), null));

  it('counts its rows that do not read, and reads the rest', () => {
    const text = file({
      games: [game(1), game(2, { total: 19 }), null, 'game', { ...game(3), order: undefined }, game(4)],
      setAside: [kAside[0], { key: 1, text: 'x' }, 'x', { key: 'k' }],
    });
    assert.deepEqual(readGamesFile(text), { games: [game(1), game(4)], bad: 7, setAside: kAside });
    assert.deepEqual(readGamesFile(file({ games: [game(1)], setAside: 'none' })), { games: [game(1)], bad: 1, setAside: [] });
  });

  it('of a later version reads as far as its games have the fields of a record', () => {
    const text = JSON.stringify({
      format: 'tessan-games',
      version: 3,
      player: 'x',
      games: [{ ...game(1), stars: 2 }, { ...game(2), started: undefined }, { stars: 3 }],
    });
    assert.deepEqual(readGamesFile(text), { games: [game(1), game(2, { started: null })], bad: 1, setAside: [] });
  });
});

describe('the CSV file', () => {
  const kHeader = 'No.,played on,started (UTC),ended (UTC),link,seed,game,day,order,total,best,answer shown\r\n';

  it('has a header line and one line per game: its number, the date played, each board\'s link', () => {
    // Started at 23:59:30 in Tokyo, ended the next day.
    const late = game(2, {
      started: Date.parse('2026-12-10T14:59:30.250Z'),
      ended: Date.parse('2026-12-10T15:00:09.750Z'),
      answerShown: true,
    });
    const old = game(3, { started: null, playedOn: '2026-12-11' });
    const csv = underZone('Asia/Tokyo', () => csvFile([dayGame, late, old], kEnded));
    assert.deepEqual(csv, {
      name: 'tessan-games-2026-12-11.csv',
      type: 'text/csv',
      text:
        kHeader +
        '1,2026-12-10,2026-12-10T20:00:30Z,2026-12-10T20:01:00Z,#day=2026-12-10,1796860805,1,2026-12-10,qsrp,20,20,\r\n' +
        '2,2026-12-10,2026-12-10T14:59:30Z,2026-12-10T15:00:09Z,#seed=42&game=2,42,2,,qsrp,15,18,yes\r\n' +
        '3,2026-12-11,,2026-12-10T20:03:00Z,#seed=42&game=3,42,3,,qsrp,15,18,\r\n',
    });
    assert.equal(kNumberColumn, 'No.');
  });

  it('has only the header for no games', () => {
    assert.equal(gamesCsv([]), kHeader);
  });

  // A field, as a file read back might hold it, and as the CSV writes it.
  const kFields = [
    ['a comma', 'p,q', '"p,q"'],
    ['a quote', 'p"q', '"p""q"'],
    ['a line feed', 'p\nq', '"p\nq"'],
    ['a carriage return', 'p\rq', '"p\rq"'],
    ['nothing to quote', 'pqrs', 'pqrs'],
  ];
  for (const [name, order, written] of kFields) {
    it(`quotes a field with ${name}`, () => {
      assert.equal(
        gamesCsv([game(1, { order })]).slice(kHeader.length),
        `1,2026-12-10,2026-12-10T20:00:30Z,2026-12-10T20:01:00Z,#seed=42,42,1,,${written},15,18,\r\n`,
      );
    });
  }
});
