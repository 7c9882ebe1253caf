// The project's GitHub workflows. actionlint finds nothing in any of them,
// and finds every fault planted in them or in a small fixture, so that a
// linter that checks nothing fails here too. Each keeps the project's
// rules: actions pinned, the least permissions, a concurrency group.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { isMap, isScalar, parseDocument } from 'yaml';
import { formatFinding, lintWorkflow } from './actionlint.mjs';
import { ruleBreaches } from './rules.mjs';

const kWorkflows = new URL('../../.github/workflows/', import.meta.url);
const kFixture = await readFile(new URL('fixture.yml', import.meta.url), 'utf8');

const workflows = await Promise.all(
  (await readdir(kWorkflows))
    .filter((name) => /\.ya?ml$/.test(name))
    .sort()
    .map(async (name) => ({ name, text: await readFile(new URL(name, kWorkflows), 'utf8') })),
);

const findings = async (text, name) =>
  (await lintWorkflow(text, name)).map((finding) => formatFinding(name, finding));

// `text` with its one `from` replaced by `to`; fails if `from` is not
// there exactly once, since the fault would then not be where meant.
function plant(text, from, to) {
  assert.equal(text.split(from).length, 2, `"${from}" is not in the text exactly once`);
  return text.replace(from, () => to);
}

test('the workflows that test, publish the site and release are there', () => {
  const names = workflows.map((workflow) => workflow.name);
  assert.deepEqual(
    ['release.yml', 'site.yml', 'tests.yml'].filter((name) => !names.includes(name)),
    [],
  );
});

test('actionlint finds nothing in any workflow', async (t) => {
  for (const { name, text } of workflows) {
    await t.test(name, async () => assert.deepEqual(await findings(text, name), []));
  }
});

test('actionlint finds each fault planted in the fixture', async (t) => {
  const kFaults = [
    { fault: 'none', from: 'name: Fixture', to: 'name: Fixture', finding: null },
    {
      fault: 'a typo in an input of actions/checkout',
      from: 'fetch-depth: 1',
      to: 'fetch-depht: 1',
      finding: /input "fetch-depht" is not defined in action "actions\/checkout@v4"/,
    },
    {
      fault: 'a typo in an input of actions/upload-pages-artifact',
      from: 'path: site',
      to: 'pathh: site',
      finding: /input "pathh" is not defined in action "actions\/upload-pages-artifact@v3"/,
    },
    {
      fault: 'an output that the action does not have',
      from: 'outputs.page_url',
      to: 'outputs.page_ulr',
      finding: /property "page_ulr" is not defined/,
    },
    {
      fault: 'a property that the context does not have',
      from: 'github.ref_name',
      to: 'github.ref_nmae',
      finding: /property "ref_nmae" is not defined/,
    },
    {
      fault: 'a job that needs a job not there',
      from: 'needs: build',
      to: 'needs: biuld',
      finding: /needs job "biuld" which does not exist/,
    },
    {
      fault: 'a permission that does not exist',
      from: 'id-token: write',
      to: 'id_token: write',
      finding: /unknown permission scope "id_token"/,
    },
    {
      fault: 'a runner that does not exist',
      from: 'ubuntu-24.04',
      to: 'ubuntu-24.40',
      finding: /label "ubuntu-24\.40" is unknown/,
    },
    {
      fault: 'YAML that does not parse',
      from: 'branches: [main]',
      to: 'branches: [main',
      finding: /could not parse as YAML/,
    },
  ];
  for (const { fault, from, to, finding } of kFaults) {
    await t.test(fault, async () => {
      const found = await findings(plant(kFixture, from, to), 'fixture.yml');
      if (finding === null) {
        assert.deepEqual(found, []);
      } else {
        assert.ok(
          found.some((line) => finding.test(line)),
          `${finding} not among ${JSON.stringify(found, null, 2)}`,
        );
      }
    });
  }
});

// Every input given to an action in `text`: the action, the input's name
// and where the name starts in the text.
function actionInputs(text) {
  const inputs = [];
  const jobs = parseDocument(text).get('jobs');
  for (const job of isMap(jobs) ? jobs.items : []) {
    const steps = job.value.get('steps');
    for (const step of steps?.items ?? []) {
      const given = step.get('with');
      if (!isMap(given)) continue;
      for (const { key } of given.items) {
        if (isScalar(key)) {
          inputs.push({ action: step.get('uses'), input: key.value, at: key.range[0] });
        }
      }
    }
  }
  return inputs;
}

// actionlint knows the inputs only of the actions, at the versions, that
// it was built with, and lets any input of another pass: an action moved
// to a version it does not know fails here instead of going unchecked.
test('actionlint finds a typo in every input given to an action in the workflows', async (t) => {
  let typos = 0;
  for (const { name, text } of workflows) {
    for (const { action, input, at } of actionInputs(text)) {
      const typo = input + input.at(-1);
      await t.test(`${name}: ${action} with ${typo}`, async () => {
        const withTypo = text.slice(0, at) + typo + text.slice(at + input.length);
        const found = await findings(withTypo, name);
        const expected = `input "${typo}" is not defined in action "${action}"`;
        assert.ok(
          found.some((line) => line.includes(expected)),
          `actionlint does not check the inputs of ${action}: ${JSON.stringify(found)}`,
        );
      });
      typos += 1;
    }
  }
  assert.ok(typos > 0, 'no workflow gives an action any input');
});

test('every workflow keeps the rules', async (t) => {
  for (const { name, text } of workflows) {
    await t.test(name, () => assert.deepEqual(ruleBreaches(text), []));
  }
});

test('each rule finds its fault planted in the fixture', async (t) => {
  const kBreaches = [
    { breach: 'none', from: 'name: Fixture', to: 'name: Fixture', found: [] },
    {
      breach: 'no top-level permissions',
      from: 'permissions: {}\n',
      to: '',
      found: ['its top-level permissions are not {} or { contents: read }'],
    },
    {
      breach: 'top-level write permissions',
      from: 'permissions: {}',
      to: 'permissions:\n  contents: write',
      found: ['its top-level permissions are not {} or { contents: read }'],
    },
    {
      breach: 'no concurrency group',
      from: 'concurrency:\n  group: fixture\n  cancel-in-progress: false\n',
      to: '',
      found: ['it has no concurrency group'],
    },
    {
      breach: 'Pages written by a job that does not deploy',
      from: 'contents: read',
      to: 'contents: read\n      pages: write',
      found: ['job build may write pages but never deploys to Pages'],
    },
    {
      breach: 'contents written by a job that attaches nothing',
      from: 'id-token: write',
      to: 'id-token: write\n      contents: write',
      found: ['job deploy may write contents but never attaches files to a release'],
    },
    {
      breach: 'a job that may write everything',
      from: 'permissions:\n      contents: read',
      to: 'permissions: write-all',
      found: ['job build may write everything'],
    },
    {
      breach: 'an action on a branch',
      from: 'actions/checkout@v4',
      to: 'actions/checkout@main',
      found: ['job build uses actions/checkout@main, not pinned to a commit or a version'],
    },
    {
      breach: 'an action with no version',
      from: 'actions/deploy-pages@v4',
      to: 'actions/deploy-pages',
      found: ['job deploy uses actions/deploy-pages, not pinned to a commit or a version'],
    },
  ];
  for (const { breach, from, to, found } of kBreaches) {
    await t.test(breach, () => assert.deepEqual(ruleBreaches(plant(kFixture, from, to)), found));
  }
});
