// Frames per second of one race in the browser edition, in the system's headless Chromium: the page runs the
// command-line race with --benchmark and the figures it prints at the end are read off its console.
// Usage: node web/test/race-fps.mjs BUILD_DIR SECONDS   (prints the game's fps lines and page-load times)
import { resolve } from 'node:path';
import { serve } from '../serve.mjs';
import { findChromium, launchChromium } from './browser.mjs';

const [buildDir, seconds = '40'] = process.argv.slice(2);
const server = await serve(resolve(buildDir), 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const { browser, renderer } = await launchChromium(findChromium());
console.log(`WebGL: ${renderer}`);
const page = await browser.newPage({ viewport: { width: 1400, height: 820 } });
await page.route((url) => !url.href.startsWith(origin), (route) => route.abort());
const lines = [];
let done;
const finished = new Promise((resolveDone) => (done = resolveDone));
page.on('console', (message) => {
  const text = message.text();
  if (/^(fps|mean frame|99th percentile frame):/.test(text)) lines.push(text);
  if (text.startsWith('99th percentile frame:')) done();
});
const start = Date.now();
await page.goto(`${origin}/?break=0&nolog&race=CityTrack1&character=Rhino&autopilot&seed=4&benchmark&seconds=${seconds}`);
await Promise.race([finished, new Promise((r) => setTimeout(r, (Number(seconds) + 120) * 1000))]);
const runtimeReady = await page.evaluate(() => Module.timing.runtimeReady);
console.log(lines.join('\n') || 'no figures: the race did not finish its run');
console.log(`page load to running game: ${(runtimeReady / 1000).toFixed(1)} s (wall ${((Date.now() - start) / 1000).toFixed(0)} s in all)`);
await browser.close();
server.close();
