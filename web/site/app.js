// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's window in the page: the form built from the core's layout table, every press and
// alarm handed to the core with the time, every change the core makes to its board drawn, and
// what the core says put where a screen reader hears it. The page remembers nothing the core
// needs: the core holds the board and the timers' schedules. A classic script rather than a module, so that
// the page also runs opened straight from a folder.
(function () {
  'use strict';

  const IdeographicSpace = '\u3000';
  const Alarms = { intro: 0, countdown: 1 };

  let core = null;
  let layout = null;
  const members = []; // members[control][index] = { row, element, caption? }
  let buttonsInTabOrder = [];
  let rendering = 0; // 1, 2 or 3: which drawing of the pictures is shown
  const form = document.getElementById('form');
  const said = document.getElementById('said');

  const px = (twips) => Math.round(twips / layout.twipsPerPixel);
  // The table's colours: #rrggbb, or the platform's colour for a role, which CSS names too.
  const cssColour = (colour) => ({ buttonText: 'ButtonText', windowBackground: 'Canvas' })[colour] || colour;

  // The page's monotonic clock, as every call into the core carries it. A build for tests can
  // move it on (tickNow), so that a test need not wait for the seconds it checks.
  let clockOffset = 0;
  const now = () => performance.now() + clockOffset;

  // A timer that only wakes the core, when the core asks: the core works out what has fallen due
  // by then, so a callback that comes late (a busy or hidden tab) changes nothing but when the
  // change is seen. The next wake-up is set from a message rather than from inside the timer that
  // rang: Chromium treats a timer set by a chain of timers as a background one and lets a busy
  // page run it late, which a second of the countdown must not be.
  const rearmed = [];
  const hop = new MessageChannel();
  hop.port1.onmessage = () => rearmed.splice(0).forEach((alarm) => alarm.arm());
  class Alarm {
    constructor(onWake) {
      this.onWake = onWake;
      this.timer = null;
      this.due = null; // on performance.now(), while set
      this.ringing = false;
    }
    get active() {
      return this.due !== null;
    }
    wakeIn(delay) {
      this.cancel();
      this.due = performance.now() + delay;
      if (this.ringing) {
        rearmed.push(this);
        hop.port2.postMessage(null);
      } else {
        this.arm();
      }
    }
    arm() {
      if (this.due === null || this.timer !== null)
        return;
      this.timer = setTimeout(() => this.ring(), Math.max(0, this.due - performance.now()));
    }
    ring() {
      this.timer = null;
      this.due = null;
      this.ringing = true;
      try {
        this.onWake();
      } finally {
        this.ringing = false;
      }
    }
    cancel() {
      if (this.timer !== null)
        clearTimeout(this.timer);
      this.timer = null;
      this.due = null;
    }
  }

  const alarms = [];

  // ---- The board ----------------------------------------------------------------------------

  function text(pointer) {
    return core.UTF8ToString(pointer);
  }

  function isShown(member) {
    return !member.element.classList.contains('hidden');
  }

  // A caption as the desktop lays it into a button face `width` pixels wide: when it is too wide
  // and has ideographic spaces, the words between them fill lines one after another and the
  // space at each break is dropped.
  const measurer = document.createElement('span');
  function advance(textToMeasure, font) {
    measurer.style.font = font;
    measurer.textContent = textToMeasure;
    return measurer.getBoundingClientRect().width;
  }
  function laidOut(caption, font, width) {
    if (!caption.includes(IdeographicSpace) || advance(caption, font) <= width)
      return [caption];
    const lines = [];
    for (const word of caption.split(IdeographicSpace)) {
      const joined = lines.length ? lines[lines.length - 1] + IdeographicSpace + word : null;
      if (joined !== null && advance(joined, font) <= width)
        lines[lines.length - 1] = joined;
      else
        lines.push(word);
    }
    return lines;
  }

  function setCaption(member, caption) {
    const { row, element } = member;
    member.caption = caption;
    const face = member.captionElement;
    if (row.kind === 'button') {
      const style = getComputedStyle(element);
      const lines = laidOut(caption, `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`,
        px(row.width) - 4);
      face.replaceChildren();
      lines.forEach((line, i) => {
        if (i)
          face.append(document.createElement('br'));
        face.append(line);
      });
    } else {
      face.textContent = caption;
    }
  }

  // The core changed one member: it is shown or not, and a single label or button has this
  // caption and is named so (a count "せいかい 3").
  function boardChanged(control, index, shown, caption, spokenName) {
    const member = members[control][index];
    member.element.classList.toggle('hidden', !shown);
    if (index === 0 && member.row.kind !== 'picture') {
      if (caption !== member.caption)
        setCaption(member, caption);
      if (member.nameElement)
        member.nameElement.textContent = spokenName;
      else if (member.row.kind === 'button' && member.row.counts)
        member.element.setAttribute('aria-label', spokenName); // the R button: "れんしゅうするかず 3"
    }
    changedSinceSettled = true;
  }

  let changedSinceSettled = false;
  let lastFocused = null;

  // After a press or tick: pictures that a picture above them now hides are hidden from screen
  // readers too (the cross lies over the ring), and a focused button that went away hands the
  // focus on to the next shown button in tab order, as the desktop does.
  function settle() {
    if (!changedSinceSettled)
      return;
    changedSinceSettled = false;
    markCoveredPictures();
    if (lastFocused && !isShown(lastFocused))
      focusNext(lastFocused, 1);
  }

  // The core's table says which pictures hide most of which.
  let pictures = [];
  function markCoveredPictures() {
    for (const picture of pictures) {
      const covered = isShown(picture)
        && picture.row.hiddenBy.some((rowNumber) => isShown(memberOfRow[rowNumber]));
      if (covered)
        picture.element.setAttribute('aria-hidden', 'true');
      else
        picture.element.removeAttribute('aria-hidden');
    }
  }

  // ---- What a screen reader hears -------------------------------------------------------------

  // Each message is a new paragraph in the polite live region, in place of the last one, so a
  // message that repeats the last word for word is still a change and is spoken again.
  function say(words) {
    if (!words)
      return;
    const paragraph = document.createElement('p');
    paragraph.textContent = words;
    said.replaceChildren(paragraph);
  }

  // ---- Presses, keys and ticks ----------------------------------------------------------------

  function press(member) {
    const words = text(core._shisoku_press(member.row.control, member.row.index, now()));
    settle();
    say(words);
  }

  function focusNext(from, step) {
    const count = buttonsInTabOrder.length;
    let at = buttonsInTabOrder.indexOf(from);
    for (let n = 0; n < count; ++n) {
      at = (at + step + count) % count;
      const candidate = buttonsInTabOrder[at];
      if (isShown(candidate)) {
        candidate.element.focus({ preventScroll: true });
        return;
      }
    }
  }

  // Tab and Shift+Tab walk the shown buttons in the desktop's tab order and wrap around, as
  // within the desktop window. A held key presses once: the browser would take each repeat of
  // Enter as a new press of whatever button the focus has moved on to.
  function onKeyDown(event) {
    if (event.repeat && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      return;
    }
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
      return;
    event.preventDefault();
    const current = buttonsInTabOrder.find((m) => m.element === document.activeElement) || lastFocused;
    if (current)
      focusNext(current, event.shiftKey ? -1 : 1);
    else
      focusNext(buttonsInTabOrder[buttonsInTabOrder.length - 1], 1);
  }

  // Taps, finger by finger. The browser makes no click of a tap while another finger touches
  // the screen (a hand resting on it, two keys touched together), so each finger that lands on a
  // shown button presses it when it lifts still inside it, whatever other fingers do; the click
  // the browser might make of it as well is cancelled. Two keys touched together are two presses,
  // as two quick taps are: the core counts only the first answer.
  const touchedButtons = new Map(); // touch identifier -> member
  function memberOfButton(element) {
    const button = element instanceof Element ? element.closest('button.control') : null;
    return button ? buttonsInTabOrder.find((m) => m.element === button) : undefined;
  }
  function onTouchStart(event) {
    for (const touch of event.changedTouches) {
      const member = memberOfButton(touch.target);
      if (member && isShown(member))
        touchedButtons.set(touch.identifier, member);
    }
  }
  function onTouchEnd(event) {
    for (const touch of event.changedTouches) {
      const member = touchedButtons.get(touch.identifier);
      if (!member)
        continue;
      touchedButtons.delete(touch.identifier);
      if (event.cancelable)
        event.preventDefault();
      const box = member.element.getBoundingClientRect();
      const inside = touch.clientX >= box.left && touch.clientX < box.right
        && touch.clientY >= box.top && touch.clientY < box.bottom;
      if (event.type === 'touchend' && inside && isShown(member)) {
        member.element.focus({ preventScroll: true });
        press(member);
      }
    }
  }

  // The core asks to be woken `delay` ms from now, or not at all (-1).
  function alarmChanged(which, delay) {
    if (delay >= 0)
      alarms[which].wakeIn(delay);
    else
      alarms[which].cancel();
  }

  // ---- Building the form ----------------------------------------------------------------------

  function describedBy(description) {
    if (!description)
      return null;
    const id = 'description-' + [...description].map((c) => c.codePointAt(0).toString(16)).join('-');
    if (!document.getElementById(id)) {
      const span = document.createElement('span');
      span.id = id;
      span.textContent = description;
      document.getElementById('descriptions').append(span);
    }
    return id;
  }

  function pictureSource(asset) {
    // The address carries the pictures' hash (tools/web/stamp-site), so a held copy is the right one.
    return `pictures/${asset}${rendering === 1 ? '' : '@' + rendering + 'x'}.webp?v=${window.shisokuPicturesVersion}`;
  }

  function makePicture(row) {
    const box = document.createElement('div');
    box.className = 'control picture';
    box.setAttribute('role', 'img');
    box.setAttribute('aria-label', row.name);
    const image = document.createElement('img');
    const [width, height] = window.shisokuPictures[row.content];
    image.width = width;
    image.height = height;
    image.alt = '';
    image.draggable = false;
    image.dataset.asset = row.content;
    let holder = box;
    if (row.sunkenFrame) {
      box.classList.add('sunken');
      holder = document.createElement('div');
      holder.className = 'inner';
      box.append(holder);
    }
    holder.append(image);
    return { element: box, inner: holder };
  }

  function makeButton(row, member) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'control';
    button.tabIndex = row.tabIndex + 1;
    if (row.name)
      button.setAttribute('aria-label', row.name);
    const description = describedBy(row.description);
    if (description)
      button.setAttribute('aria-describedby', description);
    button.style.setProperty('--face', cssColour(row.background));
    const face = document.createElement('span');
    button.append(face);
    member.captionElement = face;
    button.addEventListener('click', () => press(member));
    button.addEventListener('focus', () => { lastFocused = member; });
    return button;
  }

  function makeLabel(row, member) {
    const label = document.createElement('div');
    label.className = 'control label' + (row.centred ? ' centred' : '');
    const caption = document.createElement('span');
    label.append(caption);
    member.captionElement = caption;
    if (row.counts) {
      // The name says what the number counts ("せいかい 3"); the bare number is only seen.
      caption.setAttribute('aria-hidden', 'true');
      member.nameElement = document.createElement('span');
      member.nameElement.className = 'unseen';
      label.append(member.nameElement);
    }
    const description = describedBy(row.description);
    if (description)
      label.setAttribute('aria-describedby', description);
    return label;
  }

  const memberOfRow = [];

  function build() {
    const rows = layout.rows;
    layout.stacking.forEach((rowNumber, height) => {
      const row = rows[rowNumber];
      const member = { row, element: null, caption: undefined };
      (members[row.control] = members[row.control] || [])[row.index] = member;
      memberOfRow[rowNumber] = member;
      if (row.kind === 'picture') {
        const made = makePicture(row);
        member.element = made.element;
        member.inner = made.inner;
        pictures.push(member);
      } else {
        member.element = row.kind === 'button' ? makeButton(row, member) : makeLabel(row, member);
        const style = member.element.style;
        style.fontSize = row.pointSize + 'pt';
        style.fontWeight = row.bold ? 'bold' : 'normal';
        style.color = cssColour(row.text);
        style.backgroundColor = cssColour(row.background);
      }
      const style = member.element.style;
      style.left = px(row.left) + 'px';
      style.top = px(row.top) + 'px';
      style.width = px(row.width) + 'px';
      style.height = px(row.height) + 'px';
      style.zIndex = String(height + 1);
      member.element.dataset.member = row.member;
    });
    // Document order is the order a screen reader reads in, as the core's table gives it.
    const stageMember = members.flat().find((m) => m.inner && m.row.sunkenFrame);
    for (const rowNumber of layout.reading) {
      const member = memberOfRow[rowNumber];
      (member.row.insideStage ? stageMember.inner : form).append(member.element);
    }
    form.style.width = px(layout.clientWidth) + 'px';
    form.style.height = px(layout.clientHeight) + 'px';
    buttonsInTabOrder = members.flat().filter((m) => m.row.kind === 'button')
      .sort((a, b) => a.row.tabIndex - b.row.tabIndex);

    // Every caption as the layout gives it, as the core's board starts; the load reports the
    // captions it changes.
    measurer.className = 'measurer';
    measurer.style.cssText = '';
    measurer.style.position = 'absolute';
    measurer.style.visibility = 'hidden';
    measurer.style.whiteSpace = 'pre';
    measurer.style.fontFeatureSettings = '"palt"';
    measurer.style.fontKerning = 'none';
    document.body.append(measurer);
    for (const member of members.flat()) {
      if (member.row.kind !== 'picture')
        setCaption(member, member.row.content);
    }
  }

  // ---- Fitting the window into the viewport --------------------------------------------------

  // The form is scaled as a whole to fit, its proportions kept and white around it. Pictures
  // come from the drawing made for the screen pixels they cover: at one screen pixel to a window
  // pixel the desktop's own pictures, above that the 2x or 3x drawing, reduced by the browser
  // where the scale lies between.
  function fit() {
    const width = px(layout.clientWidth);
    const height = px(layout.clientHeight);
    const viewportWidth = document.documentElement.clientWidth;
    const viewportHeight = document.documentElement.clientHeight;
    const scale = Math.min(viewportWidth / width, viewportHeight / height);
    form.style.left = Math.max(0, Math.round((viewportWidth - width * scale) / 2)) + 'px';
    form.style.top = Math.max(0, Math.round((viewportHeight - height * scale) / 2)) + 'px';
    form.style.transform = scale === 1 ? '' : `scale(${scale})`;
    const density = scale * (window.devicePixelRatio || 1);
    const wanted = density <= 1.001 ? 1 : density <= 2.001 ? 2 : 3;
    if (wanted !== rendering) {
      rendering = wanted;
      for (const image of form.querySelectorAll('img'))
        image.src = pictureSource(image.dataset.asset);
    }
    form.dataset.scale = String(scale);
    form.dataset.rendering = String(rendering);
  }

  function watchDensity() {
    // A change of zoom or of screen changes the device pixel ratio without always resizing.
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { fit(); watchDensity(); }, { once: true });
  }

  // ---- Start ----------------------------------------------------------------------------------

  function preventDefault(event) {
    event.preventDefault();
  }

  // When the drill cannot start, the page says why, for the teacher and for the school's IT.
  const Failures = {
    policy: ['このサイトの セキュリティー ポリシー (Content-Security-Policy) が WebAssembly を ゆるしていません。',
      "The site's security policy (Content-Security-Policy) forbids WebAssembly: it must allow 'wasm-unsafe-eval'."],
    old: ['この ブラウザーは ふるくて WebAssembly が つかえません。ブラウザーを あたらしくしてください。',
      'This browser is too old: it has no WebAssembly. Please update it.'],
    other: ['ページの よみこみで エラーが ありました。', 'The page met an error while loading: '],
  };
  function showFailure(cause, error) {
    const [japanese, english] = Failures[cause];
    const box = document.createElement('div');
    box.id = 'failure';
    box.setAttribute('role', 'alert');
    const line = (words, lang) => {
      const paragraph = document.createElement('p');
      paragraph.lang = lang;
      paragraph.textContent = words;
      box.append(paragraph);
      return paragraph;
    };
    line('ドリルを はじめられませんでした。' + japanese, 'ja');
    line('The drill cannot start. ' + english + (cause === 'other' ? String(error && error.message || error) : ''), 'en');
    const help = line('がっこうの IT たんとうの かたへ / For the school\'s IT: ', 'en');
    const source = document.querySelector('#notices a[href^="http"]');
    const link = document.createElement('a');
    link.href = source ? source.href.replace(/\/?$/, '/blob/main/docs/web.md') : 'https://';
    link.textContent = 'docs/web.md';
    help.append(link);
    document.body.prepend(box);
  }

  async function start() {
    let forbidden = false; // the page's or the server's policy refused the module
    document.addEventListener('securitypolicyviolation', (event) => {
      forbidden = forbidden || event.blockedURI === 'wasm-eval';
    });
    try {
      if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
        return showFailure('old');
      const bytes = Uint8Array.from(atob(window.shisokuCoreWasm), (c) => c.charCodeAt(0));
      core = await window.createShisokuCore({ wasmBinary: bytes, boardChanged, alarmChanged });
    } catch (error) {
      const refused = forbidden || /Content.Security.Policy|wasm-(unsafe-)?eval/i.test(String(error && error.message));
      return showFailure(refused ? 'policy' : 'other', error);
    }
    layout = JSON.parse(text(core._shisoku_layout()));
    alarms[Alarms.intro] = new Alarm(() => {
      core._shisoku_intro_tick(now());
      settle();
    });
    alarms[Alarms.countdown] = new Alarm(() => {
      const words = text(core._shisoku_countdown_tick(now()));
      settle();
      say(words);
      return words;
    });
    // HTML would fold the title's two spaces into one; a no-break space keeps the gap.
    document.title = layout.title.replace(/ {2}/g, '\u00a0 ');
    build();
    fit();
    watchDensity();
    window.addEventListener('resize', fit);
    document.addEventListener('keydown', onKeyDown);
    form.addEventListener('touchstart', onTouchStart, { passive: true });
    form.addEventListener('touchend', onTouchEnd, { passive: false });
    form.addEventListener('touchcancel', onTouchEnd, { passive: false });
    document.addEventListener('contextmenu', preventDefault);
    document.addEventListener('dblclick', preventDefault);
    core._shisoku_load(now());
    changedSinceSettled = true;
    settle();
    // The focus starts on the first shown button in tab order, as in the desktop window.
    focusNext(buttonsInTabOrder[buttonsInTabOrder.length - 1], 1);
    document.documentElement.dataset.ready = 'true';
    performance.mark('shisoku-ready'); // the menu takes presses from here on
    offerOffline();
  }

  // Served from a web server, the page can be installed and then works without the network;
  // opened from a folder it needs neither. The worker starts once the pictures are in, so that it
  // finds them in the HTTP cache; once it serves the page, the pictures shown are asked for
  // through it, which keeps any it does not hold yet (a server that forbids caching, a new
  // drawing after a change of density).
  function offerOffline() {
    if (!/^https?:$/.test(location.protocol))
      return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if (!('serviceWorker' in navigator))
      return;
    const loaded = (image) => image.complete || new Promise((done) => {
      image.addEventListener('load', done, { once: true });
      image.addEventListener('error', done, { once: true });
    });
    const keepPictures = () => {
      if (navigator.serviceWorker.controller)
        form.querySelectorAll('img').forEach((image) => fetch(image.src).catch(() => {}));
    };
    navigator.serviceWorker.addEventListener('controllerchange', keepPictures);
    Promise.all([...form.querySelectorAll('img')].map(loaded))
      .then(() => navigator.serviceWorker.register('sw.js'))
      .then(keepPictures)
      .catch(() => {});
  }

  // <test hooks>: only in the test build (tools/web/build-site leaves this out of the page's app.js).
  // Tests reach the core through this: queue the random source's next numbers, and read what a
  // member shows.
  window.shisoku = {
    queueDraw(r) {
      core._shisoku_queue_draw(r);
    },
    queuedDraws() {
      return core._shisoku_queued_draws();
    },
    // Whether each timer (the opening's, the countdown's) is set to wake the core.
    tickers() {
      return alarms.map((a) => a.active);
    },
    // Moves the page's clock on by one interval of a timer and wakes the core for it now,
    // without waiting; what it said.
    tickNow(which) {
      clockOffset += which === Alarms.intro ? layout.introTimerMs : layout.countdownTimerMs;
      return alarms[which].onWake() || '';
    },
  };
  // </test hooks>

  start();
})();
