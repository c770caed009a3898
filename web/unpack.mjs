// How the page gets its module back: the text that pack.mjs made at build
// time turned into the deflated bytes, and those inflated by fflate's
// inflateSync (the only part of fflate the page carries). esbuild bundles
// this file into the page as the global talmivoUnpack.
import { inflateSync } from 'fflate';

// Base 85: 5 characters for 4 bytes, where base64 takes 5.33. Printable
// ASCII without the characters a quoted script string or the HTML parser
// would read otherwise (" ' < \ `), so no </script or <!-- can appear.
export const ALPHABET = (() => {
  let digits = '';
  for (let c = 33; c < 127 && digits.length < 85; ++c) {
    if (!'"\'<\\`'.includes(String.fromCharCode(c))) digits += String.fromCharCode(c);
  }
  return digits;
})();

// The bytes of text: each group of 5 digits a big-endian 32-bit number; a
// last group of k+1 digits holds k bytes (padded with the highest digit).
export function fromText(text) {
  const value = new Uint8Array(128);
  for (let i = 0; i < 85; ++i) value[ALPHABET.charCodeAt(i)] = i;
  const tail = text.length % 5;
  const bytes = new Uint8Array(Math.floor(text.length / 5) * 4 + (tail ? tail - 1 : 0));
  for (let i = 0, j = 0; i < text.length; i += 5) {
    let n = 0;
    for (let k = i; k < i + 5; ++k) n = n * 85 + (k < text.length ? value[text.charCodeAt(k)] : 84);
    for (let shift = 24; shift >= 0 && j < bytes.length; shift -= 8) bytes[j++] = n >>> shift & 255;
  }
  return bytes;
}

export function unpack(text) {
  return inflateSync(fromText(text));
}
