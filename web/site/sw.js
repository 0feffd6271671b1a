// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site in a cache of this copy's own (named after its scope and version), so that after
// one visit the drill opens without the network. Nothing is downloaded twice: the page's files
// come from the browser's HTTP cache, where the page just loaded them (their addresses carry
// their content's hash, so a held copy is the right one), and of the pictures only the drawing
// the screen uses is kept; another drawing is kept when the page first asks for it. A new
// version brings a new cache; once it takes over, this copy's older caches are deleted, and no
// other copy's.
'use strict';

const Version = '@VERSION@';
const Core = [@CORE@]; // the page and its scripts: the worker installs only with all of them
const Pictures = [@PICTURES@];
const Optional = [@OPTIONAL@]; // the manifest, the icons and the licence: kept when the page had them
const Mine = `shisoku-keisan ${self.registration.scope} `;
const Cache = Mine + Version;
const Known = new Set([...Core, ...Pictures, ...Optional].map((file) => new URL(file, self.registration.scope).href));
const Page = new URL('./', self.registration.scope).href;

// The page as the HTTP cache holds it, unless that copy names other scripts than this version's.
async function page() {
  const held = await fetch(Page, { cache: 'force-cache' });
  const text = held.ok ? await held.clone().text() : '';
  return Core.slice(1).every((file) => text.includes(`"${file}"`)) ? held : fetch(Page, { cache: 'no-cache' });
}

async function keep(cache, file, response) {
  if (!response.ok)
    throw new Error(`${file}: ${response.status}`);
  await cache.put(file, response);
}

// A file the HTTP cache holds, or nothing.
async function held(file) {
  try {
    const response = await fetch(file, { cache: 'only-if-cached', mode: 'same-origin' });
    return response.ok ? response : null;
  } catch {
    return null;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((name) => name.startsWith(Mine) && name !== Cache);
    const cache = await caches.open(Cache);
    await keep(cache, './', await page());
    await Promise.all(Core.slice(1).map(async (file) => keep(cache, file, await fetch(file, { cache: 'force-cache' }))));
    // An update keeps what the older version kept: the drawings (from the HTTP cache when it holds
    // them) and the optional files (asked again, as their addresses carry no hash).
    const kept = async (file) => {
      for (const name of older) {
        if (await (await caches.open(name)).match(file, { ignoreSearch: true }))
          return true;
      }
      return false;
    };
    await Promise.all([...Pictures, ...Optional].map(async (file) => {
      const again = older.length > 0 && await kept(file);
      const fresh = again && !file.includes('?v=');
      const response = (fresh ? null : await held(file))
        || (again ? await fetch(file, { cache: fresh ? 'no-cache' : 'force-cache' }).catch(() => null) : null);
      if (response?.ok)
        await cache.put(file, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(Mine) && name !== Cache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first. The network for what it does not hold, and what is the site's is kept; an
// address with a hash may come from the HTTP cache whatever its age.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope))
    return;
  const url = new URL(request.url);
  const isPage = request.mode === 'navigate' && (url.href.split('?')[0] === Page
    || url.href.split('?')[0] === Page + 'index.html');
  event.respondWith((async () => {
    const cache = await caches.open(Cache);
    const cached = isPage ? await cache.match('./') : await cache.match(request);
    if (cached)
      return cached;
    const response = await (url.search.startsWith('?v=') ? fetch(request, { cache: 'force-cache' }) : fetch(request));
    if (response.ok && Known.has(url.href))
      await cache.put(request, response.clone());
    return response;
  })());
});
