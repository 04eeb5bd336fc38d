// The page in headless Chromium: the title screen against the scripted host's frame,
// keys in the questions, a held pointer and a held touch on the targets, and a whole
// run whose new Lord is still named after the page is loaded again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { expected, mousePointer, openBrowser, openPage, shootUntil, touchPointer, waitForText } from './support/browser.mjs';
import { answerQuestions, daySky, startRun } from './support/run_steps.mjs';

// Runs a test body with a fresh browser and a tab on the page.
async function withPage(body) {
    const session = await openBrowser();
    try {
        const { page, errors } = await openPage(session);
        await body(page, session);
        assert.deepEqual(errors, [], 'the page raised no script errors');
    } finally {
        await session.close();
    }
}

test('the title screen shows the text and colours of the same frame on the scripted host', async () => {
    await withPage(async (page) => {
        await waitForText(page, 'Press any key to play.');
        const shown = await page.evaluate(() => {
            const frame = window.vlorpScreen.frame();
            const rows = [];
            for (let y = 0; y < frame.height; ++y) {
                rows.push(Array.from(frame.colours.subarray(y * frame.width, (y + 1) * frame.width),
                    (colour) => (colour < 0 ? '?' : colour.toString(16))).join(''));
            }
            return { width: frame.width, height: frame.height, rows };
        });
        assert.deepEqual([shown.width, shown.height], [640, 400], 'the text screen is 640 x 400');
        for (let y = 0; y < 400; ++y) {
            const want = expected.titleScreen[y];
            if (shown.rows[y] !== want) {
                let x = 0;
                while (shown.rows[y][x] === want[x]) {
                    ++x;
                }
                assert.fail(`first differing pixel (${x}, ${y}), cell row ${Math.floor(y / 16) + 1} ` +
                    `column ${Math.floor(x / 8) + 1}: colour ${shown.rows[y][x]}, expected ${want[x]}`);
            }
        }
    });
});

test('keys reach the questions: typing, Backspace, Esc and the answer rules', async () => {
    await withPage(async (page) => {
        await startRun(page);
        await page.keyboard.press('Space'); // ends the title holders' star frame
        const question = 'How many Vlorps do you want to destroy ?';
        await waitForText(page, question);
        const cases = [
            { keys: ['Digit1', 'Digit2', 'Backspace'], shows: question + ' 1', name: 'Backspace takes back a digit' },
            { keys: ['Escape', 'KeyA', 'Shift+KeyB'], shows: question + ' aB', name: 'Esc clears the answer; Shift types capitals' },
        ];
        for (const row of cases) {
            for (const key of row.keys) {
                const [modifier, code] = key.includes('+') ? key.split('+') : [null, key];
                if (modifier) {
                    await page.keyboard.down(modifier);
                }
                await page.keyboard.press(code);
                if (modifier) {
                    await page.keyboard.up(modifier);
                }
            }
            await assert.doesNotReject(waitForText(page, row.shows, 5000, true), row.name);
        }
        await page.keyboard.press('Enter'); // "aB" is no number
        await waitForText(page, 'Redo from start');
        await page.keyboard.type('2');
        await page.keyboard.press('Enter');
        await waitForText(page, 'Set Speed (The lower the faster) ?');

        // Alt+Enter is the page's: full screen, and no key for the game.
        await page.keyboard.type('7');
        await page.keyboard.down('Alt');
        await page.keyboard.press('Enter');
        await page.keyboard.up('Alt');
        await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
        await assert.doesNotReject(waitForText(page, 'Set Speed (The lower the faster) ? 7', 5000, true),
            'Alt+Enter leaves the answer as it was');

        // Ctrl+C ends the program, and the page says so.
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
        await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout: 5000 });
        assert.equal(await page.$eval('#ended-message', (element) => element.textContent), 'VLORP was closed.');
    });
});

test('a held pointer and a held touch hit targets through the letterbox, and the Hits line counts them', async () => {
    await withPage(async (page) => {
        await page.setViewport({ width: 1100, height: 700, hasTouch: true }); // bars left and right
        await startRun(page);
        await page.keyboard.press('Space');
        await answerQuestions(page, ['3', '4', 'n', 'd', '1', '0']);
        const mouse = mousePointer(page);
        await shootUntil(page, mouse, daySky, 'Hits : 1');
        await mouse.release();
        const touch = touchPointer(page);
        await shootUntil(page, touch, daySky, 'Hits : 2');
        await touch.release(); // the third target escapes
        const rows = await waitForText(page, 'Ranking:');
        assert.deepEqual(rows.slice(0, 3), ['Hits :  2', 'Attempts :  3', 'Percentage :  66 %']);
    });
});
