// The page around the game: its command line from the address, the save in the
// browser's persistent storage, and the sound started by the player's first input.

// "busgame.html?arg=--autoplay&arg=--scene&arg=GamePlayBus" runs
// "busgame --autoplay --scene GamePlayBus": the words go to the game's own
// option parser, which refuses what it does not know.
Module.arguments = Array.from(new URLSearchParams(location.search).getAll('arg'));

// The save lives in IndexedDB through Emscripten's file system, mounted where
// the game keeps its save ($XDG_DATA_HOME/busgame/). It is read in before the game
// starts, and written out after each durable write of the game: the save's last
// step is the rename of the new file over the old, so a rename in the folder
// starts a sync. Syncs never overlap; one asked for during another runs after it.
var busgameSaveRoot = '/save';
var busgameSync = { running: false, again: false };

function busgameKeepSave() {
  if (busgameSync.running) { busgameSync.again = true; return; }
  busgameSync.running = true;
  FS.syncfs(false, function (err) {
    busgameSync.running = false;
    if (err) console.error('busgame-web: the save could not be kept in the browser storage: ' + err);
    else console.log('busgame-web: save kept in the browser storage');
    if (busgameSync.again) { busgameSync.again = false; busgameKeepSave(); }
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.BUSGAME_CONTENT = '/content';
  ENV.XDG_DATA_HOME = busgameSaveRoot;
  FS.mkdir(busgameSaveRoot);
  FS.mount(IDBFS, {}, busgameSaveRoot);
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename.call(FS, from, to);
    // After the frame: the save's other steps (its backup, the folder's sync)
    // are done by then, so the sync finds the folder at rest.
    if (String(to).indexOf(busgameSaveRoot + '/') === 0) setTimeout(busgameKeepSave, 0);
  };
  addRunDependency('busgame-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('busgame-web: the browser storage cannot be read, playing from a new save: ' + err);
    else console.log('busgame-web: save read from the browser storage');
    removeRunDependency('busgame-save');
  });
});

// Browsers start sound only after the player's first input on the page.
(function () {
  var events = ['pointerdown', 'keydown', 'touchstart'];
  function startSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    events.forEach(function (e) { window.removeEventListener(e, startSound, true); });
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!ctx || ctx.state === 'running') continue;
      ctx.resume().then(function () { console.log('busgame-web: sound started'); },
                        function (err) { console.warn('busgame-web: no sound: ' + err); });
    }
  }
  events.forEach(function (e) { window.addEventListener(e, startSound, true); });
})();

// Frame figures for the browser test and the curious: when the first frame
// ended after the page opened, and how long each frame's work took.
var busgameFrames = { first: null, started: 0, work: [] };
Module.preMainLoop = function () { busgameFrames.started = performance.now(); };
Module.postMainLoop = function () {
  var now = performance.now();
  if (busgameFrames.first === null) {
    busgameFrames.first = now;
    console.log('busgame-web: first frame ' + Math.round(now) + ' ms after the page opened');
  }
  if (busgameFrames.work.length < 100000) busgameFrames.work.push(now - busgameFrames.started);
};
