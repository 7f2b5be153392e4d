// Starts the game in the page: its command line from the page address, the saves folder kept in IndexedDB,
// the loading bar, and the audio resumed on the first gesture (browsers start audio suspended).
// Address options: ?client=None|VeltoGames|Lumo (default Lumo), ?race=TRACK&character=KEY for a race
// straight away, ?autopilot, ?seconds=S, ?benchmark, ?nolog.
'use strict';

(function () {
  const settings = new URLSearchParams(location.search);
  const args = ['--client', settings.get('client') ?? 'Lumo', '--data-dir', '/wildkart',
                '--width', '1280', '--height', '720'];
  if (!settings.has('nolog')) args.push('--log');
  if (settings.has('race')) args.push('--race', settings.get('race'), '--character', settings.get('character') ?? 'Rhino');
  for (const flag of ['autopilot', 'benchmark']) if (settings.has(flag)) args.push(`--${flag}`);
  for (const option of ['seconds', 'laps', 'seed']) if (settings.has(option)) args.push(`--${option}`, settings.get(option));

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
