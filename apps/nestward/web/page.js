// The phone page's side of the game (bundled before the game's code): the progress folder in
// the browser's storage, sound that starts with the first touch, the loading bar, fullscreen,
// and window.nestward for tests.

Module.nestwardPage = (function () {
  // Times since the page was opened, in ms, for the benchmark: marks of start-up steps, the
  // first frame, and the work of the last frames.
  var page = { storageKept: false, firstFrameAt: null, marks: {}, frameTimes: [] };
  var saving = false;
  var saveAgain = false;

  function element(id) {
    return document.getElementById(id);
  }

  function say(id, text) {
    var note = element(id);
    if (note) {
      note.textContent = text;
      note.hidden = false;
    }
  }

  // One copy to storage at a time; a change made during a copy is copied after it.
  page.saveStorage = function () {
    if (!page.storageKept) {
      return;
    }
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        console.error('nestward: the progress could not be copied to the browser storage: ' + error);
      }
      if (saveAgain) {
        saveAgain = false;
        page.saveStorage();
      }
    });
  };

  function storageMissing(why) {
    console.error('nestward: no browser storage (' + why + '): progress will not be kept');
    say('nestward-notice', 'This browser gives the game no storage: progress will not be kept.');
  }

  function indexedDbUsable() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (error) {
      return false;  // some private windows throw on the very lookup
    }
  }

  // Before main: the progress folder, read back from storage when the browser has it.
  function mountStorage() {
    FS.mkdir('/data');
    if (!indexedDbUsable()) {
      storageMissing('IndexedDB is not available');
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      storageMissing(error);
      return;
    }
    addRunDependency('nestward-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        FS.unmount('/data');
        storageMissing(error);
      } else {
        page.storageKept = true;
      }
      removeRunDependency('nestward-storage');
    });
  }

  page.started = function () {
    var loading = element('nestward-loading');
    if (loading) {
      loading.hidden = true;
    }
  };

  page.firstFrame = function () {
    page.firstFrameAt = performance.now();
  };

  page.mark = function (what) {
    page.marks[what] = performance.now();
  };

  page.frameDone = function (milliseconds) {
    page.frameTimes.push(milliseconds);
    if (page.frameTimes.length > 240) {
      page.frameTimes.shift();
    }
  };

  page.failed = function (message) {
    page.started();
    say('nestward-notice', 'The game could not start: ' + message);
  };

  // The loading bar follows both downloads: the packaged files (the packager reports
  // "Downloading data... (LOADED/TOTAL)") and the game's code, counted as it streams into the
  // compiler. A host that compresses the code hides its size; the bar then creeps on.
  var progress = { data: 0, dataTotal: 0, code: 0, codeTotal: 0 };
  function showProgress() {
    var bar = element('nestward-bar');
    if (!bar) {
      return;
    }
    var data = progress.dataTotal > 0 ? progress.data / progress.dataTotal : 0;
    var code = progress.codeTotal > 0 ? progress.code / progress.codeTotal
                                      : 1 - Math.exp(-progress.code / 1.5e6);
    bar.style.width = (100 * (0.1 * data + 0.9 * Math.min(code, 1))).toFixed(1) + '%';
  }
  Module.setStatus = function (text) {
    var match = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (match) {
      progress.data = Number(match[1]);
      progress.dataTotal = Number(match[2]);
      showProgress();
    }
  };
  var plainFetch = window.fetch.bind(window);
  window.fetch = function (resource, options) {
    var fetched = plainFetch(resource, options);
    if (!/\.wasm$/.test(String(resource)) || typeof ReadableStream === 'undefined') {
      return fetched;
    }
    return fetched.then(function (response) {
      if (!response.ok || !response.body) {
        return response;
      }
      var length = Number(response.headers.get('content-length')) || 0;
      progress.codeTotal = response.headers.get('content-encoding') ? 0 : length;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) {
              progress.code = progress.codeTotal = Math.max(progress.code, 1);
              showProgress();
              controller.close();
              return;
            }
            progress.code += part.value.byteLength;
            showProgress();
            controller.enqueue(part.value);
          });
        },
      });
      return new Response(counted, { status: response.status, headers: response.headers });
    });
  };

  // Browsers start sound only from a gesture; some accept only touchend or click.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
      sdl.audioContext.resume();
    }
  }
  ['touchstart', 'touchend', 'click', 'keydown', 'mousedown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // The page never scrolls, zooms or opens a long-press menu under the player's fingers.
  function hold(event) {
    if (event.cancelable) {
      event.preventDefault();
    }
  }
  document.addEventListener('touchmove', hold, { passive: false });
  document.addEventListener('gesturestart', hold, { passive: false });
  document.addEventListener('dblclick', hold, { passive: false });
  document.addEventListener('contextmenu', hold, { passive: false });

  // Progress goes to storage once more when the page is hidden: a phone may end it then.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      page.saveStorage();
    }
  });
  window.addEventListener('pagehide', page.saveStorage);

  document.addEventListener('DOMContentLoaded', function () {
    var button = element('nestward-fullscreen');
    if (!button) {
      return;
    }
    if (!document.fullscreenEnabled) {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        document.documentElement.requestFullscreen().catch(function () {});
      }
    });
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(mountStorage);
  page.mark('script');

  window.nestward = {
    // nestward-sim's dump of the current frame, as a JSON string (docs/sim.md).
    state: function () {
      return Module.UTF8ToString(Module._nestward_state());
    },
    // Where the shown UI object of that name is on the canvas, in CSS pixels: {x, y, width,
    // height}, or null while none shows.
    where: function (name) {
      var json = Module.ccall('nestward_where', 'number', ['string'], [name]);
      return JSON.parse(Module.UTF8ToString(json));
    },
    page: page,
  };
  return page;
})();
