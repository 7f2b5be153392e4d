// The page side of the game's page bridge (HTMLHelperWebGL): every operation the game calls, each one
// recorded in wildkartPage.calls, and the page's answers sent back to the game's "_HTMLHelper" object.
'use strict';

(function () {
  const calls = [];
  const sockets = [];
  let pendingWindow = null;
  let syncing = false;
  let syncAgain = false;

  function record(name, args) {
    calls.push({ name, args: Array.from(args), time: performance.now() });
  }

  // A message to a game object; dropped while the game has not started.
  function tellGame(object, method, value) {
    if (typeof Module === 'undefined' || !Module.calledRun) return;
    Module.ccall('wildkart_page_message', null, ['string', 'string', 'string'], [object, method, String(value)]);
  }

  function answer(method, value) {
    tellGame('_HTMLHelper', method, value);
  }

  function element(name) {
    const found = document.getElementById(name);
    if (!found) console.warn(`[page] no element "${name}"`);
    return found;
  }

  function isWebAddress(text) {
    try {
      const url = new URL(text);
      return url.protocol === 'http:' || url.protocol === 'https:';
    } catch {
      return false;
    }
  }

  // A new window may only open during a user gesture: outside one it waits for the next click or key.
  function openNow(url, popUnder) {
    const opened = window.open(url, '_blank', 'noopener');
    if (popUnder) window.focus();
    return opened !== null;
  }
  function openOnGesture() {
    if (!pendingWindow) return;
    const { url, popUnder } = pendingWindow;
    pendingWindow = null;
    openNow(url, popUnder);
  }
  for (const type of ['pointerup', 'click', 'keyup', 'touchend'])
    document.addEventListener(type, openOnGesture, true);

  const bridge = {
    calls,
    openedWindows: [],

    CheckCallsAllowed(allowed) {
      record('CheckCallsAllowed', arguments);
      return allowed === 'true';
    },
    ShowDiv(name) {
      record('ShowDiv', arguments);
      element(name)?.classList.remove('hidden');
    },
    HideDiv(name) {
      record('HideDiv', arguments);
      element(name)?.classList.add('hidden');
    },
    FadeDivIn(name) {
      record('FadeDivIn', arguments);
      const el = element(name);
      if (!el) return;
      el.classList.add('fading');
      el.style.opacity = '0';
      el.classList.remove('hidden');
      requestAnimationFrame(() => (el.style.opacity = '1'));
    },
    FadeDivOut(name) {
      record('FadeDivOut', arguments);
      const el = element(name);
      if (!el) return;
      el.classList.add('fading');
      el.style.opacity = '0';
      el.addEventListener('transitionend', () => el.classList.add('hidden'), { once: true });
    },
    // The content is shown in a sandboxed frame: the page never runs what it loads.
    LoadContentDiv(name, url) {
      record('LoadContentDiv', arguments);
      const el = element(name);
      if (!el || !isWebAddress(url)) return;
      const frame = document.createElement('iframe');
      frame.sandbox = '';
      frame.src = url;
      el.replaceChildren(frame);
      el.classList.remove('hidden');
    },
    OpenWindow(url, popUnder) {
      record('OpenWindow', arguments);
      if (!isWebAddress(url)) {
        console.warn('[page] OpenWindow refused a non-web address');
        return false;
      }
      const under = popUnder === 'true';
      bridge.openedWindows.push({ url, popUnder: under });
      if (navigator.userActivation?.isActive) return openNow(url, under);
      pendingWindow = { url, popUnder: under };
      return false;
    },
    CopyToClipboard(text) {
      record('CopyToClipboard', arguments);
      bridge.clipboard = text;
      if (navigator.clipboard?.writeText) {
        navigator.clipboard.writeText(text).catch(() => copyThroughSelection(text));
        return;
      }
      copyThroughSelection(text);
    },
    // A bait element that ad blockers hide.
    AdBlockerActive() {
      record('AdBlockerActive', arguments);
      const bait = document.getElementById('adBait');
      setTimeout(() => {
        const hidden = !bait || bait.offsetParent === null || getComputedStyle(bait).display === 'none';
        answer('AdBlockerActiveCallback', hidden ? 'true' : 'false');
      }, 50);
    },
    ShowNoAdsImages() {
      record('ShowNoAdsImages', arguments);
      element('noAdsImages')?.classList.remove('hidden');
    },
    HideNoAdsImages() {
      record('HideNoAdsImages', arguments);
      element('noAdsImages')?.classList.add('hidden');
    },
    CheckPageVisibility() {
      record('CheckPageVisibility', arguments);
      return document.visibilityState === 'visible';
    },
    AddPageVisibilityListener() {
      record('AddPageVisibilityListener', arguments);
      document.addEventListener('visibilitychange', () =>
        answer('PageVisibilityCallback', document.visibilityState));
    },
    GetDivDisplay(name) {
      record('GetDivDisplay', arguments);
      const el = element(name);
      return el ? getComputedStyle(el).display : '';
    },
    GetBrowser() {
      record('GetBrowser', arguments);
      const agent = navigator.userAgent;
      for (const [name, mark] of [['Edge', 'Edg/'], ['Opera', 'OPR/'], ['Chrome', 'Chrome/'],
                                  ['Firefox', 'Firefox/'], ['Safari', 'Safari/']])
        if (agent.includes(mark)) return name;
      return 'Unknown';
    },
    GetDomain() {
      record('GetDomain', arguments);
      return location.hostname;
    },
    // Writes the game's files through to IndexedDB; a sync asked for during one runs after it.
    SyncFiles() {
      record('SyncFiles', arguments);
      if (syncing) {
        syncAgain = true;
        return;
      }
      syncing = true;
      bridge.syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        bridge.syncing = syncAgain;
        if (error) console.error('[page] the saves could not be stored in the browser:', error);
        else bridge.syncedFiles = (bridge.syncedFiles ?? 0) + 1;
        if (syncAgain) {
          syncAgain = false;
          bridge.SyncFiles();
        }
      });
    },
    ShowMemoryUsage() {
      record('ShowMemoryUsage', arguments);
      const heap = Module.HEAP8 ? Module.HEAP8.length : 0;
      const text = `[page] memory: game heap ${(heap / 1048576).toFixed(1)} MB` +
        (performance.memory ? `, page ${(performance.memory.usedJSHeapSize / 1048576).toFixed(1)} MB` : '');
      console.log(text);
      return text;
    },
    SetCursorVisibility(visible) {
      record('SetCursorVisibility', arguments);
      document.getElementById('canvas').style.cursor = visible === 'true' ? 'default' : 'none';
    },
    ReloadPage(forceGet) {
      record('ReloadPage', arguments);
      location.reload();
    },
    RegisterWebsocketError() {
      record('RegisterWebsocketError', arguments);
      for (const socket of sockets)
        socket.addEventListener('error', () => answer('MessageFromBrowser', `websocket error ${socket.url}`));
    },
    LogWebSockets() {
      record('LogWebSockets', arguments);
      console.log(`[page] websockets: ${sockets.map((s) => `${s.url} (${s.readyState})`).join(', ') || 'none'}`);
    },
    // From now on every websocket the page opens is kept, for the two calls above.
    ReferenceWebSockets() {
      record('ReferenceWebSockets', arguments);
      if (window.WebSocket.wildkartReferenced) return;
      const Original = window.WebSocket;
      const Referenced = function (...args) {
        const socket = new Original(...args);
        sockets.push(socket);
        return socket;
      };
      Referenced.prototype = Original.prototype;
      Referenced.wildkartReferenced = true;
      window.WebSocket = Referenced;
    },
    AddErrorEventListener() {
      record('AddErrorEventListener', arguments);
      window.addEventListener('error', (event) => answer('MessageFromBrowser', `error: ${event.message}`));
    },
    GetPlaylistURL() {
      record('GetPlaylistURL', arguments);
      return new URL('playlist.html', location.href).href;
    },
    HidePlaylist() {
      record('HidePlaylist', arguments);
      element('playlist')?.classList.add('hidden');
    },
    ShowPlaylist(url) {
      record('ShowPlaylist', arguments);
      const target = url === 'localHost' ? bridge.GetPlaylistURL() : url;
      if (!isWebAddress(target)) return;
      const frame = document.createElement('iframe');
      frame.src = target;
      document.getElementById('playlistFrame').replaceChildren(frame);
      element('playlist')?.classList.remove('hidden');
    },
    // Private windows get a small storage quota.
    CheckIncognito() {
      record('CheckIncognito', arguments);
      if (!navigator.storage?.estimate) {
        answer('IsIncognitoCallback', 'false');
        return;
      }
      navigator.storage.estimate().then(({ quota }) =>
        answer('IsIncognitoCallback', quota !== undefined && quota < 120 * 1048576 ? 'true' : 'false'));
    },
  };

  function copyThroughSelection(text) {
    const area = document.createElement('textarea');
    area.value = text;
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }

  window.wildkartPage = bridge;
})();
