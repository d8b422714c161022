// The web page's benchmarks, in the browser the test uses (Debian's Chromium, software WebGL):
//
//   node tests/web/bench.mjs [--loads N]
//
// - download: the page's files and their gzipped size (what a compressing host sends);
// - open to first frame: from navigation start to the game's first frame, served gzipped
//   locally, and over a link throttled to 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip (the devtools'
//   network emulation), each the median of N fresh loads (no cache, no stored progress);
// - frame time: the game's work per frame (ms in the frame callback) and the interval between
//   frames, on the title screen at 390x844 (a phone) and 1280x720, median of 240 frames.
// Prints a Markdown table for the README.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium, serveSite, siteDir } from './site.mjs';

const loads = Number(process.argv[process.argv.indexOf('--loads') + 1]) || 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function openToFirstFrame(browser, url, throttled) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.nestward && window.nestward.page.firstFrameAt !== null,
    null, { timeout: 120000 });
  const times = await page.evaluate(() => ({ first: window.nestward.page.firstFrameAt,
    ...window.nestward.page.marks }));
  await context.close();
  return times;
}

async function frameTimes(browser, url, width, height) {
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.nestward && window.nestward.page.frameTimes.length >= 240,
    null, { timeout: 120000 });
  const work = median(await page.evaluate(() => window.nestward.page.frameTimes));
  const interval = await page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const step = (now) => {
      stamps.push(now);
      if (stamps.length > 120) {
        resolve(stamps.slice(1).map((t, i) => t - stamps[i]));
      } else {
        requestAnimationFrame(step);
      }
    };
    requestAnimationFrame(step);
  }));
  await context.close();
  return { work, interval: median(interval) };
}

const files = fs.readdirSync(siteDir).sort();
let raw = 0;
let gzipped = 0;
const rows = [];
for (const file of files) {
  const bytes = fs.readFileSync(path.join(siteDir, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  rows.push(`| download: ${file} | ${(bytes.length / 1024).toFixed(0)} KiB, ${(packed / 1024).toFixed(0)} KiB gzipped |`);
}

const site = await serveSite({ gzip: true });
const browser = await launchChromium();
try {
  const local = [];
  const slow = [];
  for (let i = 0; i < loads; ++i) {
    local.push(await openToFirstFrame(browser, site.url, false));
  }
  for (let i = 0; i < Math.min(loads, 3); ++i) {
    slow.push(await openToFirstFrame(browser, site.url, true));
  }
  const phone = await frameTimes(browser, site.url, 390, 844);
  const desktop = await frameTimes(browser, site.url, 1280, 720);
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log('| measure | result |');
  console.log('| --- | --- |');
  console.log(`| download, all files | ${(raw / 1024).toFixed(0)} KiB, ${(gzipped / 1024).toFixed(0)} KiB gzipped (${(gzipped / 1e6).toFixed(2)} MB) |`);
  rows.forEach((row) => console.log(row));
  console.log(`| open to first frame, local (median of ${local.length}) | ${ms(median(local.map((t) => t.first)))} (main at ${ms(median(local.map((t) => t.main)))}, game built at ${ms(median(local.map((t) => t['game built'])))}) |`);
  console.log(`| open to first frame, 1.6 Mbit/s (median of ${slow.length}) | ${ms(median(slow.map((t) => t.first)))} |`);
  console.log(`| frame at 390x844: work / interval | ${phone.work.toFixed(2)} ms / ${phone.interval.toFixed(1)} ms |`);
  console.log(`| frame at 1280x720: work / interval | ${desktop.work.toFixed(2)} ms / ${desktop.interval.toFixed(1)} ms |`);
} finally {
  await browser.close();
  await site.close();
}
