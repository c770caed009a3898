#!/usr/bin/env node
// The page in a real browser: Debian's chromium, headless, driven over the
// DevTools Protocol. It opens build-web/talmivo.html from file:// and uses it
// as a person would: types a word key by key, presses the buttons, opens a
// code.txt, follows a ?code= link, downloads solution.txt and compares it
// with the console program's. It fails on any console error and on any
// request besides the page itself and its own download. Screenshots at
// desktop and phone width go to build-web/ for a person to look at.
//
//   node tests/web/browser_test.js [page] [native-program]
// Defaults: build-web/talmivo.html and build/talmivo; CHROMIUM overrides
// the browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const CDP = require('chrome-remote-interface');

const root = path.resolve(__dirname, '..', '..');
const pagePath = path.resolve(process.argv[2] || path.join(root, 'build-web/talmivo.html'));
const nativePath = path.resolve(process.argv[3] || path.join(root, 'build/talmivo'));
const shotDir = path.dirname(pagePath);
const pageUrl = 'file://' + pagePath;
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

const WORKED = '00000C000070030 C';
const ONE_ERROR = '000000001BF57AD B';
// A random word that is not decodable: both passes of the search run in vain.
const WORST_CASE = '0DD24CA5C3E6BC8 D';

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The console program on one code.txt: its report bytes (null if none) and status.
function runNative(content) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-native-'));
  try {
    fs.writeFileSync(path.join(dir, 'code.txt'), content);
    const run = spawnSync(nativePath, [], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    const solution = path.join(dir, 'solution.txt');
    return {
      status: run.status,
      report: fs.existsSync(solution) ? fs.readFileSync(solution) : null,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
const reportText = (bytes) => new TextDecoder('windows-1251').decode(bytes).replace(/\r\n/g, '\n');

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

async function main() {
  for (const file of [pagePath, nativePath]) {
    if (!fs.existsSync(file)) {
      console.error(`browser: ${file} is missing (make web; make build)`);
      process.exit(2);
    }
  }
  const browser = await startBrowser();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-downloads-'));
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-files-'));
  let client;
  try {
    const target = (await CDP.List({ port: browser.port })).find((t) => t.type === 'page');
    client = await CDP({ port: browser.port, target });
    const { Page, Runtime, Network, Log, Input, DOM, Emulation, Browser } = client;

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
    await Emulation.setDeviceMetricsOverride({ width: 1280, height: 900, deviceScaleFactor: 1, mobile: false });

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
    const open = async (url) => {
      await Page.navigate({ url });
      return waitFor(`document.readyState === 'complete' && document.documentElement.dataset.ready === '1'`,
        `ready at ${url}`);
    };
    const summary = () => evaluate(`(() => { const s = document.getElementById('summary');
      return { ending: s.dataset.ending, status: s.dataset.status, text: s.textContent,
               report: document.getElementById('report').textContent,
               download: !document.getElementById('download').disabled }; })()`);
    const click = async (selector) => {
      const box = await evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
        e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
      for (const type of ['mousePressed', 'mouseReleased']) {
        await Input.dispatchMouseEvent({ type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
      }
    };
    const typeLine = async (line) => {
      await evaluate(`(() => { const c = document.getElementById('code'); c.value = ''; c.focus(); })()`);
      for (const ch of line) {
        const key = ch === ' ' ? ' ' : ch;
        const code = ch === ' ' ? 'Space' : /[0-9]/.test(ch) ? 'Digit' + ch : 'Key' + ch.toUpperCase();
        await Input.dispatchKeyEvent({ type: 'keyDown', key, code, text: ch, unmodifiedText: ch });
        await Input.dispatchKeyEvent({ type: 'keyUp', key, code });
      }
    };

    // ---- Load from file:// ------------------------------------------------
    const loadStarted = Date.now();
    if (!(await open(pageUrl))) {
      throw new Error('the page never became ready:\n  ' + errors.join('\n  '));
    }
    const readyMs = await evaluate(`performance.getEntriesByName('talmivo-ready')[0]?.startTime`);
    const loadWallMs = Date.now() - loadStarted;
    check('page title is Russian', /декодирование/i.test(await evaluate('document.title')));
    check('html lang is ru', (await evaluate('document.documentElement.lang')) === 'ru');
    check('CSP forbids connections', /connect-src 'none'/.test(await evaluate(
      `document.querySelector('meta[http-equiv="Content-Security-Policy"]').content`)));

    // ---- The worked example, typed key by key -----------------------------
    await typeLine(WORKED);
    check('typed line arrived', (await evaluate(`document.getElementById('code').value`)) === WORKED);
    await click('#decode');
    let s = await summary();
    const worked = runNative(WORKED + '\n');
    check('worked example ending', s.ending === 'corrected', s.ending);
    check('worked example status', s.status === '0', s.status);
    check('worked example report text', s.report === reportText(worked.report));
    check('summary shows the corrected word', s.text.includes('000000000000000'));
    check('summary shows positions and values',
      s.text.includes('m1=2 m2=5 m3=10') && s.text.includes('e1=3 e2=7 e3=12'));
    const marked = await evaluate(`[...document.querySelectorAll('#summary td.changed')].length`);
    check('changed symbols highlighted', marked === 6, `${marked} cells`);
    const outline = await evaluate(`[...document.querySelectorAll('#outline a')].map((a) => {
      const t = document.querySelector(a.getAttribute('href'));
      return { title: a.textContent, start: t ? t.textContent.split('\\n').filter((l) => !/^=+$/.test(l))[0] : null };
    })`);
    const expectedStarts = ['ФМС матрица', 'Вычисление синдрома (умножаем кодовое слово на матрицу H)',
      'Поиск sigma и omega методом Сугиямы', 'Поиск sigma и omega методом ТБМ', 'sigma  15  7  8  1 ',
      'Определение позиций ошибок', 'Опрделим положения ошибок m=1/x', 'Найдем величины ошибок',
      'code      0  0  0  0  0 12  0  0  0  0  7  0  0  3  0  слово с ошиками',
      'Проверим правильность декодирования, опять посчитаем синдром.'];
    check('outline links every section', JSON.stringify(outline.map((o) => o.start)) ===
      JSON.stringify(expectedStarts), JSON.stringify(outline));

    // ---- Download solution.txt for real ----------------------------------
    await Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const downloaded = new Promise((resolve) => {
      Browser.downloadProgress((e) => {
        if (e.state === 'completed' || e.state === 'canceled') resolve(e.state);
      });
    });
    await click('#download');
    const state = await Promise.race([downloaded,
      new Promise((resolve) => setTimeout(resolve, 15000, 'timeout').unref())]);
    const saved = path.join(downloads, 'solution.txt');
    check('download completed', state === 'completed' && fs.existsSync(saved), state);
    if (fs.existsSync(saved)) {
      check('solution.txt byte for byte', fs.readFileSync(saved).equals(worked.report));
    }

    // ---- Refusals -----------------------------------------------------------
    await typeLine('00000c000070030 C');
    await click('#decode');
    s = await summary();
    check('lowercase refused', s.ending === 'rejected' && s.status === '', `${s.ending} "${s.status}"`);
    check('refusal gives the column', /\b6\b/.test(s.text), s.text);
    check('refusal shows no report', s.report === '');
    check('refusal disables the download', !s.download);
    const badCell = await evaluate(`document.querySelector('#summary td.bad')?.textContent`);
    check('refused character marked', badCell === 'c', String(badCell));

    // Markup in the line stays text.
    await typeLine('<img src=x> C');
    await click('#decode');
    s = await summary();
    check('markup in the line is shown as text', s.ending === 'rejected' && s.text.includes('<') &&
      (await evaluate(`document.querySelectorAll('img').length`)) === 0,
      s.text);

    // ---- Open code.txt: raw bytes, a BOM stays a BOM -------------------------
    const fileCases = [
      { name: 'code.txt with CR LF', bytes: Buffer.from(ONE_ERROR + '\r\n'), ending: 'searched' },
      { name: 'code.txt with a BOM', bytes: Buffer.from('\ufeff' + WORKED + '\r\n'), ending: 'rejected' },
    ];
    const { root: docRoot } = await DOM.getDocument();
    const { nodeId: fileInput } = await DOM.querySelector({ nodeId: docRoot.nodeId, selector: '#file' });
    for (const f of fileCases) {
      const file = path.join(files, f.name.replace(/ /g, '_'), 'code.txt');
      fs.mkdirSync(path.dirname(file));
      fs.writeFileSync(file, f.bytes);
      await evaluate(`document.getElementById('summary').dataset.ending = ''`);
      await DOM.setFileInputFiles({ files: [file], nodeId: fileInput });
      await waitFor(`document.getElementById('summary').dataset.ending !== ''`, f.name);
      s = await summary();
      check(`${f.name}: ending`, s.ending === f.ending, s.ending);
      const native = runNative(f.bytes);
      if (f.ending === 'rejected') {
        check(`${f.name}: native refuses too`, native.report === null && native.status === 255);
        check(`${f.name}: reason names the byte-order mark`, /BOM|порядка байтов|метк/i.test(s.text), s.text);
      } else {
        check(`${f.name}: report`, s.report === reportText(native.report));
        check(`${f.name}: the field shows the decoded line`,
          (await evaluate(`document.getElementById('code').value`)) === ONE_ERROR);
      }
    }

    // ---- A teacher's link -------------------------------------------------
    // [query, line, ending, the last outline entry and the line its section starts with]
    for (const [query, line, ending, last, lastStart] of [
      [ONE_ERROR.replace(' ', '+'), ONE_ERROR, 'searched', 'Перебор', 'Правильное решение, получено перебором'],
      [WORKED.replace(' ', '%20'), WORKED, 'corrected', 'Проверка',
        'Проверим правильность декодирования, опять посчитаем синдром.'],
      ['000000000000000+A', '000000000000000 A', 'no_errors', 'Синдром',
        'Вычисление синдрома (умножаем кодовое слово на матрицу H)'],
      ['123456789ABCDEF+A', '123456789ABCDEF A', 'key_mismatch', 'Сверка Сугиямы и ТБМ (не совпали)',
        'Ой! sigma по методу Сугиямы не равна sigma по методу ТБМ, ошибка в программе.'],
    ]) {
      await open(`${pageUrl}?code=${query}`);
      s = await summary();
      check(`?code=${query}: ending`, s.ending === ending, s.ending);
      check(`?code=${query}: line in the field`,
        (await evaluate(`document.getElementById('code').value`)) === line);
      check(`?code=${query}: report`, s.report === reportText(runNative(line + '\n').report));
      const end = await evaluate(`(() => { const a = [...document.querySelectorAll('#outline a')].pop();
        const t = document.querySelector(a.getAttribute('href'));
        return [a.textContent, t.textContent.split('\\n').filter((l) => l && !/^=+$/.test(l))[0]]; })()`);
      check(`?code=${query}: outline ends with its last section`,
        end[0] === last && end[1] === lastStart, JSON.stringify(end));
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
    await click('#show-answer');
    const answer = await evaluate(`({ hidden: document.getElementById('answer').hidden,
      codeword: document.getElementById('answer-codeword').textContent })`);
    check('answer shown on request', !answer.hidden && /^[0-9A-F]{15}$/.test(answer.codeword));
    await Page.captureScreenshot({ format: 'png' }).then(({ data }) =>
      fs.writeFileSync(path.join(shotDir, 'screenshot-desktop-exercise.png'), Buffer.from(data, 'base64')));
    await click('#decode');
    s = await summary();
    check('exercise decodes to its codeword', s.ending === 'searched' && s.text.includes(answer.codeword),
      s.ending);
    await evaluate(`document.getElementById('code').value = ${JSON.stringify(WORKED)}`);
    await click('#decode');
    check('another word puts the exercise away',
      await evaluate(`document.getElementById('exercise').hidden`));

    // ---- The worst case: both search passes ---------------------------------
    const decodeAndShow = () => evaluate(`new Promise((resolve) => {
      document.getElementById('code').value = ${JSON.stringify(WORST_CASE)};
      const t0 = performance.now();
      document.getElementById('decode').click();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
    })`);
    // Also with the processor slowed four times, as on a cheap phone.
    await Emulation.setCPUThrottlingRate({ rate: 4 });
    const worstSlowMs = await decodeAndShow();
    await Emulation.setCPUThrottlingRate({ rate: 1 });
    const worstMs = await decodeAndShow();
    s = await summary();
    check('worst case ending', s.ending === 'search_failed' && s.status === '-1', `${s.ending} ${s.status}`);
    check('not decodable: no corrected word, the report can be saved',
      !s.text.includes('Исправленное слово') && s.download);

    // ---- The self-check ------------------------------------------------------
    const shot = async (name) => {
      const { data } = await Page.captureScreenshot({ format: 'png' });
      fs.writeFileSync(path.join(shotDir, name), Buffer.from(data, 'base64'));
    };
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
          right: row.querySelector('.check-right').hidden ? null : row.querySelector('.check-right').textContent };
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
    // The worked example as a student writes it (alpha powers for sigma, roots
    // and positions in another order, the word in hex).
    const workedRight = { syndrome: '2 8 5 8 5', sigma: 'a^14 a^6 a^7 1', omega: '14 9 5',
      roots: '7 12 15', positions: '10 2 5', values: '12 3 7', corrected: '000000000000000' };
    await fillCheck(workedRight);
    await click('#check');
    c = await checkState();
    check('self-check: right values are all right', verdictsOf(c) === allAre('right'), verdictsOf(c));
    check('self-check: nothing is first wrong', c.firstWrong === '', `${c.firstWrong} ${c.firstText}`);
    check('self-check: right values hidden until asked',
      Object.values(c.fields).every((f) => f.right === null));
    await click('#self-check [data-row="sigma"] .check-reveal');
    c = await checkState();
    check('self-check: the right value on request', c.fields.sigma.right === 'Правильное значение: 15 7 8 1',
      String(c.fields.sigma.right));

    await fillCheck({ ...workedRight, values: '12 3 8' });
    await click('#check');
    c = await checkState();
    check('self-check: one changed value is wrong', verdictsOf(c) === allAre('right', { values: 'wrong' }),
      verdictsOf(c));
    check('self-check: and it is the first wrong', c.firstWrong === 'values', c.firstWrong);
    check('self-check: first wrong links to its report section',
      c.link === '#report-values' && c.linkTarget, `${c.link} ${c.linkTarget}`);
    check('self-check: the message names the position', /при позиции 5/.test(c.fields.values.message),
      c.fields.values.message);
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

    // An exercise whose answer is hidden: which checkpoints apply (so how many
    // errors it has) shows only once the work is checked.
    await evaluate(`document.getElementById('exercise-errors').value = '0'`);
    await click('#new-exercise');
    c = await checkState();
    check('self-check: a hidden exercise tells nothing before the check',
      c.shown && c.explanation === '' && Object.values(c.fields).every((f) => !f.disabled),
      c.explanation);
    await fillCheck({ syndrome: '0' });
    await click('#check');
    c = await checkState();
    check('self-check: a hidden exercise explains itself once checked',
      /ошибок нет/.test(c.explanation) && c.fields.roots.disabled, c.explanation);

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
    check('self-check: decoding the same word keeps the fields',
      (await evaluate(`document.getElementById('check-roots').value`)) === '1 2 3 4');

    // A word with one error: the report's search finds it.
    await open(`${pageUrl}?code=${ONE_ERROR.replace(' ', '+')}`);
    const lines = (await summary()).report.split('\n');
    const after = (start, prefix) => lines.slice(lines.findIndex((l) => l.startsWith(start)))
      .find((l) => l.startsWith(prefix));
    const codes = (line, drop) => line.replace(drop, '').trim().split(/ +/).join(' ');
    const syndromeLine = lines.find((l) => / синдром$/.test(l) && !l.startsWith('s='));
    const searched = {
      syndrome: codes(syndromeLine, 'синдром'),
      sigma: codes(after('Поиск sigma и omega методом ТБМ', 'sigma  '), 'sigma'),
      omega: codes(after('Поиск sigma и omega методом ТБМ', 'omega  '), 'omega'),
      roots: '1 2 3',
      corrected: codes(after('Правильное решение, получено перебором', 'code_t'), 'code_t'),
    };
    c = await checkState();
    check('self-check: one error: the search path explained', /одна ошибка/.test(c.explanation) &&
      /перебором/.test(c.explanation), c.explanation);
    check('self-check: one error: roots, positions, values off',
      c.fields.roots.disabled && c.fields.positions.disabled && c.fields.values.disabled &&
      !c.fields.sigma.disabled);
    await fillCheck(searched);
    await click('#check');
    c = await checkState();
    check('self-check: one error judged where it applies', verdictsOf(c) ===
      allAre('right', { roots: 'not_applicable', positions: 'not_applicable', values: 'not_applicable' }),
    `${verdictsOf(c)} ${JSON.stringify(searched)}`);
    check('self-check: one error: nothing wrong', c.firstWrong === '', c.firstWrong);
    await evaluate(`document.getElementById('check-title').scrollIntoView()`);
    await shot('screenshot-desktop-check-searched.png');
    await fillCheck({ ...searched, corrected: ONE_ERROR.slice(0, 15) });
    await click('#check');
    c = await checkState();
    check('self-check: one error: the unchanged word is wrong',
      c.fields.corrected.verdict === 'wrong' && c.firstWrong === 'corrected' && c.link === '#report-search' &&
      c.linkTarget, `${c.fields.corrected.verdict} ${c.firstWrong} ${c.link}`);

    // A refused line has no panel.
    await open(`${pageUrl}?code=00000C00007003+C`);
    check('self-check: no panel for a refused line', !(await checkState()).shown);

    // ---- Screenshots -------------------------------------------------------
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    await shot('screenshot-desktop.png');
    await evaluate(`document.getElementById('report-title').scrollIntoView()`);
    await shot('screenshot-desktop-report.png');
    for (const [name, line] of [['searched', ONE_ERROR], ['search-failed', WORST_CASE]]) {
      await open(`${pageUrl}?code=${line.replace(' ', '+')}`);
      await evaluate(`document.getElementById('result-title').scrollIntoView()`);
      await shot(`screenshot-desktop-${name}.png`);
    }

    await Emulation.setDeviceMetricsOverride({ width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await open(`${pageUrl}?code=${WORKED.replace(' ', '+')}`);
    const widths = await evaluate(`({ page: document.documentElement.scrollWidth,
      view: document.documentElement.clientWidth,
      pre: document.getElementById('report').scrollWidth,
      preBox: document.getElementById('report').clientWidth })`);
    check('phone: the page does not scroll sideways', widths.page <= widths.view, JSON.stringify(widths));
    check('phone: the report scrolls inside its block', widths.pre > widths.preBox, JSON.stringify(widths));
    await shot('screenshot-phone.png');
    await evaluate(`window.scrollTo(0, document.getElementById('summary').getBoundingClientRect().top + scrollY - 8)`);
    await shot('screenshot-phone-summary.png');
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

    // ---- Nothing left the page ----------------------------------------------
    const foreign = requests.filter((url) => !url.startsWith(pageUrl) && !url.startsWith('blob:file://'));
    check('no network request', foreign.length === 0, foreign.join(' '));
    check('no console error or warning', errors.length === 0, errors.join('\n  '));

    // The policy really stops a connection (a data: URL: nothing could leave anyway).
    const blocked = await evaluate(`new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation',
        (e) => resolve(e.effectiveDirective), { once: true });
      fetch('data:text/plain,x').then(() => resolve('fetched'), () => {});
      setTimeout(() => resolve('no violation'), 3000);
    })`);
    check('CSP blocks fetch()', blocked === 'connect-src', blocked);

    const size = fs.statSync(pagePath).size;
    console.log(`browser: talmivo.html ${(size / 1024).toFixed(0)} KiB; ready ${readyMs?.toFixed(0)} ms ` +
      `after navigation (${loadWallMs} ms as the test saw it); worst-case word ${WORST_CASE} ` +
      `decoded and shown in ${worstMs.toFixed(0)} ms (${worstSlowMs.toFixed(0)} ms with the processor ` +
      `slowed 4x); ${requests.length} requests (page loads and the download)`);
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
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  console.log(`browser: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
