// Whole runs in headless Chromium: the questions, a perfect day game, the challenge, a
// perfect Lord challenge and its ceremony, a King challenge of invisible targets that
// escape, a night game after "Y", the end of the program on "N" with the page's notice,
// sound throughout, and the new Lord named again after the page is loaded once more;
// and the ceremony's write failing when the browser cannot store the title files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    answer, mousePointer, openBrowser, openPage, pressUntilGone, shootUntil, waitForText,
} from './support/browser.mjs';
import { answerQuestions, becomeLord, holderRows, nightSky, startRun } from './support/run_steps.mjs';

test('a whole run plays in the page, and the new Lord is there after a reload', { timeout: 600000 }, async () => {
    const session = await openBrowser();
    try {
        const { page, errors } = await openPage(session);
        assert.deepEqual(holderRows(await startRun(page)),
            ['The Lord of Vlorp: Nobody', 'The KING of VLORP: Nobody'], 'the shipped title files on the first visit');
        await becomeLord(page, 'Web Lord');
        await waitForText(page, 'Web Lord kicked out Nobody to become the :');
        await waitForText(page, 'L O R D  O F  V L O R P ! ! ! ! !');
        // Ends the star frame, and the name is written; the King's challenge follows,
        // whose targets wear the sky's colour and escape.
        await pressUntilGone(page, 'Space', 'L O R D  O F  V L O R P ! ! ! ! !');
        await answer(page, 'Play Again (Y/N)?', 'y');
        await answerQuestions(page, ['2', '4', 'n', 'n', '5', '3']);
        const pointer = mousePointer(page);
        await shootUntil(page, pointer, nightSky, 'Ranking:');
        await pointer.release();
        await answer(page, 'Play Again (Y/N)?', 'n');
        await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout: 20000 });
        const notice = await page.evaluate(() => ({
            shown: !document.getElementById('ended').hidden,
            text: document.getElementById('ended-message').textContent,
            sounding: window.vlorpPage.soundingBuffers,
        }));
        assert.equal(notice.shown, true, 'the page says the program has ended');
        assert.equal(notice.text, 'VLORP has ended.');
        assert.ok(notice.sounding > 0, 'the tunes were heard');
        assert.deepEqual(errors, [], 'the page raised no script errors');

        // Starting again loads the page anew; the title files come from the storage.
        await Promise.all([page.waitForNavigation(), page.click('#again')]);
        assert.deepEqual(holderRows(await startRun(page)),
            ['The Lord of Vlorp: Web Lord', 'The KING of VLORP: Nobody'], 'demi.hi kept the new Lord');
    } finally {
        await session.close();
    }
});

test('a title file the browser cannot store ends the run with the game\'s failure message', { timeout: 600000 }, async () => {
    const cases = [
        {
            name: 'no storage at all',
            beforeLoad: () => Object.defineProperty(window, 'indexedDB', { get: () => undefined }),
            beforeWrite: () => {},
        },
        {
            name: 'a full storage',
            beforeLoad: null,
            beforeWrite: () => {
                IDBObjectStore.prototype.put = function () {
                    throw new DOMException('the storage is full', 'QuotaExceededError');
                };
            },
        },
    ];
    for (const row of cases) {
        const session = await openBrowser();
        try {
            const { page } = await openPage(session, row.beforeLoad);
            assert.deepEqual(holderRows(await startRun(page)),
                ['The Lord of Vlorp: Nobody', 'The KING of VLORP: Nobody'], `${row.name}: the shipped names`);
            await becomeLord(page, 'Lost Lord');
            await waitForText(page, 'Lost Lord kicked out Nobody to become the :');
            await page.evaluate(row.beforeWrite);
            // Ends the star frame; the write fails.
            await assert.doesNotReject(pressUntilGone(page, 'Space', 'L O R D  O F  V L O R P ! ! ! ! !'), row.name);
            await assert.doesNotReject(
                waitForText(page, 'Stupid error: Something has occured that\'s not supposed to happen.'), row.name);
            await page.keyboard.press('Space');
            await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout: 20000 });
        } finally {
            await session.close();
        }
    }
});
