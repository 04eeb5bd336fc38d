// Starts the installed Chromium headless over the DevTools protocol (never a bundled
// one), serves the built page on 127.0.0.1 at a free port, and gives the tests a page
// that can read the screen, type and point.
import puppeteer from 'puppeteer-core';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { servePage } from './page_server.mjs';

const chromium = process.env.VLORP_CHROMIUM || '/usr/bin/chromium';
const readerScript = await readFile(new URL('./screen_reader.js', import.meta.url), 'utf8');

export const pageFolder = process.env.VLORP_WEB_PAGE;
export const expected = JSON.parse(await readFile(process.env.VLORP_WEB_EXPECTED, 'utf8'));

// A browser with a profile of its own (so its storage starts empty) and the page server,
// of the built page or of another folder.
export async function openBrowser(folder = pageFolder) {
    const profile = await mkdtemp(join(tmpdir(), 'vlorp-chromium-'));
    const args = ['--autoplay-policy=no-user-gesture-required', '--mute-audio'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args,
        defaultViewport: { width: 1280, height: 960, hasTouch: true },
    });
    const session = {
        browser,
        server: await servePage(folder),
        async close() {
            await browser.close();
            await session.server.close();
            await rm(profile, { recursive: true, force: true });
        },
    };
    return session;
}

// Touch devices, as a phone's or a tablet's browser shows the page: CSS size, device
// pixel ratio, a mobile viewport and a touch screen with a coarse pointer.
export const devices = {
    phoneUpright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    smallPhoneUpright: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    phoneSideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
    tabletSideways: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
    tabletUpright: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// A tab of the browser on the page, with the screen reader set up in every load, the
// script given run ahead of the page's own, and the device given (else the desktop's).
export async function openPage(session, beforeLoad = null, device = null) {
    const page = await session.browser.newPage();
    if (device) {
        await page.setViewport(device);
    }
    if (beforeLoad) {
        await page.evaluateOnNewDocument(beforeLoad);
    }
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(
        `window.vlorpExpected = ${JSON.stringify({ palette: expected.palette, glyphs: expected.glyphs })};\n${readerScript}`);
    await page.goto(session.server.url);
    return { page, errors };
}

export const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The screen's rows of text, read from the canvas.
export function screenText(page) {
    return page.evaluate(() => window.vlorpScreen.text());
}

// Waits until a row of the screen holds the text (or is the text, when exact); returns
// the rows.
export async function waitForText(page, text, timeout = 20000, exact = false) {
    const until = Date.now() + timeout;
    let rows = [];
    while (Date.now() < until) {
        rows = await screenText(page);
        if (rows.some((row) => (exact ? row === text.trimEnd() : row.includes(text)))) {
            return rows;
        }
        await pause(50);
    }
    throw new Error(`"${text}" did not appear on the screen; it shows:\n${rows.filter((r) => r).join('\n')}`);
}

// Presses the key (or gives any key as the player given does) every half second while
// a row of the screen holds the text: for a wait that drops the keys typed before it began.
export async function pressUntilGone(page, key, text, timeout = 20000, player = keyboardPlayer(page)) {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
        if (!(await screenText(page)).some((row) => row.includes(text))) {
            return;
        }
        await player.anyKey(key);
        await pause(500);
    }
    throw new Error(`"${text}" stayed on the screen while ${key} was pressed`);
}

// Types an answer and Enter once the question is on the screen, on the keyboard or
// with the player given.
export async function answer(page, question, text, player = keyboardPlayer(page)) {
    await waitForText(page, question);
    await player.type(text);
    await player.press('Enter');
}

// The two ways a player answers the game: the keyboard, or touches alone (taps on the
// picture, the answer pad's keys, the text field with the system's keyboard). Both give
// any key, typed text, named keys (Enter, Backspace, Escape) and a name, and a pointer.
export function keyboardPlayer(page) {
    return {
        anyKey: (key = 'Space') => page.keyboard.press(key),
        type: (text) => page.keyboard.type(text),
        press: (key) => page.keyboard.press(key),
        typeName: (text) => page.keyboard.type(text),
        pointer: () => mousePointer(page),
    };
}

// The answer pad's key for a character: digits, letters, the point and the minus.
function padCodeOf(character) {
    if (/[0-9]/.test(character)) {
        return `Digit${character}`;
    }
    if (/[a-z]/i.test(character)) {
        return `Key${character.toUpperCase()}`;
    }
    return { '.': 'Period', '-': 'Minus' }[character] || character;
}

// Taps the middle of the element the selector finds once it is shown with nothing over
// it there (the pad follows the game's wait within a frame or so).
export async function tapOn(page, selector, timeout = 5000) {
    const until = Date.now() + timeout;
    let box = await tapPoint(page, selector);
    while (box.fault && Date.now() < until) {
        await pause(50);
        box = await tapPoint(page, selector);
    }
    if (box.fault) {
        throw new Error(`${selector} ${box.fault}`);
    }
    await page.touchscreen.tap(box.x, box.y);
}

function tapPoint(page, selector) {
    return page.evaluate((wanted) => {
        const element = document.querySelector(wanted);
        if (!element || element.closest('[hidden]') || getComputedStyle(element).visibility === 'hidden') {
            return { fault: 'is not shown' };
        }
        const rect = element.getBoundingClientRect();
        const x = rect.left + rect.width / 2;
        const y = rect.top + rect.height / 2;
        const there = document.elementFromPoint(x, y);
        return there && element.contains(there) ? { x, y } : { fault: `lies under ${there && (there.id || there.tagName)}` };
    }, selector);
}

export function touchPlayer(page) {
    const tapKey = (code) => tapOn(page, `#pad-keys button[data-code="${code}"]`);
    return {
        anyKey: async () => {
            const point = await pagePointOf(page, 320, 200);
            await page.touchscreen.tap(point.x, point.y);
        },
        async type(text) {
            for (const character of text) {
                await tapKey(padCodeOf(character));
            }
        },
        press: (key) => tapKey(key),
        // The text field brings up the system's keyboard, which types without key events.
        async typeName(text) {
            await tapOn(page, '#pad-text');
            const session = await page.createCDPSession();
            await session.send('Input.insertText', { text });
            await session.detach();
        },
        pointer: () => touchPointer(page),
    };
}

// The page point (CSS pixels) at the middle of a pixel of the 640 x 480 grid.
export async function pagePointOf(page, gridX, gridY) {
    return page.evaluate((x, y) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { x: box.left + (x + 0.5) * box.width / 640, y: box.top + (y + 0.5) * box.height / 480 };
    }, gridX, gridY);
}

// The mouse's left button or a finger on the touch screen, held at grid points.
export function mousePointer(page) {
    let held = false;
    return {
        async holdAt(x, y) {
            const point = await pagePointOf(page, x, y);
            await page.mouse.move(point.x, point.y);
            if (!held) {
                await page.mouse.down();
                held = true;
            }
        },
        async release() {
            if (held) {
                await page.mouse.up();
                held = false;
            }
        },
    };
}

export function touchPointer(page) {
    let held = false;
    return {
        async holdAt(x, y) {
            const point = await pagePointOf(page, x, y);
            if (held) {
                await page.touchscreen.touchMove(point.x, point.y);
            } else {
                await page.touchscreen.touchStart(point.x, point.y);
                held = true;
            }
        },
        async release() {
            if (held) {
                await page.touchscreen.touchEnd();
                held = false;
            }
        },
    };
}

// Holds the pointer in the path of every target that flies, well ahead of it (the page
// is read and the pointer moved with some delay), until a row of the screen holds the
// text (or one of the texts); returns the rows. The sky's colour tells the targets from it.
export async function shootUntil(page, pointer, sky, text, timeout = 120000) {
    const texts = Array.isArray(text) ? text : [text];
    const until = Date.now() + timeout;
    let aim = null;
    let looks = 0;
    let slowest = 0;
    while (Date.now() < until) {
        const start = Date.now();
        const { rows, target } = await page.evaluate((colour) => window.vlorpScreen.look(colour), sky);
        ++looks;
        slowest = Math.max(slowest, Date.now() - start);
        if (rows.some((row) => texts.some((wanted) => row.includes(wanted)))) {
            return rows;
        }
        if (target && target.left < 600) {
            const behind = aim && aim.x <= target.left + 2;
            if (!aim || Math.abs(aim.y - (target.top + 8)) > 3 || behind) {
                aim = { x: Math.min(target.left + 250, 630), y: target.top + 8 };
                await pointer.holdAt(aim.x, aim.y);
            }
        }
        await pause(10);
    }
    throw new Error(`"${texts.join('" or "')}" did not appear while shooting (${looks} looks, the slowest ${slowest} ms)`);
}
