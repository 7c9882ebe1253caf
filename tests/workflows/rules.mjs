// The project's rules for its workflows, which actionlint does not check:
// every action pinned, the least permissions, and a concurrency group.
import { parse } from 'yaml';

// An action at a full commit SHA or an exact version (v4, v4.2, v4.2.2);
// a branch or a moving tag such as "main" or "latest" is not a pin.
const kPinned = /^[\w.-]+\/[\w./-]+@(?:[0-9a-f]{40}|v\d+(?:\.\d+){0,2})$/;

const steps = (job) => (Array.isArray(job.steps) ? job.steps : []);
const deploysPages = (job) =>
  steps(job).some((step) => /^actions\/deploy-pages(@|$)/.test(step.uses ?? ''));
const attachesToRelease = (job) =>
  steps(job).some((step) => /\bgh release (create|upload)\b/.test(step.run ?? ''));

// The scopes a job may write, each with what the job must do to need it.
const kWrites = {
  pages: { why: 'deploys to Pages', needs: deploysPages },
  'id-token': { why: 'deploys to Pages', needs: deploysPages },
  contents: { why: 'attaches files to a release', needs: attachesToRelease },
};

// What a job's `permissions` grant, as { scope: access }; `read-all` and
// `write-all` as the scope "*".
function grants(permissions) {
  if (permissions === undefined || permissions === null) return {};
  if (typeof permissions === 'string') return { '*': permissions.replace(/-all$/, '') };
  return permissions;
}

// The rules that the workflow `text` breaks, one sentence each; none for a
// workflow that keeps them all. YAML that does not parse breaks them all
// at once, as one sentence.
export function ruleBreaches(text) {
  let workflow;
  try {
    workflow = parse(text);
  } catch (error) {
    return [`it does not parse: ${error.message.split('\n')[0]}`];
  }
  const breaches = [];
  const top = workflow?.permissions;
  const topGrants = grants(top);
  const topScopes = Object.keys(topGrants);
  if (
    top === undefined ||
    topScopes.some((scope) => scope !== 'contents' || topGrants[scope] !== 'read')
  ) {
    breaches.push('its top-level permissions are not {} or { contents: read }');
  }
  if (!workflow?.concurrency?.group && typeof workflow?.concurrency !== 'string') {
    breaches.push('it has no concurrency group');
  }
  for (const [name, job] of Object.entries(workflow?.jobs ?? {})) {
    for (const [scope, access] of Object.entries(grants(job.permissions))) {
      if (access !== 'write') continue;
      const rule = kWrites[scope];
      if (!rule) {
        breaches.push(`job ${name} may write ${scope === '*' ? 'everything' : scope}`);
      } else if (!rule.needs(job)) {
        breaches.push(`job ${name} may write ${scope} but never ${rule.why}`);
      }
    }
    const uses = [job.uses, ...steps(job).map((step) => step.uses)].filter(Boolean);
    for (const action of uses) {
      if (!action.startsWith('./') && !kPinned.test(action)) {
        breaches.push(`job ${name} uses ${action}, not pinned to a commit or a version`);
      }
    }
  }
  return breaches;
}
