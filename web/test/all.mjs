// Runs every test file of this folder, *.test.mjs, under Node's test
// runner, in the order of their names, with the arguments given (such as
// --test-only); a new test file runs with the rest as soon as it exists.
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const folder = fileURLToPath(new URL('.', import.meta.url));
const files = readdirSync(folder)
  .filter((name) => name.endsWith('.test.mjs'))
  .sort()
  .map((name) => `${folder}${name}`);
const { status, signal } = spawnSync(process.execPath, ['--test', ...process.argv.slice(2), ...files], {
  stdio: 'inherit',
});
process.exit(signal ? 1 : status);
