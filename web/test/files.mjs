// The test files of a folder: every *.test.mjs in it, by name, with their
// paths. The helpers beside them (harness.mjs, chromium.mjs, ...) are not
// tests.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

// Returns the paths of the test files in `folder`, sorted by name.
export function testFiles(folder) {
  return readdirSync(folder)
    .filter((name) => name.endsWith('.test.mjs'))
    .sort()
    .map((name) => join(folder, name));
}
