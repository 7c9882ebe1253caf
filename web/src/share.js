// Sharing a line and an address: with the browser's share sheet where it
// offers one (as phones do), else by copying, with the clipboard's own
// interface where the browser offers it and, where it does not or
// refuses, with the older command that copies a selection.

// Returns a promise that `text` was copied; it rejects if the browser
// would not copy it.
export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch {
    // Not offered, or not allowed here: try the selection.
  }
  const field = document.createElement('textarea');
  field.value = text;
  field.setAttribute('readonly', '');
  field.className = 'visually-hidden';
  document.body.append(field);
  const focused = document.activeElement;
  // The command may throw, or be gone from a later browser: the field goes
  // whatever happens.
  let copied = false;
  try {
    field.select();
    copied = document.execCommand('copy');
  } finally {
    field.remove();
    focused?.focus();
  }
  if (!copied) throw new Error('not copied');
}

// Returns true where the browser offers its own share sheet, as phones do.
export const canShare = () => typeof navigator.share === 'function';

// Shares `text`, and `url` if given (an address for a friend to open):
// with the browser's share sheet where it offers one, else by copying both.
// Returns a promise of 'shared', 'copied', or 'cancelled' if the player
// closed the share sheet; it rejects if neither way worked.
export async function share({ text, url }) {
  if (canShare()) {
    try {
      await navigator.share(url ? { text, url } : { text });
      return 'shared';
    } catch (error) {
      if (error?.name === 'AbortError') return 'cancelled';
      // Refused here (as without a tap just before): copy instead.
    }
  }
  await copyText(url ? `${text}\n${url}` : text);
  return 'copied';
}
