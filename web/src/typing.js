// What a piece of typed or pasted text sends to the game, as a terminal in
// canonical mode sends it: each line that a line end closes, one after
// another, and the rest, which stays on the answer line to be edited. Pure,
// tested under Node.

// Returns `text` (typed, or pasted from a file of any origin) as { lines,
// rest }: `lines`, the lines that a line end (CR, LF or CR LF) closes, in
// order and without their line ends, and `rest`, the text after the last
// line end.
export function linesOf(text) {
  const lines = text.split(/\r\n|\r|\n/);
  const rest = lines.pop();
  return { lines, rest };
}
