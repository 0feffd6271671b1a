// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the fit: the site's WebP files hold the very pixels of the desktop's GIFs and
// renderings; at the window's own size the page draws them pixel for pixel; on dense screens
// it draws the 2x rendering pixel for pixel; and laptops, tablets and Chromebooks get the whole
// form, scaled with its proportions kept, in the rendering their screen pixels need.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  closeAll, differingPixels, member, open, problemDraws, repository, serveAndLaunch, siteDir,
  waitForMenu, willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

const dataUrl = async (file, type) => `data:${type};base64,${(await readFile(file)).toString('base64')}`;
const assets = join(repository, 'assets');

describe('the picture files', () => {
  test('every WebP holds exactly the pixels of its GIF or PNG', async () => {
    const page = await browser.newPage(); // a blank page, which may show data: pictures
    const names = (await readdir(assets)).filter((f) => f.endsWith('.gif')).map((f) => f.slice(0, -4));
    assert.equal(names.length, 20);
    for (const name of names) {
      for (const [original, type, webp] of [[`${name}.gif`, 'image/gif', `${name}.webp`],
        [`${name}@2x.png`, 'image/png', `${name}@2x.webp`], [`${name}@3x.png`, 'image/png', `${name}@3x.webp`]]) {
        const differing = await differingPixels(page, await dataUrl(join(assets, original), type),
          await dataUrl(join(siteDir, 'pictures', webp), 'image/webp'));
        assert.equal(differing, 0, `${webp} differs from ${original} (-1: in size)`);
      }
    }
    await page.close();
  });
});

// The visible part of a picture box's picture as the page drew it, against the file's pixels,
// both as PNG data.
async function drawnAgainstFile(page, selector, file, ratio) {
  const box = await page.$eval(selector, (element) => {
    const image = element.querySelector('img');
    const inner = (image.parentElement === element ? element : image.parentElement).getBoundingClientRect();
    return { x: inner.x, y: inner.y, width: Math.min(inner.width, image.width), height: Math.min(inner.height, image.height) };
  });
  const drawn = await page.screenshot({ clip: box, animations: 'disabled', caret: 'hide' });
  const blank = await browser.newPage();
  const differing = await blank.evaluate(async ([drawnUrl, fileUrl, width, height]) => {
    const pixels = async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, width, height).data;
    };
    const [a, b] = await Promise.all([pixels(drawnUrl), pixels(fileUrl)]);
    let count = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2])
        ++count;
    }
    return count;
  }, [`data:image/png;base64,${drawn.toString('base64')}`, await dataUrl(file, file.endsWith('.gif') ? 'image/gif' : 'image/png'),
    Math.round(box.width * ratio), Math.round(box.height * ratio)]);
  await blank.close();
  return differing;
}

const pictured = [
  ['Banner', 0, 'nextBanner'], ['FirstOnesAndSigns', 7, 'digit7'], ['FirstOnesAndSigns', 10, 'signPlus'],
  ['SecondOperand', 5, 'digit5'], ['FirstOnesAndSigns', 11, 'signEquals'],
];

describe('pictures on screen', () => {
  for (const ratio of [1, 2]) {
    test(`at 679 × 446 and device pixel ratio ${ratio}: the ${ratio === 1 ? 'GIFs' : '2x renderings'} pixel for pixel`, async () => {
      const page = await open(browser, server.url, { deviceScaleFactor: ratio });
      await waitForMenu(page);
      await willDraw(page, ...problemDraws.addition(7, 5));
      await page.click(member('OperationButton', 0));
      await page.mouse.move(0, 0);
      assert.equal(await page.$eval('#form', (f) => [f.dataset.scale, f.dataset.rendering].join()), `1,${ratio}`);
      for (const [role, index, asset] of pictured) {
        const file = join(assets, ratio === 1 ? `${asset}.gif` : `${asset}@2x.png`);
        assert.equal(await drawnAgainstFile(page, member(role, index), file, ratio), 0, `${role}(${index}) is not ${file}`);
      }
      await page.context().close();
    });
  }
});

describe('viewports', () => {
  const viewports = [
    // name, width, height, device pixel ratio, rendering expected
    ['a small laptop', 1280, 720, 1, 2],
    ['a 1080 × 810 tablet', 1080, 810, 2, 3],
    ['a 1366 × 768 Chromebook', 1366, 768, 1, 2],
    ['a phone held sideways', 844, 390, 3, 3],
    ['the window itself', 679, 446, 1, 1],
  ];
  for (const [name, width, height, ratio, rendering] of viewports) {
    test(`${name}: the whole form, centred, proportions kept, ${rendering}x pictures`, async () => {
      const page = await open(browser, server.url, { width, height, deviceScaleFactor: ratio });
      await waitForMenu(page);
      await willDraw(page, ...problemDraws.addition(7, 5));
      await page.click(member('OperationButton', 0));
      const form = await page.$eval('#form', (f) => {
        const r = f.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height, rendering: Number(f.dataset.rendering) };
      });
      const scale = Math.min(width / 679, height / 446);
      assert.ok(Math.abs(form.width - 679 * scale) < 0.5 && Math.abs(form.height - 446 * scale) < 0.5);
      assert.ok(form.x >= 0 && form.y >= 0 && form.x + form.width <= width + 0.5 && form.y + form.height <= height + 0.5);
      assert.ok(Math.abs(form.x - (width - form.width) / 2) <= 1 && Math.abs(form.y - (height - form.height) / 2) <= 1);
      assert.equal(form.rendering, rendering);
      // Every shown picture is loaded from its rendering at that rendering's size.
      const images = await page.$$eval('#form img', (list) => list
        .filter((image) => image.closest('.control').offsetParent !== null)
        .map((image) => ({ src: image.getAttribute('src'), complete: image.complete,
          natural: [image.naturalWidth, image.naturalHeight], size: [image.width, image.height] })));
      assert.ok(images.length >= 5);
      for (const image of images) {
        assert.ok(image.complete && image.natural[0] > 0, `${image.src} did not load`);
        assert.match(image.src, rendering === 1 ? /^pictures\/\w+\.webp\?v=[0-9a-f]{12}$/ : new RegExp(`@${rendering}x\\.webp\\?v=[0-9a-f]{12}$`));
        assert.deepEqual(image.natural, image.size.map((n) => n * rendering), image.src);
      }
      // Nothing to scroll.
      assert.deepEqual(await page.evaluate(() => [document.scrollingElement.scrollWidth <= innerWidth,
        document.scrollingElement.scrollHeight <= innerHeight]), [true, true]);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
