// What `npm test` runs: every test file of web/test, found by its name, so
// that a new one runs with the rest without being listed anywhere.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { testFiles } from './files.mjs';

describe('npm test', () => {
  it('runs the test runner over every *.test.mjs of the folder, and nothing else', async () => {
    const { scripts } = JSON.parse(await readFile(new URL('../package.json', import.meta.url), 'utf8'));
    assert.equal(scripts.test, 'node test/all.mjs');
    const folder = await mkdtemp(join(tmpdir(), 'tessan-tests-'));
    for (const name of ['b.test.mjs', 'a.test.mjs', 'harness.mjs', 'notes.test.md']) {
      await writeFile(join(folder, name), '');
    }
    assert.deepEqual(testFiles(folder), [join(folder, 'a.test.mjs'), join(folder, 'b.test.mjs')]);
    await rm(folder, { recursive: true, force: true });
    // This file is among those of its own folder.
    assert.ok(testFiles(fileURLToPath(new URL('.', import.meta.url))).includes(fileURLToPath(import.meta.url)));
  });
});
