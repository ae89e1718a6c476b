// The page's side of the game, run inside the game's module before it starts (emcc --pre-js):
// the command line from the address, an automation script by address, the data folder kept in the
// browser's storage, the first frame and the end of a run.
(function () {
  // Times (ms since the page's navigation began) of the steps to the first frame, for the
  // load benchmark; the downloads' own times are the browser's resource timings.
  var times = Module.murkholdTimes = {script: performance.now()};
  var query = new URLSearchParams(location.search);
  // Each "--name=value" or "--flag" of the query is one argument, "arg=WORD" one word as it is:
  //   index.html?--map=Arcade&--hero=Elf      index.html?arg=--preview&arg=Arcade&arg=2
  var args = [];
  var scriptPath = null;
  query.forEach(function (value, key) {
    if (key === 'script') scriptPath = value;
    else if (key === 'arg') args.push(value);
    else if (key.indexOf('--') === 0) args.push(value === '' ? key : key + '=' + value);
  });
  // Settings and progress live in /data, which the browser keeps (IndexedDB) between visits.
  var dataDir = '/data';
  if (!args.some(function (a) { return a === '--data-dir' || a.indexOf('--data-dir=') === 0; }))
    args.push('--data-dir=' + dataDir);
  // The game reads the preloaded assets; the array is the one main() receives, so the script added
  // below still reaches it.
  args.push('--assets=/assets');
  Module.arguments = args;

  // The sound's context, made while the code downloads rather than when the game opens its sound
  // (the browser's audio set-up takes a while the first time); SDL takes it from Module.SDL2.
  try {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType && !(Module.SDL2 && Module.SDL2.audioContext))
      Module.SDL2 = {audioContext: new AudioContextType()};
  } catch (e) {}

  // The code's download counts on the loading bar too: the response is read through a counter and
  // still compiled while it streams in.
  Module.instantiateWasm = function (imports, receive) {
    var file = Module.locateFile ? Module.locateFile('index.wasm', '') : 'index.wasm';
    fetch(file, {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error('index.wasm: ' + response.status + ' ' + response.statusText);
      var total = +response.headers.get('Content-Length') || 0;
      var loaded = 0;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            loaded += part.value.length;
            if (Module.murkholdCodeProgress) Module.murkholdCodeProgress(loaded, Math.max(total, loaded));
            controller.enqueue(part.value);
          });
        }
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, {headers: {'Content-Type': 'application/wasm'}}), imports);
    }).then(function (result) {
      times.codeReady = performance.now();
      receive(result.instance, result.module);
    }).catch(function (e) {
      if (Module.onAbort) Module.onAbort('cannot load the game code: ' + e);
    });
    return {};
  };

  // The script comes from this site only: a relative path of plain characters, never "..".
  var scriptOk = scriptPath !== null && /^[A-Za-z0-9_\-./]+$/.test(scriptPath) &&
                 scriptPath.split('/').indexOf('..') < 0 && scriptPath.charAt(0) !== '/';
  if (scriptPath !== null && !scriptOk) console.error('murkhold: refusing the script ' + scriptPath);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    times.preRun = performance.now();
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('murkhold-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('murkhold: cannot read the saved data: ' + err);
      removeRunDependency('murkhold-data');
    });
    if (scriptOk) {
      addRunDependency('murkhold-script');
      fetch(scriptPath, {cache: 'no-store'}).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile('/automation.txt', text);
        args.push('--script', '/automation.txt');
        removeRunDependency('murkhold-script');
      }).catch(function (e) {
        console.error('murkhold: cannot fetch the script ' + scriptPath + ': ' + e);
        Module.murkholdRunEnded(2);
      });
    }
  });

  // Each save copies the data folder to the browser's storage at once; a save made while one is
  // under way is copied when it ends.
  var syncing = false, again = false;
  Module.murkholdSyncs = 0;
  Module.murkholdDataChanged = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('murkhold: cannot keep the saved data: ' + err);
      else Module.murkholdSyncs++;
      if (again) { again = false; Module.murkholdDataChanged(); }
    });
  };

  // Sound after the first tap. Browsers let a page's sound start only inside an event that counts
  // as the player's action; touchstart (all SDL listens to) does not, the end of the touch does.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (event) {
    document.addEventListener(event, resumeSound, true);
  });

  // The first frame hides the loading screen; frame times (from one frame to the next) and the
  // time the game itself spends in each frame are kept for the benchmark.
  Module.murkholdFirstFrame = null;
  Module.murkholdFrameTimes = [];
  Module.murkholdFrameWork = [];
  var lastFrame = 0, frameBegan = 0;
  Module.onRuntimeInitialized = function () { times.main = performance.now(); };
  Module.preMainLoop = function () {
    frameBegan = performance.now();
    if (times.frameStart === undefined) times.frameStart = frameBegan;
  };
  Module.postMainLoop = function () {
    var now = performance.now();
    if (Module.murkholdFirstFrame === null) {
      times.firstFrame = now;
      Module.murkholdFirstFrame = now;
      var loading = document.getElementById('loading');
      if (loading) loading.classList.add('gone');
    } else {
      var frames = Module.murkholdFrameTimes;
      var work = Module.murkholdFrameWork;
      frames.push(now - lastFrame);
      work.push(now - frameBegan);
      if (frames.length > 2000) frames.splice(0, frames.length - 2000);
      if (work.length > 2000) work.splice(0, work.length - 2000);
    }
    lastFrame = now;
  };

  // The run is over. An automation run leaves its exit code for whoever started it; a player gets
  // the title screen back with a button to play again (never a dead page).
  Module.murkholdExit = null;
  Module.murkholdRunEnded = function (code) {
    Module.murkholdExit = code;
    if (code !== 0) console.error('murkhold: the run ended with exit code ' + code);
    if (scriptOk) return;
    var loading = document.getElementById('loading');
    if (!loading) return;
    loading.classList.remove('gone');
    document.getElementById('bar').style.display = 'none';
    document.getElementById('status').textContent = 'The game has ended.';
    document.getElementById('again').style.display = 'block';
  };
  Module.murkholdSyncsPending = function () { return syncing || again; };
  Module.murkholdScene = function () { return UTF8ToString(Module._murkhold_scene()); };
  Module.murkholdTouchControls = function () { return Module._murkhold_touch_controls() === 1; };
  Module.murkholdLocate = function (name) {
    var bytes = lengthBytesUTF8(name) + 1;
    var at = _malloc(bytes);
    stringToUTF8(name, at, bytes);
    var text = UTF8ToString(Module._murkhold_locate(at));
    _free(at);
    if (!text) return null;
    var xy = text.split(' ').map(Number);
    return {x: xy[0], y: xy[1]};
  };
  Module.murkholdPosition = function (tag) {
    var bytes = lengthBytesUTF8(tag) + 1;
    var at = _malloc(bytes);
    stringToUTF8(tag, at, bytes);
    var text = UTF8ToString(Module._murkhold_tagged_position(at));
    _free(at);
    if (!text) return null;
    var xy = text.split(' ').map(Number);
    return {x: xy[0], y: xy[1]};
  };
  Module.murkholdReadData = function (name) {
    try { return Array.from(FS.readFile(dataDir + '/' + name)); } catch (e) { return null; }
  };
  Module.murkholdDataFiles = function () {
    try { return FS.readdir(dataDir).filter(function (n) { return n !== '.' && n !== '..'; }); }
    catch (e) { return []; }
  };
})();
