// A session of the module that opens on game K of its seed against the
// console program started at that second, which plays games 1 to K-1 first.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { Session, kLastFirstGame } from '../src/session.js';
import { boardIn } from './chromium.mjs';
import { createTessan, moment, runNative, runWeb, typeKeys } from './harness.mjs';

// The status row of a game's first board, the only one with all four FALSE.
const kOpeningStatus = ' p = F           q = F           r = F            s = F';
const kGame = 'p\nq\nr\ns\n';

// Lines that play `games` games, the same moves in each, and then quit.
function playing(games) {
  return `\n${`${kGame}y\n`.repeat(games - 1)}${kGame}quit\n`;
}

// The first board of each game in the output `stdout`, in order.
function boardsOf(stdout) {
  return stdout.split('GAME OVER').slice(0, -1).map(boardIn);
}

// Where each game's first board begins in `stdout`.
function gameStarts(stdout) {
  const starts = [];
  for (let at = stdout.indexOf(kOpeningStatus); at !== -1; at = stdout.indexOf(kOpeningStatus, at + 1)) {
    starts.push(at);
  }
  return starts;
}

describe('a session that opens on game K of its seed', () => {
  // The smallest and the largest seed, and a second of the past year; the
  // last game a session may open on, for one of them.
  const kCases = [
    ...[0, 4294967295, 1782045296].flatMap((seconds) => [1, 2, 5].map((firstGame) => ({ seconds, firstGame }))),
    { seconds: 1782045296, firstGame: kLastFirstGame },
  ];
  for (const { seconds, firstGame } of kCases) {
    it(`seed ${seconds}, game ${firstGame}: the console program's game ${firstGame}, then the next`, async () => {
      // The console program plays up to the game after K; the module, K
      // and the game after it.
      const native = await runNative(moment(seconds).stamp, playing(firstGame + 1));
      const web = await runWeb(seconds, playing(2), { seeded: true, firstGame });

      const nativeBoards = boardsOf(native.stdout);
      assert.equal(nativeBoards.length, firstGame + 1);
      assert.deepEqual(boardsOf(web.stdout), nativeBoards.slice(firstGame - 1));
      if (firstGame > 1) assert.notEqual(nativeBoards[firstGame - 1], nativeBoards[0]);

      // Byte for byte, the console program's output without its games
      // before K.
      const starts = gameStarts(native.stdout);
      assert.equal(
        web.stdout,
        native.stdout.slice(0, starts[0]) + native.stdout.slice(starts[firstGame - 1]),
      );
      assert.equal(web.stderr, '');
      assert.deepEqual(web.outcome, { status: 0 });
    });
  }
});

describe('the first game a session is given', () => {
  const kSeconds = 1782045296;
  const options = { output: () => {}, echo: () => {} };

  it('anything but a whole number from 1 to the last is refused', () => {
    for (const firstGame of [0, -1, kLastFirstGame + 1, 2.5, '2', null, Number.NaN, Infinity]) {
      assert.throws(() => new Session(createTessan, { ...options, firstGame }), RangeError, String(firstGame));
    }
  });

  // A page that calls the module without the Session's check: what it asks
  // for, if it is not a game the module can open on, gives the first game.
  it('the module opens on the first game when the page asks for no game it can open on', async () => {
    const first = boardIn((await runWeb(kSeconds, playing(1), { seeded: true })).stdout);
    for (const asked of [0, -3, 2 ** 31, 2 ** 40, 2.5, Number.NaN, undefined, 'x']) {
      const written = [];
      const session = new Session(
        (settings) => createTessan({ ...settings, tessanFirstGame: () => asked }),
        { output: (stream, bytes) => written.push(Buffer.from(bytes)), echo: () => {}, seconds: kSeconds },
      );
      typeKeys(session, playing(1));
      assert.deepEqual(await session.run(), { status: 0 }, String(asked));
      assert.equal(boardIn(Buffer.concat(written).toString('latin1')), first, String(asked));
    }
  });
});
