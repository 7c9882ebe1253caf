// What the page does with the time while it is open: at the start of each
// minute, while it shows when the next board comes, it says so anew; and
// when the player's date changes (at midnight, or as the page finds on
// coming back into sight, since a hidden page's timers run late), it shows
// the new day. One timer at a time, and none between midnights but the
// one for midnight. Tested under Node with a fake clock and timers.
import { localDate, nextMidnight } from './calendar.js';

const kMinute = 60000;

export class DayWatch {
  #now;
  #timers;
  #onMinute;
  #onNewDay;
  #date;
  #minutes = false;
  #timer = null;

  // `now()` gives the moment in ms; `timers` has setTimeout and
  // clearTimeout (the window's by default); `onMinute(now)` is called at
  // the start of each minute while minutes are followed, and
  // `onNewDay(date)` when the player's date has changed, with the new one.
  constructor({ now = () => Date.now(), timers = globalThis, onMinute = () => {}, onNewDay = () => {} } = {}) {
    this.#now = now;
    this.#timers = timers;
    this.#onMinute = onMinute;
    this.#onNewDay = onNewDay;
    this.#date = localDate(now());
  }

  // Follows the minutes if `minutes`, else only the change of date, from
  // now on.
  follow({ minutes }) {
    this.#minutes = minutes;
    this.#schedule();
  }

  // Stops following anything.
  stop() {
    this.#timers.clearTimeout(this.#timer);
    this.#timer = null;
  }

  // Calls onNewDay if the date has changed since it last looked. Returns
  // whether it had.
  check() {
    const date = localDate(this.#now());
    if (date === this.#date) return false;
    this.#date = date;
    this.#onNewDay(date);
    return true;
  }

  #schedule() {
    this.stop();
    const now = this.#now();
    const next = this.#minutes ? now - (now % kMinute) + kMinute : nextMidnight(now);
    this.#timer = this.#timers.setTimeout(() => this.#tick(), next - now);
  }

  #tick() {
    this.#timer = null;
    this.check();
    if (this.#minutes) this.#onMinute(this.#now());
    if (this.#timer === null) this.#schedule();
  }
}
