// One session as the page plays it, under Node with the real module: what
// it shows is the console program's output with each answer echoed where a
// terminal shows it; each game ended is kept with its start and end; the
// answer on request marks its game alone; and a session stopped for
// another says nothing more.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { Play } from '../src/play.js';
import { createTessan, moment, terminalView } from './harness.mjs';

// At this second the first game's board is the rules' worked example: p q
// r s scores 17, and the best is 20.
const kWorkedExample = moment(1733805020);

// The text of `pieces` as the page shows it.
const textOf = (pieces) =>
  pieces.map(({ kind, text, end }) => (kind === 'line' || (kind === 'part' && end) ? `${text}\n` : text)).join('');

// Starts a play of `boards` on a clock that ticks a second at each read,
// recording what it reports. Returns the play, its reports, and a function
// that resolves at the next wait.
function start(boards = { seed: kWorkedExample.seconds, game: 1, day: null }) {
  let now = 1_000_000;
  const reports = { shown: [], waits: [], kept: [], ended: [] };
  let waited = () => {};
  const play = new Play(createTessan, {
    boards,
    clock: () => (now += 1000),
    report: {
      show: (pieces) => reports.shown.push(...pieces),
      wait: (state) => {
        reports.waits.push(state);
        waited();
      },
      keep: (game) => reports.kept.push(game),
      ended: (state) => reports.ended.push(state),
    },
  });
  const nextWait = () => new Promise((resolve) => (waited = resolve));
  return { play, reports, nextWait };
}

// Answers each of `lines` once the game waits for it.
async function answer(play, nextWait, lines) {
  for (const line of lines) {
    const waiting = nextWait();
    play.send(line);
    await waiting;
  }
}

describe('a session played answer by answer', () => {
  it('shows the console program\'s output, each answer echoed on its own line after its question', async () => {
    const lines = ['y', 'p', 'x', 'q', 'r', 's', 'y', 's', 'r', 'q', 'p'];
    const { play, reports, nextWait } = start();
    const ending = play.run();
    await nextWait();
    await answer(play, nextWait, lines);
    play.send('quit');
    assert.deepEqual(await ending, { status: 0 });

    assert.equal(textOf(reports.shown), await terminalView(kWorkedExample.stamp, [...lines, 'quit']));
    assert.equal(reports.ended.length, 1);
  });

  it('keeps each game with its number, its start and its end, and the review to show', async () => {
    const { play, reports, nextWait } = start({ seed: kWorkedExample.seconds, game: 3, day: null });
    const ending = play.run();
    await nextWait();
    // Where it is, for a page that would open the same board again.
    assert.deepEqual(play.place, { game: 3, inGame: false });
    await answer(play, nextWait, ['', 'p']);
    assert.deepEqual(play.place, { game: 3, inGame: true });
    await answer(play, nextWait, ['q', 'r', 's']);
    assert.deepEqual(play.place, { game: 4, inGame: false });
    await answer(play, nextWait, ['y', 'q', 'p', 's', 'r']);
    play.send('quit');
    await ending;
    assert.deepEqual(
      reports.kept.map(({ game, order }) => [game, order]),
      [[3, 'pqrs'], [4, 'qpsr']],
    );
    for (const kept of reports.kept) {
      assert.ok(kept.started < kept.ended, JSON.stringify(kept));
      assert.ok(kept.total <= kept.best);
      assert.equal(kept.boards.seed, kWorkedExample.seconds);
    }
    // Each game starts after the one before it ended.
    assert.ok(reports.kept[1].started > reports.kept[0].ended);
    assert.equal(reports.ended[0].review.number, 4);
  });
});

describe('the answer on request', () => {
  it('is there once a board is whole, marks its game alone, and is gone with it', async () => {
    const { play, reports, nextWait } = start();
    const ending = play.run();
    await nextWait();
    assert.equal(play.answer, null);  // Before the first board.
    await answer(play, nextWait, ['']);
    assert.equal(play.answer.shown, null);
    const { number, shown } = play.showAnswer();
    assert.equal(number, 1);
    assert.equal(shown, 'Best on this board: 20, by p s q r, q s p r, s p q r or s q p r.');
    await answer(play, nextWait, ['p', 'q', 'r', 's']);
    assert.equal(reports.waits.at(-1).answer, null);  // At AGAIN, between games.
    await answer(play, nextWait, ['y']);
    assert.deepEqual([play.answer.number, play.answer.shown], [2, null]);
    play.send('s');
    play.interrupt();
    await ending;
    assert.deepEqual(reports.kept.map((game) => game.answerShown), [true]);
  });
});

describe('a session stopped for another', () => {
  it('says nothing more, and ends', async () => {
    const { play, reports, nextWait } = start();
    const ending = play.run();
    await nextWait();
    await answer(play, nextWait, ['', 'p']);
    const counts = Object.values(reports).map((list) => list.length);
    play.stop();
    assert.deepEqual(await ending, { status: 1 });
    assert.deepEqual(Object.values(reports).map((list) => list.length), counts);
  });
});
