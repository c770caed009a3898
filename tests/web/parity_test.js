#!/usr/bin/env node
// Parity of the web edition with the console program: the node build of the
// page's binding and the native program get the same code.txt, and the
// report bytes, the exit status and the ending must agree. The native
// ending is read off what the program shows (its console and the last lines
// of its report), so the binding's ending names are checked against the
// program itself, not against the binding's own code. Each content is also
// decoded as the page hands it over: as typed text, which must be accepted
// and refused alike, and as a file cut to the bytes the decoder reads
// (codeFilePrefix), which must change nothing.
//
//   node tests/web/parity_test.js [node-module] [native-program]
// Defaults: build-web/web/talmivo_node.js and build/talmivo.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { defaults, reportText, runNativeAll, loadNodeCore, generatedLines, tally } = require('./native');

const modulePath = path.resolve(process.argv[2] || defaults.nodeModule);
const nativePath = path.resolve(process.argv[3] || defaults.native);

// Generated words: exercises with 0..3 errors, and words of random symbols
// (mostly more than three errors: the failing endings).
const EXERCISES = 2000;
const RANDOM_WORDS = 1000;
const SEED = 20261222;

// Lines whose ending is known; every ending, the refusals of code.txt.
const TABLE = [
  { name: 'worked example', content: '00000C000070030 C\n', ending: 'corrected' },
  { name: 'no line end', content: '00000C000070030 C', ending: 'corrected' },
  { name: 'CR LF and Ctrl-Z', content: '00000C000070030 C\r\n\x1a', ending: 'corrected' },
  { name: 'text after the type letter', content: '00000C000070030 CXYZ\nsecond line\n', ending: 'corrected' },
  { name: 'one error', content: '000000001BF57AD B\n', ending: 'corrected' },
  { name: 'zero word', content: '000000000000000 A\n', ending: 'no_errors' },
  { name: 'a codeword', content: 'FEDCBA987654321 D\n', ending: 'no_errors' },
  { name: 'no three roots', content: '00000C000070031 C\n', ending: 'roots_failed' },
  { name: 'no cube root', content: '00000C000070033 C\n', ending: 'roots_failed' },
  { name: 'solvers disagree', content: '123456789ABCDEF A\n', ending: 'key_mismatch' },
  { name: 'search finds nothing', content: '0DD24CA5C3E6BC8 D\n', ending: 'search_failed' },
  // Refusals: column (0-based) and what was expected there.
  { name: 'lowercase digit', content: '00000c000070030 C\n', ending: 'rejected', column: 5, expected: 'hex_digit' },
  { name: 'lowercase type', content: '00000C000070030 c\n', ending: 'rejected', column: 16, expected: 'type_letter' },
  { name: 'tab for the blank', content: '00000C000070030\tC\n', ending: 'rejected', column: 15, expected: 'blank' },
  { name: 'missing blank', content: '00000C000070030C\n', ending: 'rejected', column: 15, expected: 'blank' },
  { name: 'short line', content: '00000C00007003\n', ending: 'rejected', column: 14, expected: 'hex_digit' },
  { name: 'digits only', content: '00000C000070030\n', ending: 'rejected', column: 15, expected: 'blank' },
  { name: 'no type letter', content: '00000C000070030 \n', ending: 'rejected', column: 16, expected: 'type_letter' },
  { name: 'empty file', content: '', ending: 'rejected', column: 0, expected: 'hex_digit' },
  {
    name: 'byte-order mark', content: '\ufeff00000C000070030 C\n', ending: 'rejected', column: 0,
    expected: 'hex_digit', byteOrderMark: true,
  },
  { name: 'type K', content: '00000C000070030 K\n', ending: 'rejected', column: 16, expected: 'type_letter' },
  { name: 'CR inside', content: '00000C0000700\r\n', ending: 'rejected', column: 13, expected: 'hex_digit' },
  { name: 'NUL byte', content: Buffer.from('00000C0000\x0070030 C\n', 'latin1'), ending: 'rejected', column: 10, expected: 'hex_digit' },
  { name: 'Windows-1251 letter', content: Buffer.from('00000C000070030 \xc0\n', 'latin1'), ending: 'rejected', column: 16, expected: 'type_letter' },
  // A character of four bytes in the last column: its name needs all of them.
  { name: 'emoji for the type', content: '00000C000070030 \u{1F600}\n', ending: 'rejected', column: 16, expected: 'type_letter' },
  { name: 'a long line refused', content: '00000C000070030  C and more text\n', ending: 'rejected', column: 16, expected: 'type_letter' },
];

// What the page shows of a run, for comparing two of them.
// The report's text: its sections, one after the other, as the page shows them.
const textOf = (web) => web.sections ? web.sections.map((s) => s.text).join('') : null;

const shownOf = (web) => JSON.stringify({ ...web, reportBytes: web.reportBytes && Array.from(web.reportBytes) });

// The decoded word and the error pattern as the native report states them:
// the correction's "code_t =" and "error  +" lines (15 fields each), or the
// search's "code_t" and "error " lines (significant coefficients only).
// Words as 15 hex digits, x^14 first; the pattern as [{symbol, value}].
function reportAnswer(text) {
  const lines = text.split('\n');
  const numbers = (line, label) => line.slice(label.length).trim().split(/ +/)
    .filter((f) => /^\d+$/.test(f)).map(Number);
  const word = (codes) => codes.map((c) => c.toString(16).toUpperCase()).join('').padStart(15, '0');
  const pattern = (codes) => codes.slice().reverse().map((value, i) => ({ symbol: i + 1, value }))
    .filter((c) => c.value !== 0);
  const search = lines.indexOf('Правильное решение, получено перебором');
  if (search >= 0) {
    return {
      decoded: word(numbers(lines[search + 3], 'code_t')),
      changes: pattern(numbers(lines[search + 2], 'error ')),
    };
  }
  const fixed = lines.findIndex((l) => l.startsWith('code_t ='));
  if (fixed >= 0) {
    return {
      decoded: word(numbers(lines[fixed], 'code_t =').slice(0, 15)),
      changes: pattern(numbers(lines[fixed - 1], 'error  +').slice(0, 15)),
    };
  }
  return null;
}

async function main() {
  for (const file of [modulePath, nativePath]) {
    if (!fs.existsSync(file)) {
      console.error(`parity: ${file} is missing (make web; make build)`);
      process.exit(2);
    }
  }
  const core = await loadNodeCore(modulePath);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-parity-'));

  const cases = TABLE.map((c) => ({ ...c, content: Buffer.from(c.content) }));
  for (let type = 0; type < 10; ++type) {
    const e = core.exercise(type, 3, 1000 + type);
    cases.push({ name: `type ${e.type}, three errors`, content: Buffer.from(e.line + '\n'), ending: 'corrected' });
  }
  for (const g of generatedLines(core, SEED, EXERCISES, RANDOM_WORDS)) {
    cases.push({ name: g.name, content: Buffer.from(g.line + '\n') });
  }

  const seen = new Set();
  const t = tally('parity');
  const endings = {};
  const started = process.hrtime.bigint();
  const natives = await runNativeAll(nativePath, dir, cases.map((c) => c.content));
  const nativeSeconds = Number(process.hrtime.bigint() - started) / 1e9;
  for (const [i, c] of cases.entries()) {
    const problems = [];
    const web = core.decode(new Uint8Array(c.content));
    const native = natives[i];
    if (shownOf(core.decode(new Uint8Array(c.content.subarray(0, core.codeFilePrefix)))) !== shownOf(web)) {
      problems.push(`its first ${core.codeFilePrefix} bytes decode otherwise`);
    }
    // Typed, only the refusal's wording and its table may differ.
    const typed = core.decode(new Uint8Array(c.content), true);
    const sameAs = (r) => JSON.stringify(r && { column: r.column, expected: r.expected, found: r.found });
    if (typed.ending !== web.ending || typed.status !== web.status || textOf(typed) !== textOf(web) ||
        sameAs(typed.refusal) !== sameAs(web.refusal) || (typed.refusal && typed.refusal.source !== 'typed')) {
      problems.push(`typed: ${typed.ending} ${typed.status} ${sameAs(typed.refusal)}`);
    }
    const webStatus = web.status === -1 ? 255 : web.status;
    if (webStatus !== native.status) problems.push(`status ${web.status}, native ${native.status}`);
    if (web.ending !== native.ending) problems.push(`ending ${web.ending}, native ${native.ending}`);
    if (c.ending && web.ending !== c.ending) problems.push(`ending ${web.ending}, expected ${c.ending}`);
    if (web.ending === 'rejected') {
      if (native.report !== null) problems.push('native wrote a report for a refused line');
      if (!web.refusal || !web.refusal.text) problems.push('no reason for the refusal');
      else {
        if (c.column !== undefined && web.refusal.column !== c.column) {
          problems.push(`refusal at column ${web.refusal.column}, expected ${c.column}`);
        }
        if (c.expected && web.refusal.expected !== c.expected) {
          problems.push(`refusal expects ${web.refusal.expected}, expected ${c.expected}`);
        }
        if (web.refusal.byteOrderMark !== Boolean(c.byteOrderMark)) problems.push('byte-order mark flag');
      }
    } else if (native.report === null) {
      problems.push('native wrote no report');
    } else {
      const bytes = Buffer.from(web.reportBytes);
      if (!bytes.equals(native.report)) {
        let at = 0;
        while (at < bytes.length && bytes[at] === native.report[at]) ++at;
        problems.push(`report bytes differ from byte ${at} (${bytes.length} vs ${native.report.length})`);
      }
      const text = reportText(native.report);
      if (textOf(web) !== text) problems.push('report text is not the report bytes as UTF-8 with LF');
      // The summary's words and errors are the ones the report ends with.
      const answer = web.ending === 'no_errors' ? { decoded: web.received, changes: [] }
        : ['corrected', 'searched'].includes(web.ending) ? reportAnswer(text) : null;
      const shown = web.decoded === null ? null : { decoded: web.decoded, changes: web.changes };
      if (JSON.stringify(shown) !== JSON.stringify(answer)) {
        problems.push(`summary ${JSON.stringify(shown)}, report ${JSON.stringify(answer)}`);
      }
    }
    endings[web.ending] = (endings[web.ending] || 0) + 1;
    // Each kind of fault once, and the first twenty in full.
    if (problems.length && (seen.has(problems[0]) && t.failed >= 20)) ++t.failed;
    else t.check(c.name, problems.length === 0, problems.join('; '));
    if (problems.length) seen.add(problems[0]);
  }
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  fs.rmSync(dir, { recursive: true, force: true });

  // Every ending must have been met, or the table has lost its coverage; but
  // searched: the algebra decodes every word within three symbols of a
  // codeword, which is all the search finds, so no line is known to end so.
  // One that did would be compared like the others.
  for (const e of ['corrected', 'no_errors', 'search_failed', 'key_mismatch', 'roots_failed', 'rejected']) {
    t.check(`coverage: a line ended ${e}`, endings[e] > 0);
  }
  console.log(`parity: ${cases.length} lines in ${seconds.toFixed(1)} s ` +
    `(${nativeSeconds.toFixed(1)} s of them native); endings ` +
    Object.entries(endings).map(([k, v]) => `${k} ${v}`).join(', '));
  t.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
