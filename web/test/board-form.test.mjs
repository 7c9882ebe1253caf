// The form that plays a typed seed, date or link, under Node.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { seedFromForm } from '../src/board-form.js';

const kEleventh = 1796947200;  // 2026-12-11 00:00:00 UTC.

describe('a seed typed in the form', () => {
  const kNotSeed = 'That is not a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.';
  const kNotGame = 'The game must be a whole number from 1 to 1000, or left empty for the first.';
  // The seed and game typed, and what they give.
  const kCases = [
    ['nothing', '', '', { error: 'Type a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.' }],
    ['blanks', '   ', '3', { error: 'Type a seed: a whole number from 0 to 4294967295, or a date such as 2026-12-11.' }],
    ['seed 0', '0', '', { hash: '#seed=0' }],
    ['the largest seed', '4294967295', '', { hash: '#seed=4294967295' }],
    ['one more', '4294967296', '', { error: kNotSeed }],
    ['many leading zeros', '000000000042', '', { hash: '#seed=42' }],
    ['blanks around', ' 42 ', ' 3 ', { hash: '#seed=42&game=3' }],
    ['game 1', '42', '1', { hash: '#seed=42' }],
    ['game 1000', '42', '1000', { hash: '#seed=42&game=1000' }],
    ['game 1001', '42', '1001', { error: kNotGame }],
    ['game 0', '42', '0', { error: kNotGame }],
    ['a negative game', '42', '-3', { error: kNotGame }],
    ['a fraction of a game', '42', '2.5', { error: kNotGame }],
    ['a game in letters', '42', 'two', { error: kNotGame }],
    ['a negative seed', '-1', '', { error: kNotSeed }],
    ['a seed in letters', 'forty', '', { error: kNotSeed }],
    ['a seed with a blank inside', '4 2', '', { error: kNotSeed }],
    ['a seed and a game both wrong', 'x', 'y', { error: kNotSeed }],
    ['a date', '2026-12-11', '', { hash: '#day=2026-12-11' }],
    ['a date and a later game', '2026-12-11', '2', { hash: `#seed=${kEleventh}&game=2` }],
    ['a date that does not exist', '2026-02-30', '', { error: '2026-02-30 is not a date: the boards of dates run from 1970-01-01 to 2106-02-07.' }],
    ['a date with no board', '1969-12-31', '', { error: '1969-12-31 has no board: the boards of dates run from 1970-01-01 to 2106-02-07.' }],
    ['a pasted link', 'https://example.org/t.html#seed=42&game=3', '', { hash: '#seed=42&game=3' }],
    ['a pasted link, and a game', 'https://example.org/t.html#seed=42&game=3', '7', { hash: '#seed=42&game=7' }],
    ['a pasted shared line', 'Tessan, seed 3, game 2: 9, best 12\n#seed=3&game=2', '', { hash: '#seed=3&game=2' }],
    ['the # part of a date', '#day=2026-12-11', '', { hash: '#day=2026-12-11' }],
    ['#day, whose date is the clock\'s', '#day', '', { error: kNotSeed }],
    ['a bare #', '#', '', { error: kNotSeed }],
    ['a link not understood', 'https://example.org/#seed=abc', '', { error: kNotSeed }],
  ];
  for (const [name, seed, game, expected] of kCases) {
    it(name, () => assert.deepEqual(seedFromForm(seed, game), expected));
  }
});
