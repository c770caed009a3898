// What the tests of the web edition share: the console program run on a
// code.txt (one at a time, or thousands from shell loops), its ending read
// off what it shows, the node build of the page's binding, the generated
// words, and the tally every test closes with.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const defaults = {
  page: path.join(root, 'build-web/talmivo.html'),
  nodeModule: path.join(root, 'build-web/web/talmivo_node.js'),
  native: path.join(root, 'build/talmivo'),
};

// The report as it reads: Windows-1251 with CR LF to text with LF.
const cp1251 = new TextDecoder('windows-1251');
const reportText = (bytes) => cp1251.decode(bytes).replace(/\r\n/g, '\n');

// The native ending, from what the console program shows.
function nativeEnding(console, report) {
  if (report === null) return 'rejected';
  const text = reportText(report);
  const last = text.trimEnd().split('\n').pop();
  if (last === 'Синдром равен 0, значит ошибок нет.') return 'no_errors';
  if (last === 'Ура! Синдром равен 0, значит декодировали верно.') return 'corrected';
  if (text.includes('\nПравильное решение, получено перебором\n')) return 'searched';
  if (last.startsWith('Перебором не найдено слово')) return 'search_failed';
  if (/\nОй! (sigma|omega) по методу Сугиямы не равна/.test(text)) return 'key_mismatch';
  if (/\nError\npress enter to exit \.\.\.\n$/.test(console)) return 'roots_failed';
  return `unknown (console ends ${JSON.stringify(console.slice(-40))})`;
}

// The console program on one code.txt: its report bytes (null if none),
// exit status and ending.
function runNative(nativePath, content) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-native-'));
  try {
    fs.writeFileSync(path.join(dir, 'code.txt'), content);
    const run = spawnSync(nativePath, [], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    const solution = path.join(dir, 'solution.txt');
    const report = fs.existsSync(solution) ? fs.readFileSync(solution) : null;
    return { status: run.status, report, ending: nativeEnding(run.stdout.toString('latin1'), report) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The same for many contents, each in its own folder under dir, from shell
// loops, one per core (a spawn per run from node would take most of the
// time).
async function runNativeAll(nativePath, dir, contents) {
  const dirs = contents.map((content, i) => {
    const d = path.join(dir, String(i));
    fs.mkdirSync(d);
    fs.writeFileSync(path.join(d, 'code.txt'), content);
    return d;
  });
  const loop = 'while IFS= read -r d; do ' +
    '(cd "$d" && exec "$0" </dev/null >console.txt 2>stderr.txt); echo $? >"$d/status.txt"; done';
  const loops = Math.max(1, os.availableParallelism?.() ?? os.cpus().length);
  await Promise.all(Array.from({ length: loops }, (_, k) => new Promise((resolve, reject) => {
    const share = dirs.filter((_, i) => i % loops === k);
    const sh = spawn('sh', ['-c', loop, nativePath], { stdio: ['pipe', 'inherit', 'inherit'] });
    sh.on('error', reject);
    sh.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`a native loop ended with ${code}`))));
    sh.stdin.end(share.join('\n') + '\n');
  })));
  return dirs.map((d) => {
    const solution = path.join(d, 'solution.txt');
    const report = fs.existsSync(solution) ? fs.readFileSync(solution) : null;
    const console = fs.readFileSync(path.join(d, 'console.txt'), 'latin1');
    return {
      status: Number(fs.readFileSync(path.join(d, 'status.txt'), 'utf8')),
      report,
      ending: nativeEnding(console, report),
    };
  });
}

// The node build of the binding, loaded.
async function loadNodeCore(modulePath) {
  const made = require(modulePath)();
  return typeof made.then === 'function' ? made : made.ready;
}

// A small seeded generator, so that a failure can be replayed.
function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Lines of code.txt from a seed: exercises with 0..3 errors, then words of
// random symbols (mostly more than three errors: the failing endings).
// [{name, line}], the line without its line end.
function generatedLines(core, seed, exercises, randomWords) {
  const random = mulberry32(seed);
  const lines = [];
  for (let i = 0; i < exercises; ++i) {
    const e = core.exercise(-1, i % 4, Math.floor(random() * 2 ** 32));
    lines.push({ name: `exercise ${e.line} (${e.errorCount} errors)`, line: e.line });
  }
  for (let i = 0; i < randomWords; ++i) {
    let line = '';
    for (let k = 0; k < 15; ++k) line += '0123456789ABCDEF'[Math.floor(random() * 16)];
    line += ' ' + 'ABCDEFGHIJ'[Math.floor(random() * 10)];
    lines.push({ name: `random ${line}`, line });
  }
  return lines;
}

// The page tests' arguments: [page] [native-program], the node build beside
// the page, and the page's URL. Stops with status 2 when a file is missing.
function pageArgs(name, more = [], hint = '') {
  const page = path.resolve(process.argv[2] || defaults.page);
  const args = {
    pagePath: page,
    pageUrl: 'file://' + page,
    nativePath: path.resolve(process.argv[3] || defaults.native),
    nodeModule: path.join(path.dirname(page), 'web/talmivo_node.js'),
  };
  for (const file of [args.pagePath, args.nativePath, args.nodeModule, ...more]) {
    if (!fs.existsSync(file)) {
      console.error(`${name}: ${file} is missing (make web; make build${hint})`);
      process.exit(2);
    }
  }
  return args;
}

// Every test's tally and its closing line "NAME: N passed, N failed";
// run(main) counts an error that main throws as one more failure.
function tally(name) {
  const t = {
    passed: 0,
    failed: 0,
    check(what, ok, detail) {
      if (ok) {
        ++t.passed;
      } else {
        ++t.failed;
        console.log(`FAIL ${what}${detail ? ': ' + detail : ''}`);
      }
      return ok;
    },
    close() {
      console.log(`${name}: ${t.passed} passed, ${t.failed} failed`);
      process.exitCode = t.failed ? 1 : 0;
    },
    run(main) {
      main().then(t.close, (error) => {
        console.error(error);
        ++t.failed;
        t.close();
        process.exit();
      });
    },
  };
  return t;
}

module.exports = {
  defaults, reportText, nativeEnding, runNative, runNativeAll, loadNodeCore, generatedLines, pageArgs, tally,
};
