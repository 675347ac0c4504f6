// The browser test of the page `make web` builds: Debian's headless Chromium, driven over the DevTools
// protocol (puppeteer-core), in a phone's viewport with touch. Run by scripts/web-test.
//
// It loads the page on an empty profile, waits for the first game frame and for the loading screen to
// go, taps (the sound starts), screenshots the first level, hides and shows
// the tab, opens the store page in a new tab, goes offline and online, lets the autoplay bot win levels
// and reads its report, reloads and checks the progress came back from IndexedDB, throws in a level
// that counts its knives (the hits vibrate), opens the settings popup, plants a corrupt save and checks it is moved aside,
// and runs scenario files inside the page. Screenshots and figures go to build/web-test/.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = path.join(repo, 'build', 'web');
const scenarioDir = path.join(repo, 'tests', 'scenarios');
const outDir = path.join(repo, 'build', 'web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const scenarios = (process.env.WEB_TEST_SCENARIOS || 'gameplay_plain_hit core_corrupt_knives').split(/\s+/).filter(Boolean);
const viewport = { width: 360, height: 780, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.scn': 'text/plain' };

// A remote-settings document, and the failures the engine's fetch must tell apart.
const remoteDocument = { gap_seconds: 42, remote_probe: 'served by web-test' };
const sameDocument = (text) => { try { return JSON.stringify(JSON.parse(text)) === JSON.stringify(remoteDocument); } catch (e) { return false; } };
const remoteRoutes = {
  '/remote/settings.json': (response) => {
    response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
    response.end(JSON.stringify(remoteDocument));
  },
  '/remote/missing.json': (response) => { response.writeHead(404); response.end(); },
  '/remote/large.json': (response) => {
    response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
    response.end(JSON.stringify({ pad: 'x'.repeat(70 * 1024) }));
  },
  '/remote/moved.json': (response) => { response.writeHead(302, { Location: '/remote/settings.json' }); response.end(); },
  '/remote/to-file.json': (response) => { response.writeHead(302, { Location: 'file:///etc/passwd' }); response.end(); },
  // What the URL opener is pointed at.
  '/store-page': (response) => { response.writeHead(200, { 'Content-Type': 'text/html' }); response.end('<title>store</title>'); },
};
// What the analytics collector received (POST /collect).
const collected = [];
remoteRoutes['/collect'] = (response, request) => {
  let body = '';
  request.on('data', (chunk) => { body += chunk; });
  request.on('end', () => { collected.push(body); response.writeHead(204); response.end(); });
};

// Only the page's files and the scenario files, read-only, on the loopback.
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (remoteRoutes[url.pathname]) return remoteRoutes[url.pathname](response, request);
    let file = null;
    if (url.pathname.startsWith('/scenarios/')) {
      file = path.join(scenarioDir, path.basename(url.pathname));
    } else {
      file = path.join(pageDir, url.pathname === '/' ? 'index.html' : path.basename(url.pathname));
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        console.log('web-test: not found: ' + request.url);
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Content-Length': data.length, 'Cache-Control': 'no-store' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log((ok ? 'PASS ' : 'FAIL ') + name + (detail ? ': ' + detail : ''));
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs `fn(...args)` in the page and returns its value. Puppeteer's evaluate counts as a user gesture,
// which would let the sound start before the first tap; this goes through the DevTools protocol without.
async function read(page, fn, ...args) {
  if (!page.quietSession) page.quietSession = await page.target().createCDPSession();
  const { result, exceptionDetails } = await page.quietSession.send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error('in the page: ' + (exceptionDetails.exception || {}).description);
  return result.value;
}

// Until `fn(...args)` is truthy in the page (read as above); fails after `timeout` ms.
async function until(page, timeout, fn, ...args) {
  for (const end = Date.now() + timeout; ; await sleep(50)) {
    const value = await read(page, fn, ...args);
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + fn);
  }
}

async function probe(page, name) {
  return read(page, (n) => window.bladespin.probe(n), name);
}

// Resolves once the page drew its first game frame; the time is from the start of the navigation.
async function firstFrame(page) {
  return until(page, 60000, () => window.bladespin && window.bladespin.firstFrameAt !== null && window.bladespin.firstFrameAt);
}

async function canvasBox(page) {
  return read(page, () => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height,
             pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height] };
  });
}

// A point of the game's 720 x 1280 reference canvas, in page coordinates.
function at(box, x, y) {
  return [box.x + (x / 720) * box.width, box.y + (y / 1280) * box.height];
}

// Resident memory of each of the browser's renderer processes, largest first, from ps.
function rendererMemory(browser) {
  const rows = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,rss=,args='], { encoding: 'utf8' })
    .split('\n').filter(Boolean).map((line) => {
      const [pid, ppid, rss, ...rest] = line.trim().split(/\s+/).filter(Boolean);
      return { pid: Number(pid), ppid: Number(ppid), rss: Number(rss) * 1024, args: rest.join(' ') };
    });
  const family = new Set([browser.process().pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const row of rows) {
      if (!family.has(row.pid) && family.has(row.ppid)) { family.add(row.pid); grew = true; }
    }
  }
  return rows.filter((r) => family.has(r.pid) && r.args.includes('--type=renderer')).map((r) => r.rss)
    .sort((a, b) => b - a);
}

// CPU seconds (user + system) the browser's processes used so far, with those of their children that
// ended and were waited for; Chromium's helpers are not children of this process, so time(1) misses them.
function browserCpuSeconds(browser) {
  const tick = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' })) || 100;
  const stats = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');  // from the state on
      return { pid: Number(pid), ppid: Number(fields[1]), ticks: [11, 12, 13, 14].reduce((t, i) => t + Number(fields[i]), 0) };
    } catch (e) { return null; }  // gone meanwhile
  }).filter(Boolean);
  const family = new Set([browser.process().pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const row of stats) if (!family.has(row.pid) && family.has(row.ppid)) { family.add(row.pid); grew = true; }
  }
  return stats.filter((r) => family.has(r.pid)).reduce((t, r) => t + r.ticks, 0) / tick;
}

function mib(bytes) { return (bytes / 1048576).toFixed(1) + ' MiB'; }

// Until the loading screen is gone and a knife waits for a tap. Returns ms since the navigation started.
async function readyToThrow(page) {
  await until(page, 30000, () => window.bladespin.probe('splash') === '0' && window.bladespin.probe('ready') === '1');
  return Math.round(await read(page, () => performance.now()));
}

// A tap where nothing but the level is: the lower middle of the screen.
async function throwKnife(page, box) {
  await page.touchscreen.tap(...at(box, 360, 1000));
}

// A tab in the phone's viewport whose errors are collected. Its calls to the Vibration API are kept in
// window.vibrations (and passed on).
async function open(browser, errors) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    if (!('vibrate' in navigator)) return;
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return vibrate(pattern); };
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    // The failed remote fetches are provoked on purpose; the browser logs each.
    if (m.type() === 'error' && !((m.location() || {}).url || '').includes('/remote/')) errors.push(m.text());
  });
  await page.setViewport(viewport);
  return page;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve();
  const origin = 'http://127.0.0.1:' + server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bladespin-web-test-'));
  // Sound only after a gesture, as a phone's browser has it (headless Chromium would allow it at once).
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  // Without puppeteer's switches that keep hidden tabs at full speed and let any window open: a hidden
  // tab is throttled and a new tab needs a gesture, as in a player's browser.
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args, userDataDir: profile,
    ignoreDefaultArgs: ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                        '--disable-backgrounding-occluded-windows', '--disable-popup-blocking'] });
  const figures = {};
  const errors = [];
  try {
    let page = await open(browser, errors);

    // -- first start on an empty profile
    const started = Date.now();
    await page.goto(origin + '/');
    figures.firstFrameMs = Math.round(await firstFrame(page));
    check('first game frame', true, figures.firstFrameMs + ' ms after navigation (cold cache, empty profile)');
    const box = await canvasBox(page);
    check('canvas keeps the game\'s aspect inside the viewport',
          Math.abs(box.width / box.height - 540 / 960) < 0.01 && box.width <= viewport.width + 0.5,
          `${box.width}x${box.height} CSS px, ${box.pixels[0]}x${box.pixels[1]} device px`);
    check('canvas scales with the device pixel ratio',
          Math.abs(box.pixels[0] - box.width * viewport.deviceScaleFactor) <= 2, `ratio ${viewport.deviceScaleFactor}`);

    // -- the first tap, once the loading screen is gone: the sound starts; the knife's hit vibrates
    figures.playableMs = await readyToThrow(page);
    const audio = () => read(page, () => (window.Module.SDL2 && window.Module.SDL2.audioContext
      ? window.Module.SDL2.audioContext.state : 'none'));
    const audioBefore = await audio();
    await throwKnife(page, box);
    await sleep(600);
    const audioAfter = await audio();
    check('the sound starts on the first tap', audioBefore === 'suspended' && audioAfter === 'running',
          `audio ${audioBefore} -> ${audioAfter}`);
    await page.screenshot({ path: path.join(outDir, 'first-level.png') });

    // -- hidden and shown again, the game goes on
    const framesBefore = await page.evaluate(() => window.bladespin.frames);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(1500);
    const hiddenState = await page.evaluate(() => document.visibilityState);
    await page.bringToFront();
    await sleep(1500);
    const framesAfter = await page.evaluate(() => window.bladespin.frames);
    check('keeps running after the tab was hidden and shown', hiddenState === 'hidden' && framesAfter > framesBefore + 30,
          `frames ${framesBefore} -> ${framesAfter} (visibility while hidden: ${hiddenState})`);
    await other.close();
    await sleep(500);
    // -- the URL opener opens the address in a new tab
    const opened = new Promise((resolve) => {
      const seen = (target) => { if (target.url().endsWith('/store-page')) { browser.off('targetcreated', seen); resolve(target); } };
      browser.on('targetcreated', seen);
    });
    // As from the rating prompt's button: the address opens in the frame after a tap.
    await page.touchscreen.tap(...at(box, 360, 1000));
    await sleep(100);
    const accepted = await read(page, (url) => window.bladespin.openUrl(url), origin + '/store-page');
    const tab = await Promise.race([opened, sleep(5000).then(() => null)]);
    check('the URL opener opens a new tab', accepted === 1 && tab !== null && tab.type() === 'page',
          tab ? tab.url() : `nothing opened (opener answered ${accepted})`);
    if (tab) await (await tab.page()).close();
    await page.bringToFront();

    // -- reachability follows the browser's: offline, then online again
    const network = await page.target().createCDPSession();
    await network.send('Network.enable');
    const onlineWithin = (want) => page.waitForFunction((w) => window.bladespin.probe('online') === w,
                                                        { timeout: 5000, polling: 100 }, want).then(() => true, () => false);
    const onlineAtFirst = await probe(page, 'online');
    await network.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const wentOffline = await onlineWithin('0');
    await network.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const cameBack = await onlineWithin('1');
    check('reachability follows navigator.onLine', onlineAtFirst === '1' && wentOffline && cameBack,
          `online ${onlineAtFirst}, offline seen: ${wentOffline}, back online seen: ${cameBack}`);
    await network.detach();

    figures.rendererBytes = rendererMemory(browser);
    figures.jsHeapBytes = (await page.metrics()).JSHeapUsedSize;
    figures.wasmHeapBytes = await page.evaluate(() => window.Module.HEAP8.length);

    // -- the bot wins levels; its report gives the frame rate; the saves reach IndexedDB
    const levels = 1;
    await page.goto(origin + '/?autoplay&levels=' + levels + '&report');
    await firstFrame(page);
    await page.waitForFunction(() => window.bladespin.exitCode !== null, { timeout: 240000, polling: 200 });
    await page.evaluate(() => window.bladespin.whenSynced());
    const log = await page.evaluate(() => window.bladespin.log);
    const start = log.findIndex((line) => line.trim() === '{' || line.trim().startsWith('{"'));
    let report = null;
    try { report = JSON.parse(log.slice(start).join('\n')); } catch (error) { report = null; }
    if (!report) console.log('web-test: the bot\'s last lines:\n  ' + log.slice(-12).join('\n  '));
    check('autoplay wins its levels in the page', report && report.exit_code === 0 && report.levels_won >= levels,
          report ? `won ${report.levels_won}, lost ${report.levels_lost}, level ${report.final_level}, coins ${report.coins}` : 'no report');
    if (report) figures.autoplayFps = Number((report.frames / report.wall_seconds).toFixed(1));

    // -- reload: the progress comes back from IndexedDB (coins the quit may still credit count too)
    await page.goto(origin + '/');
    await firstFrame(page);
    await page.waitForFunction(() => window.bladespin.probe('coins') !== '', { timeout: 10000 });
    const coins = Number(await probe(page, 'coins'));
    const level = Number(await probe(page, 'level'));
    check('progress survives a reload', report && level === report.final_level && level > 1 &&
          coins >= report.coins && coins > 0, `coins ${coins}, level ${level}`);

    // -- past the first tutorial level a tap costs a knife
    await readyToThrow(page);
    const before = Number(await probe(page, 'knives'));
    await throwKnife(page, box);
    await sleep(600);
    const after = Number(await probe(page, 'knives'));
    check('a tap throws a knife', before > 0 && after === before - 1,
          `knives ${before} -> ${after} (tutorial level ${await probe(page, 'tutorial')})`);
    await until(page, 5000, () => window.bladespin.probe('ready') === '1');
    await page.keyboard.press('Space');
    await sleep(600);
    const afterKey = Number(await probe(page, 'knives'));
    check('the space key throws a knife', afterKey === after - 1, `knives ${after} -> ${afterKey}`);
    await until(page, 3000, () => window.vibrations.length > 0).catch(() => null);
    const vibrations = await read(page, () => window.vibrations);
    check('the knives\' hits vibrate through the Vibration API',
          vibrations.some((p) => [].concat(p).some((ms) => ms > 0)), JSON.stringify(vibrations));
    await sleep(1500);
    await page.screenshot({ path: path.join(outDir, 'level.png') });

    // -- a popup: the settings button (where the game has it); a tap on a button throws no knife
    const button = 'pfb_GamePlay/TopRight/btnSettings';
    const center = (await probe(page, 'center ' + button)).split(' ').map(Number);
    const shownBefore = await probe(page, 'shown pfb_Settings');
    const knivesBefore = await probe(page, 'knives');
    if (center.length === 2) {
      await page.touchscreen.tap(box.x + center[0] * box.width / box.pixels[0], box.y + center[1] * box.height / box.pixels[1]);
    }
    await sleep(1200);
    await page.screenshot({ path: path.join(outDir, 'settings-popup.png') });
    check('the settings button opens its popup and throws no knife',
          shownBefore === '0' && (await probe(page, 'shown pfb_Settings')) === '1' && (await probe(page, 'knives')) === knivesBefore,
          `button at ${center.join(', ')} canvas px; see build/web-test/settings-popup.png`);
    const wasShown = await probe(page, 'shown pfb_Settings');
    await page.keyboard.press('Escape');
    const closed = await until(page, 3000, () => window.bladespin.probe('shown pfb_Settings') === '0').then(() => true, () => false);
    check('the Escape key closes the popup', wasShown === '1' && closed);
    await page.evaluate(() => window.bladespin.whenSynced());
    const coinsKept = Number(await probe(page, 'coins'));

    // -- a corrupt save in IndexedDB is moved aside, and the profile survives a closed tab
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile('/data/UserKnifeConfig', '[{"KnifeId":3002');
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    await page.close();
    page = await open(browser, errors);
    await page.goto(origin + '/');
    await firstFrame(page);
    await page.waitForFunction(() => window.bladespin.probe('coins') !== '', { timeout: 10000 });
    const files = await page.evaluate(() => FS.readdir('/data'));
    const moved = files.filter((f) => f.startsWith('UserKnifeConfig.corrupt-'));
    const restored = await page.evaluate(() => FS.readFile('/data/UserKnifeConfig', { encoding: 'utf8' }));
    check('a corrupt save is moved aside there too', moved.length === 1 && restored.includes('"KnifeId":3002,'),
          moved.join(', '));
    const coinsAgain = Number(await probe(page, 'coins'));
    const levelAgain = Number(await probe(page, 'level'));
    check('coins and level survive a closed tab', coinsAgain === coinsKept && levelAgain === level,
          `coins ${coinsAgain}, level ${levelAgain}`);

    // -- turned to landscape: the canvas refits, still at the game's aspect, and the game goes on
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
    await sleep(500);
    const turned = await canvasBox(page);
    const framesTurned = await page.evaluate(() => window.bladespin.frames);
    await sleep(500);
    check('the canvas refits when the viewport turns',
          Math.abs(turned.width / turned.height - 540 / 960) < 0.01 && turned.height === viewport.width &&
          Math.abs(turned.pixels[1] - turned.height * viewport.deviceScaleFactor) <= 2 &&
          (await page.evaluate(() => window.bladespin.frames)) > framesTurned,
          `${turned.width}x${turned.height} CSS px, ${turned.pixels[0]}x${turned.pixels[1]} device px`);
    await page.screenshot({ path: path.join(outDir, 'landscape.png') });
    await page.setViewport(viewport);

    // -- the splash shows the download's progress (on a slow line, so it can be seen)
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 20, downloadThroughput: 4 * 1048576, uploadThroughput: 1048576 });
    await page.goto(origin + '/', { waitUntil: 'domcontentloaded' });
    const shown = await page.waitForFunction(() => {
      const width = parseFloat(document.getElementById('fill').style.width || '0');
      return width > 20 && width < 90 ? document.getElementById('status').textContent : false;
    }, { timeout: 30000, polling: 50 }).then((handle) => handle.jsonValue()).catch(() => null);
    await page.screenshot({ path: path.join(outDir, 'splash.png') });
    check('the splash shows the download\'s progress', shown !== null, shown || 'no progress seen');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await firstFrame(page);

    // -- the remote-settings fetch through the browser's fetch: the document served here reaches the
    // page; a missing one, one over the 64 KiB limit and a redirect to a local file fail as on the desktop
    const remoteCases = [
      { path: '/remote/settings.json', expect: sameDocument },
      { path: '/remote/moved.json', expect: sameDocument },
      { path: '/remote/missing.json', expect: (r) => r.startsWith('failed: HTTP status 404') },
      { path: '/remote/large.json', expect: (r) => r.startsWith('failed: the response is larger than 65536 bytes') },
      { path: '/remote/to-file.json', expect: (r) => r.startsWith('failed: the browser could not reach') },
    ];
    for (const c of remoteCases) {
      const started = Date.now();
      await page.evaluate((url) => window.bladespin.fetchRemote(url), origin + c.path);
      const result = await page.waitForFunction(() => window.bladespin.remoteResult() || false,
                                                { timeout: 15000, polling: 50 })
        .then((handle) => handle.jsonValue()).catch(() => '(nothing arrived)');
      check('remote settings ' + c.path, c.expect(result), `${result.slice(0, 120)} after ${Date.now() - started} ms`);
      if (c.path === '/remote/settings.json') figures.remoteFetchMs = Date.now() - started;
    }

    // A body over the limit ends its transfer in a progress event; the browser may still report the
    // request done afterwards. Many in a row, so one reaching a freed request would show (page errors).
    let tooLarge = 0;
    for (let i = 0; i < 20; ++i) {
      await page.evaluate((url) => window.bladespin.fetchRemote(url), origin + '/remote/large.json');
      const result = await page.waitForFunction(() => window.bladespin.remoteResult() || false,
                                                { timeout: 15000, polling: 20 })
        .then((handle) => handle.jsonValue()).catch(() => '');
      if (result.startsWith('failed: the response is larger than')) ++tooLarge;
    }
    await sleep(500);
    check('twenty bodies over the limit in a row each fail as too large', tooLarge === 20, `${tooLarge} of 20`);

    // -- an analytics event reaches the collector, posted from the page
    const collectStarted = Date.now();
    await page.evaluate((url) => window.bladespin.logAnalytics(url, 'web_test_event'), origin + '/collect');
    for (let i = 0; i < 100 && !collected.some((b) => b.includes('web_test_event')); ++i) await sleep(50);
    const post = collected.find((b) => b.includes('web_test_event'));
    let events = [];
    try { events = JSON.parse(post).events; } catch (e) { /* checked below */ }
    check('an analytics event reaches the collector', events.some((e) => e.event === 'web_test_event' && e.params.probe === 'web-test'),
          post ? `${post.length} bytes after ${Date.now() - collectStarted} ms` : 'nothing posted');

    // -- scenario files, run inside the page
    for (const name of scenarios) {
      await page.goto(origin + '/?script=/scenarios/' + name + '.scn');
      await page.waitForFunction(() => window.bladespin.exitCode !== null, { timeout: 120000, polling: 100 });
      const code = await page.evaluate(() => window.bladespin.exitCode);
      const output = await page.evaluate(() => window.bladespin.log.filter((l) => !l.includes('[info]')).join('\n'));
      check('scenario ' + name + ' in the page', code === 0, 'exit code ' + code + (code ? '\n' + output : ''));
    }
    await page.close();
  } finally {
    figures.browserCpuSeconds = Number(browserCpuSeconds(browser).toFixed(1));
    const own = process.cpuUsage();
    figures.testCpuSeconds = Number(((own.user + own.system) / 1e6).toFixed(1));
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  for (const file of ['bladespin.wasm', 'bladespin.js', 'bladespin.data']) {
    const data = fs.readFileSync(path.join(pageDir, file));
    figures[file] = { raw: data.length, gzip: require('zlib').gzipSync(data, { level: 9 }).length };
  }
  const total = ['raw', 'gzip'].map((k) => Object.keys(figures).filter((f) => f.startsWith('bladespin.'))
    .reduce((sum, f) => sum + figures[f][k], 0));
  console.log('\nfigures:');
  for (const file of ['bladespin.wasm', 'bladespin.js', 'bladespin.data'])
    console.log(`  ${file}: ${mib(figures[file].raw)} raw, ${mib(figures[file].gzip)} gzip`);
  console.log(`  page: ${mib(total[0])} raw, ${mib(total[1])} gzip`);
  check('the page downloads in at most 8 MiB gzipped', total[1] <= 8 * 1048576, mib(total[1]));
  console.log(`  first game frame: ${figures.firstFrameMs} ms; autoplay: ${figures.autoplayFps} frames/s`);
  console.log(`  CPU: browser ${figures.browserCpuSeconds} s, test client ${figures.testCpuSeconds} s; playable ${figures.playableMs} ms after navigation`);
  console.log(`  tab memory: renderer processes ${figures.rendererBytes.map(mib).join(', ')} RSS; wasm heap ${mib(figures.wasmHeapBytes)}, JS heap ${mib(figures.jsHeapBytes)}`);
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  if (errors.length) console.log('page errors:\n  ' + errors.join('\n  '));
  check('no errors in the page', errors.length === 0);

  const failed = results.filter((r) => !r.ok).length;
  console.log(`\nweb-test: ${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((error) => {
  console.error('web-test:', error);
  process.exitCode = 1;
});
