// Reads the page's canvas back as the program's 640x400 picture (RGBA), one sample from the
// middle of each program pixel's square, whatever whole scale the canvas is drawn at.
async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const k = c.width / 640;
    if (!Number.isInteger(k) || c.height !== 400 * k) return null;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = new Uint8Array(640 * 400 * 4);
    for (let y = 0; y < 400; y++)
      for (let x = 0; x < 640; x++) {
        const o = ((y * k + (k >> 1)) * c.width + x * k + (k >> 1)) * 4;
        out.set(d.subarray(o, o + 4), (y * 640 + x) * 4);
      }
    let s = '';
    for (let i = 0; i < out.length; i += 0x8000) s += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return btoa(s);
  });
  if (b64 === null) throw new Error('the canvas is not a whole multiple of 640x400');
  return Buffer.from(b64, 'base64');
}

module.exports = { canvasPixels };
