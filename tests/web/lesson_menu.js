'use strict';
// The page's 授業用 menu: for the figure of the last simulation, the animation of the drawing
// alone and the stage pictures, equal frame for frame and delay for delay to what the desktop
// program writes with --figure; the worksheet of the ten figures as a page to print. Its
// buttons leave the keyboard with the program. Run from browser_test.js with its helpers.

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { PNG } = require('pngjs');
const { download, gifPictures } = require('./page_helpers');

// Figure 5 at the speed and interval 普通.
const TO_FIGURE = ['RIGHT', 'RIGHT', 'RIGHT', 'RIGHT', 'ENTER', '2', 'ENTER', '2', 'ENTER'];

// The stored files of a ZIP, by their local headers.
function unzip(bytes) {
  const files = {};
  let at = 0;
  while (bytes.readUInt32LE(at) === 0x04034b50) {
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const name = bytes.subarray(at + 30, at + 30 + nameLength).toString();
    const start = at + 30 + nameLength + bytes.readUInt16LE(at + 28);
    files[name] = bytes.subarray(start, start + size);
    at = start + size;
  }
  return files;
}

// Where a ZIP's entries, as Python's zipfile reads them, are not dated between BEFORE and
// AFTER (ms since 1970), in local time and in the extended timestamp's seconds.
function zipDates(bytes, file, before, after) {
  fs.writeFileSync(file, bytes);
  const read = `import json, struct, sys, zipfile
def stamps(extra):
    at = 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from('<HH', extra, at)
        if tag == 0x5455 and size >= 5 and extra[at + 4] & 1:
            yield struct.unpack_from('<I', extra, at + 5)[0]
        at += 4 + size
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps({'bad': z.testzip(), 'entries': [
        {'name': i.filename, 'date': i.date_time, 'stamp': list(stamps(i.extra))} for i in z.infolist()]}))`;
  const got = JSON.parse(execFileSync('python3', ['-c', read, file]).toString());
  if (got.bad) return `the ZIP's ${got.bad} is damaged`;
  for (const e of got.entries) {
    const [y, mo, d, h, mi, s] = e.date;
    const local = new Date(y, mo - 1, d, h, mi, s).getTime();
    // DOS keeps even seconds: the time may be up to 2 s before the click.
    if (!(local >= before - 2000 && local <= after))
      return `${e.name} is dated ${e.date.join(' ')}, not between ${new Date(before)} and ${new Date(after)}`;
    if (e.stamp.length !== 1 || e.stamp[0] < Math.floor(before / 1000) || e.stamp[0] > after / 1000)
      return `${e.name}'s extended timestamp is ${e.stamp}, not between ${before / 1000} and ${after / 1000}`;
  }
  return null;
}

function samePictures(got, want) {
  if (got.length !== want.length) return `${got.length} frames, not ${want.length}`;
  for (let i = 0; i < got.length; i++) {
    if (got[i].delay !== want[i].delay) return `frame ${i} lasts ${got[i].delay} cs, not ${want[i].delay}`;
    if (!got[i].rgba.equals(want[i].rgba)) return `frame ${i} differs`;
  }
  return null;
}

module.exports = async function lessonMenuCases(browser, h) {
  const desk = path.join(h.workDir, 'lesson-menu');
  fs.rmSync(desk, { recursive: true, force: true });
  fs.mkdirSync(desk, { recursive: true });
  execFileSync(h.kaitentai, ['--figure', '5', '--speed', 'normal', '--interval', 'normal',
    '--gif', path.join(desk, 'sphere.gif'), '--stages', path.join(desk, 'stages')]);

  const errors = [];
  const page = await h.open(browser, errors);
  let problem = null;
  await page.click('#lesson');
  if (!(await page.isDisabled('#lesson-gif')) || (await page.isDisabled('#lesson-sheet')))
    problem = 'before any simulation the figure items are offered, or the worksheet is not';
  await h.play(page, TO_FIGURE, 'keyboard');
  const caption = await page.textContent('#lesson-menu p');
  if (!problem && caption !== '図形 5（普通・普通）') problem = `the menu names ${caption}`;

  if (!problem) {
    const gif = await download(page, '#lesson-gif');
    if (gif.name !== 'kaitentai-figure-05.gif') problem = `downloaded ${gif.name}`;
    else {
      const pictures = gifPictures(gif.bytes).pictures;
      problem = samePictures(pictures, gifPictures(fs.readFileSync(path.join(desk, 'sphere.gif'))).pictures);
      // The finished figure stays 2 s before the animation begins again.
      const last = pictures[pictures.length - 1].delay;
      if (!problem && last !== 200) problem = `the last frame is held ${last} cs, not 200`;
    }
  }
  if (!problem) {
    const before = Date.now();
    const z = await download(page, '#lesson-zip');
    const after = Date.now();
    const files = unzip(z.bytes);
    problem = zipDates(z.bytes, path.join(desk, 'stages.zip'), before, after);
    const names = Object.keys(files).join(' ');
    if (!problem && names !== '1-figure.png 2-sweep.png 4-thick.png') problem = `the ZIP holds ${names}`;
    for (const n of Object.keys(files)) {
      if (problem) break;
      const want = PNG.sync.read(fs.readFileSync(path.join(desk, 'stages', n))).data;
      if (!PNG.sync.read(files[n]).data.equals(want)) problem = `${n} differs from the desktop's`;
    }
  }
  if (!problem) {
    const one = await download(page, '#lesson-pngs');
    if (one.name !== 'kaitentai-figure-05-1-figure.png') problem = `one by one, the first is ${one.name}`;
  }
  if (!problem) {
    const [sheet] = await Promise.all([page.waitForEvent('popup'), page.click('#lesson-sheet')]);
    await sheet.waitForLoadState();
    const text = await sheet.textContent('body');
    const images = await sheet.$$eval('img', (all) => all.filter((i) => i.complete && i.naturalWidth > 0).length);
    if (!text.includes('問題') || !text.includes('見取図') || !text.includes('解答')) problem = 'the worksheet lacks its question or answer';
    else if (images !== 30) problem = `the worksheet shows ${images} pictures, not 10 + 20`;
    await sheet.close();
  }
  if (!problem && !(await page.evaluate(() => document.activeElement === document.body)))
    problem = 'a menu item took the focus';
  if (!problem && errors.length) problem = 'console: ' + errors.join(' | ');
  h.check('授業用: the figure\'s animation, stages and the worksheet', problem);
  await page.close();
};
