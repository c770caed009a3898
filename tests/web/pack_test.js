#!/usr/bin/env node
// The module as the page carries it: web/pack.mjs's text back into the very
// bytes by web/unpack.mjs, at every length of a last group, for the extreme
// values of a group, and for what zlib deflates; and no character in it that
// would end the page's script string or element.
//
//   node tests/web/pack_test.js
'use strict';

const crypto = require('crypto');
const path = require('path');
const zlib = require('zlib');
const { tally } = require('./native');

const t = tally('pack');
const check = t.check;
const web = path.join(__dirname, '..', '..', 'web');

async function main() {
  const { ALPHABET, fromText, unpack } = await import(path.join(web, 'unpack.mjs'));
  const { toText, pack } = await import(path.join(web, 'pack.mjs'));

  check('85 distinct digits', ALPHABET.length === 85 && new Set(ALPHABET).size === 85, ALPHABET);
  check('no digit a script string or the HTML parser reads otherwise', !/["'<\\`\s]/.test(ALPHABET),
    ALPHABET);

  const same = (a, b) => Buffer.from(a).equals(Buffer.from(b));
  const samples = [];
  for (let n = 0; n <= 13; ++n) {
    samples.push({ name: `${n} random bytes`, bytes: crypto.randomBytes(n) });
    samples.push({ name: `${n} bytes of 255`, bytes: Buffer.alloc(n, 255) });
    samples.push({ name: `${n} zero bytes`, bytes: Buffer.alloc(n, 0) });
  }
  for (const { name, bytes } of samples) {
    const text = toText(bytes);
    check(`${name}: 5 digits for 4 bytes, k+1 for a last k`,
      text.length === Math.floor(bytes.length / 4) * 5 + (bytes.length % 4 ? bytes.length % 4 + 1 : 0),
      `${text.length}`);
    check(`${name}: back to the same bytes`, same(fromText(text), bytes), JSON.stringify(text));
  }

  // fflate's inflateSync on what zlib deflates, stored and compressed blocks
  // alike, and zopfli's output (pack) on zlib's inflater.
  const module = Buffer.concat([crypto.randomBytes(3000), Buffer.from('ОШИБКА: '.repeat(500)), crypto.randomBytes(70001)]);
  for (const level of [0, 1, 6, 9]) {
    check(`zlib level ${level} unpacks`, same(unpack(toText(zlib.deflateRawSync(module, { level }))), module));
  }
  const text = await pack(module);
  check('pack: zlib inflates it', same(zlib.inflateRawSync(fromText(text)), module));
  check('pack: unpacks to the module', same(unpack(text), module));
  check('pack: smaller than zlib\'s best', fromText(text).length <= zlib.deflateRawSync(module, { level: 9 }).length,
    `${fromText(text).length}`);
  let refused = false;
  try {
    unpack(toText(crypto.randomBytes(64).fill(255, 0, 1)));
  } catch (e) {
    refused = true;
  }
  check('a text that is no deflate stream is refused, not unpacked into garbage', refused);
}

t.run(main);
