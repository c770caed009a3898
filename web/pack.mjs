// The module's bytes as the page carries them: deflated by zopfli (a
// tenth smaller than zlib's best), checked by inflating them back with the
// page's own unpack(), and written in unpack.mjs's base 85.
//   node web/pack.mjs module.wasm   (the text on standard output)
import fs from 'fs';
import zopfli from '@gfx/zopfli';
import { ALPHABET, unpack } from './unpack.mjs';

export function toText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 4) {
    const k = Math.min(4, bytes.length - i);
    let n = 0;
    for (let j = 0; j < 4; ++j) n = n * 256 + (j < k ? bytes[i + j] : 0);
    let group = '';
    for (let j = 0; j < 5; ++j, n = Math.floor(n / 85)) group = ALPHABET[n % 85] + group;
    text += k === 4 ? group : group.slice(0, k + 1);
  }
  return text;
}

export async function pack(bytes) {
  const deflated = await zopfli.deflateAsync(bytes, { numiterations: 15 });
  const text = toText(deflated);
  if (!Buffer.from(unpack(text)).equals(Buffer.from(bytes))) throw new Error('the packed module does not unpack');
  return text;
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fs.realpathSync(new URL(import.meta.url))) {
  process.stdout.write(await pack(fs.readFileSync(process.argv[2])));
}
