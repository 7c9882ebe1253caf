// Time zones for the tests of dates on the player's calendar: Node reads
// TZ again whenever it is set, so one process can try several zones.
import { after, before } from 'node:test';

// The zones the calendar is tried in: one without summer time east of UTC
// and west of it in summer, two with it, on either side of the equator.
export const kZones = ['UTC', 'Asia/Tokyo', 'America/Los_Angeles', 'Pacific/Auckland'];

// Returns what `run` returns, run with the runtime's clock in time zone
// `zone`; the zone is put back after it.
export function underZone(zone, run) {
  const saved = process.env.TZ;
  process.env.TZ = zone;
  try {
    return run();
  } finally {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  }
}

// Runs the tests of the suite that calls it with the runtime's clock in
// time zone `zone`, and puts the zone back after them.
export function inZone(zone) {
  let saved;
  before(() => {
    saved = process.env.TZ;
    process.env.TZ = zone;
  });
  after(() => {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  });
}
