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

  // The packager reports "Downloading data... (LOADED/TOTAL)".
  Module.setStatus = function (text) {
    var match = /\((\d+)\/(\d+)\)/.exec(text || '');
    var bar = element('nestward-bar');
    if (match && bar && Number(match[2]) > 0) {
      bar.style.width = (100 * Number(match[1]) / Number(match[2])).toFixed(1) + '%';
    }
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
