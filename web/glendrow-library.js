// The page's side of the web implementations in src/platform/services/*/Web*.cpp and
// src/app/main_web.cpp: each function here is imported by one of them (glendrow_js_*), and
// reports back through the functions they export (glendrow_*). Linked with --js-library.

mergeInto(LibraryManager.library, {
  // Http: one fetch() per transfer, the body read piece by piece into the wasm heap.
  glendrow_js_http_start__deps: ['malloc', 'free'],
  glendrow_js_http_start: function (id, url) {
    const transfers = Module.glendrowTransfers || (Module.glendrowTransfers = new Map());
    const controller = new AbortController();
    transfers.set(id, controller);
    const read = async function () {
      const response = await fetch(UTF8ToString(url), { signal: controller.signal, cache: 'no-store' });
      // A decoded body is longer than its stated (compressed) length; only a plain one is checked.
      const length = response.headers.get('Content-Encoding') ? null : response.headers.get('Content-Length');
      const statusText = response.statusText || '';
      const size = lengthBytesUTF8(statusText) + 1;
      const text = _malloc(size);
      stringToUTF8(statusText, text, size);
      _glendrow_http_answer(id, response.status, text, length === null ? -1 : Number(length));
      _free(text);
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        const pointer = _malloc(value.length);
        HEAPU8.set(value, pointer);
        const keep = _glendrow_http_piece(id, pointer, value.length);
        _free(pointer);
        if (!keep) {
          controller.abort();
          transfers.delete(id);
          return;
        }
      }
      transfers.delete(id);
      _glendrow_http_end(id, 0);
    };
    read().catch(function () {
      if (!controller.signal.aborted) _glendrow_http_end(id, 1);
      transfers.delete(id);
    });
  },
  glendrow_js_http_abort: function (id) {
    const transfers = Module.glendrowTransfers;
    const controller = transfers && transfers.get(id);
    if (!controller) return;
    transfers.delete(id);
    controller.abort();
  },

  // Location: navigator.geolocation.
  glendrow_js_location_available: function () {
    return navigator.geolocation ? 1 : 0;
  },
  glendrow_js_location_watch: function (highAccuracy) {
    return navigator.geolocation.watchPosition(
      function (position) {
        const c = position.coords;
        _glendrow_location_reading(c.latitude, c.longitude, c.altitude || 0, c.accuracy, position.timestamp / 1000);
      },
      function (error) {
        _glendrow_location_refused(error.code === error.PERMISSION_DENIED ? 1 : 0);
      },
      { enableHighAccuracy: highAccuracy !== 0, maximumAge: 0 });
  },
  glendrow_js_location_clear: function (watch) {
    navigator.geolocation.clearWatch(watch);
  },

  // Storage: IndexedDB under the data folder.
  glendrow_js_storage_mount__deps: ['$FS', '$IDBFS'],
  glendrow_js_storage_mount: function (folder) {
    const path = UTF8ToString(folder);
    // A sync lists the folder at once but reads the files only once IndexedDB has answered, and the
    // program runs in between: a temp file being written is no part of what is kept, and a file
    // renamed away or removed meanwhile is for the next sync (which the program asks for after any
    // write of its own), not a reason to fail this one.
    const listing = IDBFS.getLocalSet;
    IDBFS.getLocalSet = function (mount, callback) {
      listing(mount, function (error, set) {
        if (set)
          for (const name of Object.keys(set.entries))
            if (name.split('/').pop().startsWith('.gw-saving-')) delete set.entries[name];
        callback(error, set);
      });
    };
    const reading = IDBFS.loadLocalEntry;
    IDBFS.loadLocalEntry = function (name, callback) {
      reading(name, function (error, entry) {
        if (error && !FS.analyzePath(name).exists) return;  // gone since the listing
        callback(error, entry);
      });
    };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (error) {
      console.warn('IndexedDB cannot be mounted:', error);
      setTimeout(function () { _glendrow_storage_mounted(0); });
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) console.warn('IndexedDB could not be read:', error);
      _glendrow_storage_mounted(error ? 0 : 1);
    });
  },
  glendrow_js_storage_sync__deps: ['$FS'],
  glendrow_js_storage_sync: function () {
    FS.syncfs(false, function (error) {
      if (error) console.warn('IndexedDB could not be written:', error, error && error.errno);
      _glendrow_storage_synced(error ? 0 : 1);
    });
  },

  // Assets the first screens do not draw: fetched from the page's own files after the first
  // frame, each written whole in one call (the program never sees a part of one).
  glendrow_js_asset_fetch__deps: ['$FS'],
  glendrow_js_asset_fetch: function (id, url, path) {
    const address = UTF8ToString(url);
    const file = UTF8ToString(path);
    fetch(address).then(function (answer) {
      if (!answer.ok) throw new Error(address + ': ' + answer.status);
      return answer.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(bytes));
      _glendrow_asset_fetched(id, 1);
    }).catch(function (error) {
      console.warn('An asset could not be fetched:', error.message);
      _glendrow_asset_fetched(id, 0);
    });
  },
  glendrow_js_assets_all_in: function () {
    if (Module.onGlendrowAssetsIn) Module.onGlendrowAssetsIn();
  },

  // Render: whether WebGL draws on a GPU here (the page's shell found it out on an earlier visit).
  glendrow_js_webgl_on_gpu: function () {
    return Module.glendrowWebglOnGpu ? 1 : 0;
  },

  // Culture: the decimal separator of navigator.language.
  glendrow_js_decimal_separator: function () {
    return window.glendrowDecimalSeparator || 46;  // worked out by the page's shell
  },

  // System: vibration, links, share sheet, downloads.
  glendrow_js_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },
  glendrow_js_open_window: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  glendrow_js_share__deps: ['$FS'],
  glendrow_js_share: function (title, text, path, name) {
    if (!navigator.share || !navigator.canShare) return 0;
    let files;
    try {
      files = [new File([FS.readFile(UTF8ToString(path))], UTF8ToString(name), { type: 'image/png' })];
    } catch (error) {
      return 0;
    }
    const data = { title: UTF8ToString(title), text: UTF8ToString(text), files: files };
    if (!navigator.canShare(data)) return 0;
    navigator.share(data).catch(function (error) { console.info('Sharing ended:', error.name); });
    return 1;
  },
  glendrow_js_offer_download__deps: ['$FS'],
  glendrow_js_offer_download: function (path, name) {
    let bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (error) {
      return 0;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return 1;
  },

  // QR codes: the page's zxing-wasm decoder (Module.glendrowQr, set up by the page's shell).
  glendrow_js_qr_ready: function () {
    const decoder = Module.glendrowQr;
    if (!decoder) return 0;
    decoder.start();  // loads on first use
    return decoder.ready ? 1 : 0;
  },
  glendrow_js_qr_decode__deps: ['malloc'],
  glendrow_js_qr_decode: function (rgba, width, height) {
    const decoder = Module.glendrowQr;
    if (!decoder || !decoder.ready) return 0;
    let text = null;
    try {
      text = decoder.decode(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
    } catch (error) {
      console.warn('QR decoding failed:', error);
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  // Cameras: getUserMedia into a video element, copied out through a canvas.
  glendrow_js_camera_open: function (front, width, height) {
    const cameras = Module.glendrowCameras || (Module.glendrowCameras = { next: 1, open: new Map() });
    const id = cameras.next++;
    const camera = { video: document.createElement('video'), stream: null, shown: -1, canvas: null };
    camera.video.muted = true;
    camera.video.playsInline = true;
    cameras.open.set(id, camera);
    const size = function (wanted) { return wanted > 0 ? { ideal: wanted } : undefined; };
    navigator.mediaDevices.getUserMedia({
      video: { facingMode: front ? 'user' : 'environment', width: size(width), height: size(height) },
    }).then(function (stream) {
      if (!cameras.open.has(id)) {
        stream.getTracks().forEach(function (track) { track.stop(); });
        return;
      }
      camera.stream = stream;
      camera.video.srcObject = stream;
      return camera.video.play();
    }).catch(function (error) { console.warn('The camera could not be opened:', error.name); });
    return id;
  },
  glendrow_js_camera_close: function (id) {
    const camera = Module.glendrowCameras.open.get(id);
    if (!camera) return;
    Module.glendrowCameras.open.delete(id);
    if (camera.stream) camera.stream.getTracks().forEach(function (track) { track.stop(); });
    camera.video.srcObject = null;
  },
  // The size of a picture newer than the one taken last (width * 65536 + height), else 0.
  glendrow_js_camera_new_picture: function (id) {
    const camera = Module.glendrowCameras.open.get(id);
    const video = camera && camera.video;
    if (!video || video.readyState < 2 || !video.videoWidth) return 0;
    const shown = video.getVideoPlaybackQuality ? video.getVideoPlaybackQuality().totalVideoFrames : video.currentTime;
    if (shown === camera.shown) return 0;
    camera.shown = shown;
    return video.videoWidth * 65536 + video.videoHeight;
  },
  glendrow_js_camera_copy: function (id, rgba, width, height) {
    const camera = Module.glendrowCameras.open.get(id);
    if (!camera.canvas) camera.canvas = new OffscreenCanvas(width, height);
    const canvas = camera.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(camera.video, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
  },

  // The run's end and the page's hiding.
  glendrow_js_report_exit: function (code) {
    if (Module.onGlendrowExit) Module.onGlendrowExit(code);
  },
  glendrow_js_watch_page_hiding: function () {
    const hidden = function () { _glendrow_page_hidden(); };
    addEventListener('pagehide', hidden);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') hidden();
    });
  },
});
