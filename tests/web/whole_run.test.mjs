// A whole run in headless Chromium: the questions, a perfect day game, the challenge, a
// perfect Lord challenge and its ceremony, a King challenge of invisible targets that
// escape, a night game after "Y", the end of the program on "N" with the page's notice,
// sound throughout, and the new Lord named again after the page is loaded once more.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    answer, mousePointer, openBrowser, openPage, shootUntil, waitForText,
} from './support/browser.mjs';

const daySky = 9;
const nightSky = 1;

async function answerQuestions(page, answers) {
    const questions = ['How many Vlorps do you want to destroy ?', 'Set Speed (The lower the faster) ?',
        'Occasional Invisible Vlorps ?', 'Day or Night (D/N) ?',
        answers[3] === 'n' ? 'How many stars ?' : 'How many clouds ?', 'How many trees ?'];
    for (let i = 0; i < questions.length; ++i) {
        await answer(page, questions[i], answers[i]);
    }
}

// From the title screen to the title holders; returns their rows.
async function startRun(page) {
    await waitForText(page, 'Press any key to play.');
    await page.keyboard.press('KeyX');
    await waitForText(page, 'Press 1 if you have a pentium');
    await page.keyboard.type('1');
    return waitForText(page, 'The Lord of Vlorp: ');
}

// The two title-holder lines, without the stars of the frame around them.
const holderRows = (rows) => rows.map((row) => /The (?:Lord of Vlorp|KING of VLORP): .*?(?=\s{2,}|$)/.exec(row))
    .filter((found) => found).map((found) => found[0]);

test('a whole run plays in the page, and the new Lord is there after a reload', { timeout: 600000 }, async () => {
    const session = await openBrowser();
    try {
        const { page, errors } = await openPage(session);
        assert.deepEqual(holderRows(await startRun(page)),
            ['The Lord of Vlorp: Nobody', 'The KING of VLORP: Nobody'], 'the shipped title files on the first visit');
        await page.keyboard.press('Space');

        await answerQuestions(page, ['10', '4', 'n', 'd', '1', '0']);
        const pointer = mousePointer(page);
        await shootUntil(page, pointer, daySky, 'Press any key to continue.... if you\'re not scared!');
        await pointer.release();
        await page.keyboard.press('Space');
        await shootUntil(page, pointer, daySky, 'Please enter your name :');
        await pointer.release();
        await page.keyboard.type('Web Lord');
        await page.keyboard.press('Enter');
        await waitForText(page, 'Web Lord kicked out Nobody to become the :');
        await waitForText(page, 'L O R D  O F  V L O R P ! ! ! ! !');
        await page.keyboard.press('Space'); // ends the star frame; the name is written

        // The King's challenge: its targets wear the sky's colour and escape.
        await answer(page, 'Play Again (Y/N)?', 'y');
        await answerQuestions(page, ['2', '4', 'n', 'n', '5', '3']);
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
