// The browser edition end to end in the system's headless Chromium: the menu, a race picked with the
// mouse, the portal's commercial break muting the game, pause and mute keys, the results, the progress
// kept over a reload, the page bridge's calls and operations, both players' karts driven and steered by
// held keys, the random player and scripted players from the page address, and no unexpected page or
// console error.
// Usage: node web/test/browser-test.mjs BUILD_DIR OUT_DIR   (exit 77: skipped, no browser build tools)
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { findChromium, launchChromium } from './browser.mjs';

const [buildDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

if (!existsSync(join(buildDir, 'wildkart.js'))) {
  console.error(`browser test: no browser build in ${buildDir} (scripts/web build makes it)`);
  process.exit(1);
}
const executablePath = findChromium();
if (!executablePath) {
  console.error('browser test: no Chromium on PATH (scripts/setup-web installs it)');
  process.exit(1);
}
mkdirSync(outDir, { recursive: true });

const testStart = Date.now();
const server = await serve(buildDir, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const { browser, renderer } = await launchChromium(executablePath);
console.log(`WebGL: ${renderer}`);
const context = await browser.newContext({ viewport: { width: 1400, height: 820 } });
// Nothing leaves the machine: every request but the local server's is refused.
await context.route((url) => !url.href.startsWith(origin), (route) => route.abort());
const logs = [];
const allLogs = [];
const errors = [];
// A page of the game whose console and errors the test reads.
async function openPage() {
  const opened = await context.newPage();
  opened.on('console', (message) => {
    logs.push(message.text());
    allLogs.push(`${((Date.now() - testStart) / 1000).toFixed(1)} ${message.type()}: ${message.text()}`);
    if (message.type() === 'error') errors.push(message.text());
  });
  opened.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  return opened;
}
const page = await openPage();

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return true;
    await page.waitForTimeout(250);
  }
  check(false, `${what} within ${seconds} s`);
  return false;
}
const sdkCalls = (name) => page.evaluate((n) => LumoSDK.calls.filter((c) => c.name === n).length, name);
const bridgeCalls = (name) => page.evaluate((n) => wildkartPage.calls.filter((c) => c.name === n), name);
const logged = (text) => logs.some((line) => line.includes(text));
// No sound the game plays through the page's audio context is heard.
const audioSilent = () => page.evaluate(() =>
  !Object.values(AL.currentCtx.sources).some((s) => s.gain.gain.value > 0 && s.state === 0x1012));
const audioPlaying = () => page.evaluate(() =>
  Object.values(AL.currentCtx.sources).some((s) => s.gain.gain.value > 0 && s.state === 0x1012));
const clickGame = async (x, y) => {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
};
// Presses a key, held until the game shows it took it (a slow frame may miss a short press), and presses
// it again only when a few seconds show no effect.
async function tapUntil(key, effect, tries = 5) {
  for (let attempt = 0; attempt < tries; ++attempt) {
    await page.keyboard.down(key);
    for (let i = 0; i < 8 && !(await effect()); ++i) await page.waitForTimeout(125);
    await page.keyboard.up(key);
    for (let i = 0; i < 16; ++i) {
      if (await effect()) return true;
      await page.waitForTimeout(250);
    }
  }
  return false;
}
// Where the road lies across the bottom strip of each player's view on a split screen (0 left edge, 1 right
// edge; null when no road shows), read from the frame the game has just drawn.
const roadInViews = () => page.evaluate(() => new Promise((done) => {
  const small = new OffscreenCanvas(320, 180).getContext('2d', { willReadFrequently: true });
  Module.postMainLoop = () => {
    Module.postMainLoop = null;
    small.drawImage(Module.canvas, 0, 0, 320, 180);
    const pixels = small.getImageData(0, 0, 320, 180).data;
    // Asphalt is a mid grey: red, green and blue alike.
    const road = (top, bottom) => {
      let sum = 0, count = 0;
      for (let y = top; y < bottom; ++y)
        for (let x = 0; x < 320; ++x) {
          const [r, g, b] = pixels.subarray(4 * (y * 320 + x), 4 * (y * 320 + x) + 3);
          if (Math.abs(r - g) < 14 && Math.abs(g - b) < 14 && r > 60 && r < 200) sum += x / 320, ++count;
        }
      return count ? sum / count : null;
    };
    done({ one: road(55, 90), two: road(145, 180) });
  };
}));
// Runs the page until the game's run ends; its status (null when it never ended).
async function runStatus(seconds) {
  await until('the end of the run', () => page.evaluate(() => wildkartRun.status !== null), seconds);
  return page.evaluate(() => wildkartRun.status);
}

// Clicks the game's button at (x, y) until the interface reports it pressed: a slow machine may still be
// fading the panel in at the first click.
async function press(x, y, button, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  const heard = () => logged(`Interface OnButton received: ${button}`);
  while (Date.now() < end && !heard()) {
    await clickGame(x, y);
    for (let i = 0; i < 12 && !heard(); ++i) await page.waitForTimeout(250);
  }
  check(heard(), `the ${button} button answers a click`);
}

try {
  const loadStart = Date.now();
  await page.goto(`${origin}/?break=2&laps=1&seed=4&autopilot`);
  check(await until('the menu', async () => logged('MenuPanelSequence started!'), 120), 'the menu shows');
  const menuSeconds = (Date.now() - loadStart) / 1000;
  // The title sequence ends in the menu panel's own sequence.
  for (let i = 0; i < 240 && logs.filter((l) => l.includes('MenuPanelSequence started!')).length < 2; ++i)
    await page.waitForTimeout(250);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(outDir, 'menu.png') });

  // Play, the city track, the Rhino.
  await press(640, 300, 'PlayButton');
  await page.waitForTimeout(1500);
  await press(310, 250, 'CityTrack1Button');
  await page.waitForTimeout(1500);
  await press(240, 280, 'KartRhinoButton');
  check(await until('a commercial break', async () => (await sdkCalls('commercialBreak')) >= 1, 60),
        'a race start asks the portal for a commercial break');
  await page.waitForTimeout(300);
  check(await page.evaluate(() => LumoSDK.inBreak && !document.getElementById('commercialBreak')
                                 .classList.contains('hidden')), 'the break shows its ad overlay');
  check(await until('silence', audioSilent, 2), 'the game is silent during the break');
  await page.screenshot({ path: join(outDir, 'break.png') });
  check(await until('the race', async () => (await sdkCalls('gameplayStarted')) >= 1, 180),
        'the race starts after the break (gameplay started)');
  check(await until('sound after the break', audioPlaying, 10), 'the game plays sound again after the break');

  // Keys reach the game: W and D held, P pauses and resumes, M mutes and unmutes.
  await page.keyboard.down('w');
  await page.keyboard.down('d');
  await page.waitForTimeout(1500);
  await page.keyboard.up('d');
  await page.waitForTimeout(1500);
  await page.keyboard.up('w');
  await page.screenshot({ path: join(outDir, 'race.png') });
  const stops = await sdkCalls('gameplayStopped');
  check(await tapUntil('p', async () => (await sdkCalls('gameplayStopped')) > stops),
        'P pauses the race (gameplay stopped)');
  const starts = await sdkCalls('gameplayStarted');
  check(await tapUntil('p', async () => (await sdkCalls('gameplayStarted')) > starts),
        'P again resumes it (gameplay started)');
  check(await tapUntil('m', audioSilent), 'M mutes the game');
  check(await tapUntil('m', audioPlaying), 'M again brings the sound back');

  const syncsBefore = (await bridgeCalls('SyncFiles')).length;
  check(await until('the results', async () => (await bridgeCalls('SyncFiles')).length > syncsBefore &&
                    (await sdkCalls('gameplayStopped')) > stops + 1, 300), 'the race ends and the progress is saved');
  await page.waitForTimeout(8000); // the race-over banner, then the results
  await page.screenshot({ path: join(outDir, 'results.png') });

  // The page bridge: what the game asked of the page at start-up, and the operations on the page itself.
  const first = async (name) => (await bridgeCalls(name))[0]?.args;
  check(JSON.stringify(await first('CheckCallsAllowed')) === '["true"]', 'calls are allowed on the web player');
  for (const name of ['GetBrowser', 'GetDomain', 'GetPlaylistURL', 'CheckPageVisibility',
                      'AddPageVisibilityListener', 'AddErrorEventListener', 'AdBlockerActive', 'CheckIncognito'])
    check((await bridgeCalls(name)).length === 1, `the bridge asked the page once: ${name}`);
  check(JSON.stringify((await page.evaluate(() => LumoSDK.calls.find((c) => c.name === 'setCommercialBreakCallback')))
                       ?.args) === '["_XLumo","AdFinished"]', 'the break reports back to _XLumo.AdFinished');
  for (const name of ['init', 'gameLoadingStarted', 'gameLoadingFinished'])
    check((await sdkCalls(name)) >= 1, `the portal heard ${name}`);
  const operations = await page.evaluate(async () => {
    const b = wildkartPage;
    const shown = () => getComputedStyle(document.getElementById('noAdsImages')).display;
    const out = {};
    b.ShowNoAdsImages(); out.noAdsShown = shown();
    b.HideNoAdsImages(); out.noAdsHidden = shown();
    b.ShowDiv('playlist'); out.divShown = b.GetDivDisplay('playlist');
    b.HideDiv('playlist'); out.divHidden = b.GetDivDisplay('playlist');
    b.ShowPlaylist('localHost'); out.playlistFrame = document.querySelector('#playlistFrame iframe')?.src;
    b.HidePlaylist();
    out.refused = b.OpenWindow('javascript:alert(1)', 'false');
    b.SetCursorVisibility('false'); out.cursor = document.getElementById('canvas').style.cursor;
    b.SetCursorVisibility('true');
    b.CopyToClipboard('Wildkart'); out.copied = b.clipboard;
    out.memory = b.ShowMemoryUsage();
    return out;
  });
  check(operations.noAdsShown === 'block' && operations.noAdsHidden === 'none', 'ShowNoAdsImages and HideNoAdsImages');
  check(operations.divShown === 'block' && operations.divHidden === 'none', 'ShowDiv, HideDiv and GetDivDisplay');
  check(operations.playlistFrame === `${origin}/playlist.html`, 'ShowPlaylist loads the page\'s playlist');
  check(operations.refused === false && !(await page.evaluate(() => wildkartPage.openedWindows.length)),
        'OpenWindow refuses what is not http or https');
  check(operations.cursor === 'none', 'SetCursorVisibility hides the cursor');
  check(operations.copied === 'Wildkart' && operations.memory.includes('game heap'), 'CopyToClipboard, ShowMemoryUsage');
  // A window opens within a click, as a pop-under.
  const popup = context.waitForEvent('page', { timeout: 10000 });
  await page.evaluate((url) => wildkartPage.OpenWindow(url, 'true'), `${origin}/playlist.html`);
  await page.mouse.click(5, 5);
  const opened = await popup.catch(() => null);
  check(!!opened, 'OpenWindow opens the address within the next click');
  // The opened window covers the game's, and a covered page gets about one animation frame a second (headless
  // Chromium does not raise the opener for a pop-under): the player closes it and comes back to the game.
  await opened?.close();
  await page.bringToFront();

  // The progress survives a reload: the last save, once the page has stored every save the game made.
  await until('the saves stored', () => page.evaluate(() => (wildkartPage.syncedFiles ?? 0) > 0 &&
    !wildkartPage.syncing), 30);
  const saved = logs.filter((line) => line.startsWith('Saved string:')).pop()?.slice('Saved string:'.length).trim();
  logs.length = 0;
  await page.reload();
  check(await until('the menu after a reload', async () => logged('MenuPanelSequence started!'), 120),
        'the menu shows after a reload');
  const loaded = logs.find((line) => line.startsWith('Loaded:'))?.slice('Loaded:'.length).trim();
  check(!!saved && loaded === saved, 'the reloaded game reads the progress the race saved');
  check(!logs.some((line) => line.includes('Loading: failed.')), 'the reload found its save');

  // Held keys drive both karts of a split-screen race: player one W and D (forward, right), player two the
  // up and left arrows. Each view's road swings to the side opposite the turn.
  await page.goto(`${origin}/?break=0&race=CityTrack1&character=Rhino&player-two=Pig&seed=4&laps=1`);
  check(await until('the split-screen race', async () => (await sdkCalls('gameplayStarted')) >= 1, 180),
        'a split-screen race starts from the page address');
  const grid = await roadInViews();
  await page.waitForTimeout(1000);
  const parked = await roadInViews();
  check(Math.abs(parked.one - grid.one) < 0.05 && Math.abs(parked.two - grid.two) < 0.05,
        `the karts stay on the grid while no key is held (${JSON.stringify([grid, parked])})`);
  const held = ['w', 'd', 'ArrowUp', 'ArrowLeft'];
  for (const key of held) await page.keyboard.down(key);
  let driven = parked;
  const turned = () => driven.one !== null && driven.two !== null && driven.one < grid.one - 0.2 &&
                       driven.two > grid.two + 0.2;
  for (let i = 0; i < 20 && !turned(); ++i) {
    await page.waitForTimeout(500);
    driven = await roadInViews();
  }
  await page.screenshot({ path: join(outDir, 'split-keys.png') });
  for (const key of held) await page.keyboard.up(key);
  check(turned(), `W and D drive player one right, the up and left arrows player two left (${JSON.stringify(driven)})`);

  // The random player of soak runs plays a race from the page address, in the page of the split-screen race,
  // and the run ends well.
  await page.goto(`${origin}/?break=0&monkey=7&seed=7&race=CityTrack1&character=Rhino&laps=1&frames=300`);
  check((await runStatus(300)) === 0, 'a random player\'s run ends with status 0');

  // Scripted players from a file of the page's site: one that takes a screenshot, one whose check fails.
  const scripts = [
    { name: 'shot.txt', text: 'wait 0.5\nscreenshot /shot.png\n', status: 0, line: null },
    { name: 'fails.txt', text: 'wait 0.5\nexpect NoSuchThing Anything\n', status: 1,
      line: 'input script /input-script.txt, line 2: NoSuchThing shows nothing' },
  ];
  await context.route(`${origin}/scripts/*`, (route) => {
    const script = scripts.find((s) => route.request().url().endsWith(`/${s.name}`));
    return script ? route.fulfill({ body: script.text, contentType: 'text/plain' }) : route.fallback();
  });
  for (const script of scripts) {
    logs.length = 0;
    await page.goto(`${origin}/?nolog&input-script=scripts/${script.name}`);
    check((await runStatus(120)) === script.status, `the script ${script.name} ends the run with status ${script.status}`);
    if (script.line) check(logged(script.line), `the script ${script.name} says why it failed`);
    else check(await page.evaluate(() => FS.stat('/shot.png').size > 0), `the script ${script.name} wrote its screenshot`);
  }

  check(errors.length === 0, `no page or console error${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  writeFileSync(join(outDir, 'figures.txt'), `page load to menu: ${menuSeconds.toFixed(1)} s\n`);
} catch (error) {
  check(false, `the browser run: ${error.message}`);
} finally {
  writeFileSync(join(outDir, 'console.txt'), allLogs.join('\n'));
  await browser.close();
  server.close();
}
console.log(`${failures.length === 0 ? 'browser test passed' : `browser test: ${failures.length} failed`}`);
process.exit(failures.length === 0 ? 0 : 1);
