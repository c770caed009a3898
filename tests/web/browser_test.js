#!/usr/bin/env node
// The page in a real browser: Debian's chromium, headless, driven over the
// DevTools Protocol. First the core that every engine runs (page_core.js),
// then what only this test checks: the outline, code.txt opened as a file
// (CR LF, a byte-order mark, a stray byte, a gigabyte), ?code= links,
// exercises, the self-check in depth, axe-core on the page's states, the
// keyboard and its focus ring, the report one frame after the summary, a
// decoder that stops, and the figures: size, ready time, first and repeat
// worst-case decoding at normal speed and with the processor slowed four
// times (throttling exists only over this protocol), and the repeat one
// beside the native benchmark's. It fails on any console error and on any
// request besides the page itself and its own download. Screenshots at desktop and
// phone width go to build-web/ for a person to look at.
//
//   node tests/web/browser_test.js [page] [native-program]
// Defaults: build-web/talmivo.html and build/talmivo; CHROMIUM overrides
// the browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');
const CDP = require('chrome-remote-interface');
const { pageArgs, reportText, runNative, tally } = require('./native');
const { pageCore, inPage, WORKED } = require('./page_core');

const { pagePath, pageUrl, nativePath, nodeModule } = pageArgs('browser');
const shotDir = path.dirname(pagePath);
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const ONE_ERROR = '000000001BF57AD B';
// A random word that is not decodable: both passes of the search run in vain.
const WORST_CASE = '0DD24CA5C3E6BC8 D';

const t = tally('browser');
const check = t.check;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts chromium with a fresh profile; resolves to {child, port, profile}.
function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--no-default-browser-check',
    '--disable-features=Translate,OptimizationHints,MediaRouter',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=1280,900',
  ];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  // Its own process group, so that the browser and its helpers end together,
  // also when this test is stopped.
  const child = spawn(browserPath, args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const stop = () => {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch (e) { /* already gone */ }
  };
  process.on('exit', stop);
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => {
      stop();
      process.exit(1);
    });
  }
  return new Promise((resolve, reject) => {
    let err = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + err)), 30000);
    child.stderr.on('data', (data) => {
      err += data;
      const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(err);
      if (m) {
        clearTimeout(timer);
        resolve({ child, port: Number(m[1]), profile, stop });
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`chromium exited with ${code}:\n${err}`));
    });
  });
}

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The benchmark build's figure for the page's worst case natively, in ms
// (the median of a few repetitions); null without that build.
function nativeDecodeMs() {
  const bench = path.join(__dirname, '..', '..', 'build-bench', 'bench', 'talmivo_bench');
  if (!fs.existsSync(bench)) return null;
  const run = require('child_process').spawnSync(bench, ['--benchmark_filter=^BM_PageDecodeWorstCase$',
    '--benchmark_repetitions=5', '--benchmark_format=json'], { encoding: 'utf8' });
  if (run.status !== 0) return null;
  const times = JSON.parse(run.stdout).benchmarks.filter((b) => b.run_type === 'iteration')
    .map((b) => b.real_time * { ns: 1e-6, us: 1e-3, ms: 1 }[b.time_unit]);
  return times.length ? median(times) : null;
}

async function main() {
  const browser = await startBrowser();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-downloads-'));
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-files-'));
  let client;
  try {
    const target = (await CDP.List({ port: browser.port })).find((x) => x.type === 'page');
    client = await CDP({ port: browser.port, target });
    const { Page, Runtime, Network, Log, Input, DOM, Emulation, Browser, HeapProfiler } = client;

    const requests = [];
    const errors = [];
    Network.requestWillBeSent((e) => requests.push(e.request.url));
    Runtime.consoleAPICalled((e) => {
      if (e.type === 'error' || e.type === 'warning' || e.type === 'assert') {
        errors.push(`console.${e.type}: ` + e.args.map((a) => a.value ?? a.description).join(' '));
      }
    });
    Runtime.exceptionThrown((e) => errors.push('exception: ' + e.exceptionDetails.text +
      ' ' + (e.exceptionDetails.exception?.description ?? '')));
    Log.entryAdded((e) => {
      if (e.entry.level === 'error' || e.entry.level === 'warning') {
        errors.push(`log ${e.entry.level}: ${e.entry.text}`);
      }
    });
    await Promise.all([Page.enable(), Runtime.enable(), Network.enable(), Log.enable(), DOM.enable()]);
    await Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const foreign = () => requests.filter((url) => !url.startsWith(pageUrl) && !url.startsWith('blob:file://'));

    const evaluate = async (expression) => {
      const r = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
      return r.result.value;
    };
    const waitFor = async (expression, what, ms = 20000) => {
      const until = Date.now() + ms;
      for (;;) {
        if (await evaluate(expression)) return true;
        if (Date.now() > until) {
          check(`waiting for ${what}`, false, 'timed out');
          return false;
        }
        await sleep(25);
      }
    };
    // Ready, and warmed up: the warm-up's idle work would otherwise come
    // between a click and the test's reading of what it did.
    const open = async (url) => {
      await Page.navigate({ url });
      return waitFor(`document.readyState === 'complete' && document.documentElement.dataset.ready === '1' &&
        document.documentElement.dataset.warm === '1'`, `ready at ${url}`);
    };
    // Measured after two frames: a scroll the page has asked for in the next
    // frame (bringing a result into view) would move the target under the
    // pointer.
    const click = async (selector) => {
      const box = await evaluate(`new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
        const e = document.querySelector(${JSON.stringify(selector)});
        e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect();
        resolve({ x: r.left + r.width / 2, y: r.top + r.height / 2 }); })))`);
      for (const type of ['mousePressed', 'mouseReleased']) {
        await Input.dispatchMouseEvent({ type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
      }
    };
    const press = async (key, code, keyCode) => {
      await Input.dispatchKeyEvent({ type: 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode });
      await Input.dispatchKeyEvent({ type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
    };
    const shot = async (name) => {
      const { data } = await Page.captureScreenshot({ format: 'png' });
      fs.writeFileSync(path.join(shotDir, name), Buffer.from(data, 'base64'));
    };
    const viewport = (width, height) => Emulation.setDeviceMetricsOverride(width < 500
      ? { width, height, deviceScaleFactor: 2, mobile: true }
      : { width, height, deviceScaleFactor: 1, mobile: false });

    const driver = {
      name: 'chromium',
      run: evaluate,
      open,
      click,
      viewport,
      async type(selector, text) {
        await evaluate(`(() => { const c = document.querySelector(${JSON.stringify(selector)});
          c.value = ''; c.focus(); })()`);
        for (const ch of text) {
          const key = ch;
          const code = ch === ' ' ? 'Space' : /[0-9]/.test(ch) ? 'Digit' + ch : 'Key' + ch.toUpperCase();
          await Input.dispatchKeyEvent({ type: 'keyDown', key, code, text: ch, unmodifiedText: ch });
          await Input.dispatchKeyEvent({ type: 'keyUp', key, code });
        }
      },
      async screenshot(file) {
        const { data } = await Page.captureScreenshot({ format: 'png' });
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
      },
      async download(selector, name = 'solution.txt') {
        const done = new Promise((resolve) => {
          Browser.downloadProgress((e) => {
            if (e.state === 'completed' || e.state === 'canceled') resolve(e.state);
          });
        });
        await click(selector);
        const state = await Promise.race([done,
          new Promise((resolve) => setTimeout(resolve, 15000, 'timeout').unref())]);
        const saved = path.join(downloads, name);
        check(`download of ${name} completed`, state === 'completed' && fs.existsSync(saved), state);
        return fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
      },
      async problems() {
        return [...errors, ...foreign().map((url) => 'request: ' + url.slice(0, 120))];
      },
    };
    const page = (fn, ...args) => inPage(driver, fn, ...args);
    const summary = () => page(async () => {
      await settled();
      return state();
    });
    const axe = async (what) => {
      await evaluate(axeSource);
      const found = await evaluate(`axe.run(document, { resultTypes: ['violations'] })
        .then((r) => r.violations.map((v) => v.id + ' ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
      check(`axe: no violation ${what}`, found.length === 0, found.join('; '));
    };

    // What the start and the warm-up leave for the collector, on the first
    // load in a fresh browser: the heap before and after a collection.
    await viewport(1280, 900);
    await open(pageUrl);
    await waitFor(`document.documentElement.dataset.warm === '1'`, 'the warm-up');
    const before = (await Runtime.getHeapUsage()).usedSize;
    await HeapProfiler.collectGarbage();
    const liveKiB = (await Runtime.getHeapUsage()).usedSize / 1024;
    const garbageKiB = Math.max(0, before / 1024 - liveKiB);

    // ---- What every engine runs ----------------------------------------------
    await pageCore(driver, t, { pageUrl, nodeModule, nativePath, shotDir });

    // ---- The start, and the worked example's summary and outline -------------
    await open(pageUrl);
    check('CSP forbids connections', /connect-src 'none'/.test(await evaluate(
      `document.querySelector('meta[http-equiv="Content-Security-Policy"]').content`)));
    await axe('at the start');
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    const marked = await evaluate(`[...document.querySelectorAll('#summary td.changed')].length`);
    check('changed symbols highlighted', marked === 6, `${marked} cells`);
    const outline = await evaluate(`[...document.querySelectorAll('#outline a')].map((a) => {
      const t = document.querySelector(a.getAttribute('href'));
      return { title: a.textContent, start: t ? t.textContent.split('\\n').filter((l) => l && !/^=+$/.test(l))[0] ?? '' : null };
    })`);
    // The cross-check of methods that agree is an empty section.
    const expectedStarts = ['ФМС матрица', 'Вычисление синдрома (умножаем кодовое слово на матрицу H)',
      'Поиск sigma и omega методом Сугиямы', 'Поиск sigma и omega методом ТБМ', '',
      'Определение позиций ошибок', 'Опрделим положения ошибок m=1/x', 'Найдем величины ошибок',
      'code      0  0  0  0  0 12  0  0  0  0  7  0  0  3  0  слово с ошиками',
      'Проверим правильность декодирования, опять посчитаем синдром.'];
    check('outline links every section', JSON.stringify(outline.map((o) => o.start)) ===
      JSON.stringify(expectedStarts), JSON.stringify(outline));
    check('outline: methods that agree', outline[4] && outline[4].title === 'Сверка Сугиямы и ТБМ (совпали)',
      JSON.stringify(outline[4]));
    await axe('on a decoded word');

    // ---- The summary first, the report in the next frame ------------------
    const frames = await page((line) => new Promise((resolve) => {
      $('code').value = line;
      $('decode').click();
      // The report on screen: the page may hide the last one before it goes.
      const now = () => ({ ending: $('summary').dataset.ending,
        report: $('report').hidden ? 0 : $('report').textContent.length,
        busy: $('report').hasAttribute('aria-busy'), panel: !$('self-check').hidden });
      const clicked = now();
      requestAnimationFrame((first) => {
        const inFirst = now();
        settled().then(() => requestAnimationFrame((later) => resolve({ clicked, inFirst, after: now(),
          later: later > first })));
      });
    }), ONE_ERROR);
    check('first frame: the summary, the report and the panel still to come',
      frames.inFirst.ending !== '' && frames.inFirst.busy && frames.inFirst.report === 0 && !frames.inFirst.panel,
      JSON.stringify(frames.inFirst));
    check('a later frame: the report and the panel', frames.later && !frames.after.busy &&
      frames.after.report > 0 && frames.after.panel, JSON.stringify(frames.after));

    // ---- Markup in the line stays text -------------------------------------
    await driver.type('#code', '<img src=x> C');
    await click('#decode');
    let s = await summary();
    check('markup in the line is shown as text', s.ending === 'rejected' && s.text.includes('<') &&
      (await evaluate(`document.querySelectorAll('img').length`)) === 0, s.text);
    await axe('on a refusal');

    // ---- Open code.txt: raw bytes, a BOM stays a BOM -------------------------
    // A refused file names what it found (reason: how the reason starts) and
    // shows its first 17 bytes, one per column (cells: some of them).
    const fileCases = [
      { name: 'code.txt with CR LF', bytes: Buffer.from(ONE_ERROR + '\r\n') },
      { name: 'code.txt with a BOM', bytes: Buffer.from('\ufeff' + WORKED + '\r\n'),
        reason: 'Файл начинается с метки порядка байтов (BOM).', cells: { 0: 'EF', 1: 'BB', 2: 'BF', 3: '0' } },
      // A byte that is no UTF-8, as a Windows editor may save a Russian letter.
      { name: 'code.txt with a stray byte', bytes: Buffer.from('00000C00\xc0070030 C\r\n', 'latin1'),
        reason: 'Символ 9: байт с кодом 192 — в кодировке Windows-1251 это русская буква «А», а здесь ',
        cells: { 8: 'C0', 9: '0', 15: '␣', 16: 'C' } },
      // A no-break space of UTF-8 is named as the character, but it takes two columns.
      { name: 'code.txt with a no-break space', bytes: Buffer.from('00000C000070030\u00a0C\n'),
        reason: 'Символ 16: неразрывный пробел, а здесь ', cells: { 14: '0', 15: 'C2', 16: 'A0' } },
      // In the field a tab looks like the blank it stands for.
      { name: 'code.txt with a tab', bytes: Buffer.from(WORKED.replace(' ', '\t') + '\r\n'),
        reason: 'Символ 16: табуляция, а здесь ', cells: { 14: '0', 15: '⇥', 16: 'C' }, tab: true },
    ];
    const setFile = async (file, selector = '#file') => {
      const { root: docRoot } = await DOM.getDocument();
      const { nodeId } = await DOM.querySelector({ nodeId: docRoot.nodeId, selector });
      await DOM.setFileInputFiles({ files: [file], nodeId });
    };
    for (const f of fileCases) {
      const file = path.join(files, f.name.replace(/ /g, '_'), 'code.txt');
      fs.mkdirSync(path.dirname(file));
      fs.writeFileSync(file, f.bytes);
      await evaluate(`document.getElementById('summary').dataset.ending = ''`);
      await setFile(file);
      await waitFor(`document.getElementById('summary').dataset.ending !== ''`, f.name);
      s = await summary();
      const native = runNative(nativePath, f.bytes);
      check(`${f.name}: the console program's ending`, s.ending === native.ending, `${s.ending} ${native.ending}`);
      if (native.ending === 'rejected') {
        check(`${f.name}: the reason`, (s.reason ?? '').startsWith(f.reason), s.reason);
        const cells = s.rows[0] ?? [];
        check(`${f.name}: the table's bytes`, cells.length === 17 &&
          Object.entries(f.cells).every(([i, cell]) => cells[i] === cell), JSON.stringify(cells));
        const field = await evaluate(`({ value: document.getElementById('code').value,
          note: !document.getElementById('field-note').hidden })`);
        check(`${f.name}: the field says whether it holds a tab`, field.note === !!f.tab &&
          field.value.includes('\t') === !!f.tab, JSON.stringify(field));
        if (f.name.includes('stray')) {
          await evaluate(`document.getElementById('result-title').scrollIntoView()`);
          await shot('screenshot-desktop-refused-file.png');
        }
      } else {
        check(`${f.name}: report`, s.report === reportText(native.report));
        check(`${f.name}: the field shows the decoded line`,
          (await evaluate(`document.getElementById('code').value`)) === ONE_ERROR);
      }
    }

    // ---- A teacher's link -------------------------------------------------
    // The last outline entry and the line its section starts with, by ending.
    const LAST_SECTION = {
      corrected: ['Проверка', 'Проверим правильность декодирования, опять посчитаем синдром.'],
      no_errors: ['Синдром', 'Вычисление синдрома (умножаем кодовое слово на матрицу H)'],
      key_mismatch: ['Сверка Сугиямы и ТБМ (не совпали)',
        'Ой! sigma по методу Сугиямы не равна sigma по методу ТБМ, ошибка в программе.'],
    };
    for (const [query, line] of [
      [ONE_ERROR.replace(' ', '+'), ONE_ERROR],
      [WORKED.replace(' ', '%20'), WORKED],
      ['000000000000000+A', '000000000000000 A'],
      ['123456789ABCDEF+A', '123456789ABCDEF A'],
    ]) {
      await open(`${pageUrl}?code=${query}`);
      s = await summary();
      const native = runNative(nativePath, line + '\n');
      check(`?code=${query}: the console program's ending`, s.ending === native.ending, `${s.ending} ${native.ending}`);
      check(`?code=${query}: line in the field`,
        (await evaluate(`document.getElementById('code').value`)) === line);
      check(`?code=${query}: report`, s.report === reportText(native.report));
      const end = await evaluate(`(() => { const a = [...document.querySelectorAll('#outline a')].pop();
        const t = document.querySelector(a.getAttribute('href'));
        return [a.textContent, t.textContent.split('\\n').filter((l) => l && !/^=+$/.test(l))[0]]; })()`);
      check(`?code=${query}: outline ends with its last section`,
        JSON.stringify(end) === JSON.stringify(LAST_SECTION[native.ending]), JSON.stringify(end));
    }
    await open(`${pageUrl}?code=000000001BF57AD+K`);
    s = await summary();
    check('?code= with type K refused', s.ending === 'rejected' && /\b17\b/.test(s.text), s.text);

    // ---- An exercise ---------------------------------------------------------
    await open(pageUrl);
    await evaluate(`document.getElementById('exercise-type').value = '2';
      document.getElementById('exercise-errors').value = '2'`);
    await click('#new-exercise');
    const ex = await evaluate(`({ line: document.getElementById('exercise-line').textContent,
      field: document.getElementById('code').value,
      answerHidden: document.getElementById('answer').hidden })`);
    check('exercise line of type C', /^[0-9A-F]{15} C$/.test(ex.line), ex.line);
    check('exercise line put into the field', ex.field === ex.line);
    check('answer hidden at first', ex.answerHidden);
    check('no answer in the page before it is asked for', await evaluate(`document.getElementById('answer')
      .textContent.trim() === 'Кодовое слово:'`));
    await click('#show-answer');
    const answer = await evaluate(`({ hidden: document.getElementById('answer').hidden,
      codeword: document.getElementById('answer-codeword').textContent,
      errors: document.getElementById('answer-errors').textContent,
      button: document.getElementById('show-answer').hidden, focus: document.activeElement.id })`);
    check('answer shown on request', !answer.hidden && /^[0-9A-F]{15}$/.test(answer.codeword));
    check('«Показать ответ» goes and hands the focus to the answer', answer.button && answer.focus === 'answer',
      answer.focus);
    await shot('screenshot-desktop-exercise.png');
    await click('#decode');
    s = await summary();
    check('exercise decodes to its codeword', s.ending === 'corrected' && s.text.includes(answer.codeword),
      s.ending);
    check('exercise: the answer\'s errors in both forms of a symbol',
      /^Ошибок: 2 — символ \d+: в кодовом слове [0-9A-F] \(\d+\), принят [0-9A-F] \(\d+\), величина ошибки [0-9A-F] \(\d+\); символ /
        .test(answer.errors), answer.errors);
    await evaluate(`document.getElementById('code').value = ${JSON.stringify(WORKED)}`);
    await click('#decode');
    check('another word puts the exercise away',
      await evaluate(`document.getElementById('exercise').hidden`));

    // ---- The self-check ------------------------------------------------------
    const fillCheck = (answers) => evaluate(`(() => {
      const answers = ${JSON.stringify(answers)};
      for (const input of document.querySelectorAll('#self-check input[data-checkpoint]')) {
        input.value = answers[input.dataset.checkpoint] ?? '';
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    })()`);
    const checkState = () => evaluate(`(() => {
      const fields = {};
      for (const input of document.querySelectorAll('#self-check input[data-checkpoint]')) {
        const row = input.closest('.check-row');
        fields[input.dataset.checkpoint] = { verdict: input.dataset.verdict ?? null,
          disabled: input.disabled, message: row.querySelector('.check-message').textContent,
          sign: getComputedStyle(row.querySelector('.check-message'), '::before').content,
          reveal: !!row.querySelector('.check-reveal'),
          right: row.querySelector('.check-right')?.textContent ?? null };
      }
      const first = document.getElementById('first-wrong');
      const link = first.querySelector('a');
      return { fields, firstWrong: first.dataset.checkpoint, firstText: first.textContent,
        link: link ? link.getAttribute('href') : null,
        linkTarget: link ? !!document.querySelector(link.getAttribute('href')) : false,
        explanation: document.getElementById('check-explanation').hidden ? ''
          : document.getElementById('check-explanation').textContent,
        shown: !document.getElementById('self-check').hidden };
    })()`);
    const verdictsOf = (c) => Object.entries(c.fields).map(([k, f]) => `${k}=${f.verdict}`).join(' ');
    const CHECKPOINT_IDS = ['syndrome', 'sigma', 'omega', 'roots', 'positions', 'values', 'corrected'];
    const allAre = (verdict, except = {}) => CHECKPOINT_IDS.map((k) => `${k}=${except[k] ?? verdict}`).join(' ');

    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    let c = await checkState();
    check('self-check: panel shown for a decoded word', c.shown);
    check('self-check: one field per checkpoint', Object.keys(c.fields).join(' ') === CHECKPOINT_IDS.join(' '),
      Object.keys(c.fields).join(' '));
    const workedRight = { syndrome: '2 8 5 8 5', sigma: 'a^14 a^6 a^7 1', omega: '14 9 5',
      roots: '7 12 15', positions: '10 2 5', values: '12 3 7', corrected: '000000000000000' };
    await fillCheck({ ...workedRight, values: '12 3 8' });
    await click('#check');
    c = await checkState();
    check('self-check: right values hidden until asked',
      Object.values(c.fields).every((f) => f.right === null));
    check('self-check: the message names the position', /при позиции 5/.test(c.fields.values.message),
      c.fields.values.message);
    await click('#self-check [data-row="sigma"] .check-reveal');
    c = await checkState();
    check('self-check: the right value on request, the focus on it',
      c.fields.sigma.right === 'Правильное значение: 15 7 8 1' && !c.fields.sigma.reveal &&
      (await evaluate(`document.activeElement.className`)) === 'check-right', String(c.fields.sigma.right));
    await axe('on the self-check with verdicts');
    await evaluate(`document.getElementById('check-title').scrollIntoView()`);
    await shot('screenshot-desktop-check.png');

    await fillCheck({ ...workedRight, sigma: '1 8 9 2', omega: '15 10 6', syndrome: '2 8 5 8 5 x' });
    await click('#check');
    c = await checkState();
    check('self-check: scaled sigma and omega, an unreadable syndrome',
      verdictsOf(c) === allAre('right', { syndrome: 'unreadable', sigma: 'factor', omega: 'factor' }),
      verdictsOf(c));
    check('self-check: unreadable says where', /Символ 11/.test(c.fields.syndrome.message),
      c.fields.syndrome.message);
    check('self-check: unreadable counts as first wrong', c.firstWrong === 'syndrome', c.firstWrong);
    check('self-check: a sign for a factor', /≈/.test(c.fields.sigma.sign), c.fields.sigma.sign);

    // An exercise whose answer is hidden: the panel judges only what was
    // typed. Which checkpoints apply, or that a field has no value, would
    // tell how many errors it has; that shows with the answer.
    await evaluate(`document.getElementById('exercise-errors').value = '0'`);
    await click('#new-exercise');
    c = await checkState();
    check('self-check: a hidden exercise tells nothing before the check',
      c.shown && c.explanation === '' && Object.values(c.fields).every((f) => !f.disabled),
      c.explanation);
    await fillCheck({ syndrome: '0', sigma: '1 5' });
    await click('#check');
    c = await checkState();
    const said = Object.values(c.fields).map((f) => f.message).join(' ') + ' ' + c.firstText;
    check('self-check: a hidden exercise judged by what was typed alone',
      verdictsOf(c) === allAre('empty', { syndrome: 'right', sigma: 'wrong' }) && c.explanation === '' &&
      Object.values(c.fields).every((f) => !f.disabled), `${verdictsOf(c)} ${c.explanation}`);
    check('self-check: a hidden exercise: no word on its errors or ending',
      !/ошибок нет|ошибк[аи] (одна|две|три)|перебор|не декодируется|для этого слова не проверяется/i.test(said),
      said);
    check('self-check: a hidden exercise: no right value offered',
      Object.values(c.fields).every((f) => !f.reveal && f.right === null),
      Object.entries(c.fields).map(([k, f]) => `${k}=${f.reveal}`).join(' '));
    await evaluate(`document.getElementById('check-title').scrollIntoView()`);
    await shot('screenshot-desktop-check-hidden.png');
    // With the answer on screen the panel says what it kept back.
    await click('#show-answer');
    c = await checkState();
    // sigma = 1 and omega = 0 are judged when typed; left empty, they are set
    // aside.
    check('self-check: the answer shown, the word without errors explained',
      /ошибок нет/.test(c.explanation) && !c.fields.sigma.disabled && c.fields.sigma.verdict === 'wrong' &&
      c.fields.omega.disabled && c.fields.omega.verdict === 'not_applicable' &&
      c.fields.syndrome.verdict === 'right' && !c.fields.syndrome.disabled, `${verdictsOf(c)} ${c.explanation}`);

    // An exercise is checked before its report is shown.
    await evaluate(`document.getElementById('exercise-type').value = '4';
      document.getElementById('exercise-errors').value = '3'`);
    await click('#new-exercise');
    await click('#show-answer');
    const exercise = await evaluate(`({ line: document.getElementById('exercise-line').textContent,
      codeword: document.getElementById('answer-codeword').textContent })`);
    await fillCheck({ corrected: exercise.codeword.toLowerCase() });
    await click('#check');
    c = await checkState();
    s = await summary();
    check('self-check: an exercise before decoding',
      c.shown && s.ending === '' && s.report === '' &&
      verdictsOf(c) === allAre('empty', { corrected: 'right' }) && c.firstWrong === '',
      `${s.ending} ${verdictsOf(c)}`);
    await fillCheck({ corrected: exercise.line.slice(0, 15), roots: '1 2 3 4' });
    await click('#check');
    c = await checkState();
    check('self-check: an exercise: the first wrong names its section without a report',
      c.firstWrong === 'roots' && c.link === null && /«Корни sigma»/.test(c.firstText), c.firstText);
    // Decoding the same word keeps what was typed.
    await click('#decode');
    await summary();
    check('self-check: decoding the same word keeps the fields',
      (await evaluate(`document.getElementById('check-roots').value`)) === '1 2 3 4');

    // A word with one error: the algebra corrects it, and every checkpoint
    // applies. The values as the report prints them.
    await open(`${pageUrl}?code=${ONE_ERROR.replace(' ', '+')}`);
    s = await summary();
    const lines = s.report.split('\n');
    const after = (start, prefix) => lines.slice(lines.findIndex((l) => l.startsWith(start)))
      .find((l) => l.startsWith(prefix));
    const codes = (line, drop) => line.replace(drop, '').trim().split(/ +/).join(' ');
    const each = (pattern) => lines.map((l) => pattern.exec(l)).filter(Boolean).map((m) => m[1]).join(' ');
    const syndromeLine = lines.find((l) => / синдром$/.test(l) && !l.startsWith('s='));
    const oneError = {
      syndrome: codes(syndromeLine, 'синдром'),
      sigma: codes(after('Поиск sigma и omega методом ТБМ', 'sigma  '), 'sigma'),
      omega: codes(after('Поиск sigma и omega методом ТБМ', 'omega  '), 'omega'),
      roots: each(/^x\d+=(\d+) - корень полинома sigma$/),
      positions: each(/^m\d+=(\d+) - ошибочный символ/),
      values: each(/^e\d+=.*=(\d+)$/),
      corrected: codes(after('code_t =', 'code_t ='), 'code_t =').replace(/ слово без ошибок$/, ''),
    };
    check('one error: the summary names its one position and value',
      s.ending === 'corrected' && s.text.includes(`В отчёте: m1=${oneError.positions}, e1=${oneError.values}.`),
      `${s.ending} ${JSON.stringify(oneError)}`);
    c = await checkState();
    check('self-check: one error: every checkpoint applies, nothing to explain',
      c.explanation === '' && Object.values(c.fields).every((f) => !f.disabled), c.explanation);
    await fillCheck(oneError);
    await click('#check');
    c = await checkState();
    check('self-check: one error: the report\'s values are right', verdictsOf(c) === allAre('right'),
      `${verdictsOf(c)} ${JSON.stringify(oneError)}`);
    check('self-check: one error: nothing wrong', c.firstWrong === '', c.firstWrong);
    await evaluate(`document.getElementById('check-title').scrollIntoView()`);
    await shot('screenshot-desktop-check-one-error.png');
    await fillCheck({ ...oneError, corrected: ONE_ERROR.slice(0, 15) });
    await click('#check');
    c = await checkState();
    check('self-check: one error: the unchanged word is wrong, the correction named',
      c.fields.corrected.verdict === 'wrong' && c.firstWrong === 'corrected' && c.link === '#report-correction' &&
      c.linkTarget && c.firstText.includes('в разделе отчёта «Исправление».'),
      `${c.fields.corrected.verdict} ${c.firstWrong} ${c.link} ${c.firstText}`);

    // A refused line has no panel.
    await open(`${pageUrl}?code=00000C00007003+C`);
    check('self-check: no panel for a refused line', !(await checkState()).shown);

    // ---- The keyboard ----------------------------------------------------------
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    await evaluate(`document.getElementById('code').focus()`);
    await press('Tab', 'Tab', 9);
    const ring = await evaluate(`(() => { const b = document.activeElement; const s = getComputedStyle(b);
      return { id: b.id, visible: b.matches(':focus-visible'), style: s.outlineStyle,
        width: parseFloat(s.outlineWidth), offset: parseFloat(s.outlineOffset), color: s.outlineColor,
        button: s.backgroundColor, panel: getComputedStyle(b.closest('.panel')).backgroundColor }; })()`);
    check('keyboard: Tab from the field reaches «Декодировать»', ring.id === 'decode' && ring.visible, ring.id);
    await press('Tab', 'Tab', 9);
    const next = await evaluate(`document.activeElement.id`);
    check('keyboard: and then «Решать самостоятельно»', next === 'solve', next);
    check('keyboard: its focus ring is plainly visible',
      ring.style === 'solid' && ring.width >= 2 && ring.offset >= 1 && contrast(ring.color, ring.panel) >= 3,
      `${ring.style} ${ring.width}px offset ${ring.offset}px, ${ring.color} on ${ring.panel}: ` +
      `${contrast(ring.color, ring.panel).toFixed(1)}:1`);
    await shot('screenshot-desktop-focus.png');
    await viewport(390, 844);
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    // Tab on from the last outline link until the report has the focus.
    await evaluate(`[...document.querySelectorAll('#outline a')].pop().focus()`);
    let focused = '';
    for (let i = 0; i < 5 && focused !== 'report'; ++i) {
      await press('Tab', 'Tab', 9);
      focused = await evaluate(`document.activeElement.id`);
    }
    check('keyboard: Tab reaches the report', focused === 'report', focused);
    for (let i = 0; i < 8; ++i) await press('ArrowRight', 'ArrowRight', 39);
    // Keyboard scrolling may be animated.
    const scrolled = await waitFor(`document.getElementById('report').scrollLeft > 0`, 'the report to scroll', 3000);
    check('keyboard: the arrow keys scroll the report sideways', scrolled);
    await shot('screenshot-phone-report-focus.png');

    // ---- Phone width -----------------------------------------------------------
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    await axe('at phone width');
    await evaluate(`document.getElementById('report-title').scrollIntoView()`);
    await shot('screenshot-phone-report.png');
    await fillCheck({ syndrome: '2 8 5 8 5', sigma: '1 8 9 2', omega: '14 9 5', roots: '15 12 7',
      positions: '2 5 10', values: '3 7 13', corrected: '0' });
    await click('#check');
    await click('#self-check [data-row="values"] .check-reveal');
    const checkWidths = await evaluate(`({ page: document.documentElement.scrollWidth,
      view: document.documentElement.clientWidth })`);
    check('phone: the self-check fits the width', checkWidths.page <= checkWidths.view,
      JSON.stringify(checkWidths));
    await evaluate(`document.getElementById('check-title').scrollIntoView()`);
    await shot('screenshot-phone-check.png');
    await evaluate(`document.querySelector('#self-check [data-row="values"]').scrollIntoView()`);
    await shot('screenshot-phone-check-end.png');
    await open(`${pageUrl}?code=00000C00007003+C`);
    await evaluate(`document.getElementById('result-title').scrollIntoView()`);
    await shot('screenshot-phone-refused.png');

    // ---- Screenshots at desktop width ----------------------------------------
    await viewport(1280, 900);
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    await evaluate(`document.getElementById('report-title').scrollIntoView()`);
    await shot('screenshot-desktop-report.png');
    for (const [name, line] of [['one-error', ONE_ERROR], ['search-failed', WORST_CASE]]) {
      await open(`${pageUrl}?code=${line.replace(' ', '+')}`);
      await evaluate(`document.getElementById('result-title').scrollIntoView()`);
      await shot(`screenshot-desktop-${name}.png`);
    }

    // ---- Figures ---------------------------------------------------------------
    // Each load in a fresh browser context, whose renderer has compiled
    // nothing yet (one that has keeps the optimised module for a new load):
    // the ready time, then, two seconds after the page's warm-up, the worst
    // case: the click's own work (the decoding and the summary), until the
    // frame with the summary, and until the frame with the report; the first
    // time and five times again. FIGURE_LOADS loads at each rate, medians.
    const decodeAndShow = (inOther) => inPage(inOther, (line) => new Promise((resolve) => {
      $('code').value = line;
      const t0 = performance.now();
      $('decode').click();
      const decodeMs = performance.now() - t0;
      let summaryMs = null;
      requestAnimationFrame(() => setTimeout(() => {
        summaryMs = performance.now() - t0;
      }, 0));
      settled().then(() => requestAnimationFrame(() => setTimeout(() => resolve({ decodeMs, summaryMs,
        reportMs: performance.now() - t0, ending: $('summary').dataset.ending }), 0)));
    }), WORST_CASE);
    const { webSocketDebuggerUrl } = await CDP.Version({ port: browser.port });
    const top = await CDP({ target: webSocketDebuggerUrl });
    const loads = Number(process.env.FIGURE_LOADS || 5);
    const figures = {};
    const medians = (runs) => {
      const m = {};
      for (const k of ['decodeMs', 'summaryMs', 'reportMs']) m[k] = median(runs.map((r) => r[k]));
      return m;
    };
    try {
      for (const rate of [1, 4]) {
        const perLoad = [];
        for (let load = 0; load < loads; ++load) {
          const { browserContextId } = await top.Target.createBrowserContext();
          const { targetId } = await top.Target.createTarget({ url: 'about:blank', browserContextId });
          const other = await CDP({ port: browser.port, target: targetId });
          try {
            const inOther = { run: async (expression) => {
              const r = await other.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
              if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
              return r.result.value;
            } };
            await other.Emulation.setCPUThrottlingRate({ rate });
            await other.Page.enable();
            await other.Page.navigate({ url: pageUrl });
            const until = Date.now() + 30000;
            while (!(await inOther.run(`document.documentElement?.dataset.warm === '1'`)) && Date.now() < until) {
              await sleep(25);
            }
            const readyMs = await inOther.run(`performance.getEntriesByName('talmivo-ready')[0]?.startTime`);
            // About the time it takes to type a line; the browser's first full
            // collection, a second or so after loading, is then done.
            await sleep(2000);
            const first = await decodeAndShow(inOther);
            const repeats = [];
            for (let i = 0; i < 5; ++i) repeats.push(await decodeAndShow(inOther));
            check(`worst case at ${rate}x: ending`, [first, ...repeats].every((r) => r.ending === 'search_failed'),
              first.ending);
            perLoad.push({ readyMs, first, repeat: medians(repeats) });
          } finally {
            await other.close();
            await top.Target.disposeBrowserContext({ browserContextId });
          }
        }
        figures[rate] = {
          readyMs: median(perLoad.map((l) => l.readyMs)),
          first: medians(perLoad.map((l) => l.first)),
          repeat: medians(perLoad.map((l) => l.repeat)),
        };
      }
    } finally {
      await top.close();
    }
    await open(`${pageUrl}?code=${WORST_CASE.replace(' ', '+')}`);
    s = await summary();
    check('worst case ending', s.ending === 'search_failed' && s.status === '-1', `${s.ending} ${s.status}`);
    check('not decodable: no corrected word, the report can be saved',
      !s.text.includes('Исправленное слово') && s.download);

    // ---- A file of a gigabyte ---------------------------------------------------
    // Only the bytes the decoder reads are read from it: the whole of it
    // (sparse, it takes no disk) would exhaust the module's memory and stop it.
    const huge = path.join(files, 'huge', 'code.txt');
    fs.mkdirSync(path.dirname(huge));
    fs.writeFileSync(huge, WORKED + '\n');
    const hugeSize = 1200 * 1024 * 1024;
    fs.truncateSync(huge, hugeSize);
    await open(pageUrl);
    await setFile(huge);
    await waitFor(`document.getElementById('summary').dataset.ending !== ''`, 'the file of a gigabyte', 60000);
    s = await summary();
    const hugeSource = await evaluate(`document.getElementById('source').textContent`);
    check('a file of a gigabyte decodes as its first line', s.ending === 'corrected' &&
      s.report === reportText(runNative(nativePath, WORKED + '\n').report) &&
      (await evaluate(`document.getElementById('stopped').hidden`)) && hugeSource.includes(`(${hugeSize} байт)`),
    `${s.ending} ${hugeSource}`);

    // ---- An exercise from a teacher's link, its answers saved and loaded ------
    // talmivo-task's folder holds the exercise and the empty answers.txt; the
    // page's «Сохранить ответы» must give that very file with a code: line.
    const set = path.join(files, 'set');
    const made = require('child_process').spawnSync(path.join(path.dirname(nativePath), 'talmivo-task'),
      ['--count', '1', '--seed', '7', '--errors', '2', '--out', set], { encoding: 'utf8' });
    check('talmivo-task made a folder', made.status === 0, made.stderr);
    const taskLine = fs.readFileSync(path.join(set, '01', 'code.txt'), 'utf8').trim();
    const template = fs.readFileSync(path.join(set, '01', 'answers.txt'), 'utf8');
    await open(`${pageUrl}?task=${taskLine.replace(' ', '+')}`);
    const task = await evaluate(`({ line: document.getElementById('exercise-line').textContent,
      exercise: !document.getElementById('exercise').hidden,
      panel: !document.getElementById('self-check').hidden,
      ending: document.getElementById('summary').dataset.ending,
      report: document.getElementById('report').textContent.length })`);
    check('?task= opens an exercise: the panel, no summary, no report', task.line === taskLine &&
      task.exercise && task.panel && task.ending === '' && task.report === 0, JSON.stringify(task));
    await driver.type('#check-sigma', '1 2 3');
    const saved = (await driver.download('#save-answers', 'answers.txt')).toString('utf8');
    // The folder's file carries the exercise's code: line already; the page's
    // is that very file with the typed value.
    const codeLines = `#\r\n# code: строка code.txt задания, к которому эти ответы\r\ncode: ${taskLine}\r\n`;
    const filled = template.replace('sigma:\r\n', 'sigma: 1 2 3\r\n');
    check('saved answers.txt is the folder\'s file with a code: line', template.includes(codeLines) &&
      saved === filled, JSON.stringify(saved.slice(0, 400)));
    await evaluate(`document.getElementById('check-sigma').value = ''`);
    await setFile(path.join(downloads, 'answers.txt'), '#answers-file');
    await waitFor(`document.getElementById('check-sigma').value === '1 2 3'`, 'the loaded answers');
    const loaded = await evaluate(`document.getElementById('answers-status').textContent`);
    check('answers loaded back into the fields', /загружены/.test(loaded), loaded);
    const otherWord = path.join(files, 'other-word-answers.txt');
    fs.writeFileSync(otherWord, saved.replace(`code: ${taskLine}`, `code: ${WORKED}`));
    await setFile(otherWord, '#answers-file');
    await waitFor(`/другого|записаны для слова/.test(document.getElementById('answers-status').textContent)`,
      'the warning of another word');
    const broken = path.join(files, 'broken-answers.txt');
    fs.writeFileSync(broken, 'это не файл ответов\r\n');
    await setFile(broken, '#answers-file');
    await waitFor(`/не загружен/.test(document.getElementById('answers-status').textContent)`,
      'the refusal of a file not in the format');
    const refused = await evaluate(`document.getElementById('answers-status').textContent`);
    check('a file not in the format: its line named once', refused.startsWith(
      'Файл «broken-answers.txt» не загружен: Строка 1: в файле нет ни одного поля ответов') &&
      refused.match(/строк/gi).length === 1, refused);
    await click('#show-answer');
    s = await summary();
    check('«Показать ответ» of a linked exercise shows its summary and report',
      s.ending === 'corrected' && (await evaluate(`document.getElementById('report').textContent.length`)) > 0,
      s.ending);

    // ---- Nothing left the page ----------------------------------------------
    check('no network request', foreign().length === 0, foreign().join(' '));
    check('no console error or warning', errors.length === 0, errors.join('\n  '));

    // The policy really stops a connection (a data: URL: nothing could leave anyway).
    const blocked = await evaluate(`new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation',
        (e) => resolve(e.effectiveDirective), { once: true });
      fetch('data:text/plain,x').then(() => resolve('fetched'), () => {});
      setTimeout(() => resolve('no violation'), 3000);
    })`);
    check('CSP blocks fetch()', blocked === 'connect-src', blocked);

    // ---- A decoder that stops ---------------------------------------------------
    // The page hands the module nothing that big any more, so the test does:
    // a script run before the page's own keeps the module that the page's
    // call of its factory makes, and the module is then given 1.2 GB to
    // decode, which exhausts its memory. The C++ library's failure aborts the
    // module: the page says so, and a reload brings it back.
    const { identifier } = await Page.addScriptToEvaluateOnNewDocument({ source: `(() => {
      let factory;
      Object.defineProperty(window, 'TalmivoCore', { configurable: true, get: () => factory,
        set: (made) => { factory = (options) => (window.talmivoModule = made(options)); } });
    })()` });
    await open(pageUrl);
    await Page.removeScriptToEvaluateOnNewDocument({ identifier });
    const overfed = await evaluate(`(async () => {
      const made = window.talmivoModule;
      const core = await (typeof made.then === 'function' ? made : made.ready);
      try {
        core.decode(new Uint8Array(${hugeSize}));
      } catch (e) {
        return 'aborted';
      }
      return 'decoded';
    })()`);
    check('the module given 1.2 GB aborts', overfed === 'aborted', overfed);
    const stoppedShown = await waitFor(`!document.getElementById('stopped').hidden`, 'the stopped decoder', 60000);
    const stopped = await evaluate(`({ text: document.getElementById('stopped').textContent,
      role: document.getElementById('stopped').getAttribute('role'),
      decode: document.getElementById('decode').disabled, focus: document.activeElement.id })`);
    check('a stopped decoder says so and offers a reload', stoppedShown && /остановился/.test(stopped.text) &&
      stopped.role === 'alert' && stopped.decode && stopped.focus === 'reload', JSON.stringify(stopped));
    await shot('screenshot-desktop-stopped.png');
    await evaluate(`document.documentElement.dataset.ready = ''`);
    await click('#reload');
    await waitFor(`document.readyState === 'complete' && document.documentElement.dataset.ready === '1'`,
      'ready after the reload');
    await driver.type('#code', WORKED);
    await click('#decode');
    s = await summary();
    check('after the reload it decodes again', s.ending === 'corrected' &&
      (await evaluate(`document.getElementById('stopped').hidden`)), s.ending);

    const size = fs.statSync(pagePath).size;
    const gzipSize = zlib.gzipSync(fs.readFileSync(pagePath), { level: 9 }).length;
    const ms = (x) => x.toFixed(1);
    const three = (f) => `${ms(f.decodeMs)}/${ms(f.summaryMs)}/${ms(f.reportMs)} ms`;
    const ratio = (rate) => (figures[rate].first.decodeMs / figures[rate].repeat.decodeMs).toFixed(2);
    console.log(`browser: talmivo.html ${size} bytes (${(size / 1024).toFixed(0)} KiB), ${gzipSize} gzipped; ` +
      `ready ${ms(figures[1].readyMs)} ms after navigation (${ms(figures[4].readyMs)} ms at 4x); ` +
      `once warm the heap holds ${liveKiB.toFixed(0)} KiB, and ${garbageKiB.toFixed(0)} KiB to collect`);
    console.log(`browser: worst-case word ${WORST_CASE}, medians of ${loads} fresh loads, ` +
      `decoded/summary shown/report shown: first ${three(figures[1].first)}, repeat ${three(figures[1].repeat)}, ` +
      `first/repeat decoded ${ratio(1)}; with the processor slowed 4x: first ${three(figures[4].first)}, ` +
      `repeat ${three(figures[4].repeat)}, first/repeat ${ratio(4)}; ` +
      `${requests.length} requests (page loads and the download)`);
    const native = nativeDecodeMs();
    console.log(native === null
      ? 'browser: no native figure to compare with (make bench builds build-bench/bench/talmivo_bench)'
      : `browser: the same run_line + judge_solution natively ${(native * 1000).toFixed(0)} µs; ` +
        `the page's repeat decoding is ${(figures[1].repeat.decodeMs / native).toFixed(1)}x that`);
  } finally {
    if (client) await client.close().catch(() => {});
    browser.stop();
    await new Promise((resolve) => {
      if (browser.child.exitCode !== null) resolve();
      else browser.child.on('exit', resolve);
      setTimeout(resolve, 5000).unref();
    });
    for (const dir of [browser.profile, downloads, files]) fs.rmSync(dir, { recursive: true, force: true });
  }
}

t.run(main);
