// Turns a binary PPM picture (pdftoppm -ppm) into a one-frame Y4M video (4:2:0, BT.601), the
// format Chromium's fake camera plays from a file: node ppm-to-y4m.mjs IN.ppm OUT.y4m WIDTH HEIGHT.
// The picture is scaled to WIDTH x HEIGHT (even numbers) by nearest sampling, keeping its shape on
// a white ground, the way a poster fills a phone camera's view.
import fs from 'node:fs';

const [input, output, widthText, heightText] = process.argv.slice(2);
const width = Number(widthText), height = Number(heightText);
if (!input || !output || !(width > 0 && height > 0) || width % 2 || height % 2) {
  console.error('usage: node ppm-to-y4m.mjs IN.ppm OUT.y4m WIDTH HEIGHT (even sizes)');
  process.exit(2);
}

const data = fs.readFileSync(input);
// Header: "P6", width, height, maximum value, each followed by white space (no comments from pdftoppm).
const fields = [];
let at = 0;
while (fields.length < 4) {
  while (/\s/.test(String.fromCharCode(data[at]))) ++at;
  const start = at;
  while (!/\s/.test(String.fromCharCode(data[at]))) ++at;
  fields.push(data.toString('latin1', start, at));
}
++at;
if (fields[0] !== 'P6' || fields[3] !== '255') throw new Error(input + ': not an 8-bit binary PPM');
const sourceWidth = Number(fields[1]), sourceHeight = Number(fields[2]);
const pixels = data.subarray(at);

const scale = Math.min(width / sourceWidth, height / sourceHeight);
const left = Math.floor((width - sourceWidth * scale) / 2), top = Math.floor((height - sourceHeight * scale) / 2);
const y = Buffer.alloc(width * height), u = Buffer.alloc(width * height / 4), v = Buffer.alloc(width * height / 4);
const rgbAt = function (px, py) {
  const sx = Math.floor((px - left) / scale), sy = Math.floor((py - top) / scale);
  if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight) return [255, 255, 255];
  const i = (sy * sourceWidth + sx) * 3;
  return [pixels[i], pixels[i + 1], pixels[i + 2]];
};
for (let py = 0; py < height; ++py) {
  for (let px = 0; px < width; ++px) {
    const [r, g, b] = rgbAt(px, py);
    y[py * width + px] = Math.round(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    if (px % 2 === 0 && py % 2 === 0) {
      const c = (py / 2) * (width / 2) + px / 2;
      u[c] = Math.round(128 - 0.148 * r - 0.291 * g + 0.439 * b);
      v[c] = Math.round(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    }
  }
}
const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\nFRAME\n`, 'latin1');
fs.writeFileSync(output, Buffer.concat([header, y, u, v]));
