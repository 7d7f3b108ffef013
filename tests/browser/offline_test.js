// The page offline and as an app, in headless Chromium:
//   node offline_test.js PAGE GOLDEN ZELT   (GOLDEN unused)
// One visit keeps the page; with the server gone and the network off it
// loads again and designs, giving the report `zelt design` gives, and the
// explorer its JSON too;
// Chromium finds nothing that keeps it from installing the page as an app.
// Exits 0 when all holds, 1 at the first failure, 77 (a skip) when
// Chromium or puppeteer-core is not there.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { browserForTest, startChromium } = require('./chromium.js');
const { check, finish } = require('./checks.js');
const { serve } = require('../../tools/serve.js');

const [pageDir, , zeltGiven] = process.argv.slice(2);
const zelt = path.resolve(zeltGiven);

const { puppeteer, chromium } = browserForTest(pageDir);

// Waits until the page's PROBE gives true.
async function until(page, what, probe, ms = 10000) {
  try {
    await page.waitForFunction(probe, { timeout: ms, polling: 50 });
  } catch (e) {
    throw new Error(`${what}: not within ${ms} ms`);
  }
}

async function main() {
  const server = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, done } = await startChromium(puppeteer, chromium);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await until(page, 'the title on the first visit', () => Module.zelt.page.titleAt !== null);
    await until(page, 'the service worker controls the page', () => navigator.serviceWorker.controller !== null);
    await until(page, 'the page kept for offline', async () => {
      const kept = await (await caches.open('zelt-page')).keys();
      return ['/', '/index.html', '/zelt.js', '/zelt.wasm', '/explorer.js', '/zelt-explorer.js', '/zelt-explorer.wasm',
              '/zelt.webmanifest', '/zelt.svg'].every((file) => kept.some((r) => new URL(r.url).pathname === file));
    });

    const cdp = await page.target().createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `not installable: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
    const manifest = await page.evaluate(() => fetch('zelt.webmanifest').then((r) => r.json()));
    check(manifest.name === 'ZELT' && manifest.display === 'standalone', 'the manifest names the app');

    // No server, no network: the page comes from what the first visit kept.
    server.close();
    await page.setOfflineMode(true);
    check(!(await page.evaluate(() => navigator.onLine)), 'the network is still on');
    await page.reload();
    await until(page, 'the title offline', () => Module.zelt.page.titleAt !== null);
    await page.focus('#screen');
    await page.keyboard.press('Enter');
    await page.keyboard.type('1\r', { delay: 5 });
    await page.keyboard.type('15\r1\r10\r10\r', { delay: 5 });
    await until(page, 'a design offline', () => Module.zelt.page.reportText !== null);
    const got = await page.evaluate(() => Module.zelt.page.reportText);
    const answers = ['--supply', '15', '--input', '1', '--gain', '10', '--tolerance', '10'];
    const env = { ...process.env, LC_ALL: 'C.UTF-8' };
    const want = spawnSync(zelt, ['design', ...answers], { encoding: 'utf8', env });
    check(want.status === 0, `zelt design: ${want.stderr}`);
    check(got === want.stdout, `the report offline:\n${got}\n--- zelt design ---\n${want.stdout}`);
    // The explorer, never fetched on the first visit, comes from what it kept.
    await until(page, 'the explorer offline', () => Module.explorer && Module.explorer.state.runs > 0);
    const explored = await page.evaluate(() => Module.explorer.state);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-offline-'));
    const same = spawnSync(zelt, ['design', ...answers, '--json', '--spice', 'design.cir', '--plot', 'plots'],
                           { cwd: folder, encoding: 'utf8', env });
    fs.rmSync(folder, { recursive: true, force: true });
    check(explored.status === 0 && same.status === 0 &&
            JSON.stringify(JSON.parse(explored.out)) === JSON.stringify(JSON.parse(same.stdout)),
          `the explorer offline: ${explored.status} ${explored.err}\n${explored.out}\n--- zelt design ---\n${same.stdout}`);
    check(errors.length === 0, `errors on the page: ${errors.join('; ')}`);
  } finally {
    await done();
    server.close();
  }
}

finish('page offline', main);
