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
