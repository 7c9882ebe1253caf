// What the page asks of the browser besides its own elements: its local
// storage, where it lets the page have it, the browser's offer to keep
// that storage, and a file to download.

// Returns the browser's local storage, or null where reaching it throws
// (storage turned off, or a page that may not have any).
export function localStorageIfAny() {
  try {
    return window.localStorage ?? null;
  } catch {
    return null;
  }
}

// Returns a function that asks the browser to keep the page's storage
// rather than clear it when room runs short (navigator.storage.persist,
// which returns a promise), or null where the browser offers none.
export function persistIfAny() {
  try {
    const storage = navigator.storage;
    return typeof storage?.persist === 'function' ? () => storage.persist() : null;
  } catch {
    return null;
  }
}

// Downloads `text` as a file named `name`, of the type `type`.
export function download(name, text, type = 'text/csv') {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // Once the browser has taken the file.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
