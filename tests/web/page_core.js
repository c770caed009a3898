// The core of the browser test, the same in every engine: the page loaded
// from file:// with no console error and no request, a line typed key by key
// and decoded, refusals (typed characters named as such), the summary's
// symbols and its data attributes and the report text
// against the console program's for a few dozen lines of every ending, the
// self-check on one word, solution.txt downloaded where the engine's driver
// can save a file, and the page at phone width with screenshots.
//
// An engine comes as a driver:
//   name                      for the screenshots' names
//   run(expression)           its value in the page (a promise is awaited); JSON only
//   open(url)                 navigates and waits for html[data-ready="1"]
//   type(selector, text)      empties the field, focuses it and types the text key by key
//   click(selector)           a real click in the middle of the element
//   viewport(width, height)   the size of the page's view in CSS pixels
//   screenshot(file)          the view as PNG
//   download(selector)        clicks it and returns the saved file's bytes,
//                             or null when the driver cannot save a file
//   problems()                console errors and warnings, uncaught exceptions and
//                             requests besides the page and its download, so far
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { reportText, runNative, runNativeAll, loadNodeCore, generatedLines } = require('./native');

const WORKED = '00000C000070030 C';
const REFUSED = '00000c000070030 C'; // a lower-case digit in column 6
const PER_ENDING = 24;
const SEED = 20261223;
const ENDINGS = ['corrected', 'searched', 'no_errors', 'search_failed', 'key_mismatch', 'roots_failed'];
// Refusals as a field holds them (no line end).
const REFUSALS = ['00000C000070030\tC', '00000C00007003', '00000C000070030 K', '', '\ufeff00000C000070030 C'];
// Characters a student may type by mistake, named as characters, one per
// column of the table (as bytes, a character of two or three would push the
// rest along): the column (from 1), the reason's words, the cell there and
// in column 17.
const TYPED_REFUSALS = [
  { line: '00000C000070030\u00a0C', column: 16, named: 'неразрывный пробел', cell: 'U+00A0', last: 'C' },
  { line: '00000C000070030 \u0421', column: 17, named: 'русская буква «С»', cell: '\u0421', last: '\u0421' },
  { line: '\uff100000C000070030 C', column: 1, named: 'полноширинная цифра «\uff10»', cell: '\uff10', last: 'C' },
];

// Lines opened as exercises: without errors, with three, with more than
// three; and a teacher's link mistyped in lower case.
const EXERCISES = ['967A314CDD738BC E', WORKED, '38D452D2B34A90E F'];
const MISTYPED_TASK = '967a354cdd732bc e';
// Wrong answers as a student may give them: the received word left as it
// is, too few or too many codes.
const planted = (line) => ({ syndrome: '1 2', sigma: '1 2', omega: '3', roots: '1 2 3 4',
  positions: '1 2 3 4', values: '5 6 7 8', corrected: line.slice(0, 15) });

// The answer's values as they would read in the page, as patterns for
// findInPage: the corrected word in hex, and every list of two or more codes
// the self-check offers once the answer is shown, in its order and sorted (a
// message may name a set either way), parted by blanks, commas or «и». A
// lone code stands in too many texts to look for.
function answerPatterns(core, line) {
  const bytes = new TextEncoder().encode(line);
  const patterns = [];
  const decoded = core.decode(bytes).decoded;
  if (decoded && decoded !== line.slice(0, 15)) patterns.push(decoded);
  for (const p of core.check(bytes, {}, true).points) {
    const codes = p.rightValue.split(' ').filter(Boolean);
    if (codes.length < 2) continue;
    for (const order of [codes, [...codes].sort((a, b) => a - b)]) {
      patterns.push(`(^|\\D)${order.join('(\\s|,|\\sи\\s)+')}($|\\D)`);
    }
  }
  return [...new Set(patterns)];
}

// Helpers every expression run in the page may use.
const IN_PAGE = `
  const $ = (id) => document.getElementById(id);
  // After a decoding: until the report and the self-check panel are shown.
  const settled = () => new Promise((resolve) => {
    if (!$('report').hasAttribute('aria-busy')) return resolve();
    const watch = new MutationObserver(() => {
      if (!$('report').hasAttribute('aria-busy')) {
        watch.disconnect();
        resolve();
      }
    });
    watch.observe($('report'), { attributes: true, attributeFilter: ['aria-busy'] });
  });
  const announced = (node) => !!node.closest('[aria-live], [role="status"], [role="alert"]');
  const state = () => {
    const s = $('summary');
    const verdict = s.querySelector('.verdict');
    return { ending: s.dataset.ending, status: s.dataset.status, text: s.textContent,
      verdict: verdict ? verdict.textContent : null,
      announced: verdict ? announced(verdict) : false,
      reason: s.querySelector('.reason')?.textContent ?? null,
      reasonAnnounced: s.querySelector('.reason') ? announced(s.querySelector('.reason')) : false,
      report: $('report').textContent, download: !$('download').disabled,
      badCell: s.querySelector('td.bad')?.textContent ?? null,
      // The cells of each row of the summary's tables (a word's two halves
      // joined under their row's label), and the list of changes.
      rows: Object.values([...s.querySelectorAll('table.words tbody tr')].reduce((rows, tr) => {
        (rows[tr.querySelector('th')?.textContent ?? ''] ??= []).push(...[...tr.cells]
          .filter((cell) => cell.tagName === 'TD').map((cell) => cell.textContent));
        return rows;
      }, {})),
      changes: [...s.querySelectorAll('ul.changes li')].map((li) => li.textContent),
      // Marks that are more than a colour: changed symbols underlined, the
      // refused character framed.
      underlined: [...s.querySelectorAll('td.changed')].map((td) => getComputedStyle(td).textDecorationLine),
      framed: s.querySelector('td.bad') ? getComputedStyle(s.querySelector('td.bad')).outlineStyle : null };
  };
  // Each pattern (a RegExp source) found in a text of the page outside its
  // script and style, or in an attribute: what a student could read, with
  // the developer's tools too.
  const findInPage = (patterns) => {
    const res = patterns.map((p) => new RegExp(p));
    const found = [];
    const walk = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let n = walk.currentNode; n; n = walk.nextNode()) {
      const texts = n.nodeType === Node.TEXT_NODE ? (n.parentNode.closest('script, style') ? [] : [n.data])
        : [...n.attributes].map((a) => a.value);
      for (const text of texts) {
        for (const re of res) if (re.test(text)) found.push('/' + re.source + '/ in ' + JSON.stringify(text.slice(0, 90)));
      }
    }
    return found;
  };
  // After a click: two frames, in which the page brings its result into view.
  const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const inView = (node) => {
    const box = node.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && box.bottom <= innerHeight;
  };
`;

// Runs fn (a function of its JSON arguments) in the page, with IN_PAGE's helpers.
function inPage(driver, fn, ...args) {
  return driver.run(`(async () => { ${IN_PAGE}; return (${fn})(...${JSON.stringify(args)}); })()`);
}

// A few dozen lines of every ending, chosen from the generated words by the
// console program's own ending, and some refusals: [{line, native}].
async function linesOfEveryEnding(nodeModule, nativePath) {
  const core = await loadNodeCore(nodeModule);
  const candidates = generatedLines(core, SEED, 400, 1500).map((g) => g.line);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-lines-'));
  let natives;
  try {
    natives = await runNativeAll(nativePath, dir, candidates.map((line) => line + '\n'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const chosen = [];
  for (const ending of ENDINGS) {
    candidates.forEach((line, i) => {
      if (natives[i].ending === ending && chosen.filter((c) => c.native.ending === ending).length < PER_ENDING) {
        chosen.push({ line, native: natives[i] });
      }
    });
  }
  for (const line of REFUSALS) chosen.push({ line, native: runNative(nativePath, line) });
  return chosen;
}

// The page's exit status for the console program's.
const pageStatus = (native) => (native.report === null ? '' : native.status === 0 ? '0' : '-1');

async function pageCore(driver, t, { pageUrl, nodeModule, nativePath, shotDir }) {
  const page = (fn, ...args) => inPage(driver, fn, ...args);
  const shot = async (name) => {
    // Two frames after the last change, or an engine may show the one before.
    await page(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await driver.screenshot(path.join(shotDir, `screenshot-${driver.name}-${name}.png`));
  };
  const lines = await linesOfEveryEnding(nodeModule, nativePath);
  const worked = runNative(nativePath, WORKED + '\n');

  // ---- Loaded from file:// ------------------------------------------------
  await driver.viewport(1280, 900);
  await driver.open(pageUrl);
  const start = await page(() => ({ lang: document.documentElement.lang, title: document.title,
    loadError: !$('load-error').hidden, protocol: location.protocol }));
  t.check('loaded from file://', start.protocol === 'file:', start.protocol);
  t.check('the decoder started', !start.loadError);
  t.check('the page is Russian', start.lang === 'ru' && /декодирование/i.test(start.title), start.title);

  // ---- A typed line ------------------------------------------------------
  await driver.type('#code', WORKED);
  t.check('the typed line arrived', (await page(() => $('code').value)) === WORKED);
  await driver.click('#decode');
  let s = await page(async () => {
    await settled();
    return state();
  });
  t.check('worked example: ending and status', s.ending === 'corrected' && s.status === '0',
    `${s.ending} ${s.status}`);
  t.check('worked example: the report is the console program\'s', s.report === reportText(worked.report));
  t.check('worked example: the summary shows the corrected word, positions and values',
    s.text.includes('000000000000000') && s.text.includes('m1=2 m2=5 m3=10') &&
    s.text.includes('e1=3 e2=7 e3=12'));
  // Symbols as the hex digit of code.txt and the report's code, the same in
  // the table (symbol 10 is its sixth column) and in the list of changes.
  t.check('worked example: the table shows C (12) and 0 (0)',
    s.rows.length === 2 && s.rows.every((r) => r.length === 15) && s.rows[0][5] === 'C (12)' &&
    s.rows[1][5] === '0 (0)', JSON.stringify(s.rows));
  t.check('worked example: the changes as in the table',
    s.changes.includes('символ 10 (коэффициент при x^9): C (12) → 0 (0), величина ошибки e = C (12)'),
    JSON.stringify(s.changes));
  t.check('worked example: the changed symbols are underlined',
    s.underlined.length === 6 && s.underlined.every((d) => d.includes('underline')), s.underlined.join());
  t.check('worked example: the verdict is announced', s.verdict === 'Декодировано алгебраически' && s.announced,
    `${s.verdict} ${s.announced}`);
  await shot('desktop');

  // ---- A refusal ---------------------------------------------------------
  await driver.type('#code', REFUSED);
  await driver.click('#decode');
  s = await page(async () => {
    await settled();
    return state();
  });
  t.check('refusal: ending, no status', s.ending === 'rejected' && s.status === '', `${s.ending} "${s.status}"`);
  t.check('refusal: the reason names column 6', /\b6\b/.test(s.reason ?? ''), s.reason);
  t.check('refusal: verdict and reason are announced', s.announced && s.reasonAnnounced);
  t.check('refusal: no report, nothing to download', s.report === '' && !s.download);
  t.check('refusal: the character is marked, framed', s.badCell === 'c' && s.framed === 'solid',
    `${s.badCell} ${s.framed}`);

  // ---- Typed characters named -----------------------------------------------
  for (const r of TYPED_REFUSALS) {
    await driver.type('#code', r.line);
    await driver.click('#decode');
    s = await page(async () => {
      await settled();
      return state();
    });
    const name = JSON.stringify(r.line);
    t.check(`${name}: refused, the character named`, s.ending === 'rejected' &&
      (s.reason ?? '').startsWith(`Символ ${r.column}: ${r.named}, а здесь`), s.reason);
    const cells = s.rows[0] ?? [];
    t.check(`${name}: one character per column, the typed one marked`, cells.length === 17 &&
      cells[r.column - 1] === r.cell && s.badCell === r.cell && cells[16] === r.last, JSON.stringify(cells));
    if (r.cell === 'U+00A0') await shot('desktop-refused-typed');
  }

  // ---- Every ending, against the console program ----------------------------
  const seen = await page(async (list) => {
    const out = [];
    for (const line of list) {
      $('code').value = line;
      $('decode').click();
      await settled();
      const now = state();
      out.push({ ending: now.ending, status: now.status, report: now.report });
    }
    return out;
  }, lines.map((l) => l.line));
  const tried = {};
  lines.forEach((l, i) => {
    const got = seen[i];
    const want = { ending: l.native.ending, status: pageStatus(l.native) };
    tried[want.ending] = (tried[want.ending] || 0) + 1;
    t.check(`${JSON.stringify(l.line)}: data-ending and data-status`,
      got.ending === want.ending && got.status === want.status,
      `${got.ending} "${got.status}", the console program ${want.ending} "${want.status}"`);
    t.check(`${JSON.stringify(l.line)}: the report`,
      got.report === (l.native.report === null ? '' : reportText(l.native.report)));
  });
  // Every ending but searched: the algebra decodes every word the search
  // could find, so generated words do not give one.
  for (const ending of [...ENDINGS, 'rejected'].filter((e) => e !== 'searched')) {
    t.check(`lines that end ${ending} were tried`, tried[ending] > 0, JSON.stringify(tried));
  }

  // ---- The self-check on one word -----------------------------------------
  await driver.open(`${pageUrl}?code=${encodeURIComponent(WORKED)}`);
  // The worked example as a student writes it: alpha powers for sigma, the
  // roots and positions in another order, the word in hex.
  const right = { syndrome: '2 8 5 8 5', sigma: 'a^14 a^6 a^7 1', omega: '14 9 5',
    roots: '7 12 15', positions: '10 2 5', values: '12 3 7', corrected: '000000000000000' };
  const fill = (answers) => page((a) => {
    for (const input of document.querySelectorAll('#self-check input[data-checkpoint]')) {
      input.value = a[input.dataset.checkpoint] ?? '';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }, answers);
  // A check scrolls its first wrong into view in the next frame: read it
  // after that, so that a click that follows lands where it aims.
  const judged = () => page(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const verdicts = [...document.querySelectorAll('#self-check input[data-checkpoint]')]
      .map((input) => `${input.dataset.checkpoint}=${input.dataset.verdict}`).join(' ');
    const first = $('first-wrong');
    const link = first.querySelector('a');
    const sign = (id) => getComputedStyle(document.querySelector(`[data-row="${id}"] .check-message`), '::before')
      .content;
    return { verdicts, firstWrong: first.dataset.checkpoint, announced: announced(first),
      signs: `${sign('sigma')} ${sign('values')}`,
      text: first.textContent, link: link ? link.getAttribute('href') : null,
      linked: link ? !!document.querySelector(link.getAttribute('href')) : false };
  });
  const all = (verdict, except = {}) => ['syndrome', 'sigma', 'omega', 'roots', 'positions', 'values', 'corrected']
    .map((k) => `${k}=${except[k] ?? verdict}`).join(' ');
  await fill(right);
  await driver.click('#check');
  let c = await judged();
  t.check('self-check: the right values are right', c.verdicts === all('right'), c.verdicts);
  t.check('self-check: nothing wrong, and that is announced', c.firstWrong === '' && c.announced && c.text !== '',
    `${c.firstWrong} ${c.announced} ${c.text}`);
  await fill({ ...right, values: '12 3 8' });
  await driver.click('#check');
  c = await judged();
  t.check('self-check: one changed value is wrong', c.verdicts === all('right', { values: 'wrong' }), c.verdicts);
  // The verdicts also by a sign, not by colour alone.
  t.check('self-check: a sign for right and for wrong', /✓.*✗/.test(c.signs), c.signs);
  t.check('self-check: it is the first wrong, linked to its section named in «»',
    c.firstWrong === 'values' && c.link === '#report-values' && c.linked &&
    c.text.endsWith('Это вычисляется в разделе отчёта «Величины ошибок».'), `${c.firstWrong} ${c.link} ${c.text}`);
  // The button goes, and the value it asked for takes the focus.
  await driver.click('#self-check [data-row="values"] .check-reveal');
  const revealed = await page(() => ({ button: !!document.querySelector('[data-row="values"] .check-reveal'),
    focus: document.activeElement.className, text: document.activeElement.textContent }));
  t.check('self-check: the right value on request, the focus on it', !revealed.button &&
    revealed.focus === 'check-right' && revealed.text === 'Правильное значение: 3 7 12', JSON.stringify(revealed));
  await page(() => $('check-title').scrollIntoView());
  await shot('desktop-check');

  // ---- solution.txt --------------------------------------------------------
  const saved = await driver.download('#download');
  if (saved !== null) t.check('solution.txt byte for byte', saved.equals(worked.report));
  else console.log(`${driver.name}: the driver cannot save a download; solution.txt not compared`);

  // ---- Exercises: nothing of the answer before «Показать ответ» -------------
  const core = await loadNodeCore(nodeModule);
  const fillAndCheck = (answers) => page(async (a) => {
    for (const input of document.querySelectorAll('#self-check input[data-checkpoint]')) {
      input.value = a[input.dataset.checkpoint] ?? '';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
    $('check').click();
    await frames();
  }, answers);
  const exerciseState = (patterns) => page(async (p) => {
    await settled();
    return { field: $('code').value, exercise: !$('exercise').hidden, panel: !$('self-check').hidden,
      ending: $('summary').dataset.ending, report: $('report').textContent.length, download: !$('download').disabled,
      verdicts: [...document.querySelectorAll('#self-check [data-row]')].map((r) => r.dataset.verdict ?? '-').join(' '),
      offered: document.querySelectorAll('.check-reveal, .check-right').length, found: findInPage(p),
      focus: document.activeElement.id };
  }, patterns);
  for (const line of EXERCISES) {
    const patterns = answerPatterns(core, line);
    for (const how of ['«Решать самостоятельно»', '?task=']) {
      const name = `${line} by ${how}`;
      if (how === '?task=') {
        await driver.open(`${pageUrl}?task=${line.replace(' ', '+')}`);
      } else {
        await driver.open(pageUrl);
        await driver.type('#code', line);
        await driver.click('#solve');
      }
      let e = await exerciseState(patterns);
      t.check(`${name}: the self-check panel, no summary, no report`, e.field === line && e.exercise && e.panel &&
        e.ending === '' && e.report === 0 && !e.download, JSON.stringify(e));
      t.check(`${name}: no right value in the page`, e.found.length === 0, e.found.join('; '));
      await fillAndCheck(planted(line));
      e = await exerciseState(patterns);
      t.check(`${name}: checked, and still no right value in the page, none offered`,
        !e.verdicts.includes('-') && e.offered === 0 && e.found.length === 0,
        `${e.verdicts} offered ${e.offered}: ${e.found.join('; ')}`);
      const before = e.verdicts;
      await driver.click('#show-answer');
      e = await exerciseState(patterns);
      t.check(`${name}: «Показать ответ» shows the decoding, the focus on it`,
        e.ending !== '' && e.report > 0 && e.focus === 'summary', `${e.ending} ${e.report} ${e.focus}`);
      // Judged again with the answer shown: a field may now be set aside.
      t.check(`${name}: the verdicts stay`, !e.verdicts.includes('-'), `${before} → ${e.verdicts}`);
      // Else the search above would be blind.
      if (line === WORKED) t.check(`${name}: now the answer is in the page`, e.found.length > 0);
    }
  }

  // A teacher's link mistyped: refused as the same line typed is, and left
  // in the field to be mended there and solved, not decoded.
  await driver.open(`${pageUrl}?task=${MISTYPED_TASK.replace(' ', '+')}`);
  const linked = await page(async () => {
    await settled();
    return { ...state(), field: $('code').value, exercise: !$('exercise').hidden,
      meaning: $('summary').querySelector('.meaning')?.textContent ?? '' };
  });
  await page(async (line) => {
    $('code').value = line;
    $('code').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    await settled();
  }, MISTYPED_TASK.toUpperCase());
  const mended = await exerciseState([]);
  await driver.open(pageUrl);
  await driver.type('#code', MISTYPED_TASK);
  await driver.click('#decode');
  s = await page(async () => {
    await settled();
    return state();
  });
  t.check('mistyped ?task=: the refusal and table of the typed line', linked.ending === 'rejected' &&
    linked.reason === s.reason && JSON.stringify(linked.rows) === JSON.stringify(s.rows) && linked.announced,
  `${linked.reason} | ${s.reason}`);
  t.check('mistyped ?task=: the line stays in the field, to solve once mended',
    linked.field === MISTYPED_TASK && !linked.exercise && linked.meaning.endsWith('нажмите «Решать самостоятельно».'),
    `${JSON.stringify(linked.field)} ${linked.meaning}`);
  t.check('mistyped ?task=: mended, Enter opens it as an exercise',
    mended.exercise && mended.ending === '' && mended.report === 0, JSON.stringify(mended));
  for (const button of ['#solve', '#decode']) {
    await driver.type('#code', '');
    await driver.click(button);
    s = await page(async () => {
      await settled();
      return state();
    });
    t.check(`an empty field and ${button}: what to type`, s.ending === 'rejected' &&
      s.reason === 'Введите строку из code.txt.', s.reason);
  }

  // ---- Phone width ---------------------------------------------------------
  await driver.viewport(390, 844);
  await driver.open(`${pageUrl}?code=${encodeURIComponent(WORKED)}`);
  const phone = await page(() => {
    const field = $('code');
    const style = getComputedStyle(field);
    const ctx = document.createElement('canvas').getContext('2d');
    ctx.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return { view: innerWidth, box: document.documentElement.clientWidth, page: document.documentElement.scrollWidth,
      line: field.value, text: ctx.measureText(field.value).width, room,
      report: $('report').scrollWidth, reportBox: $('report').clientWidth };
  });
  t.check('phone: the view is 390 px wide', phone.view === 390, String(phone.view));
  t.check('phone: the whole line shows in the field', phone.line === WORKED && phone.text <= phone.room,
    `${phone.text.toFixed(1)} px of text in ${phone.room} px`);
  t.check('phone: the page does not scroll sideways', phone.page <= phone.box, `${phone.page} > ${phone.box}`);
  t.check('phone: the report scrolls inside its block', phone.report > phone.reportBox);
  // Every column of the summary's table inside the view, none scrolled
  // away; then the refused line's table.
  const columns = () => page(() => {
    const view = document.documentElement.clientWidth;
    const cells = [...document.querySelectorAll('#summary table.words :is(td, th)')]
      .filter((c) => c.getClientRects().length > 0);
    // A block that scrolls sideways, holding a table wider than itself.
    const scrolling = [...document.querySelectorAll('#summary table.words')].map((t) => t.parentNode)
      .filter((b) => getComputedStyle(b).overflowX !== 'visible' && b.scrollWidth > b.clientWidth);
    return { symbols: cells.filter((c) => c.tagName === 'TD').length,
      outside: cells.filter((c) => c.getBoundingClientRect().left < 0 || c.getBoundingClientRect().right > view)
        .map((c) => c.textContent),
      scrolled: scrolling.map((b) => `${b.className} ${b.scrollWidth} > ${b.clientWidth}`).join(', '),
      marked: [...document.querySelectorAll('#summary td.changed')].filter((c) => getComputedStyle(c)
        .textDecorationLine.includes('underline')).length };
  });
  let cols = await columns();
  t.check('phone: every symbol of the word table in the view, the changed ones marked',
    cols.symbols === 30 && cols.outside.length === 0 && cols.scrolled === '' && cols.marked === 6, JSON.stringify(cols));
  // The result of each action in view, from the top of the page.
  const actionInView = (action, arg) => page(async (what, line) => {
    window.scrollTo(0, 0);
    if (line !== null) $('code').value = line;
    $(what).click();
    await settled();
    await frames();
    return what === 'check' ? inView($('first-wrong')) && $('first-wrong').textContent !== ''
      : inView($('summary-verdict'));
  }, action, arg);
  t.check('phone: after «Декодировать» the verdict in view', await actionInView('decode', WORKED));
  t.check('phone: after «Проверить» its finding in view', await actionInView('check', null));
  t.check('phone: a refusal in view', await actionInView('decode', TYPED_REFUSALS[0].line));
  cols = await columns();
  t.check('phone: every column of the refused line\'s table in the view',
    cols.symbols === 17 && cols.outside.length === 0 && cols.scrolled === '', JSON.stringify(cols));
  await driver.open(`${pageUrl}?code=${encodeURIComponent(WORKED)}`);
  await shot('phone');
  await page(() => window.scrollTo(0, $('summary').getBoundingClientRect().top + scrollY - 8));
  await shot('phone-summary');
  // Clicked in the page: WebKit's driver reaches no element in the phone's frame.
  await fill({ ...right, values: '12 3 8' });
  await page(() => {
    $('check').click();
    $('check-title').scrollIntoView();
  });
  await shot('phone-check');
  await page(async (line) => {
    $('code').value = line;
    $('decode').click();
    await settled();
    window.scrollTo(0, $('summary').getBoundingClientRect().top + scrollY - 8);
  }, TYPED_REFUSALS[0].line);
  await shot('phone-refused-typed');
  await driver.viewport(1280, 900);

  const problems = await driver.problems();
  t.check('no console error or warning, no request', problems.length === 0, problems.join('\n  '));
}

module.exports = { pageCore, inPage, WORKED };
