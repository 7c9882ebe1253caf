// The page's clock under Node, with a fake clock and fake timers: a timer
// at each minute's start while minutes are followed, else one at midnight
// alone, and the new day said once, by a timer or when the page looks.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { DayWatch } from '../src/day-watch.js';
import { inZone } from './zones.mjs';

// A clock and timers that move only when told: run(ms) moves the clock on
// and fires each timer that falls due, in order.
function fakeTime(start) {
  let now = start;
  let timers = [];
  let next = 1;
  return {
    now: () => now,
    timers: {
      setTimeout(callback, delay) {
        const id = next++;
        timers.push({ id, at: now + delay, callback });
        return id;
      },
      clearTimeout(id) {
        timers = timers.filter((timer) => timer.id !== id);
      },
    },
    pending: () => timers.map((timer) => timer.at),
    run(ms) {
      const end = now + ms;
      for (;;) {
        timers.sort((a, b) => a.at - b.at);
        const due = timers[0];
        if (!due || due.at > end) break;
        timers.shift();
        now = due.at;
        due.callback();
      }
      now = end;
    },
    jump(ms) {
      now += ms;
    },
  };
}

describe('the page\'s clock', () => {
  inZone('Asia/Tokyo');
  // 2026-12-13 23:58:30 in Tokyo.
  const kStart = Date.parse('2026-12-13T23:58:30+09:00');

  it('follows the minutes on the minute, and says the new day once at midnight', () => {
    const time = fakeTime(kStart);
    const minutes = [];
    const days = [];
    const watch = new DayWatch({ ...time, onMinute: (now) => minutes.push(now), onNewDay: (date) => days.push(date) });
    watch.follow({ minutes: true });
    assert.deepEqual(time.pending(), [kStart + 30000]);
    time.run(3 * 60000);
    assert.deepEqual(minutes.map((now) => (now - kStart) / 1000), [30, 90, 150]);
    assert.deepEqual(days, ['2026-12-14']);
    assert.equal(time.pending().length, 1);
  });

  it('without the minutes, keeps one timer, for midnight', () => {
    const time = fakeTime(kStart);
    const days = [];
    const watch = new DayWatch({ ...time, onMinute: () => assert.fail('no minute'), onNewDay: (date) => days.push(date) });
    watch.follow({ minutes: false });
    assert.deepEqual(time.pending(), [Date.parse('2026-12-14T00:00:00+09:00')]);
    time.run(36 * 3600000);
    assert.deepEqual(days, ['2026-12-14', '2026-12-15']);
    watch.stop();
    assert.deepEqual(time.pending(), []);
  });

  it('finds the new day when it looks, after timers that ran late', () => {
    const time = fakeTime(kStart);
    const days = [];
    const watch = new DayWatch({ ...time, onNewDay: (date) => days.push(date) });
    watch.follow({ minutes: false });
    assert.equal(watch.check(), false);
    time.jump(2 * 3600000);  // A hidden page's timer has not fired yet.
    assert.equal(watch.check(), true);
    assert.equal(watch.check(), false);
    time.run(0);
    assert.deepEqual(days, ['2026-12-14']);
  });
});
