// The page around the program: its flags from the address, the download progress, the QR decoder,
// the service worker and the back button.
//
// Flags: every query parameter is a flag, "?script=tour.script&seed=5" gives
// "--script tour.script --seed 5" (a parameter without a value is a switch, "?headless"), or
// "?args=[...]" gives a JSON list of arguments as they are. Without --content-base-address the
// content comes from the page's own origin.
(function () {
  'use strict';

  function argumentsFromAddress(search) {
    const query = new URLSearchParams(search);
    if (query.has('args')) return JSON.parse(query.get('args'));
    const list = [];
    for (const [name, value] of query) {
      list.push('--' + name);
      if (value !== '') list.push(value);
    }
    return list;
  }

  const args = argumentsFromAddress(location.search);
  const given = function (flag) { return args.some(function (a) { return a.startsWith(flag); }); };
  if (!given('--content-base-address')) args.push('--content-base-address', new URL('./', location.href).href);
  // A phone has its cameras; the program's own default is none.
  if (!given('--camera')) args.push('--camera', 'device');

  // The number format, from the first Intl call (tens of milliseconds), while the files download.
  window.glendrowDecimalSeparator = (function () {
    try {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find(function (part) { return part.type === 'decimal'; });
      return decimal ? decimal.value.charCodeAt(0) : 46;
    } catch (error) {
      return 46;
    }
  })();

  const progress = document.getElementById('progress');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  // A script named by the address is one of the page's files: it is fetched before the program
  // starts and handed over from the page's file system.
  const scripts = [];
  for (let i = 0; i + 1 < args.length; ++i) {
    if (args[i] !== '--script') continue;
    const name = '/scripts/' + args[i + 1].split('/').pop();
    scripts.push({ url: new URL(args[i + 1], location.href).href, name: name });
    args[i + 1] = name;
  }

  window.Module = {
    arguments: args,
    // The program decodes its pictures and sounds itself: none is decoded by the browser while
    // the bundled files are unpacked.
    noImageDecoding: true,
    noAudioDecoding: true,
    preRun: [function () {
      if (scripts.length === 0) return;
      addRunDependency('scripts');
      FS.mkdirTree('/scripts');
      Promise.all(scripts.map(function (script) {
        return fetch(script.url).then(function (answer) {
          if (!answer.ok) throw new Error(script.url + ': ' + answer.status);
          return answer.text();
        }).then(function (text) { FS.writeFile(script.name, text); });
      })).catch(function (error) {
        console.warn('The script could not be fetched:', error.message);
      }).finally(function () { removeRunDependency('scripts'); });
    }],
    canvas: canvas,
    // The wasm and the bundled files, both counted by emscripten's downloader.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) progress.value = Number(m[1]) / Number(m[2]);
    },
    monitorRunDependencies: function () {},
    onRuntimeInitialized: function () {
      progress.value = 1;
      loading.classList.add('done');
      window.glendrowStarted = performance.now();
    },
    // The exit code of a finished run (the end of a script), for whoever drives the page.
    onGlendrowExit: function (code) {
      window.glendrowExitCode = code;
      console.log('glendrow: exit ' + code);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // The QR decoder: zxing-cpp built for wasm, from the page's own copy (never a CDN). It is loaded
  // when the program first asks for it (the QR screen), so that it does not hold up the start.
  // Once loaded it decodes at once: the call zxing-wasm's own readBarcodes makes inside its promise
  // (readBarcodesFromPixmap on a grey picture), made directly so that the program gets its answer
  // in the same call, as from zxing-cpp on the desktop.
  const decoder = { ready: false, started: false };
  Module.glendrowQr = decoder;
  decoder.start = function () {
    if (decoder.started) return;
    decoder.started = true;
    const script = document.createElement('script');
    script.src = 'vendor/zxing/reader.js';
    script.onload = function () {
      ZXingWASM.prepareZXingModule({
        overrides: { locateFile: function (file) { return 'vendor/zxing/' + file; } },
        fireImmediately: true,
      }).then(function (zxing) {
        const z = ZXingWASM;
        const options = Object.assign({}, z.defaultReaderOptions, {
          formats: z.encodeFormats(['QRCode']),
          maxNumberOfSymbols: 1,
          binarizer: z.binarizers.indexOf(z.defaultReaderOptions.binarizer),
          eanAddOnSymbol: z.eanAddOnSymbols.indexOf(z.defaultReaderOptions.eanAddOnSymbol),
          textMode: z.textModes.indexOf(z.defaultReaderOptions.textMode),
          characterSet: z.characterSets.indexOf(z.defaultReaderOptions.characterSet),
          tryCode39ExtendedMode: true,
        });
        decoder.decode = function (rgba, width, height) {
          const grey = new Uint8Array(width * height);
          for (let i = 0, j = 0; i < grey.length; ++i, j += 4)
            grey[i] = (306 * rgba[j] + 601 * rgba[j + 1] + 117 * rgba[j + 2] + 512) >> 10;
          const pointer = zxing._malloc(grey.length);
          if (!pointer) return null;
          let results = null;
          try {
            zxing.HEAPU8.set(grey, pointer);
            results = zxing.readBarcodesFromPixmap(pointer, width, height, options);
            for (let i = 0; i < results.size(); ++i) {
              const result = results.get(i);
              if (result.isValid) return result.text;
            }
            return null;
          } finally {
            zxing._free(pointer);
            if (results && results.delete) results.delete();
          }
        };
        decoder.ready = true;
      }).catch(function (error) { console.warn('No QR decoder:', error); });
    };
    document.head.appendChild(script);
  };

  // The browser's back is the app's back key: a history entry is kept in place, and going back
  // from it sends Escape to the program and puts the entry back.
  function escape(type) {
    const event = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true });
    Object.defineProperty(event, 'keyCode', { get: function () { return 27; } });  // SDL reads keyCode
    canvas.dispatchEvent(event);
  }
  history.pushState({ glendrow: true }, '');
  addEventListener('popstate', function () {
    history.pushState({ glendrow: true }, '');
    escape('keydown');
    escape('keyup');
  });

  // Web Audio may start only after a tap; SDL resumes its audio context on the first one.

  // Whether this browser's WebGL draws on a GPU: the program takes WebGL only then, else the 2D
  // canvas (WebGL drawn on the CPU is slower, and its first context alone takes longer than the
  // first frames). Making a context to ask is itself that cost, so it is asked once, in a worker
  // while the program downloads, and the answer is kept; a program that starts before the answer
  // draws in 2D. Where a worker cannot ask, the page asks once the first visit has its files.
  const webglKey = 'glendrow-webgl';
  function storedWebgl() {
    try {
      return localStorage.getItem(webglKey);
    } catch (error) {
      return null;
    }
  }
  Module.glendrowWebglOnGpu = storedWebgl() === 'gpu';
  function webglVerdict() {
    const canvas = typeof OffscreenCanvas === 'undefined' ? null : new OffscreenCanvas(1, 1);
    if (!canvas && typeof document === 'undefined') return 'unknown';
    const gl = canvas ? canvas.getContext('webgl2') : document.createElement('canvas').getContext('webgl2');
    if (!gl) return 'none';
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lost = gl.getExtension('WEBGL_lose_context');
    if (lost) lost.loseContext();
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 'cpu' : 'gpu';
  }
  function keepWebgl(verdict) {
    Module.glendrowWebglOnGpu = verdict === 'gpu';
    try {
      localStorage.setItem(webglKey, verdict);
    } catch (error) {
      console.warn('The WebGL verdict is not kept:', error.message);
    }
  }
  let askHere = false;
  function lookAtWebgl() {
    if (storedWebgl() !== null) return;
    let worker = null;
    try {
      const code = 'const webglVerdict = ' + webglVerdict + ';\npostMessage(webglVerdict());';
      worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
    } catch (error) {
      askHere = true;
      return;
    }
    worker.onmessage = function (message) {
      worker.terminate();
      if (message.data === 'unknown') askHere = true;
      else keepWebgl(message.data);
    };
    worker.onerror = function () {
      worker.terminate();
      askHere = true;
    };
  }

  // The service worker caches every file of the page on installation; it is registered once the
  // program has all its files, so that a first visit downloads nothing twice while it starts.
  Module.onGlendrowAssetsIn = function () {
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch(function (error) { console.warn('No offline start:', error); });
    if (askHere) keepWebgl(webglVerdict());
  };
  lookAtWebgl();
})();
