// Starts the game in the page: its command line from the page address, the saves folder kept in IndexedDB,
// the loading bar, and the audio resumed on the first gesture (browsers start audio suspended).
// Address options: ?client=None|VeltoGames|Lumo (default Lumo), ?race=TRACK&character=KEY for a race
// straight away, ?player-two=KEY, ?autopilot, ?laps=N, ?seed=S, ?frames=N, ?seconds=S, ?benchmark, ?nolog,
// ?monkey=SEED (the random player of soak runs) and ?input-script=PATH (a scripted player, read from this
// page's own site). A run with an end reports it in wildkartRun.status and one console line.
'use strict';

(function () {
  const settings = new URLSearchParams(location.search);
  const scriptFile = '/input-script.txt';
  const args = ['--client', settings.get('client') ?? 'Lumo', '--data-dir', '/wildkart',
                '--width', '1280', '--height', '720'];
  if (!settings.has('nolog')) args.push('--log');
  if (settings.has('race')) args.push('--race', settings.get('race'), '--character', settings.get('character') ?? 'Rhino');
  for (const flag of ['autopilot', 'benchmark']) if (settings.has(flag)) args.push(`--${flag}`);
  for (const option of ['player-two', 'laps', 'seed', 'frames', 'seconds', 'monkey'])
    if (settings.has(option)) args.push(`--${option}`, settings.get(option));
  const script = scriptAddress(settings.get('input-script'));
  if (script) args.push('--input-script', scriptFile);

  // Only a file of this page's own site is played: an address must not make the game fetch from elsewhere.
  function scriptAddress(path) {
    if (path === null) return null;
    const url = new URL(path, location.href);
    if (url.origin === location.origin) return url;
    console.error(`[page] the input script ${path} is not on this site; the game runs without it`);
    return null;
  }

  function fetchScript() {
    addRunDependency('wildkart-input-script');
    fetch(script)
      .then((response) => {
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return response.text();
      })
      .then((text) => FS.writeFile(scriptFile, text))
      .catch((error) => console.error(`[page] the input script ${script.pathname} could not be read:`, error.message))
      .finally(() => removeRunDependency('wildkart-input-script'));
  }

  window.wildkartRun = {
    status: null,
    Ended(status) {
      wildkartRun.status = Number(status);
      console.log(`[page] the game's run ended with status ${status}`);
    },
  };

  const bar = document.getElementById('loadingBar');
  const started = performance.now();

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    timing: { pageStart: started },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (match) bar.value = Number(match[1]) / Number(match[2]);
    },
    preRun: [() => {
      FS.mkdir('/wildkart');
      FS.mount(IDBFS, {}, '/wildkart');
      addRunDependency('wildkart-saves');
      FS.syncfs(true, (error) => {
        if (error) console.error('[page] the saves could not be read from the browser:', error);
        removeRunDependency('wildkart-saves');
      });
      if (script) fetchScript();
    }],
    onRuntimeInitialized() {
      Module.timing.runtimeReady = performance.now() - started;
      document.getElementById('loadingScreen').classList.add('hidden');
    },
    onAbort(reason) {
      console.error('[page] the game stopped:', reason);
    },
  };

  function resumeAudio() {
    const context = typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'keydown']) document.addEventListener(type, resumeAudio, true);
  document.getElementById('canvas').addEventListener('pointerdown', (event) => event.target.focus());
})();
