// Runs every test file of this folder (see files.mjs) under Node's test
// runner, with the arguments given (such as --test-name-pattern): a new
// test file runs with the rest as soon as it exists.
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { testFiles } from './files.mjs';

const folder = fileURLToPath(new URL('.', import.meta.url));
const { status, signal } = spawnSync(process.execPath, ['--test', ...process.argv.slice(2), ...testFiles(folder)], {
  stdio: 'inherit',
});
process.exit(signal ? 1 : status);
