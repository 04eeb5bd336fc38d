// Measures the page in headless Chromium: the time from loading to its first picture,
// a flight's crossing time on the web host against the nominal 32 frames, the game's
// drawing with Asyncify and without, and the processor time Chromium uses (all its
// processes, from /proc, and the share of each kind of process) while the game waits:
// at the title screen, in the title holders' star frame, at the first option question
// (the blinking mark) and at "Play Again (Y/N)?", beside the same browser showing an
// empty tab before and after, and a tab that changes one small square of a canvas as
// often as the game changes its picture there (30 times a second in the star frame, 4 at
// a blinking mark): what the browser costs to show any change so often; and, after the
// game's tab has closed, a tab with a canvas of the game's size and place in the star
// frame that fills what a phase of the star frame changes, 30 times a second: what the
// browser costs to show that change without the game.
// Usage: node measure_page.mjs PAGE_FOLDER BENCH_PAGE_FOLDER
import { readFile, readdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { servePage } from '../../tests/web/support/page_server.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const [pageFolder, benchFolder] = process.argv.slice(2);
const loads = 5;
const promptSeconds = Number(process.env.PROMPT_CPU_SECONDS || 10);
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function launch() {
    const args = ['--autoplay-policy=no-user-gesture-required', '--mute-audio'];
    if (process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    return puppeteer.launch({ executablePath: process.env.VLORP_CHROMIUM || '/usr/bin/chromium',
        headless: true, args, defaultViewport: { width: 1280, height: 960 } });
}

// utime + stime of a process and each of its descendants, in clock ticks, with the kind of
// process (the browser, its renderers, its GPU process...), by process id.
async function treeTicks(rootPid) {
    const children = new Map();
    const ticks = new Map();
    for (const entry of await readdir('/proc')) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = await readFile(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const parent = Number(fields[1]);
            ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
            children.set(parent, [...(children.get(parent) || []), Number(entry)]);
        } catch {
            // the process ended meanwhile
        }
    }
    const tree = new Map();
    const pending = [rootPid];
    while (pending.length > 0) {
        const pid = pending.pop();
        let kind = 'browser';
        try {
            const type = /--type=([a-z-]+)/.exec(await readFile(`/proc/${pid}/cmdline`, 'utf8'));
            kind = type ? type[1] : kind;
        } catch {
            // the process ended meanwhile
        }
        tree.set(pid, { kind, ticks: ticks.get(pid) || 0 });
        pending.push(...(children.get(pid) || []));
    }
    return tree;
}

// The share of one core all of Chromium's processes use over the seconds given, and a
// note of the kinds of process that used any. A process that ended meanwhile (a closed
// tab's) is left out, one that began counts from nothing.
async function cpuShare(browser, seconds) {
    const pid = browser.process().pid;
    const before = await treeTicks(pid);
    const start = process.hrtime.bigint();
    await pause(seconds * 1000);
    const after = await treeTicks(pid);
    const wall = Number(process.hrtime.bigint() - start) / 1e9;
    const share = (ticks) => (100 * ticks) / 100 / wall; // CLK_TCK is 100 on Linux
    let total = 0;
    const byKind = new Map();
    for (const [id, { kind, ticks }] of after) {
        const used = ticks - (before.has(id) ? before.get(id).ticks : 0);
        total += used;
        byKind.set(kind, (byKind.get(kind) || 0) + used);
    }
    const kinds = [...byKind].filter(([, used]) => used > 0)
        .map(([kind, used]) => `${kind} ${share(used).toFixed(2)} %`);
    return { total: share(total), kinds: kinds.join(', ') || 'none' };
}

// Whether the page shows the results with "Play Again (Y/N)?" on row 6: the graphics
// screen, white in the question's place and the sky gone. The canvas is copied into one
// of the probe's own, so the game's canvas is never read back itself.
function playAgainShown() {
    const screen = document.getElementById('screen');
    if (screen.dataset.baseHeight !== '480') {
        return false;
    }
    const probe = document.createElement('canvas');
    probe.width = 640;
    probe.height = 480;
    const context = probe.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, 0, 0, 640, 480);
    const question = context.getImageData(0, 80, 136, 16).data;
    let white = 0;
    for (let i = 0; i < question.length; i += 4) {
        white += question[i] === 255 && question[i + 1] === 255 && question[i + 2] === 255 ? 1 : 0;
    }
    const below = context.getImageData(320, 400, 1, 1).data;
    return white > 100 && below[0] === 0 && below[1] === 0 && below[2] === 0;
}

const server = await servePage(pageFolder);
const bench = await servePage(benchFolder);
const browser = await launch();
try {
    const times = [];
    for (let load = 0; load < loads; ++load) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => window.vlorpPage && window.vlorpPage.firstPictureAt !== null);
        times.push(await page.evaluate(() => window.vlorpPage.firstPictureAt));
        await context.close();
    }
    times.sort((a, b) => a - b);
    console.log(`web first picture: median ${times[Math.floor(loads / 2)].toFixed(0)} ms from navigation ` +
        `(${times.map((t) => t.toFixed(0)).join(', ')} ms over ${loads} fresh loads; goal: under 1000 ms)`);

    const drawing = [['vlorp_drawing_speed', 'drawing done'], ['vlorp_drawing_speed_plain', 'drawing done']];
    for (const [run, last] of [['vlorp_flight_timing', 'flight timing done'], ...drawing, ...drawing, ...drawing]) {
        const timing = await browser.newPage();
        const done = new Promise((resolve) => {
            timing.on('console', (message) => {
                const text = message.text();
                if (text === last) {
                    resolve();
                } else if (!text.includes('ScriptProcessorNode')) {
                    console.log(`web ${text}`);
                }
            });
        });
        timing.on('pageerror', (error) => console.log(`web ${run}: ${error.message}`));
        await timing.goto(`${bench.url}bench.html?run=${run}`);
        let timer;
        const late = new Promise((resolve) => {
            timer = setTimeout(() => resolve(console.log(`web ${run}: no result in 120 s`)), 120000);
        });
        await Promise.race([done, late]);
        clearTimeout(timer);
        await timing.close();
    }

    const places = [];
    const measure = async (place) => places.push([place, await cpuShare(browser, promptSeconds)]);
    const emptyTab = async (place) => {
        const blank = await browser.newPage();
        await pause(1000);
        await measure(place);
        await blank.close();
    };
    await emptyTab('an empty tab, before');
    for (const changes of [30, 4]) {
        const square = await browser.newPage();
        await square.setContent(`<canvas id="c" width="1280" height="960"></canvas><script>
            const context = document.getElementById('c').getContext('2d', { alpha: false });
            let change = 0;
            setInterval(() => {
                context.fillStyle = ++change % 2 ? '#fff' : '#000';
                context.fillRect(0, 0, 16, 16);
            }, 1000 / ${changes});
            </script>`);
        await pause(1000);
        await measure(`a tab changing a small square ${changes} times a second`);
        await square.close();
    }
    // A tab that fills what each phase of the star frame changes on a canvas placed like the
    // game's: the ink lines (5 to 9 of 16) of text rows 1 and 22 across the whole width,
    // and in columns 1 and 80 the cells of the rows a star leaves and enters.
    const starAreasTab = async (canvas) => {
        const tab = await browser.newPage();
        await tab.setContent(`<style>html, body { margin: 0; height: 100%; background: #000; }
            canvas { position: absolute; }</style>
            <canvas id="c" width="${canvas.width}" height="${canvas.height}" style="${canvas.style}"></canvas>
            <script>
            const canvas = document.getElementById('c');
            const context = canvas.getContext('2d', { alpha: false });
            const x = canvas.width / 640, y = canvas.height / 400;
            const band = (left, top, width) => [left * x, top * y, width * x, 5 * y];
            let phase = 0;
            setInterval(() => {
                phase = phase % 5 + 1;
                context.fillStyle = phase % 2 ? '#fff' : '#000';
                const areas = [band(0, 5, 640), band(0, 21 * 16 + 5, 640)];
                for (let row = 2; row <= 21; ++row) {
                    if ((phase + row) % 5 <= 1) {
                        areas.push(band(0, (row - 1) * 16 + 5, 8), band(632, (row - 1) * 16 + 5, 8));
                    }
                }
                areas.forEach((area) => context.fillRect(...area));
            }, 1000 / 30);
            </script>`);
        await pause(1000);
        await measure('a tab changing the star frame\'s areas on a canvas like the game\'s 30 times a second');
        await tab.close();
    };
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.vlorpPage.firstPictureAt !== null);
    await pause(8000); // the page's loading (its files cached, its storage read) settles
    await measure('the title screen (waiting for a key)');
    await page.keyboard.press('KeyX');
    await pause(300);
    await page.keyboard.type('1');
    await pause(1500);
    await measure('the star frame');
    const starCanvas = await page.evaluate(() => {
        const canvas = window.vlorpPage.canvas();
        return { width: canvas.width, height: canvas.height, style: canvas.getAttribute('style') || '' };
    });
    await page.keyboard.press('Space'); // ends the title holders' star frame
    await pause(4000); // the sound output rests after 3 s of silence
    await measure('the first question (blinking mark)');
    for (const answer of ['1', '1', 'n', 'd', '0', '0']) { // one fast target, a bare day
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
        await pause(300);
    }
    await page.waitForFunction(playAgainShown, { polling: 250, timeout: 60000 });
    await pause(4000);
    await measure('"Play Again (Y/N)?" (blinking mark)');
    await page.close();
    await starAreasTab(starCanvas);
    await emptyTab('an empty tab, after');
    for (const [place, { total, kinds }] of places) {
        console.log(`web prompt_cpu: Chromium (all its processes) uses ${total.toFixed(2)} % of one core ` +
            `at ${place} (${kinds}); ${promptSeconds} s`);
    }
    console.log('web prompt_cpu: goals: at most 3 % in the star frame, at most twice the empty tab at every prompt');
} finally {
    await browser.close();
    await server.close();
    await bench.close();
}
