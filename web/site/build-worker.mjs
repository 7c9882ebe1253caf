// The site's service worker as built: site/worker.js, bundled with what
// it is to keep, under a version that names all of it.
import { createHash } from 'node:crypto';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const kWorkerModule = fileURLToPath(new URL('worker.js', import.meta.url));
const kWeb = fileURLToPath(new URL('..', import.meta.url));

const sha256 = (text) => createHash('sha256').update(text).digest('hex');

// Returns { version, script }: the worker's script, which serves the site
// of `files` (pairs of a file's name and the SHA-256 of its bytes, in hex)
// whose page is `page`, with the code of the module `worker` (site/worker.js
// unless given), built for the browsers `target` (as esbuild names them);
// and its version, 16 hex digits. The version is the digest of the script
// as built without it: a change to any file, or to the worker's own code,
// makes a new version, and so a cache of its own. Depends on nothing but
// its inputs. Rejects if the worker does not build.
export async function buildWorker({ page, files, target, worker = kWorkerModule }) {
  const build = async (version) => {
    const built = await esbuild.build({
      stdin: {
        contents:
          `import { serveSite } from ${JSON.stringify(worker)};\n` +
          `serveSite(self, ${JSON.stringify({ version, page, files })});\n`,
        resolveDir: kWeb,
        sourcefile: 'sw.js',
      },
      bundle: true,
      format: 'iife',
      target,
      write: false,
      absWorkingDir: kWeb,
      logLevel: 'warning',
    });
    return built.outputFiles[0].text;
  };
  const version = sha256(await build('')).slice(0, 16);
  return { version, script: await build(version) };
}
