// The web portal's SDK as this page simulates it (the game's XLumo adapter calls it as "LumoSDK"):
// commercial breaks shown as an ad overlay for a set time (?break=SECONDS, default 3), happy time, and
// the loading and gameplay events, each one recorded in LumoSDK.calls.
'use strict';

(function () {
  const settings = new URLSearchParams(location.search);
  const breakSeconds = Math.max(0, Number(settings.get('break') ?? 3));
  const calls = [];
  let completion = null;

  function record(name, args) {
    calls.push({ name, args: Array.from(args), time: performance.now() });
  }
  function status(text) {
    const line = document.getElementById('portalStatus');
    if (line) line.textContent = text;
  }

  const sdk = {
    calls,
    breakSeconds,
    breaksShown: 0,
    inBreak: false,
    init() {
      record('init', arguments);
      status('portal ready');
    },
    // Where the end of a break is reported: the game object and its method.
    setCommercialBreakCallback(object, method) {
      record('setCommercialBreakCallback', arguments);
      completion = { object, method };
    },
    commercialBreak() {
      record('commercialBreak', arguments);
      const overlay = document.getElementById('commercialBreak');
      const counter = document.getElementById('breakSeconds');
      sdk.inBreak = true;
      sdk.breaksShown += 1;
      overlay.classList.remove('hidden');
      status('commercial break');
      let left = breakSeconds;
      counter.textContent = String(left);
      const tick = setInterval(() => {
        left -= 1;
        counter.textContent = String(Math.max(left, 0));
      }, 1000);
      setTimeout(() => {
        clearInterval(tick);
        overlay.classList.add('hidden');
        sdk.inBreak = false;
        status('playing');
        const done = completion;
        completion = null;
        if (done) Module.ccall('wildkart_page_message', null, ['string', 'string', 'string'],
                               [done.object, done.method, '']);
      }, breakSeconds * 1000);
    },
    happyTime(intensity) {
      record('happyTime', arguments);
      const toast = document.getElementById('happyTime');
      toast.classList.remove('hidden');
      setTimeout(() => toast.classList.add('hidden'), 2000);
    },
    gameLoadingStarted() {
      record('gameLoadingStarted', arguments);
      status('loading a race');
    },
    gameLoadingProgress(progress) {
      record('gameLoadingProgress', arguments);
    },
    gameLoadingFinished() {
      record('gameLoadingFinished', arguments);
      status('race loaded');
    },
    gameplayStarted() {
      record('gameplayStarted', arguments);
      status('playing');
    },
    gameplayStopped() {
      record('gameplayStopped', arguments);
      status('paused');
    },
  };

  window.LumoSDK = sdk;
})();
