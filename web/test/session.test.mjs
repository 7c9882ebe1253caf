// The browser edition's module under Node against the console program: the
// same input, started in the same second, must give the same bytes on
// standard output and standard error and the same kind of end.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  clock,
  moment,
  runNative,
  runWeb,
  startNative,
  startWeb,
  typeKeys,
  until,
} from './harness.mjs';

const kMoments = [
  clock('2026-01-02 03:04:05'),
  clock('2026-07-14 18:00:00'),
  clock('2031-11-30 23:59:59'),
];

// How a run ended, in words that both kinds of run share.
function ending({ outcome }) {
  if (outcome.aborted) return 'abnormal end';
  return `exit ${outcome.status}`;
}

function assertSameRun(web, native) {
  assert.equal(web.stdout, native.stdout);
  assert.equal(web.stderr, native.stderr);
  assert.equal(ending(web), ending(native));
}

// The keys that give the console program's `input` in the page: the lines
// as typed, then Ctrl+D where input ends (twice after a last line without
// a line end: the first hands that line over, the second ends input).
function keysFor(input) {
  return input + (input === '' || input.endsWith('\n') ? '\x04' : '\x04\x04');
}

describe('the module and the console program', () => {
  const sessions = {
    'games with invalid moves, help and quit':
      '\nP\n \n\np\np\nq\nr\ns\nyes\ns\nr\nq\np\nhelp\n\nq\np\nr\ns\nquit\n',
    'moves of several characters, Y and an unknown answer':
      'go\npq\nqp\nr\nsss\nY\nr\ns\np\nq\nno\n',
    'aiuto, then exit': '\nq\nr\ns\np\naiuto\ns\np\nq\nr\nexit\n',
    'a blank before y ends silently': '\np\nq\nr\ns\n y\n',
    'a start line far longer than the read buffer':
      `${'x'.repeat(200000)}\np\nq\nr\ns\n${'y'.repeat(70000)}\ns\nr\nq\np\nquit\n`,
  };
  const endsOfInput = {
    'at the start prompt': '',
    'at a move prompt': '\np\nq\n',
    'at the play-again prompt': '\np\nq\nr\ns\n',
    'after a short last line without a line end': '\np\nq\nr\ns\ny',
    'after a move letter without a line end': '\np',
  };

  for (const { stamp, seconds } of kMoments) {
    describe(`started at ${stamp} UTC`, () => {
      for (const [name, input] of Object.entries(sessions)) {
        it(name, async () => {
          assertSameRun(
            await runWeb(seconds, keysFor(input)),
            await runNative(stamp, input),
          );
        });
      }
    });
  }

  describe('end of input: the report on standard error', () => {
    const { stamp, seconds } = kMoments[0];
    for (const [name, input] of Object.entries(endsOfInput)) {
      it(name, async () => {
        const web = await runWeb(seconds, keysFor(input));
        assertSameRun(web, await runNative(stamp, input));
        assert.equal(ending(web), 'abnormal end');
        assert.match(web.stderr, /end of file\napparent state: unit 5/);
      });
    }
  });

  it('Ctrl+C at a move prompt ends as an interrupt does', async () => {
    const { stamp, seconds } = kMoments[1];
    const kPrompt = 'do you want to change?\n';

    const native = startNative(stamp);
    native.child.stdin.write('\nq\n');
    await until(native.stdout, `${kPrompt}\n\n\n Let's change q`);
    await until(() => native.stdout().slice(-kPrompt.length), kPrompt);
    native.child.kill('SIGINT');

    const web = startWeb(seconds);
    typeKeys(web.session, '\nq\n');
    await until(web.stdout, `${kPrompt}\n\n\n Let's change q`);
    assert.ok(web.session.waiting);
    web.session.interrupt();

    const [webRun, nativeRun] = await Promise.all([web.end, native.end]);
    assertSameRun(webRun, nativeRun);
    assert.equal(webRun.stderr, 'Interrupt\n');
    assert.equal(ending(webRun), 'exit 1');
  });
});

describe('the seed that the page hands the module', () => {
  // The smallest and the largest seed, and a second of the past year.
  const kSeeds = [0, 4294967295, 1782045296];
  const input = '\np\nq\nr\ns\ny\ns\nr\nq\np\nhelp\n\nq\np\nr\ns\nquit\n';
  for (const seconds of kSeeds) {
    it(`${seconds}: the console program's boards at that second`, async () => {
      const native = await runNative(moment(seconds).stamp, input);
      const web = await runWeb(seconds, keysFor(input), { seeded: true });
      assertSameRun(web, native);
      // Three games, each on boards of its own.
      assert.equal((native.stdout.match(/GAME OVER/g) ?? []).length, 3);
    });
  }
});

describe('lines as a terminal hands them over', () => {
  const { seconds } = kMoments[2];

  it('lines sent ahead wait and are read one at a time', async () => {
    const { session, end, stdout } = startWeb(seconds);
    typeKeys(session, '\rp\r');
    await until(stdout, "Let's change p");
    for (const line of ['q', 'r', 's', 'quit']) session.send(line);
    const ahead = await end;
    assert.equal((ahead.stdout.match(/Let's change/g) ?? []).length, 4);
    assert.equal(ending(ahead), 'exit 0');
  });

  it('Ctrl+D on a line hands it over without a line end', async () => {
    const run = await runWeb(seconds, '\rp\x04\x04');
    assert.equal(ending(run), 'abnormal end');
    assert.match(run.stderr, /^read start: end of file\n/);
  });

  it('echoes each line, Ctrl+D\'s text and Ctrl+C where a terminal shows them', async () => {
    const echoed = [];
    const { session, end, stdout } = startWeb(seconds, { echo: (text) => echoed.push(text) });
    session.send('');
    await until(stdout, 'do you want to change?');
    session.endInput('p');
    session.send('q');
    await until(stdout, "Let's change p");
    session.interrupt();
    const run = await end;
    assert.deepEqual(echoed, ['\n', 'p', 'q\n', '^C\n']);
    assert.equal(run.stderr, 'Interrupt\n');
  });

  it('stop() ends a session as an interrupt does, without a word on the screen', async () => {
    const echoed = [];
    const { session, end, stdout } = startWeb(seconds, { echo: (text) => echoed.push(text) });
    session.send('');
    await until(stdout, 'do you want to change?');
    session.stop();
    const run = await end;
    assert.equal(ending(run), 'exit 1');
    assert.equal(run.stderr, 'Interrupt\n');
    assert.deepEqual(echoed, ['\n']);
    // And before the game has begun to wait, its first read learns of it.
    const early = startWeb(seconds);
    early.session.stop();
    const stopped = await early.end;
    assert.equal(ending(stopped), 'exit 1');
    assert.equal(stopped.stderr, 'Interrupt\n');
    assert.match(stopped.stdout, /Press any key to begin\n*$/);
  });

  it('lines after the end change nothing, and echo nothing', async () => {
    const echoed = [];
    const web = startWeb(seconds, { echo: (text) => echoed.push(text) });
    typeKeys(web.session, '\rp\rq\rr\rs\rquit\r');
    const { stdout } = await web.end;
    const before = echoed.length;
    web.session.send('y');
    web.session.interrupt();
    web.session.endInput();
    await new Promise((resolve) => setTimeout(resolve, 50));
    assert.equal(web.stdout(), stdout);
    assert.equal(echoed.length, before);
  });
});

describe('waiting for a line', () => {
  it('costs no processor time while the game waits', async () => {
    const { session, end, stdout } = startWeb(kMoments[0].seconds);
    await until(stdout, 'Press any key to begin');
    assert.ok(session.waiting);
    const before = process.cpuUsage();
    await new Promise((resolve) => setTimeout(resolve, 500));
    const used = process.cpuUsage(before);
    // A loop that polled for the line would use most of the half second;
    // the engine's own threads may use a little of it.
    assert.ok(used.user + used.system < 150000, `${JSON.stringify(used)} µs`);
    assert.ok(session.waiting);
    session.interrupt();
    assert.equal(ending(await end), 'exit 1');
  });
});
