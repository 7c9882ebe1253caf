// The words that name boards and the games shared with a friend, under
// Node.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { boardName, boardsText, sharedGame, shareLine } from '../src/board-name.js';

const kTenth = 1796860800;  // 2026-12-10 00:00:00 UTC.

describe('the words for the boards', () => {
  it('name a seed, the game it starts from, or a date', () => {
    assert.equal(boardsText({ seed: 7, game: 1, day: null }), 'Seed 7');
    assert.equal(boardsText({ seed: 42, game: 5, day: null }), 'Seed 42, from game 5');
    assert.equal(boardsText({ seed: kTenth, game: 1, day: '2026-12-10' }), 'Board of 2026-12-10 (seed 1796860800)');
    // Before the page has found the date's seed.
    assert.equal(boardsText({ seed: undefined, game: 1, day: '2026-12-10' }), 'Board of 2026-12-10');
  });
});

describe('the name of a board', () => {
  const day = { seed: kTenth, day: '2026-12-10' };
  const kCases = [
    ['the board of a date', day, 1, 'board of 2026-12-10'],
    ['a later game of its seed, named as its link names it', day, 3, `seed ${kTenth}, game 3`],
    ['the first game of a seed', { seed: 0, day: null }, 1, 'seed 0'],
    ['a later game', { seed: 3, day: null }, 2, 'seed 3, game 2'],
  ];
  for (const [name, boards, game, words] of kCases) {
    it(name, () => assert.equal(boardName(boards, game), words));
  }
});

describe('what a shared line says', () => {
  const seeded = { seed: 3, game: 1, day: null };
  it('a line that names the board, and a game shown its answer', () => {
    const day = { seed: kTenth, game: 1, day: '2026-12-10' };
    const kLines = [
      [day, 1, 17, 20, {}, 'Tessan, board of 2026-12-10: 17, best 20'],
      [day, 3, 14, 14, {}, `Tessan, seed ${kTenth}, game 3: 14, best 14`],
      [{ seed: 0, game: 1, day: null }, 1, 9, 12, {}, 'Tessan, seed 0: 9, best 12'],
      [{ seed: 3, game: 2, day: null }, 2, 9, 12, {}, 'Tessan, seed 3, game 2: 9, best 12'],
      [{ seed: 3, game: 1, day: null }, 2, 12, 12, { answerShown: true }, 'Tessan, seed 3, game 2: 12, best 12 (answer shown)'],
      [day, 1, 20, 20, { answerShown: false }, 'Tessan, board of 2026-12-10: 20, best 20'],
    ];
    for (const [boards, game, total, best, options, line] of kLines) {
      assert.equal(shareLine(boards, game, total, best, options), line);
    }
    assert.equal(shareLine(day, 1, 17, 20), 'Tessan, board of 2026-12-10: 17, best 20');
  });

  it('what Share shares: the line and the address, or from a file the line with its # part', () => {
    assert.deepEqual(sharedGame('https://example.org/tessan/', seeded, 2, 9, 12), {
      text: 'Tessan, seed 3, game 2: 9, best 12',
      url: 'https://example.org/tessan/#seed=3&game=2',
    });
    assert.deepEqual(sharedGame('file:///home/me/tessan.html', seeded, 1, 12, 12, { answerShown: true }), {
      text: 'Tessan, seed 3: 12, best 12 (answer shown) #seed=3',
    });
  });
});

