// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the web page takes its first press: Debian's Chromium opens the built site (a first
// visit, nothing cached) from a local server, and the script times, from the start of the
// navigation, the moment the menu takes presses and the moment the first problem stands on the
// page after Space presses the focused たし算. Median and slowest of 15 runs.
//   node bench/web-startup.mjs            (after tools/bootstrap web)
import { launch, productionSiteDir, serve } from '../web/tests/support.mjs';

const runs = Number(process.env.SHISOKU_RUNS || 15);
const server = await serve(productionSiteDir); // the page's site, as a school serves it
const browser = await launch();
const ready = [];
const problem = [];
const stageGone = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
  const page = await context.newPage();
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForSelector('html[data-ready]');
  await page.keyboard.press('Space');
  await page.waitForSelector('[data-member="NextProblemButton(0)"]:not(.hidden)');
  const times = await page.evaluate(() => {
    const shown = performance.now();
    return { ready: performance.getEntriesByName('shisoku-ready')[0].startTime, shown };
  });
  ready.push(times.ready);
  problem.push(times.shown);
  await page.waitForSelector('[data-member="IntroStage(0)"].hidden', { state: 'attached' });
  stageGone.push(await page.evaluate(() => performance.now()));
  await context.close();
}
await browser.close();
await server.close();

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const row = (what, list) => console.log(`${what.padEnd(48)} ${median(list).toFixed(0).padStart(6)} ms  (slowest ${Math.max(...list).toFixed(0)} ms)`);
console.log(`web page start-up, ${runs} first visits, from the start of navigation (median):`);
row('the menu takes presses', ready);
row('the first problem posed by Space on たし算', problem);
row('the opening over, the menu uncovered', stageGone);
