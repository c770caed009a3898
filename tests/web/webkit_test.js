#!/usr/bin/env node
// The page in WebKit, the engine of every browser on iPhones and of Safari:
// Debian's WebKitGTK MiniBrowser under Xvfb, driven through WebKitWebDriver
// by plain WebDriver over HTTP with node's own fetch (no package). It runs
// the core that every engine runs (page_core.js).
//
// What this driver cannot do, and what the test does instead:
// - It reports no console messages: right after each load the test wraps
//   the page's console and listens for its errors, rejected promises and
//   Content-Security-Policy violations, and reads the page's resource
//   timing entries for requests. A fault before ready shows as a page that
//   never gets ready or as its load error.
// - The browser's window is at least 447 px wide: the page at phone width
//   is shown in a 390 px frame of a blank page, whose view it then is.
// - MiniBrowser saves a download in its home folder: that is a fresh folder.
//
//   node tests/web/webkit_test.js [page] [native-program]
// Defaults: build-web/talmivo.html and build/talmivo.
'use strict';

const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { pageArgs, tally } = require('./native');
const { pageCore } = require('./page_core');

const DRIVER = 'WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const { pagePath, pageUrl, nativePath, nodeModule } = pageArgs('webkit', [MINIBROWSER],
  '; apt-get install webkit2gtk-driver xvfb');

const t = tally('webkit');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A child in its own process group, ended with this test.
function start(command, args, options) {
  const child = spawn(command, args, { ...options, detached: true });
  const stop = () => {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch (e) { /* already gone */ }
  };
  process.on('exit', stop);
  return { child, stop };
}

// Xvfb on a display it picks itself; resolves to its number.
function startXvfb() {
  const x = start('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x1100x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let err = '';
    x.child.stderr.on('data', (d) => { err += d; });
    x.child.stdio[3].on('data', (d) => resolve({ ...x, display: ':' + String(d).trim() }));
    x.child.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}:\n${err}`)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

async function main() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'talmivo-webkit-'));
  const xvfb = await startXvfb();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: xvfb.display, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data') };
  const webDriver = start(DRIVER, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const r = await fetch(base + where, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await r.json();
    if (!r.ok) throw new Error(`${method} ${where}: ${JSON.stringify(reply.value)}`);
    return reply.value;
  };
  let session = null;
  try {
    for (let i = 0; ; ++i) {
      try {
        await call('GET', '/status');
        break;
      } catch (e) {
        if (i > 100) throw new Error(`${DRIVER} did not start: ${e.message}`);
        await sleep(100);
      }
    }
    const made = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
    });
    session = `/session/${made.sessionId}`;
    const wd = (method, where, body) => call(method, session + where, body);
    await wd('POST', '/timeouts', { script: 120000, pageLoad: 60000 });

    // The page's own view, or a frame of the given size in a blank page.
    let frame = null;
    let toolbar = null;
    const harness = path.join(home, 'frame.html');
    // What the page showed of faults, gathered from every page before it goes.
    const problems = [];
    const run = async (expression) => {
      const r = await wd('POST', '/execute/async', {
        script: 'const done = arguments[arguments.length - 1];' +
          `Promise.resolve().then(() => (${expression}))` +
          '.then((value) => done({ value }), (e) => done({ error: String((e && e.stack) || e) }));',
        args: [],
      });
      if (r.error) throw new Error(`in the page: ${r.error}`);
      return r.value;
    };
    // Once per page: its hooks go with what they gathered.
    const gather = async () => {
      const seen = await run(`(() => {
        const seen = window.__faults ? [...window.__faults,
          ...performance.getEntriesByType('resource').map((e) => 'request: ' + e.name.slice(0, 120))] : [];
        delete window.__faults;
        return seen;
      })()`).catch(() => []);
      problems.push(...seen);
    };
    // An element as WebDriver names it, and its id alone.
    const found = (selector) => wd('POST', '/element', { using: 'css selector', value: selector });
    const element = async (selector) => Object.values(await found(selector))[0];

    const driver = {
      name: 'webkit',
      run,
      async open(url) {
        await gather();
        if (frame) {
          fs.writeFileSync(harness, '<!DOCTYPE html><html><body style="margin:0;background:#777">' +
            `<iframe src="${url.replace(/"/g, '&quot;')}" style="display:block;border:0;` +
            `width:${frame.width}px;height:${frame.height}px"></iframe></body></html>`);
          await wd('POST', '/url', { url: 'file://' + harness });
          await wd('POST', '/frame', { id: await found('iframe') });
        } else {
          await wd('POST', '/url', { url });
        }
        for (let i = 0; !(await run(`document.documentElement.dataset.ready === '1'`)); ++i) {
          if (i > 400) throw new Error(`${url} never got ready`);
          await sleep(25);
        }
        await run(`(() => {
          const faults = window.__faults = [];
          for (const kind of ['error', 'warn']) {
            const was = console[kind];
            console[kind] = (...args) => { faults.push('console.' + kind + ': ' + args.join(' ')); was.apply(console, args); };
          }
          addEventListener('error', (e) => faults.push('exception: ' + e.message));
          addEventListener('unhandledrejection', (e) => faults.push('rejected: ' + e.reason));
          document.addEventListener('securitypolicyviolation',
            (e) => faults.push('CSP: ' + e.effectiveDirective + ' ' + e.blockedURI));
        })()`);
      },
      async type(selector, text) {
        const id = await element(selector);
        await wd('POST', `/element/${id}/clear`, {});
        // The driver refuses to type nothing.
        if (text !== '') await wd('POST', `/element/${id}/value`, { text });
      },
      async click(selector) {
        await wd('POST', `/element/${await element(selector)}/click`, {});
      },
      async viewport(width, height) {
        // The window's toolbar takes some of its height.
        if (toolbar === null) toolbar = await run('outerHeight - innerHeight');
        const min = 447;
        frame = width < min ? { width, height } : null;
        await wd('POST', '/window/rect', { width: Math.max(width, min), height: height + toolbar });
      },
      async screenshot(file) {
        // The whole view: at phone width the frame, and the blank page's grey beside it.
        fs.writeFileSync(file, Buffer.from(await wd('GET', '/screenshot'), 'base64'));
      },
      async download(selector) {
        const saved = path.join(home, 'solution.txt');
        await driver.click(selector);
        for (let i = 0; i < 150 && !fs.existsSync(saved); ++i) await sleep(100);
        await sleep(200);
        t.check('download saved', fs.existsSync(saved), fs.readdirSync(home).join(' '));
        return fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
      },
      async problems() {
        await gather();
        return problems;
      },
    };
    await pageCore(driver, t, { pageUrl, nodeModule, nativePath, shotDir: path.dirname(pagePath) });
  } finally {
    if (session) await call('DELETE', session).catch(() => {});
    webDriver.stop();
    xvfb.stop();
    await sleep(200);
    fs.rmSync(home, { recursive: true, force: true });
  }
}

t.run(main);
