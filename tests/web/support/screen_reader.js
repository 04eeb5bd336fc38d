// Runs in the page under test: reads the canvas back into the colour numbers of the
// screen it shows (each block of the enlarged image sampled once) and reads text from
// them cell by cell against the font's glyphs. Set up with the expected data's palette
// and glyphs as window.vlorpExpected before use.
window.vlorpScreen = {
    // { width, height, colours }: the base image, one colour number (-1: none) a pixel.
    frame() {
        const canvas = document.getElementById('screen');
        const width = Number(canvas.dataset.baseWidth || 0);
        const height = Number(canvas.dataset.baseHeight || 0);
        if (!width || !height) {
            return { width: 0, height: 0, colours: new Int8Array(0) };
        }
        const stepX = canvas.width / width;
        const stepY = canvas.height / height;
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        if (!this.colourOf) {
            this.colourOf = new Map(window.vlorpExpected.palette.map(
                ([r, g, b], colour) => [(r << 16) | (g << 8) | b, colour]));
        }
        const colours = new Int8Array(width * height);
        for (let y = 0; y < height; ++y) {
            const row = Math.floor(y * stepY + stepY / 2) * canvas.width;
            for (let x = 0; x < width; ++x) {
                const at = 4 * (row + Math.floor(x * stepX + stepX / 2));
                const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
                const colour = this.colourOf.get(rgb);
                colours[y * width + x] = colour === undefined ? -1 : colour;
            }
        }
        return { width, height, colours };
    },

    // The text of every row of 8 x 16 cells: a cell's pixels that are not black make the
    // glyph; '?' for a cell that matches none. The input mark (the cell's two bottom
    // lines) under the cursor reads as the blank it stands on.
    text(frame = this.frame(), rowCount = 30) {
        if (!this.glyphOf) {
            this.glyphOf = new Map();
            window.vlorpExpected.glyphs.forEach((lines, code) => {
                const key = lines.join(',');
                if (!this.glyphOf.has(key) || code === 32) {
                    this.glyphOf.set(key, code === 0 || code === 255 ? 32 : code);
                }
            });
            const mark = Array(16).fill(0);
            mark[14] = mark[15] = 255;
            if (!this.glyphOf.has(mark.join(','))) {
                this.glyphOf.set(mark.join(','), 32);
            }
        }
        const rows = [];
        for (let top = 0; top + 16 <= Math.min(frame.height, 16 * rowCount); top += 16) {
            let row = '';
            for (let left = 0; left + 8 <= frame.width; left += 8) {
                const lines = [];
                for (let y = top; y < top + 16; ++y) {
                    let bits = 0;
                    for (let x = left; x < left + 8; ++x) {
                        bits = (bits << 1) | (frame.colours[y * frame.width + x] > 0 ? 1 : 0);
                    }
                    lines.push(bits);
                }
                const code = this.glyphOf.get(lines.join(','));
                row += code === undefined ? '?' : String.fromCharCode(code);
            }
            rows.push(row.trimEnd());
        }
        return rows;
    },

    // The target in flight: a box of one colour, not the sky's, 16 rows high with
    // straight edges, of which at least 20 columns are on the screen; or null.
    findTarget(sky, frame = this.frame()) {
        if (frame.width !== 640 || frame.height !== 480) {
            return null;
        }
        const at = (x, y) => (x < 0 || y < 0 || x >= 640 || y >= 480 ? -2 : frame.colours[y * 640 + x]);
        for (let y = 0; y < 320; ++y) {
            for (let x = 0; x < 640; ++x) {
                const colour = at(x, y);
                if (colour === sky || colour <= 0 || at(x - 1, y) === colour || at(x, y - 1) === colour) {
                    continue;
                }
                let width = 0;
                while (at(x + width, y) === colour) {
                    ++width;
                }
                if (width < 20 || width > 50) {
                    continue;
                }
                let filled = true;
                for (let dy = 0; dy < 16 && filled; ++dy) {
                    filled = at(x - 1, y + dy) !== colour;
                    for (let dx = 0; dx < width && filled; ++dx) {
                        filled = at(x + dx, y + dy) === colour;
                    }
                }
                if (filled && at(x, y + 16) !== colour && at(x + width - 1, y + 16) !== colour) {
                    return { left: x, top: y, width, colour };
                }
            }
        }
        return null;
    },

    // The first rows of text and the target in flight, from one frame.
    look(sky) {
        const frame = this.frame();
        return { rows: this.text(frame, 8), target: this.findTarget(sky, frame) };
    },
};
