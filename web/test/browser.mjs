// The system's headless Chromium for the browser edition's test and benchmark. WebGL draws through Mesa's
// llvmpipe (ANGLE over EGL), the software rasterizer the native build draws with, so the two editions'
// frame times compare like for like; SwiftShader stands in where Chromium cannot reach Mesa.
// WILDKART_WEBGL=swiftshader picks SwiftShader (mesa, the default, falls back to it); CHROMIUM names another
// browser.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const common = ['--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
const renderers = {
  mesa: ['--use-gl=angle', '--use-angle=gl-egl'],
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

async function webglRenderer(browser) {
  const page = await browser.newPage();
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl?.getExtension('WEBGL_debug_renderer_info');
    return gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : '';
  });
  await page.close();
  return renderer;
}

// The browser and the WebGL renderer it draws with.
export async function launchChromium(executablePath) {
  const wanted = process.env.WILDKART_WEBGL === 'swiftshader' ? ['swiftshader'] : ['mesa', 'swiftshader'];
  for (const name of wanted) {
    const browser = await chromium.launch({ executablePath, args: [...renderers[name], ...common] });
    const renderer = await webglRenderer(browser);
    if (name === 'swiftshader' || renderer.includes('llvmpipe')) return { browser, renderer };
    await browser.close();
  }
  throw new Error('no WebGL 2 renderer');
}
