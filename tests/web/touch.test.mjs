// The page on touch screens without a keyboard, in headless Chromium with the devices'
// metrics and touch emulation, and never a key event: where the picture and the answer
// pad sit on phones and tablets held either way, and whole runs by touch alone, from the
// title by a tap to the new Lord's name typed on the system's keyboard and shown again
// after the page is loaded once more.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import {
    answer, devices, openBrowser, openPage, pagePointOf, pressUntilGone, screenText, shootUntil,
    tapOn, touchPlayer, waitForText,
} from './support/browser.mjs';
import { becomeLord, daySky, holderRows, startRun } from './support/run_steps.mjs';

// Counts the key events the page receives in each load; a touch run must see none.
const countKeys = () => {
    window.keyEventsSeen = 0;
    window.addEventListener('keydown', () => ++window.keyEventsSeen, true);
    window.addEventListener('keyup', () => ++window.keyEventsSeen, true);
};

async function assertNoKeyboard(page, when) {
    const seen = await page.evaluate(() => ({ keys: window.keyEventsSeen, pad: window.vlorpPage.touchMode }));
    assert.deepEqual(seen, { keys: 0, pad: true }, `${when}: no key event, and the pad stays`);
}

// Where the picture, the pad and its keys are, and what the page does with the screen.
function layout(page) {
    return page.evaluate(() => {
        const box = (element) => {
            const rect = element.getBoundingClientRect();
            return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom };
        };
        const canvas = document.getElementById('screen');
        const pad = document.getElementById('pad');
        const shown = (element) => getComputedStyle(element).visibility !== 'hidden' && !element.closest('[hidden]');
        const keys = Array.from(document.querySelectorAll('#pad-keys button, #pad-text')).filter(shown);
        return {
            width: window.innerWidth,
            height: window.innerHeight,
            ratio: window.devicePixelRatio,
            canvas: box(canvas),
            canvasPixels: [canvas.width, canvas.height],
            canvasBase: [Number(canvas.dataset.baseWidth), Number(canvas.dataset.baseHeight)],
            pad: pad && !pad.hidden ? box(pad) : null,
            keys: keys.map((key) => {
                const rect = box(key);
                const there = document.elementFromPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                return { name: key.dataset.code || key.id, uncovered: key.contains(there), ...rect };
            }),
            scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
            scale: window.visualViewport.scale,
            scrolled: [window.scrollX, window.scrollY],
        };
    });
}

const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

function assertPlacement(shape, device, name) {
    const { canvas } = shape;
    const within = (rect) => rect.left >= -0.5 && rect.top >= -0.5 && rect.right <= shape.width + 0.5 &&
        rect.bottom <= shape.height + 0.5;
    assert.ok(within(canvas), `${name}: the picture is whole on the screen ${JSON.stringify(canvas)}`);
    const cssWidth = canvas.right - canvas.left;
    const cssHeight = canvas.bottom - canvas.top;
    assert.ok(Math.abs(cssWidth * 3 - cssHeight * 4) < 4,
        `${name}: the picture keeps its shape (${cssWidth} x ${cssHeight})`);
    // Sharp: the image is the base screen enlarged by whole multiples to at least the
    // device pixels it covers, so the browser only ever makes it smaller.
    const base = shape.canvasBase;
    assert.ok(shape.canvasPixels[0] % base[0] === 0 && shape.canvasPixels[1] % base[1] === 0 &&
        shape.canvasPixels[0] >= Math.floor(cssWidth * shape.ratio) &&
        shape.canvasPixels[1] >= Math.floor(cssHeight * shape.ratio),
    `${name}: the image covers the device pixels (${shape.canvasPixels} of ${base} for ${cssWidth} x ${cssHeight} at ${shape.ratio})`);
    assert.ok(shape.pad, `${name}: the pad is there`);
    if (device.isLandscape) {
        assert.ok(shape.pad.left >= canvas.right - 0.5, `${name}: the pad stands beside the picture`);
        assert.ok(cssHeight >= shape.height * 0.7, `${name}: the picture takes most of the height (${cssHeight})`);
    } else {
        assert.ok(canvas.top <= 0.5, `${name}: the picture sits at the top`);
        assert.ok(Math.abs(cssWidth - shape.width) <= 1, `${name}: the picture is as wide as the screen`);
        assert.ok(shape.pad.top >= canvas.bottom - 0.5, `${name}: the pad is below the picture`);
    }
    for (const key of shape.keys) {
        assert.ok(within(key) && !overlaps(key, canvas), `${name}: ${key.name} is on the screen, off the picture`);
        assert.ok(key.uncovered, `${name}: nothing lies over ${key.name}`);
        assert.ok(key.bottom - key.top >= 40 && (key.name === 'pad-text' || key.right - key.left >= 40),
            `${name}: ${key.name} is big enough for a finger (${key.right - key.left} x ${key.bottom - key.top})`);
    }
    assert.ok(shape.scroll[0] <= shape.width && shape.scroll[1] <= shape.height, `${name}: nothing to scroll`);
}

// The element a finger at the middle of a text row's cell would touch (25 rows of 80).
function elementAtCell(page, column, row) {
    return page.evaluate((x, y) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const at = document.elementFromPoint(box.left + (x + 0.5) * box.width / 80, box.top + (y + 0.5) * box.height / 25);
        return at && at.id;
    }, column, row);
}

test('on phones and tablets held either way the picture is whole and sharp, with the pad beside it, and nothing zooms or scrolls', { timeout: 600000 }, async () => {
    const shots = process.env.VLORP_WEB_SHOTS;
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
    const session = await openBrowser();
    try {
        for (const [name, device] of Object.entries(devices)) {
            const { page, errors } = await openPage(session, countKeys, device);
            await waitForText(page, 'Press any key to play.');
            const title = await layout(page);
            assert.deepEqual(title.keys, [], `${name}: at "any key" the pad shows no keys`);
            assert.equal(await page.$eval('#pad-hint', (hint) => getComputedStyle(hint).display), 'flex',
                `${name}: the pad says a tap goes on`);
            // A double tap on the picture and on the pad: no zoom, no scroll; the first
            // tap is the title's key and the second never answers the next question.
            const middle = await pagePointOf(page, 320, 240);
            await page.touchscreen.tap(middle.x, middle.y);
            await page.touchscreen.tap(middle.x, middle.y);
            await waitForText(page, 'Press 1 if you have a pentium');
            const question = await layout(page);
            assert.deepEqual([question.scale, ...question.scrolled], [1, 0, 0], `${name}: a double tap neither zooms nor scrolls`);
            assertPlacement(question, device, name);
            assert.ok(question.keys.length === 19, `${name}: the pad's keys and its text field are shown`);
            // The question's row is the picture's to the touch: nothing lies over it.
            const row = (await screenText(page)).indexOf('Press 1 if you have a pentium');
            assert.equal(await elementAtCell(page, 10, row), 'screen', `${name}: the question is not covered`);
            if (shots) {
                await page.screenshot({ path: `${shots}/${name}-${device.width}x${device.height}.png` });
            }
            const pad = await page.$eval('#pad', (element) => {
                const rect = element.getBoundingClientRect();
                return { x: rect.left + 4, y: rect.bottom - 4 };
            });
            await page.touchscreen.tap(pad.x, pad.y);
            await page.touchscreen.tap(pad.x, pad.y);
            assert.deepEqual((await layout(page)).scale, 1, `${name}: a double tap on the pad does not zoom`);
            assert.ok((await screenText(page)).some((row) => row === 'Press 1 if you have a pentium'),
                `${name}: taps beside the keys answer no question`);
            await assertNoKeyboard(page, name);
            assert.deepEqual(errors, [], `${name}: the page raised no script errors`);
            await page.close();
        }
    } finally {
        await session.close();
    }
});

test('a whole run by touch alone, on a phone upright and a tablet sideways, and the new Lord after a reload', { timeout: 900000 }, async () => {
    for (const name of ['phoneUpright', 'tabletSideways']) {
        const device = devices[name];
        const session = await openBrowser();
        try {
            const { page, errors } = await openPage(session, countKeys, device);
            const player = touchPlayer(page);
            assert.deepEqual(holderRows(await startRun(page, player)),
                ['The Lord of Vlorp: Nobody', 'The KING of VLORP: Nobody'], `${name}: the shipped title files`);

            // The pad's answers keep the game's own rules: Backspace, Esc, an exponent out of
            // range with "Redo from start", and a Day or Night answer that is neither.
            await pressUntilGone(page, null, 'The Lord of Vlorp: ', 20000, player);
            const targets = 'How many Vlorps do you want to destroy ?';
            await waitForText(page, targets);
            const edits = [
                { taps: ['1', '2', 'Backspace'], shows: `${targets} 1`, what: 'Backspace takes back a digit' },
                { taps: ['Escape', '-', '.', '5'], shows: `${targets} -.5`, what: 'Esc clears the line; minus and point' },
                { taps: ['Escape', '1', 'd', '9', '9', 'Enter'], shows: 'Overflow', what: 'a value out of range' },
            ];
            for (const edit of edits) {
                for (const tap of edit.taps) {
                    await (tap.length > 1 ? player.press(tap) : player.type(tap));
                }
                await assert.doesNotReject(waitForText(page, edit.shows, 5000, true), `${name}: ${edit.what}`);
            }
            await waitForText(page, 'Redo from start');
            await player.type('3');
            await player.press('Enter');
            await answer(page, 'Set Speed (The lower the faster) ?', '4', player);
            await answer(page, 'Occasional Invisible Vlorps ?', 'n', player);
            await answer(page, 'Day or Night (D/N) ?', 'y', player);
            const rows = await waitForText(page, 'Day or Night (D/N) ? y');
            assert.equal(rows.filter((row) => row.startsWith('Day or Night (D/N) ?')).length, 2,
                `${name}: neither Day nor Night: the question is asked again`);
            await player.type('d');
            await player.press('Enter');
            await answer(page, 'How many clouds ?', '1', player);
            await answer(page, 'How many trees ?', '0', player);
            // A game with a hit by touch; the other two escape.
            const pointer = player.pointer();
            await shootUntil(page, pointer, daySky, 'Hits : 1');
            await pointer.release();
            const results = await waitForText(page, 'Ranking:');
            assert.deepEqual(results.slice(0, 2), ['Hits :  1', 'Attempts :  3'], `${name}: the hit counted`);
            await answer(page, 'Play Again (Y/N)?', 'y', player);

            // A perfect game, the challenge by a tap, and the Lord's name on the system's keyboard.
            await becomeLord(page, 'Touch Lord', player);
            await waitForText(page, 'Touch Lord kicked out Nobody to become the :');
            await pressUntilGone(page, null, 'L O R D  O F  V L O R P ! ! ! ! !', 20000, player);
            await answer(page, 'Play Again (Y/N)?', 'n', player);
            await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout: 20000 });
            await assertNoKeyboard(page, name);
            assert.deepEqual(errors, [], `${name}: the page raised no script errors`);

            await Promise.all([page.waitForNavigation(), tapOn(page, '#again')]);
            assert.deepEqual(holderRows(await startRun(page, player)),
                ['The Lord of Vlorp: Touch Lord', 'The KING of VLORP: Nobody'], `${name}: demi.hi kept the new Lord`);
            await assertNoKeyboard(page, `${name} after the reload`);
        } finally {
            await session.close();
        }
    }
});
