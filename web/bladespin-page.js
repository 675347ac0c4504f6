// The page's side of the browser build: canvas fitting, the splash with its progress bar, the command
// line from the address, the data folder in IndexedDB, audio unlocking, and window.bladespin for tests.
//
// Address parameters: autoplay, levels=N, seed=N, log=LEVEL, report (a JSON summary on the console at
// exit), frames=N, and script=URL (fetch a scenario file and run it headless in the page; its result is
// window.bladespin.exitCode and the console).
'use strict';

(function () {
  const kAspect = 540 / 960;  // the game's portrait window
  const kDataDir = '/data';   // mounted on IndexedDB
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const splash = document.getElementById('splash');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');

  // What tests and the curious can read.
  const page = {
    startedAt: performance.now(),
    firstFrameAt: null,   // ms since navigation start of the first game frame
    frames: 0,
    exitCode: null,
    syncs: 0,             // completed IndexedDB syncs
    syncErrors: 0,
    log: [],
    probe: (name) => Module.ccall('bladespin_probe', 'string', ['string'], [name]),
    // The engine's remote-document fetch on an address, and its result ("" until one arrives).
    fetchRemote: (url) => Module.ccall('bladespin_fetch_remote', null, ['string'], [url]),
    remoteResult: () => Module.ccall('bladespin_remote_result', 'string', [], []),
    // One analytics event through the engine's sink to the collector at `url`.
    logAnalytics: (url, name) => Module.ccall('bladespin_analytics_probe', null, ['string', 'string'], [url, name]),
    // Opens an address through the game's URL opener (a new tab); 0 when the opener refused it.
    openUrl: (url) => Module.ccall('bladespin_open_url', 'number', ['string'], [url]),
    whenSynced: () => sync.idle(),
  };
  window.bladespin = page;

  // -- canvas: the largest box of the game's aspect inside the viewport, in CSS pixels. SDL reads this
  // size and gives the canvas that many device pixels times devicePixelRatio.
  function fitCanvas() {
    let width = window.innerWidth;
    let height = Math.floor(width / kAspect);
    if (height > window.innerHeight) {
      height = window.innerHeight;
      width = Math.floor(height * kAspect);
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);  // ahead of SDL's own listener, which reads the size

  // -- progress: the wasm and the data bundle, as their bytes arrive.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const loaded = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    if (total > 0) fill.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
    status.textContent = total > 0 && loaded < total
      ? 'Loading… ' + (loaded / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB'
      : 'Starting…';
  }
  function fail(text) {
    status.textContent = text;
    status.classList.add('error');
    splash.classList.remove('gone');
  }

  async function fetchWithProgress(url, slot) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url + ': ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    progress[slot][1] = total;
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      bytes.set(value, at);
      at += value.length;
      progress[slot][0] = at;
      showProgress();
    }
    return bytes.subarray(0, at);
  }

  // -- the data folder: IndexedDB behind MEMFS, read in before main and written back after each save.
  const sync = (function () {
    let running = false;
    let again = false;
    let scheduled = false;
    let waiters = [];
    function run() {
      scheduled = false;
      if (running) { again = true; return; }
      running = true;
      FS.syncfs(false, (error) => {
        running = false;
        if (error) { page.syncErrors++; console.error('bladespin: saving to IndexedDB failed', error); }
        else page.syncs++;
        if (again) { again = false; run(); return; }
        const done = waiters;
        waiters = [];
        done.forEach((resolve) => resolve());
      });
    }
    return {
      // Saves of one frame go out together, right after that frame.
      request() {
        if (scheduled) return;
        scheduled = true;
        Promise.resolve().then(run);
      },
      idle() {
        if (!running && !scheduled) return Promise.resolve();
        return new Promise((resolve) => waiters.push(resolve));
      },
    };
  })();

  function mountData() {
    FS.mkdir(kDataDir);
    FS.mount(IDBFS, {}, kDataDir);
    addRunDependency('bladespin-data');
    FS.syncfs(true, (error) => {
      if (error) console.error('bladespin: reading saves from IndexedDB failed', error);
      removeRunDependency('bladespin-data');
    });
  }

  // -- the command line
  const args = [];
  const script = params.get('script');
  if (script) {
    args.push('--script', '/tmp/page-scenario.scn');
  } else {
    args.push('--data-dir', kDataDir);
  }
  if (params.has('autoplay')) args.push('--autoplay');
  for (const name of ['levels', 'seed', 'frames', 'log']) {
    if (params.has(name)) args.push(name === 'log' ? '--log-level' : '--' + name, params.get(name));
  }
  if (params.has('report')) args.push('--report', '-');

  function fetchScenario() {
    addRunDependency('bladespin-scenario');
    fetch(script).then((r) => {
      if (!r.ok) throw new Error(script + ': ' + r.status);
      return r.text();
    }).then((text) => {
      FS.writeFile('/tmp/page-scenario.scn', text);
      removeRunDependency('bladespin-scenario');
    }).catch((error) => fail('Cannot load the scenario: ' + error.message));
  }

  // -- audio: browsers keep sound off until a gesture; the first tap, click or key turns it on. (SDL's
  // own resume listens for touchstart, which browsers do not count as one once SDL cancels the
  // mouse events a tap would make.)
  function unlockAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
    window.addEventListener(type, unlockAudio, { capture: true, passive: true });
  }

  function output(text) {
    page.log.push(text);
    console.log(text);
  }

  window.Module = {
    canvas,
    arguments: args,
    preRun: [mountData].concat(script ? [fetchScenario] : []),
    // The game's loop lives on locals of main's callees: keep later calls below them (BrowserLoop.cpp).
    postRun: [() => { if (Module.bladespinLoopStack) stackRestore(Module.bladespinLoopStack); }],
    print: output,
    printErr: output,
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    instantiateWasm(imports, receive) {
      fetchWithProgress('bladespin.wasm', 'wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => fail('Cannot start the game: ' + error.message));
      return {};
    },
    onAbort(what) { fail('The game stopped: ' + what); },
    onExit(code) { page.exitCode = code; },
    // Called by the game after every frame.
    bladespinFrame(count) {
      page.frames = count;
      if (page.firstFrameAt === null) {
        page.firstFrameAt = performance.now();
        splash.classList.add('gone');
        canvas.focus();
      }
    },
    // Called by the game after every completed save.
    bladespinSaveCompleted: () => sync.request(),
  };
  if (script) {
    // A scenario runs headless: no frames reach the canvas, so the splash shows its progress.
    window.Module.onExit = (code) => {
      page.exitCode = code;
      status.textContent = 'Scenario ' + (code === 0 ? 'passed' : 'failed (' + code + ')');
    };
  }
  showProgress();
})();
