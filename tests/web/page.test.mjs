// The web page in a real browser: Debian's Chromium, headless with software WebGL, on a phone
// in portrait and in landscape with touch. Run by scripts/test after scripts/web has built
// build/web; `npm test` in this folder runs it by hand.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  chromiumPath, launchChromium, openGame, phoneContext, serveSite, siteDir, waitForFirstFrame,
} from './site.mjs';

const kNoChromium = chromiumPath() ? false : 'chromium is not on PATH (scripts/deps.sh web installs it)';

const kKeys = { UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', A: 'Space' };

// The moves of a level's committed solution (levels/solutions/NN.script), in order.
function solutionMoves(level) {
  const script = fs.readFileSync(new URL(`../../levels/solutions/${level}.script`, import.meta.url), 'utf8');
  return [...script.matchAll(/^\d+ press (\w+)$/gm)].map((match) => match[1]);
}

async function state(page) {
  return JSON.parse(await page.evaluate(() => window.nestward.state()));
}

// Polls the game's state until `wanted` holds; fails with the last state seen.
async function waitForState(page, wanted, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let seen = await state(page);
  while (!wanted(seen)) {
    if (Date.now() > end) {
      assert.fail(`${what}: not reached in ${timeout} ms; last state: ` +
        JSON.stringify({ inGame: seen.inGame, playing: seen.playing, menus: seen.menus,
          coins: seen.coins, tries: seen.tries, bird: seen.bird, labels: seen.labels }));
    }
    await page.waitForTimeout(50);
    seen = await state(page);
  }
  return seen;
}

// The centre of a shown UI object on the page, in CSS pixels.
async function centreOf(page, name) {
  const where = await page.evaluate((control) => {
    const placed = window.nestward.where(control);
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return placed && { x: canvas.left + placed.x + placed.width / 2,
      y: canvas.top + placed.y + placed.height / 2 };
  }, name);
  assert.ok(where, `${name} is not on screen`);
  return where;
}

async function tap(page, name) {
  const { x, y } = await centreOf(page, name);
  await page.touchscreen.tap(x, y);
}

// Play answers once the title's level has loaded and its short pause is over; until then a
// tap does nothing, so the player (and this test) taps again.
async function tapPlay(page) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    if (!(await page.evaluate(() => window.nestward.where('StartButton')))) {
      return waitForState(page, (s) => s.playing, 'a try after the title closed');
    }
    await tap(page, 'StartButton');
    await page.waitForTimeout(250);
  }
  assert.fail('tapping Play started no try');
}

// Shares of the screenshot's pixels by kind: the pond's water, the grey stone of the board's
// tiles, and the near-white of the title.
async function pictureShares(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = { water: 0, stone: 0, white: 0 };
    for (let i = 0; i < pixels.length; i += 4) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (b > r + 50 && b > g + 10) counts.water++;
      else if (Math.max(r, g, b) - Math.min(r, g, b) < 14 && r > 95 && r < 170) counts.stone++;
      else if (r > 235 && g > 235 && b > 220) counts.white++;
    }
    const total = pixels.length / 4;
    return { water: counts.water / total, stone: counts.stone / total, white: counts.white / total };
  }, png);
}

for (const phone of [{ name: 'portrait', width: 390, height: 844 },
  { name: 'landscape', width: 844, height: 390 }]) {
  describe(`the page on a phone in ${phone.name}`, { skip: kNoChromium }, () => {
    let site;
    let browser;
    before(async () => {
      assert.ok(fs.existsSync(path.join(siteDir, 'index.html')), `no page in ${siteDir}: run scripts/web`);
      site = await serveSite();
      browser = await launchChromium();
    });
    after(async () => {
      await browser?.close();
      await site?.close();
    });

    test('draws the title over the board, and plays by touch and by keyboard', async () => {
      const context = await phoneContext(browser, phone.width, phone.height);
      const page = await openGame(context, site.url);
      const title = await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
      assert.equal(title.inGame, false);
      // The page fills the screen and does not scroll.
      const box = await page.evaluate(() => {
        const canvas = document.getElementById('canvas').getBoundingClientRect();
        return { width: canvas.width, height: canvas.height,
          scrolls: document.documentElement.scrollHeight > window.innerHeight };
      });
      assert.deepEqual(box, { width: phone.width, height: phone.height, scrolls: false });
      const shares = await pictureShares(page);
      assert.ok(shares.water > 0.2, `the pond's water fills ${shares.water} of the picture`);
      assert.ok(shares.stone > 0.01, `the board's tiles fill ${shares.stone} of the picture`);
      assert.ok(shares.white > 0.002, `the title's letters fill ${shares.white} of the picture`);
      assert.equal(await page.evaluate(() => window.nestward.where('QuitButton')), null,
        'a page has no Quit button');

      await tapPlay(page);
      const playing = await waitForState(page, (s) => s.playing && s.timing, 'a try after tapping Play');
      assert.equal(playing.ui.touchControls, true);
      const start = playing.bird;

      // Level 1 leads away from the start along one line of tiles: one arrow of the four
      // steps onto it; the way back is the opposite arrow, here on the keyboard.
      const opposite = { UP: 'ArrowDown', DOWN: 'ArrowUp', LEFT: 'ArrowRight', RIGHT: 'ArrowLeft' };
      let stepped = null;
      for (const arrow of ['UP', 'RIGHT', 'DOWN', 'LEFT']) {
        const before = await waitForState(page, (s) => s.playing && !s.bird.moving, 'the bird standing');
        await tap(page, arrow);
        const after = await waitForState(page, (s) => !s.bird.moving &&
          (s.bird.x !== before.bird.x || s.bird.y !== before.bird.y || s.bird.dead || s.bird.yaw !== before.bird.yaw),
          `the bird answering ${arrow}`);
        if (!after.bird.dead && (after.bird.x !== before.bird.x || after.bird.y !== before.bird.y)) {
          assert.equal(Math.abs(after.bird.x - before.bird.x) + Math.abs(after.bird.y - before.bird.y), 1);
          stepped = { arrow, from: before.bird, to: after.bird };
          break;
        }
        // Off the tiles the bird falls in; A (by touch, so the touch controls stay) starts the
        // next try.
        await waitForState(page, (s) => s.bird.dead, 'the bird in the water');
        await tap(page, 'A');
        await waitForState(page, (s) => s.playing && !s.bird.dead &&
          s.bird.x === start.x && s.bird.y === start.y, 'the next try');
      }
      assert.ok(stepped, 'no touch arrow moved the bird onto a tile');
      await page.keyboard.press(opposite[stepped.arrow]);
      await waitForState(page, (s) => !s.bird.moving && s.bird.x === stepped.from.x &&
        s.bird.y === stepped.from.y, `the bird back after ${opposite[stepped.arrow]}`);
      assert.deepEqual(page.errors, []);
      await context.close();
    });

    test('shows the touch controls from the start, each a fingertip wide', async () => {
      const context = await phoneContext(browser, phone.width, phone.height);
      const page = await openGame(context, site.url);
      const title = await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
      assert.equal(title.ui.touchInUse, true, 'a touch-only phone plays by touch before any touch');
      await tapPlay(page);
      await waitForState(page, (s) => s.playing && s.ui.touchControls, 'a try with the touch controls');
      const buttons = [];
      for (const name of ['UP', 'DOWN', 'LEFT', 'RIGHT', 'A', 'B', 'Y', 'LB', 'RB', 'Start', 'Back']) {
        const button = await page.evaluate((control) => window.nestward.where(control), name);
        assert.ok(button, `${name} is not on screen`);
        assert.ok(Math.min(button.width, button.height) >= 44, `${name} measures ${JSON.stringify(button)} CSS px`);
        buttons.push({ name, ...button });
      }
      // A finger meant for one button must not land on another: the pad's arrows may touch at
      // their boxes' corners, no more than a sliver of the smaller one.
      const overlap = (a, b) => Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) *
        Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));
      for (const [i, one] of buttons.entries()) {
        for (const other of buttons.slice(i + 1)) {
          const smaller = Math.min(one.width * one.height, other.width * other.height);
          assert.ok(overlap(one, other) <= 0.05 * smaller,
            `${one.name} ${JSON.stringify(one)} overlaps ${other.name} ${JSON.stringify(other)}`);
        }
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    });

    test('keeps coins and the level record across a reload, and sets a damaged save aside', async () => {
      const context = await phoneContext(browser, phone.width, phone.height);
      const page = await openGame(context, site.url);
      const fresh = await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
      await tapPlay(page);
      // A failed try costs a coin (up from the start is the pond)...
      await page.keyboard.press('ArrowUp');
      await waitForState(page, (s) => s.bird.dead && s.coins === fresh.coins - 1, 'a failed try');
      await page.keyboard.press('Space');
      await waitForState(page, (s) => s.playing && !s.bird.dead, 'the next try');
      // ...and level 1 is won along its committed perfect solution, one key a move.
      for (const action of solutionMoves('01')) {
        const { bird } = await waitForState(page, (s) => s.playing && !s.bird.moving, 'the bird standing');
        await page.keyboard.press(kKeys[action]);
        await waitForState(page, (s) => !s.playing ||
          (!s.bird.moving && (s.bird.x !== bird.x || s.bird.y !== bird.y)), `the bird answering ${action}`);
      }
      const won = await waitForState(page, (s) => s.ui.levelButtons[0].medal !== null, 'level 1 won');
      // The save reaches the browser's storage (IndexedDB) without the page being closed.
      await page.waitForFunction(() => new Promise((resolve) => {
        const open = indexedDB.open('/data');
        open.onsuccess = () => {
          const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/save.dat');
          get.onsuccess = () => resolve(Boolean(get.result));
          get.onerror = () => resolve(false);
        };
        open.onerror = () => resolve(false);
      }), null, { timeout: 10000 });

      await page.reload();
      await waitForFirstFrame(page);
      const reloaded = await waitForState(page, (s) => s.menus.includes(1), 'the title menu after a reload');
      assert.equal(reloaded.coins, won.coins);
      assert.deepEqual(reloaded.ui.levelButtons.slice(0, 2), won.ui.levelButtons.slice(0, 2),
        'the level record');

      // A damaged progress file: kept aside under another name, and the game starts afresh.
      await page.evaluate(() => new Promise((resolve, reject) => {
        FS.writeFile('/data/save.dat', 'not a progress file');
        FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }));
      await page.reload();
      await waitForFirstFrame(page);
      const afresh = await waitForState(page, (s) => s.menus.includes(1), 'the title menu after a damaged save');
      assert.equal(afresh.coins, fresh.coins);
      const files = await page.evaluate(() => FS.readdir('/data').filter((name) => name.startsWith('save')));
      assert.ok(files.includes('save.dat.damaged'), `the damaged file is kept: ${files}`);
      assert.equal(await page.evaluate(() => FS.readFile('/data/save.dat.damaged', { encoding: 'utf8' })),
        'not a progress file');
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  });
}

describe('the page with other input, and without storage', { skip: kNoChromium }, () => {
  let site;
  let browser;
  before(async () => {
    site = await serveSite();
    browser = await launchChromium();
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });

  test('on a desktop with a mouse, keeps the touch controls hidden', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await openGame(context, site.url);
    const title = await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
    assert.equal(title.ui.touchInUse, false);
    for (let attempt = 0; attempt < 20 && !(await state(page)).playing; ++attempt) {
      // Once the title has closed the try is on its way: no button is left to click.
      if (!(await page.evaluate(() => window.nestward.where('StartButton')))) {
        break;
      }
      const { x, y } = await centreOf(page, 'StartButton');
      await page.mouse.click(x, y);
      await page.waitForTimeout(250);
    }
    const playing = await waitForState(page, (s) => s.playing, 'a try after clicking Play');
    assert.equal(playing.ui.touchControls, false);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('takes two fingers at once: an arrow held while A is tapped', async () => {
    const context = await phoneContext(browser, 390, 844);
    const page = await openGame(context, site.url);
    await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
    await tapPlay(page);
    const start = await waitForState(page, (s) => s.playing && !s.bird.moving, 'a try');
    const touch = await context.newCDPSession(page);
    const right = { ...(await centreOf(page, 'RIGHT')), id: 1 };
    const a = { ...(await centreOf(page, 'A')), id: 2 };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [right] });
    const stepped = await waitForState(page, (s) => !s.bird.moving && s.bird.x === start.bird.x + 1,
      'the bird stepping right under the first finger');
    // The second finger taps A while the first stays on the arrow: a new try (A restarts a try
    // once the second of calm after the last start has passed).
    await waitForState(page, (s) => s.gameTime > start.gameTime + 1.2, 'the calm after the start');
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [right, a] });
    await waitForState(page, (s) => s.tries === stepped.tries + 1 && s.bird.x === start.bird.x,
      'a new try from A under the second finger');
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a gamepad of the standard layout is a controller', async () => {
    const context = await phoneContext(browser, 390, 844);
    // A pad as the Gamepad API shows one with the standard mapping (button 15: pad right).
    await context.addInitScript(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: 1, axes: [0, 0, 0, 0], buttons };
      navigator.getGamepads = () => [pad];
      window.testPad = {
        connect: () => window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad })),
        press: (button, down) => {
          buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
          pad.timestamp += 1;
        },
      };
    });
    const page = await openGame(context, site.url);
    await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
    await page.evaluate(() => window.testPad.connect());
    // The pad's A (button 0) presses the focused Play.
    for (let attempt = 0; attempt < 20 && !(await state(page)).playing; ++attempt) {
      await page.evaluate(() => window.testPad.press(0, true));
      await page.waitForTimeout(150);
      await page.evaluate(() => window.testPad.press(0, false));
      await page.waitForTimeout(150);
    }
    const start = await waitForState(page, (s) => s.playing && !s.bird.moving, 'a try started from the pad');
    await page.evaluate(() => window.testPad.press(15, true));
    await waitForState(page, (s) => !s.bird.moving && s.bird.x === start.bird.x + 1, 'the bird stepping right');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('plays without storage and says progress will not be kept', async () => {
    const context = await phoneContext(browser, 390, 844);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() {
          throw new DOMException('storage is blocked', 'SecurityError');
        },
      });
    });
    const page = await openGame(context, site.url);
    const notice = page.locator('#nestward-notice');
    assert.equal(await notice.isVisible(), true);
    assert.match(await notice.textContent(), /progress will not be kept/);
    await waitForState(page, (s) => s.menus.includes(1), 'the title menu');
    await tapPlay(page);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
