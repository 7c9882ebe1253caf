// The record of a kept game, under Node: as the page makes it when a game
// ends, and the checks that every record passes.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { checkedGame, isDaySeed, keptGame } from '../src/record.js';
import { underZone } from './zones.mjs';
import { kEnded, recordOf } from './kept.mjs';

const kTenth = 1796860800;  // 2026-12-10 00:00 UTC.

const game = recordOf;

describe('the record of a game that ends', () => {
  const played = { started: kEnded - 60000, ended: kEnded, order: 'pqrs', total: 17, best: 20 };

  it('names the board of the day only for the first game of its session', () => {
    const day = { seed: kTenth, game: 1, day: '2026-12-10' };
    assert.equal(keptGame({ ...played, boards: day, game: 1 }).day, '2026-12-10');
    assert.equal(keptGame({ ...played, boards: day, game: 2 }).day, null);
    // The page's boards with no day: null, or, from earlier pages, none.
    assert.equal(keptGame({ ...played, boards: { seed: kTenth, game: 1, day: null }, game: 1 }).day, null);
    assert.equal(keptGame({ ...played, boards: { seed: kTenth, game: 1 }, game: 1 }).day, null);
    // A date whose seconds do not hold the seed: kept as the seed's board.
    const elsewhere = keptGame({ ...played, boards: { seed: kTenth - 1, game: 1, day: '2026-12-10' }, game: 1 });
    assert.equal(elsewhere.day, null);
    assert.notEqual(checkedGame(elsewhere), null);
  });

  it('is dated by the player\'s clock when the game started', () => {
    // 23:59:30 in Tokyo on the 10th; ended 00:00:09 on the 11th.
    const started = Date.parse('2026-12-10T14:59:30Z');
    const ended = Date.parse('2026-12-10T15:00:09Z');
    const boards = { seed: 3, game: 2, day: null };
    const made = underZone('Asia/Tokyo', () =>
      keptGame({ boards, game: 2, started, ended, order: 'pqrs', total: 9, best: 12, answerShown: true }),
    );
    assert.deepEqual(made, {
      ended,
      started,
      seed: 3,
      game: 2,
      day: null,
      playedOn: '2026-12-10',
      order: 'pqrs',
      total: 9,
      best: 12,
      answerShown: true,
    });
  });

  // The start the page hands over, and what the record keeps of it.
  const kStarts = [
    ['no start: none, dated by the end', undefined, null, '2026-12-11'],
    ['null: the same', null, null, '2026-12-11'],
    ['not a number', '2026-12-10', null, '2026-12-11'],
    ['a clock set back during the game: the end', kEnded + 1000, kEnded, '2026-12-11'],
    ['a start before midnight in Tokyo', kEnded - 6 * 3600000, kEnded - 6 * 3600000, '2026-12-10'],
  ];
  for (const [name, started, kept, playedOn] of kStarts) {
    it(`takes ${name}`, () => {
      const made = underZone('Asia/Tokyo', () => keptGame({ ...played, started, boards: { seed: 3, game: 1 }, game: 1 }));
      assert.deepEqual([made.started, made.playedOn], [kept, playedOn]);
      assert.notEqual(checkedGame(made), null);
    });
  }
});

describe('what is not a record', () => {
  // Records the page or a file might hand over by mistake.
  const kNotGames = [
    ['nothing', null],
    ['not an object', 'game'],
    ['an array', [kEnded, 42]],
    ['no answerShown', { ...game(1), answerShown: undefined }],
    ['answerShown not true or false', game(1, { answerShown: 'no' })],
    ['a total above the best', game(1, { total: 19 })],
    ['a best above 23', game(1, { total: 24, best: 24 })],
    ['a negative total', game(1, { total: -1 })],
    ['a total not whole', game(1, { total: 14.5 })],
    ['a total in quotes', game(1, { total: '15' })],
    ['a letter twice', game(1, { order: 'pqrp' })],
    ['three letters', game(1, { order: 'pqr' })],
    ['capitals', game(1, { order: 'PQRS' })],
    ['game 0', game(1, { game: 0 })],
    ['a seed past 32 bits', game(1, { seed: 4294967296 })],
    ['a negative seed', game(1, { seed: -1 })],
    ['a day whose seconds do not hold the seed', game(1, { day: '2026-12-11' })],
    ['a day that is no date', game(1, { seed: kTenth, day: '2026-12-32' })],
    ['a date that does not exist', game(1, { playedOn: '2026-02-30' })],
    ['no end', game(1, { ended: undefined })],
    ['an end no date can hold', game(1, { ended: 9e15 })],
    ['a start after the end', game(1, { started: kEnded + 60001 })],
    ['a negative start', game(1, { started: -1 })],
    ['a start in quotes', game(1, { started: String(kEnded) })],
  ];
  for (const [name, bad] of kNotGames) {
    it(name, () => assert.equal(checkedGame(bad), null));
  }

  it('a record\'s copy has a record\'s fields alone, and a start if none was kept', () => {
    const { started, ...withoutStart } = game(1);
    assert.equal(typeof started, 'number');
    assert.deepEqual(checkedGame({ ...game(1), rating: 4, note: 'x' }), game(1));
    assert.deepEqual(checkedGame(withoutStart), { ...game(1), started: null });
  });
});

describe('the board of a day', () => {
  // A date, a seed, and whether it is that date's board: any second of the
  // date, the 00:00 UTC of earlier pages among them.
  const kCases = [
    ['2026-12-10', kTenth - 1, false],
    ['2026-12-10', kTenth, true],
    ['2026-12-10', kTenth + 37, true],
    ['2026-12-10', kTenth + 86399, true],
    ['2026-12-10', kTenth + 86400, false],
    ['1970-01-01', 0, true],
    ['2106-02-07', 4294944000, true],
    ['2106-02-07', 4294967295, true],
    ['2106-02-07', 4294967296, false],
    ['2106-02-08', 4294967295, false],
    ['1969-12-31', 0, false],
    ['2026-12-10', kTenth + 0.5, false],
  ];
  for (const [day, seed, holds] of kCases) {
    it(`${day}, seed ${seed}: ${holds ? 'its board' : 'not its board'}`, () => {
      assert.equal(isDaySeed(day, seed), holds);
      const record = game(1, { seed, day, playedOn: '2026-12-10' });
      assert.equal(checkedGame(record) !== null, holds);
    });
  }
});
