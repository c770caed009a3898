// The page around the decoder. Every decision is the C++ stages' (through
// Module.decode, Module.check and Module.exercise); this script only shows
// their results.
// Everything is put into the page as text, never as HTML.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);

  // What each ending means, for the person reading the page. A text that
  // quotes the report is a function of the quote, which the stages give.
  const ENDINGS = {
    corrected: {
      verdict: 'Декодировано алгебраически',
      text: 'Метод нашёл позиции и величины ошибок (их одна, две или три), исправил ' +
        'слово, и повторно вычисленный синдром равен 0: исправленное слово — кодовое.',
      meaning: 'Ответ — исправленное слово ниже. В отчёте прослежен каждый шаг: ' +
        'сверьте с ним своё решение.',
    },
    searched: {
      verdict: 'Слово найдено перебором',
      text: 'Алгебраическое исправление не прошло проверку: повторно вычисленный синдром ' +
        'не равен 0. Слово с тремя ошибками или меньше алгебра исправляет, так что ' +
        'ошибок здесь, по-видимому, больше трёх. Перебор нашёл кодовое слово, ' +
        'отличающееся от принятого не более чем в трёх символах.',
      meaning: 'Ответ программы — слово, найденное перебором (ниже). Если в слово внесено ' +
        'больше трёх ошибок, отправлено было другое слово: столько ошибок код не исправляет. ' +
        'Проверьте, верно ли переписаны слово и тип.',
    },
    no_errors: {
      verdict: 'Ошибок нет',
      text: 'Синдром равен 0: принятое слово — кодовое слово, исправлять нечего.',
      meaning: 'Ответ — само принятое слово.',
    },
    search_failed: {
      verdict: 'Не декодируется',
      text: 'Алгебраическое исправление не прошло проверку, и перебор не нашёл кодового ' +
        'слова, отличающегося от принятого не более чем в трёх символах. ' +
        'Значит, ошибок больше трёх — больше, чем этот код исправляет.',
      meaning: 'Проверьте, верно ли переписаны слово и тип. Если верно — это слово ' +
        'исправить нельзя; программа завершается с кодом −1.',
    },
    key_mismatch: {
      verdict: 'Не декодируется: методы Сугиямы и ТБМ разошлись',
      text: (quote) => 'Два способа решить ключевое уравнение дали разные sigma или omega, и ' +
        `программа остановилась (в отчёте — «${quote}»). ` +
        'Так бывает, когда в слове больше трёх ошибок.',
      meaning: 'Проверьте, верно ли переписаны слово и тип. Если верно — ошибок больше ' +
        'трёх, и исправленного слова нет.',
    },
    roots_failed: {
      verdict: 'Не декодируется: у sigma нет трёх корней',
      text: (quote) => 'Многочлен локаторов ошибок sigma не имеет трёх корней в поле, и программа ' +
        `остановилась (в отчёте — «${quote}»). ` +
        'Так бывает, когда в слове больше трёх ошибок.',
      meaning: 'Проверьте, верно ли переписаны слово и тип. Если верно — ошибок больше ' +
        'трёх, и исправленного слова нет.',
    },
    rejected: {
      verdict: 'Строка не принята',
      text: '',
      // Then how to go on: as the student started.
      meaning: 'Консольная программа тоже откажется читать такой code.txt и не ' +
        'создаст solution.txt. Исправьте строку и ',
    },
  };

  // The outline's title of each section the stages name ("title", the
  // block above the first section, has none).
  const SECTIONS = [
    { id: 'matrices', title: 'Матрицы ФМС и H' },
    { id: 'syndrome', title: 'Синдром' },
    { id: 'sugiyama', title: 'Метод Сугиямы' },
    { id: 'tbm', title: 'Метод ТБМ' },
    { id: 'crosscheck', title: 'Сверка Сугиямы и ТБМ' },
    { id: 'roots', title: 'Корни sigma' },
    { id: 'positions', title: 'Позиции ошибок' },
    { id: 'values', title: 'Величины ошибок' },
    { id: 'correction', title: 'Исправление' },
    { id: 'check', title: 'Проверка' },
    { id: 'search', title: 'Перебор' },
  ];

  let core = null;
  let reportBytes = null;
  let exercise = null;
  // The last of «Решать самостоятельно» (or a new exercise, or ?task=) and
  // «Декодировать»: Enter in the field and an opened file repeat it.
  let solving = false;

  function el(tag, text, className) {
    const node = document.createElement(tag);
    if (text !== undefined && text !== null) node.textContent = text;
    if (className) node.className = className;
    return node;
  }

  // ---- The word table: symbol numbers over the symbols -------------------

  // rows: [{label, symbols (15 texts, x^14 first), marks: Set of symbol numbers}].
  // Two tables, symbols 15…8 and 7…1: side by side they read as one on a
  // wide screen, and on a phone the second goes under the first, so that
  // every symbol shows without scrolling.
  function wordTable(rows) {
    const halves = el('div', null, 'words-halves');
    halves.setAttribute('role', 'group');
    halves.setAttribute('aria-label', 'Слово по символам');
    // Built with createElement alone, which is quicker than insertRow().
    for (const [from, to] of [[15, 8], [7, 1]]) {
      const table = el('table', null, 'words');
      const head = table.appendChild(el('thead')).appendChild(el('tr'));
      head.appendChild(el('th', '№')).scope = 'row';
      for (let n = from; n >= to; --n) head.appendChild(el('th', String(n)));
      const body = table.appendChild(el('tbody'));
      for (const row of rows) {
        const tr = body.appendChild(el('tr'));
        tr.appendChild(el('th', row.label)).scope = 'row';
        for (let n = from; n >= to; --n) {
          const td = el('td', row.symbols[15 - n]);
          if (row.marks && row.marks.has(n)) td.className = 'changed';
          tr.appendChild(td);
        }
      }
      halves.appendChild(table);
    }
    return halves;
  }

  // A table in a block that scrolls sideways on a narrow screen, there by
  // keyboard too (Tab, then the arrow keys), like the report.
  function scrolling(table, label) {
    const wrap = el('div', null, 'words-wrap');
    wrap.tabIndex = 0;
    wrap.setAttribute('role', 'region');
    wrap.setAttribute('aria-label', label);
    wrap.appendChild(table);
    return wrap;
  }

  // The first 17 columns of the line as the stages show them (characters of
  // a typed line, bytes of a file; '' after its end), the refused one marked.
  function lineTable(refusal) {
    const table = el('table', null, 'words');
    table.createCaption().textContent = 'Первые 17 символов строки по столбцам:';
    const head = table.createTHead().insertRow();
    const body = table.createTBody().insertRow();
    refusal.columns.forEach((shown, i) => {
      head.appendChild(el('th', String(i + 1)));
      const td = el('td', shown);
      if (i === refusal.column) td.className = 'bad';
      else if (shown === '') td.className = 'missing';
      body.appendChild(td);
    });
    return scrolling(table, 'Первые 17 символов строки');
  }

  // A symbol's text, "C (12)", kept on one line.
  const symbol = (text) => el('span', text, 'symbol');

  // changes[i] and its symbols' texts texts[i]: before, after, the value.
  function changeList(changes, texts) {
    const list = el('ul', null, 'changes');
    changes.forEach((c, i) => {
      const item = el('li', `символ ${c.symbol} (коэффициент при x^${c.symbol - 1}): `);
      item.append(symbol(texts[i].from), ' → ', symbol(texts[i].to), ', величина ошибки e = ',
        symbol(texts[i].value));
      list.appendChild(item);
    });
    return list;
  }

  // ---- Summary -------------------------------------------------------------

  // The summary's nodes, not yet on the page: the verdict (read out) and the
  // details.
  function summaryNodes(result) {
    const about = ENDINGS[result.ending];
    const verdict = [el('p', about.verdict, 'verdict')];
    const details = [];

    if (result.ending === 'rejected') {
      verdict.push(el('p', result.refusal.text, 'reason'));
      details.push(lineTable(result.refusal), el('p', about.meaning +
        (solving ? 'нажмите «Решать самостоятельно».' : 'декодируйте снова.'), 'meaning'));
      return { verdict, details };
    }

    details.push(el('p', typeof about.text === 'function' ? about.text(result.reportQuote) : about.text));
    const meaning = el('p', null, 'meaning');
    meaning.append(el('strong', 'Что это значит для вас. '), about.meaning);
    details.push(meaning);

    const changes = result.changes || [];
    const marks = new Set(changes.map((c) => c.symbol));
    const rows = [{ label: 'было', symbols: result.receivedSymbols, marks }];
    if (result.decoded) rows.push({ label: 'стало', symbols: result.decodedSymbols, marks });
    details.push(wordTable(rows));

    const words = el('p');
    words.append('Принятое слово: ', el('code', `${result.received} ${result.type}`, 'line'));
    if (result.decoded) {
      words.append(el('br'), 'Исправленное слово: ', el('code', result.decoded, 'line'));
    }
    details.push(words);

    if (result.decoded && changes.length > 0) {
      details.push(el('p', `Изменено символов: ${changes.length}. ` +
        'Символы нумеруются с 1 справа; значение символа — цифра, как в code.txt, ' +
        'и в скобках код элемента поля, как в отчёте.'));
      details.push(changeList(changes, result.changeTexts));
    }
    if (result.ending === 'corrected' && result.positions && result.values) {
      const named = (letter, list) => list.map((x, i) => `${letter}${i + 1}=${x}`).join(' ');
      details.push(el('p',
        `В отчёте: ${named('m', result.positions)}, ${named('e', result.values)}.`));
    }
    details.push(el('p',
      `Код завершения консольной программы: ${result.status === 0 ? '0' : '−1'}.`, 'status'));
    return { verdict, details };
  }

  // summary: the page's, or the warm-up's copy of it off the page.
  function showSummary(result, summary = $('summary')) {
    const nodes = summaryNodes(result);
    summary.dataset.ending = result.ending;
    summary.dataset.status = result.ending === 'rejected' ? '' : String(result.status);
    summary.firstElementChild.replaceChildren(...nodes.verdict);
    summary.lastElementChild.replaceChildren(...nodes.details);
  }

  // ---- Report --------------------------------------------------------------

  // The report's sections ({name, text}, from the stages) as nodes: a span
  // per section, so that the <pre>'s text stays exactly the report's text,
  // and the outline's items; not yet on the page. The cross-check's text is
  // empty when the two methods agree.
  function reportNodes(sections) {
    const parts = [];
    const items = [];
    for (const s of sections) {
      const section = SECTIONS.find((known) => known.id === s.name);
      if (!section) {
        parts.push(document.createTextNode(s.text));
        continue;
      }
      const span = el('span', s.text);
      span.id = 'report-' + section.id;
      parts.push(span);
      const item = el('li');
      const link = el('a', section.title +
        (section.id === 'crosscheck' ? (s.text === '' ? ' (совпали)' : ' (не совпали)') : ''));
      link.href = '#report-' + section.id;
      item.appendChild(link);
      items.push(item);
    }
    return { parts, items };
  }

  function showReport(sections, note) {
    const nodes = reportNodes(sections || []);
    $('report').replaceChildren(...nodes.parts);
    $('report').hidden = false;
    $('outline-list').replaceChildren(...nodes.items);
    $('outline').hidden = nodes.items.length === 0;
    reportNote(note);
  }

  // The report and its outline out of sight at once, as if emptied: taking
  // their laid-out nodes away is slow work for a click; showReport()
  // replaces them once they are no longer laid out.
  function hideReport(note) {
    $('report').hidden = true;
    $('outline').hidden = true;
    reportNote(note);
  }

  function reportNote(note) {
    $('report-note').textContent = note || '';
    $('report-note').hidden = !note;
  }

  // ---- Self-check ----------------------------------------------------------

  // The checkpoints of a hand-worked decoding, in the report's order. The
  // judging is the stages'; this only lays out the fields.
  const CHECKPOINTS = [
    { id: 'syndrome', label: 'Синдром', hint: 'со старшей степени, как строка «… синдром» в отчёте' },
    { id: 'sigma', label: 'sigma', hint: 'со старшей степени, свободный член последним' },
    { id: 'omega', label: 'omega', hint: 'со старшей степени' },
    { id: 'roots', label: 'Корни sigma', hint: 'x1, x2, … в любом порядке' },
    { id: 'positions', label: 'Позиции ошибок', hint: 'm1, m2, … — номера символов с 1, в любом порядке' },
    { id: 'values', label: 'Величины ошибок', hint: 'e1, e2, … в том же порядке, что и ваши позиции' },
    { id: 'corrected', label: 'Исправленное слово', hint: '15 кодов со старшей степени или 15 цифр, как в code.txt' },
  ];
  let checkBytes = null; // the code.txt content whose word the panel checks
  // Whether the report or the exercise's answer has been shown for it: until
  // then the stages judge only what was typed, and tell nothing of the
  // word's errors or its ending.
  let solutionShown = false;
  let checked = false; // the verdicts are on the panel

  const checkRow = (id) => document.querySelector(`#check-fields [data-row="${id}"]`);
  const checkPart = (id, part) => checkRow(id).querySelector('.' + part);

  function buildCheckFields() {
    const box = $('check-fields');
    for (const c of CHECKPOINTS) {
      const row = el('div', null, 'check-row');
      row.dataset.row = c.id;
      const label = el('label', c.label);
      label.htmlFor = 'check-' + c.id;
      const input = el('input', null, 'check-input');
      input.id = 'check-' + c.id;
      input.type = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'off');
      input.setAttribute('aria-describedby', `check-${c.id}-hint check-${c.id}-message`);
      input.dataset.checkpoint = c.id;
      input.addEventListener('input', () => clearVerdict(c.id));
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') checkNow();
      });
      const hint = el('span', c.hint, 'check-hint');
      hint.id = `check-${c.id}-hint`;
      const message = el('span', '', 'check-message');
      message.id = `check-${c.id}-message`;
      const head = el('div', null, 'check-head');
      head.append(label, hint);
      const result = el('div', null, 'check-result');
      result.append(message);
      row.append(head, input, result);
      box.appendChild(row);
    }
  }

  // «показать правильное значение» beside a judged field, once the solution
  // is shown; the value enters the page only when asked for, and takes the
  // focus from the button it replaces.
  function offerRight(id, value) {
    const reveal = el('button', 'показать правильное значение', 'secondary check-reveal');
    reveal.type = 'button';
    reveal.addEventListener('click', () => {
      const right = el('p', 'Правильное значение: ', 'check-right');
      right.append(el('code', value));
      right.tabIndex = -1;
      reveal.remove();
      checkRow(id).appendChild(right);
      right.focus();
    });
    checkPart(id, 'check-result').appendChild(reveal);
  }

  function clearVerdict(id) {
    const row = checkRow(id);
    delete row.dataset.verdict;
    delete checkPart(id, 'check-input').dataset.verdict;
    checkPart(id, 'check-message').replaceChildren();
    for (const node of checkRow(id).querySelectorAll('.check-reveal, .check-right')) node.remove();
  }

  function clearFirstWrong() {
    $('first-wrong').dataset.checkpoint = '';
    $('first-wrong').replaceChildren();
  }

  const sameBytes = (a, b) => a !== null && a.length === b.length && a.every((x, i) => x === b[i]);

  // Which checkpoints apply to the word, and why: the fields that do not are
  // disabled and the explanation is shown.
  function showApplicability(judged) {
    for (const p of judged.points) {
      const applies = p.verdict !== 'not_applicable';
      checkPart(p.checkpoint, 'check-input').disabled = !applies;
      checkRow(p.checkpoint).classList.toggle('not-applicable', !applies);
    }
    $('check-explanation').textContent = judged.explanation;
    $('check-explanation').hidden = judged.explanation === '';
  }

  // A word to check, with its judgement with nothing typed (which says which
  // checkpoints apply), or null for none; shown: as for core.check. Typed
  // values stay when the word is the same.
  function prepareCheck(bytes, blank, shown) {
    const panel = $('self-check');
    if (!blank) {
      checkBytes = null;
      panel.hidden = true;
      return;
    }
    const keep = sameBytes(checkBytes, bytes);
    // The verdicts on the same word stay, judged again as now shown.
    const rejudge = keep && checked;
    if (!keep) $('answers-status').textContent = '';
    checkBytes = bytes;
    solutionShown = shown;
    checked = false;
    clearFirstWrong();
    for (const p of blank.points) {
      if (!keep) checkPart(p.checkpoint, 'check-input').value = '';
      clearVerdict(p.checkpoint);
    }
    showApplicability(blank);
    panel.hidden = false;
    if (rejudge) runCheck();
  }

  // The exercise's answer is now on screen: the panel may say what it kept
  // back, and the verdicts on it are judged again.
  function solutionNowShown() {
    if (!checkBytes || solutionShown) return;
    solutionShown = true;
    if (checked) {
      runCheck();
    } else {
      const blank = callCore(() => core.check(checkBytes, {}, true));
      if (blank) showApplicability(blank);
    }
  }

  function sectionTitle(id) {
    const section = SECTIONS.find((s) => s.id === id);
    return section ? section.title : id;
  }

  function runCheck() {
    if (!checkBytes || stopped) return false;
    const answers = {};
    for (const c of CHECKPOINTS) answers[c.id] = checkPart(c.id, 'check-input').value;
    const judged = callCore(() => core.check(checkBytes, answers, solutionShown));
    if (!judged) return false;
    checked = true;
    showApplicability(judged);
    for (const p of judged.points) {
      clearVerdict(p.checkpoint);
      checkRow(p.checkpoint).dataset.verdict = p.verdict;
      checkPart(p.checkpoint, 'check-input').dataset.verdict = p.verdict;
      // The stages' own sentence: it starts with the verdict.
      checkPart(p.checkpoint, 'check-message').textContent = p.message;
      // Until the solution is shown the module hands over no right value.
      if (p.rightValue) offerRight(p.checkpoint, p.rightValue);
    }
    showFirstWrong(judged);
    return true;
  }

  // «Проверить» and Enter in a field: the verdicts, brought into view.
  function checkNow() {
    if (runCheck()) bringIntoView($('first-wrong'));
  }

  function showFirstWrong(judged) {
    const out = $('first-wrong');
    out.dataset.checkpoint = judged.firstWrong || '';
    out.replaceChildren();
    const point = judged.points.find((p) => p.checkpoint === judged.firstWrong);
    if (!point) {
      const typed = judged.points.some((p) => p.verdict === 'right' || p.verdict === 'factor');
      const factor = judged.points.some((p) => p.verdict === 'factor');
      out.textContent = !typed ? 'Заполните хотя бы одно поле.'
        : 'Ошибок не найдено: всё, что вы ввели, сходится с отчётом' +
          (factor ? ' (sigma и omega — с точностью до множителя).' : '.');
      return;
    }
    const label = CHECKPOINTS.find((c) => c.id === point.checkpoint).label;
    out.append('Первая ошибка — ', el('strong', `«${label}»`),
      point.verdict === 'unreadable' ? ' (поле не удалось прочитать). ' : '. ');
    const target = document.getElementById('report-' + point.section);
    if (target) {
      const link = el('a', sectionTitle(point.section));
      link.href = '#report-' + point.section;
      out.append('Это вычисляется в разделе отчёта «', link, '».');
    } else {
      // Before the answer is shown, no nudge towards the whole solution.
      out.append(`Это вычисляется в разделе отчёта «${sectionTitle(point.section)}»` +
        (solutionShown ? ': нажмите «Декодировать», чтобы его увидеть.' : '.'));
    }
  }

  // ---- Runs ----------------------------------------------------------------

  function showLink(result) {
    const link = $('link');
    if (result.ending === 'rejected') {
      link.hidden = true;
      return;
    }
    link.href = '?code=' + encodeURIComponent(`${result.received} ${result.type}`).replace(/%20/g, '+');
    link.hidden = false;
  }

  // The report and the self-check panel hold most of what the page lays out:
  // they follow in the frame after the summary, so that the verdict shows at
  // once. Until then #report is aria-busy. A newer run or a cleared result
  // cancels the pending part.
  let pendingPart = 0;
  let shown = Promise.resolve();

  function inNextFrame(work) {
    const part = ++pendingPart;
    $('report').setAttribute('aria-busy', 'true');
    shown = new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(() => {
        if (part === pendingPart) {
          work();
          $('report').removeAttribute('aria-busy');
        }
        resolve();
      }, 0));
    });
  }

  function cancelNextFrame() {
    ++pendingPart;
    $('report').removeAttribute('aria-busy');
  }

  // bytes: the content of code.txt (as much as the decoder reads), or the
  // typed line as UTF-8 (typed: a refusal then names characters, not bytes).
  // Null when the decoder has stopped.
  function decodeBytes(bytes, typed, source) {
    if (stopped) return null;
    const result = callCore(() => core.decode(bytes, typed));
    if (result) showRun(result, bytes, source);
    return result;
  }

  // A decoding on the page, or a line refused by decode() or task() alike.
  function showRun(result, bytes, source) {
    const rejected = result.ending === 'rejected';
    $('source').textContent = source;
    showSummary(result);
    reportBytes = rejected ? null : result.reportBytes;
    $('download').disabled = reportBytes === null;
    showLink(result);
    // An exercise stays on screen only while its own word is the one decoded.
    if (exercise && (rejected || `${result.received} ${result.type}` !== exercise.line)) {
      exercise = null;
      $('exercise').hidden = true;
    }
    // The previous word's report and panel go at once.
    const note = rejected ? 'Отчёта нет: строка не принята.' : '';
    hideReport(note);
    $('self-check').hidden = true;
    inNextFrame(() => {
      showReport(rejected ? null : result.sections, note);
      prepareCheck(bytes, rejected ? null : result.selfCheck, true);
    });
  }

  const utf8 = (text) => new TextEncoder().encode(text);

  function decodeTyped(source) {
    return decodeBytes(utf8($('code').value), true, source);
  }

  // The line typed, or loaded, as an exercise: the self-check panel alone,
  // the summary and report only with «Показать ответ»; a refused line as
  // «Декодировать» refuses it. Null when the decoder has stopped.
  function solveBytes(bytes, typed, source) {
    if (stopped) return null;
    const opened = callCore(() => core.task(bytes, typed));
    if (!opened) return null;
    solving = true;
    if (opened.refusal) {
      showRun(opened, bytes, source);
    } else {
      exercise = { line: opened.line, fromLine: true };
      showExercise('Упражнение: решите его сами и проверьте решение ниже; ответ откроется ' +
        'по кнопке «Показать ответ».');
      $('source').textContent = source;
    }
    return opened;
  }

  // «Решать самостоятельно» or «Декодировать» (decoding), for the field's
  // line.
  function runField(decoding) {
    const line = utf8($('code').value);
    const source = 'Строка из поля ввода.';
    if (decoding) solving = false;
    const done = decoding ? decodeBytes(line, true, source) : solveBytes(line, true, source);
    if (!done) return;
    if (exercise && !done.refusal) bringIntoView($('exercise'));
    else bringIntoView($('summary-verdict'), $('result-title').parentNode);
  }

  // The result of the student's action on screen: when `shown` is not
  // wholly in view, `from` (its panel, or itself) scrolls to it. Measured
  // in the next frame, which lays the page out anyway.
  function bringIntoView(shown, from = shown) {
    requestAnimationFrame(() => {
      const box = shown.getBoundingClientRect();
      if (box.top < 0 || box.bottom > innerHeight) from.scrollIntoView({ block: from === shown ? 'nearest' : 'start' });
    });
  }

  // The field's text; a tab in it looks like a blank, so the page says so.
  function setField(text) {
    $('code').value = text;
    fieldChanged();
  }

  function fieldChanged() {
    $('field-note').hidden = !$('code').value.includes('\t');
  }

  // The bytes as a downloaded file of this name.
  function saveBytes(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function download() {
    if (reportBytes) saveBytes(reportBytes, 'solution.txt');
  }

  // "байт", "байта" or "байт" after n, as Russian counts.
  function bytesWord(n) {
    const last = n % 10, lastTwo = n % 100;
    if (last === 1 && lastTwo !== 11) return 'байт';
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 'байта';
    return 'байт';
  }

  function openFile(file) {
    const reader = new FileReader();
    reader.onload = () => {
      const bytes = new Uint8Array(reader.result);
      // Opened as the last of «Решать самостоятельно» and «Декодировать» did.
      const source = `Прочитан файл «${file.name}» (${file.size} ${bytesWord(file.size)}).`;
      const result = solving ? solveBytes(bytes, false, source) : decodeBytes(bytes, false, source);
      if (!result) return;
      // The field shows what was opened, so that the button repeats it: the
      // accepted line, or the file's first line as far as it was read (a
      // character cut at the end left out).
      const firstLine = new TextDecoder('utf-8', { ignoreBOM: true })
        .decode(bytes, { stream: true }).split('\n')[0];
      if (result.ending === 'rejected') setField(firstLine.replace(/\r$/, ''));
      else if (!solving) setField(`${result.received} ${result.type}`);
    };
    reader.onerror = () => {
      $('source').textContent = `Не удалось прочитать файл «${file.name}».`;
    };
    // Only the bytes the decoder reads: the rest of a file of any size is
    // never loaded, nor copied into the module's memory.
    reader.readAsArrayBuffer(file.slice(0, core.codeFilePrefix));
  }

  // ---- Exercises -----------------------------------------------------------

  function newExercise() {
    if (stopped) return;
    const seed = crypto.getRandomValues(new Uint32Array(1))[0];
    exercise = callCore(() => core.exercise(Number($('exercise-type').value),
      Number($('exercise-errors').value), seed));
    if (!exercise) return;
    solving = true;
    showExercise('Упражнение готово: декодируйте его сами и проверьте решение ниже.');
  }

  function showExercise(note) {
    $('exercise-line').textContent = exercise.line;
    setField(exercise.line);
    // The last exercise's answer goes too: the page holds no answer it has
    // not shown.
    $('answer-codeword').textContent = '';
    $('answer-errors').textContent = '';
    $('answer').hidden = true;
    $('show-answer').hidden = false;
    $('exercise').hidden = false;
    clearResult(note);
    // The hand-worked exercise can be checked before its answer or report
    // is shown, judged without giving either away.
    const bytes = utf8(exercise.line);
    const blank = callCore(() => core.check(bytes, {}, false));
    if (blank) prepareCheck(bytes, blank, false);
  }

  function showAnswer() {
    if (!exercise) return;
    // The button goes; the focus goes to what it brought.
    $('show-answer').hidden = true;
    if (exercise.fromLine) {
      // No answer of the page's own: the decoding is the answer.
      if (decodeBytes(utf8(exercise.line), true, 'Ответ к упражнению.')) $('summary').focus();
      return;
    }
    $('answer-codeword').textContent = exercise.codeword;
    const out = $('answer-errors');
    if (exercise.errorCount === 0) {
      out.textContent = 'Ошибок нет: принятое слово — кодовое.';
    } else {
      out.replaceChildren(`Ошибок: ${exercise.errorCount} — `);
      exercise.changes.forEach((c, i) => {
        const texts = exercise.changeTexts[i];
        out.append(i > 0 ? '; ' : '', `символ ${c.symbol}: в кодовом слове `, symbol(texts.from),
          ', принят ', symbol(texts.to), ', величина ошибки ', symbol(texts.value));
      });
      out.append('. Символы нумеруются с 1 справа; значение символа — цифра, как в code.txt, ' +
        'и в скобках код элемента поля, как в отчёте.');
    }
    $('answer').hidden = false;
    $('answer').focus();
    solutionNowShown();
  }

  function clearResult(note) {
    cancelNextFrame();
    const summary = $('summary');
    summary.dataset.ending = '';
    summary.dataset.status = '';
    $('summary-verdict').replaceChildren(el('p', note, 'note'));
    $('summary-details').replaceChildren();
    showReport(null, 'Отчёт появится после декодирования.');
    reportBytes = null;
    $('download').disabled = true;
    $('link').hidden = true;
    $('link').removeAttribute('href');
    $('source').textContent = '';
    checkBytes = null;
    $('self-check').hidden = true;
  }

  // ---- Answers as a file -------------------------------------------------------

  function answersStatus(text) {
    $('answers-status').textContent = text;
  }

  // The code.txt line of the word the panel checks; '' for none.
  function checkedLine() {
    const result = checkBytes && callCore(() => core.decode(checkBytes));
    return result && result.ending !== 'rejected' ? `${result.received} ${result.type}` : '';
  }

  // «Сохранить ответы»: answers.txt as talmivo-task's folders have it, with
  // the line of the word being checked.
  function saveAnswers() {
    if (stopped) return;
    const line = checkedLine();
    if (line === '') return;
    const answers = {};
    for (const c of CHECKPOINTS) answers[c.id] = checkPart(c.id, 'check-input').value;
    const bytes = callCore(() => core.answersFile(line, answers));
    if (!bytes) return;
    saveBytes(bytes, 'answers.txt');
    answersStatus('Ответы сохранены в answers.txt.');
  }

  // «Загрузить ответы»: the fields from such a file, and a word of warning
  // when it was written for another word.
  function loadAnswers(file) {
    const reader = new FileReader();
    reader.onload = () => {
      if (!checkBytes || stopped) return;
      const read = callCore(() => core.readAnswers(new Uint8Array(reader.result)));
      if (!read) return;
      if (read.problem !== '') {
        // The reason names its line.
        answersStatus(`Файл «${file.name}» не загружен: ${read.problem}`);
        return;
      }
      for (const c of CHECKPOINTS) {
        checkPart(c.id, 'check-input').value = read.answers[c.id];
        clearVerdict(c.id);
      }
      clearFirstWrong();
      const line = checkedLine();
      answersStatus(`Ответы загружены из файла «${file.name}».` +
        (read.code !== null && read.code !== line
          ? ` Они записаны для слова ${read.code}, а здесь проверяется ${line}.` : ''));
    };
    reader.onerror = () => answersStatus(`Не удалось прочитать файл «${file.name}».`);
    reader.readAsArrayBuffer(file);
  }

  // ---- A stopped decoder -----------------------------------------------------

  // The module has no C++ exceptions: a failure inside it (its memory
  // exhausted, say by a huge file) aborts it, and it cannot be called again.
  // The page says so and offers a reload instead of hanging.
  let stopped = false;

  function stop(why) {
    if (stopped) return;
    stopped = true;
    cancelNextFrame();
    // The detail is for a bug report, not for the student.
    console.error('Talmivo: the decoder stopped', why);
    for (const id of ['decode', 'solve', 'open', 'new-exercise', 'check', 'save-answers', 'load-answers'])
      $(id).disabled = true;
    $('stopped-text').textContent = 'Декодер остановился из-за внутренней ошибки и больше не ' +
      'отвечает. Перезагрузите страницу, чтобы начать заново. Если это повторяется с одной ' +
      'и той же строкой или файлом, сообщите о ней разработчику.';
    $('stopped').hidden = false;
    $('stopped').scrollIntoView({ block: 'nearest' });
    $('reload').focus();
  }

  // A call into the module; null once it has stopped.
  function callCore(call) {
    try {
      return call();
    } catch (error) {
      stop(error);
      return null;
    }
  }

  // ---- Warming up while idle -------------------------------------------------

  // The first decoding after loading pays for compiling: the engine compiles
  // the module quickly at first and optimises what runs hot later, in the
  // background, the page's own functions are compiled on their first call
  // and optimised later still, and the first layout of a report finds no
  // font or style ready. WARM_UPS throw-away decodings of the slowest kind
  // of word, each through the functions a click runs, its summary shown in
  // a copy of the summary off the page, one idle moment apart so that the
  // optimised code is in place for the next; then its summary, report and
  // the self-check panel laid out once. All while the student is still
  // reading; html[data-warm] is "1" when done. The browser's collections that
  // reduce memory (the first a second or so after loading) drop the compiled
  // code that has not been optimised yet, much of the module's: after every
  // collection, one more throw-away decoding (warmUp(0)) compiles it again,
  // at once; the layout, which no collection undoes, is not done again.
  const collected = window.FinalizationRegistry &&
    new FinalizationRegistry(() => warmUp(0, (work) => work()));
  const WARM_UP = '0DD24CA5C3E6BC8 D'; // both passes of the search, in vain
  const WARM_UPS = 6;
  const whenIdle = window.requestIdleCallback
    ? (work) => requestIdleCallback(work, { timeout: 1000 })
    : (work) => setTimeout(work, 50);

  let offPage = null;

  function warmUp(left = WARM_UPS, when = whenIdle) {
    when(() => {
      if (stopped) return;
      const bytes = utf8(WARM_UP);
      const result = callCore(() => core.decode(bytes, true));
      if (!result) return;
      offPage = offPage || $('summary').cloneNode(true);
      showSummary(result, offPage);
      if (left > 1) {
        warmUp(left - 1);
        return;
      }
      // Gone at the next collection.
      if (collected) collected.register({}, 0);
      if (left === 0) return;
      // In and out within one task: nothing of it is ever painted, and the
      // read-out verdict is not touched.
      const details = $('summary-details');
      const report = $('report');
      const panel = $('self-check');
      const kept = { details: [...details.childNodes], report: [...report.childNodes], hidden: panel.hidden };
      details.replaceChildren(...offPage.lastElementChild.childNodes);
      report.replaceChildren(...reportNodes(result.sections).parts);
      panel.hidden = false;
      // The layout (a bare read of offsetHeight would be minified away).
      document.body.getBoundingClientRect();
      details.replaceChildren(...kept.details);
      report.replaceChildren(...kept.report);
      panel.hidden = kept.hidden;
      document.documentElement.dataset.warm = '1';
    });
  }

  // ---- Start ---------------------------------------------------------------

  function ready() {
    document.documentElement.dataset.ready = '1';
    performance.mark('talmivo-ready');
    warmUp();
  }

  function start(module) {
    core = module;
    buildCheckFields();
    $('check').addEventListener('click', checkNow);
    $('decode').addEventListener('click', () => runField(true));
    $('solve').addEventListener('click', () => runField(false));
    $('code').addEventListener('keydown', (event) => {
      if (event.key === 'Enter') runField(!solving);
    });
    $('code').addEventListener('input', fieldChanged);
    $('open').addEventListener('click', () => $('file').click());
    $('file').addEventListener('change', () => {
      const file = $('file').files[0];
      if (file) openFile(file);
      $('file').value = '';
    });
    $('download').addEventListener('click', download);
    $('new-exercise').addEventListener('click', newExercise);
    $('show-answer').addEventListener('click', showAnswer);
    $('reload').addEventListener('click', () => location.reload());
    $('save-answers').addEventListener('click', saveAnswers);
    $('load-answers').addEventListener('click', () => $('answers-file').click());
    $('answers-file').addEventListener('change', () => {
      const file = $('answers-file').files[0];
      if (file) loadAnswers(file);
      $('answers-file').value = '';
    });

    // A teacher's link: talmivo.html?code=00000C000070030+C
    const params = new URLSearchParams(location.search);
    const code = params.get('code');
    const task = params.get('task');
    if (code !== null) {
      setField(code);
      decodeTyped('Строка из ссылки.');
    } else if (task !== null) {
      // A teacher's link to an exercise: talmivo.html?task=00000C000070030+C.
      // A refused line stays in the field to be mended there.
      setField(task);
      if (solveBytes(utf8(task), true, 'Строка из ссылки на упражнение.')?.refusal) {
        bringIntoView($('summary-verdict'), $('result-title').parentNode);
      }
    }
    // Ready once the whole of that word shows.
    shown.then(ready);
  }

  function fail(error) {
    const message = $('load-error');
    message.textContent = 'Не удалось запустить декодер: ' + error;
    message.hidden = false;
    for (const id of ['decode', 'solve', 'open', 'new-exercise']) $(id).disabled = true;
    console.error(error);
  }

  try {
    // em++ 3.1 returns the module with a ready promise; later ones the promise.
    const loading = TalmivoCore({
      // The module's WebAssembly, deflated, as text, put here by the build
      // and unpacked synchronously: the page is ready no later for it.
      wasmBinary: talmivoUnpack.unpack('/*@wasm@*/'),
      onAbort: (what) => stop(`abort(${what ?? ''})`),
    });
    (typeof loading.then === 'function' ? loading : loading.ready).then(start, fail);
  } catch (error) {
    fail(error);
  }
})();
