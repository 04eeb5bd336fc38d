// Measures the page in headless Chromium: the time from loading to its first picture,
// a flight's crossing time on the web host against the nominal 32 frames, the game's
// drawing with Asyncify and without, and the
// processor time Chromium uses (all its processes, from /proc) while the game waits at
// the first option question, beside the same browser showing an empty page.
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

// utime + stime of a process and all its descendants, in clock ticks.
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
    let total = 0;
    const pending = [rootPid];
    while (pending.length > 0) {
        const pid = pending.pop();
        total += ticks.get(pid) || 0;
        pending.push(...(children.get(pid) || []));
    }
    return total;
}

async function cpuShare(browser, seconds) {
    const pid = browser.process().pid;
    const before = await treeTicks(pid);
    const start = process.hrtime.bigint();
    await pause(seconds * 1000);
    const used = ((await treeTicks(pid)) - before) / 100; // CLK_TCK is 100 on Linux
    const wall = Number(process.hrtime.bigint() - start) / 1e9;
    return (100 * used) / wall;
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

    const blank = await browser.newPage();
    await pause(1000);
    const idle = await cpuShare(browser, promptSeconds);
    await blank.close();
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.vlorpPage.firstPictureAt !== null);
    await pause(1000);
    const title = await cpuShare(browser, promptSeconds);
    await page.keyboard.press('KeyX');
    await pause(300);
    await page.keyboard.type('1');
    await pause(1500);
    await page.keyboard.press('Space'); // ends the title holders' star frame
    await pause(4000); // the sound output rests after 3 s of silence
    const waiting = await cpuShare(browser, promptSeconds);
    console.log(`web prompt_cpu: Chromium (all its processes) uses ${waiting.toFixed(2)} % of one core ` +
        `while the game waits at the first question (blinking mark), ${title.toFixed(2)} % at the ` +
        `title screen (waiting for a key), ${idle.toFixed(2)} % for an empty tab; ${promptSeconds} s each`);
} finally {
    await browser.close();
    await server.close();
    await bench.close();
}
