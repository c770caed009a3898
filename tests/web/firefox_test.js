#!/usr/bin/env node
// The page in Firefox: Debian's firefox-esr, headless, driven by
// puppeteer-core over WebDriver BiDi (puppeteer-core downloads nothing; it
// is pinned in package-lock.json). It runs the core that every engine runs
// (page_core.js); solution.txt is saved through Firefox's own download
// preferences into a fresh folder.
//
//   node tests/web/firefox_test.js [page] [native-program]
// Defaults: build-web/talmivo.html and build/talmivo; FIREFOX overrides the
// browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { pageArgs, tally } = require('./native');
const { pageCore } = require('./page_core');

const browserPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
const { pagePath, pageUrl, nativePath, nodeModule } = pageArgs('firefox', [browserPath],
  '; apt-get install firefox-esr');

const t = tally('firefox');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-firefox-downloads-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: browserPath, headless: true, protocol: 'webDriverBiDi',
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
    },
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (m) => {
      if (['error', 'warn', 'assert'].includes(m.type())) problems.push(`console.${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push('exception: ' + e));
    // Only what the page asks for: the blank tab's own loads come before,
    // and Firefox's own style sheet draws list bullets with a font from a
    // data: URL (nothing that leaves the machine).
    let watching = false;
    page.on('request', (r) => {
      const url = r.url();
      if (watching && !url.startsWith(pageUrl) && !url.startsWith('blob:file://') &&
          !url.startsWith('data:font/')) {
        problems.push('request: ' + url.slice(0, 120));
      }
    });

    const driver = {
      name: 'firefox',
      run: (expression) => page.evaluate(expression),
      async open(url) {
        watching = true;
        await page.goto(url);
        await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 20000 });
      },
      async type(selector, text) {
        await page.$eval(selector, (e) => {
          e.value = '';
        });
        await page.type(selector, text);
      },
      click: (selector) => page.click(selector),
      viewport: (width, height) => page.setViewport({ width, height, deviceScaleFactor: width < 500 ? 2 : 1 }),
      screenshot: (file) => page.screenshot({ path: file }),
      async download(selector) {
        const saved = path.join(downloads, 'solution.txt');
        await page.click(selector);
        for (let i = 0; i < 150 && !fs.existsSync(saved); ++i) await sleep(100);
        // Firefox writes a .part file and renames it when done.
        for (let i = 0; i < 50 && fs.readdirSync(downloads).some((f) => f.endsWith('.part')); ++i) await sleep(100);
        t.check('download saved', fs.existsSync(saved), fs.readdirSync(downloads).join(' '));
        return fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
      },
      problems: async () => problems,
    };
    await pageCore(driver, t, { pageUrl, nodeModule, nativePath, shotDir: path.dirname(pagePath) });
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

t.run(main);
