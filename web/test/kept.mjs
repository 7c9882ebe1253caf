// Kept games for the tests of what the page makes of the games it keeps.

// A kept game for the tests of what the page makes of the games it keeps:
// a plain one of seed 1, with `total`, `best` and whether its answer was
// shown, and any other fields as given.
export const keptGameOf = (total, best, answerShown = false, fields = {}) => ({
  ended: 0,
  started: 0,
  seed: 1,
  game: 1,
  day: null,
  playedOn: '2026-03-01',
  order: 'pqrs',
  total,
  best,
  answerShown,
  ...fields,
});

// The moment the games of recordOf end from: 2026-12-10 20:00 UTC.
export const kEnded = Date.parse('2026-12-10T20:00:00Z');

// A record of game `n` of seed 42, begun 30 s before it ended, `n`
// minutes after kEnded, with any other fields as given.
export const recordOf = (n, fields = {}) => ({
  ended: kEnded + n * 60000,
  started: kEnded + n * 60000 - 30000,
  seed: 42,
  game: n,
  day: null,
  playedOn: '2026-12-10',
  order: 'qsrp',
  total: 15,
  best: 18,
  answerShown: false,
  ...fields,
});
