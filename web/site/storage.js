// The page's storage: the browser's localStorage, under the game's keys.
// A write says whether it was kept; a full or refused storage (a private
// window) is reported by the caller, never called saved.

const prefix = 'bramblox.';

export function readKept(key) {
  try {
    return globalThis.localStorage.getItem(prefix + key);
  } catch {
    return null;
  }
}

// What a write came to.
export const Kept = { Kept: 0, Full: 1, Refused: 2 };

export function write(key, value) {
  try {
    globalThis.localStorage.setItem(prefix + key, value);
    return globalThis.localStorage.getItem(prefix + key) === value ? Kept.Kept : Kept.Refused;
  } catch (error) {
    return error && error.name === 'QuotaExceededError' ? Kept.Full : Kept.Refused;
  }
}

export function keep(key, value) {
  return write(key, value) === Kept.Kept;
}

export function forget(key) {
  try {
    globalThis.localStorage.removeItem(prefix + key);
  } catch {
    // Nothing kept there can be read either.
  }
}
