// The kept games as the page lists them, under Node: the words of the
// figures, and each game's board with the link that opens it again.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { boardOf, figureRows, kTableRows, tableNumbers } from '../src/kept-games.js';

describe('the figures as the page lists them', () => {
  const none = { played: 0, perfect: 0, perfectShare: null, averageShort: null, longestPerfectRun: 0, streak: 0, longestStreak: 0 };
  const kCases = [
    ['no game', none, []],
    ['a game shown its answer alone: no average', { ...none, played: 1, perfectShare: 0 }, [
      ['Games', '1'],
      ['Perfect', '0 (0%)'],
      ['Longest perfect run', '0'],
    ]],
    ['games, and days of the board of the day', {
      played: 3, perfect: 2, perfectShare: 2 / 3, averageShort: 1 / 3, longestPerfectRun: 2, streak: 0, longestStreak: 2,
    }, [
      ['Games', '3'],
      ['Perfect', '2 (67%)'],
      ['Short of the best', '0.3 on average'],
      ['Longest perfect run', '2'],
      ['Days in a row', '0 (longest 2)'],
    ]],
  ];
  for (const [name, f, rows] of kCases) {
    it(name, () => assert.deepEqual(figureRows(f), rows));
  }
});

describe('the board of a kept game', () => {
  const game = (fields) => ({ seed: 42, game: 1, day: null, ...fields });
  const kCases = [
    ['the first game of a seed', game({}), { text: 'seed 42', hash: '#seed=42' }],
    ['a later game', game({ game: 5 }), { text: 'seed 42, game 5', hash: '#seed=42&game=5' }],
    ['the board of a day', game({ seed: 1796860800, day: '2026-12-10' }), { text: 'board of 2026-12-10', hash: '#day=2026-12-10' }],
  ];
  for (const [name, kept, board] of kCases) {
    it(name, () => assert.deepEqual(boardOf(kept), board));
  }
});

describe('the numbers of the games in the table', () => {
  const kCases = [
    ['none', 0, [1, 0]],
    ['one', 1, [1, 1]],
    ['as many as it holds', kTableRows, [1, kTableRows]],
    ['one more: the newest, numbered on from the games before', kTableRows + 1, [2, kTableRows + 1]],
    ['five more', kTableRows + 5, [6, kTableRows + 5]],
  ];
  for (const [name, count, numbers] of kCases) {
    it(name, () => assert.deepEqual(tableNumbers(count), numbers));
  }
});
