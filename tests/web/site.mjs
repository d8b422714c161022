// What the browser test and the web benchmark share: a static server for build/web on
// 127.0.0.1 (any free port) and Debian's Chromium started headless with software WebGL.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const siteDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the page's files as a static host would, gzipped for browsers that take it when
// `gzip` is set (as hosts commonly do); resolves to { url, close }.
export async function serveSite({ dir = siteDir, gzip = false } = {}) {
  const packed = new Map();
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = { 'content-type': kTypes[path.extname(file)] || 'application/octet-stream' };
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        headers['content-encoding'] = 'gzip';
        if (!packed.has(file)) {
          packed.set(file, zlib.gzipSync(bytes, { level: 9 }));
        }
        bytes = packed.get(file);
      }
      response.writeHead(200, headers);
      response.end(bytes);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The chromium on PATH, or null.
export function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() || null;
  } catch {
    return null;
  }
}

export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
}

// A phone: touch, a mobile viewport, a high-density screen.
export function phoneContext(browser, width, height) {
  return browser.newContext({
    viewport: { width, height },
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 2,
  });
}

// Opens the page and waits for the game's first frame; returns the page.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.nestward && window.nestward.page.firstFrameAt !== null,
    null, { timeout: 30000 });
}
