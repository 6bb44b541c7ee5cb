'use strict';
// The page's save buttons: "画像を保存" downloads the canvas as a PNG, "アニメーションを保存"
// the last simulation as an animated GIF of the frames the page showed. Neither takes the
// keyboard from the program. Run from browser_test.js with its helpers.

const { PNG } = require('pngjs');
const { download, gifPictures } = require('./page_helpers');

// The first figure with the fast speed and the widest interval: 100 sweep positions.
const TO_FIGURE = ['ENTER', 'ENTER', 'ENTER'];
const TO_MENU = TO_FIGURE.concat(['ENTER', 'ENTER', 'ENTER', 'ENTER']);
const SWEEP_STEPS = 100;
const STEP_MS = 20101 * 0.002;

const focusIsFree = (page) => page.evaluate(() => document.activeElement === document.body);

module.exports = async function saveCases(browser, h) {
  // Before any simulation there is nothing to animate; the picture is there at once.
  {
    const errors = [];
    const page = await h.open(browser, errors);
    const disabled = await page.isDisabled('#save-animation');
    const png = await download(page, '#save-picture');
    let problem = disabled ? null : 'アニメーションを保存 is offered before any simulation';
    if (!problem && !/\.png$/.test(png.name)) problem = `downloaded ${png.name}`;
    if (!problem) problem = h.compare(PNG.sync.read(png.bytes).data, await h.canvasPixels(page));
    if (!problem && !(await focusIsFree(page))) problem = '画像を保存 took the focus';
    // The keyboard still reaches the program: → moves the grid's frame as in a script.
    if (!problem) {
      await h.play(page, ['RIGHT'], 'keyboard');
      problem = h.compare(await h.canvasPixels(page), h.headlessPixels('RIGHT', 'save grid'));
    }
    if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
    h.check('画像を保存 on the grid', problem);
    await page.close();
  }

  // A whole simulation: the GIF starts at the generating figure, shows every sweep position
  // for about its 40 ms, and ends on the picture on the canvas.
  {
    const errors = [];
    const page = await h.open(browser, errors);
    // A teacher shows the figure a moment before starting the sweep.
    await h.play(page, TO_FIGURE, 'keyboard');
    await page.waitForTimeout(500);
    await h.play(page, TO_MENU.slice(TO_FIGURE.length), 'keyboard');
    const canvas = await h.canvasPixels(page);
    const png = await download(page, '#save-picture');
    let problem = h.compare(PNG.sync.read(png.bytes).data, canvas);
    let gif = null;
    if (!problem) {
      const d = await download(page, '#save-animation');
      if (!/\.gif$/.test(d.name)) problem = `downloaded ${d.name}`;
      else gif = gifPictures(d.bytes);
    }
    if (!problem && (gif.width !== 640 || gif.height !== 400 || !gif.loops))
      problem = `a GIF of ${gif.width}x${gif.height}, looping ${gif.loops}`;
    if (!problem) {
      const pics = gif.pictures;
      const asPng = (p) => Buffer.from(p.rgba);
      const sweep = pics.filter((p) => p.delay >= 2 && p.delay <= 8);
      const figure = h.compare(asPng(pics[0]), h.headlessPixels(TO_FIGURE.join(' '), 'save figure'));
      if (figure) problem = `the first frame is not the generating figure: ${figure}`;
      else if (h.compare(asPng(pics[pics.length - 1]), canvas))
        problem = 'the last frame is not the canvas: ' + h.compare(asPng(pics[pics.length - 1]), canvas);
      else if (sweep.length < SWEEP_STEPS * 0.9)
        problem = `${sweep.length} frames of about ${STEP_MS.toFixed(0)} ms, for ${SWEEP_STEPS} sweep positions`;
      else if (pics[0].info.width !== 640 || pics.slice(1).some((p) => p.info.width === 640 && p.info.height === 400))
        problem = 'frames after the first are not cut to what changed';
      else if (Math.abs(pics[pics.length - 1].delay - 200) > 1) problem = `the animation ends on a ${pics[pics.length - 1].delay} cs pause, not 2 s`;
    }
    if (!problem && !(await focusIsFree(page))) problem = 'a save button took the focus';
    if (!problem) {
      await h.play(page, ['DOWN'], 'keyboard');
      problem = h.compare(await h.canvasPixels(page), h.headlessPixels(TO_MENU.concat('DOWN').join(' '), 'save menu'));
    }
    if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
    h.check('アニメーションを保存 after a whole simulation', problem);
    await page.close();
  }
};
