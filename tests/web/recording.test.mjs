// Recordings between the page and the window in headless Chromium: a recording made in
// the real window replays in the page to its end with every check point matched, the
// player's keys held back meanwhile; a run played in the page is saved with "Save the
// recording" and passes the window program's --check.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    answer, mousePointer, openBrowser, openPage, pause, shootUntil, waitForText,
} from './support/browser.mjs';
import { answerQuestions, daySky, startRun } from './support/run_steps.mjs';

const sourceDir = process.env.VLORP_SOURCE_DIR ?? join(import.meta.dirname, '..', '..');
const windowRecording = join(sourceDir, 'tests', 'fixtures', 'window_climb.run');
const nativeGame = process.env.VLORP_NATIVE_GAME;

// Ends the page's program with Ctrl+C, so its notice offers the recordings.
async function endAtTheTitle(page) {
    await waitForText(page, 'Press any key to play.');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout: 20000 });
}

async function endNotice(page, timeout) {
    await page.waitForFunction(() => window.vlorpPage.ended !== null, { timeout });
    return page.$eval('#ended-message', (element) => element.textContent);
}

test('a recording made in the window replays in the page to its end', { timeout: 600000 }, async () => {
    const session = await openBrowser();
    try {
        const { page, errors } = await openPage(session);
        await endAtTheTitle(page);
        const input = await page.$('#recording-file');
        await Promise.all([page.waitForNavigation(), input.uploadFile(windowRecording)]);
        // The replay runs at the recorded pace; the player's keys do not reach the game.
        await waitForText(page, 'Press any key to play.');
        await page.keyboard.type('x1 y');
        const notice = await endNotice(page, 300000);
        assert.match(notice, /^The replay matched the recording at all its \d+ check points/, notice);
        assert.deepEqual(errors, [], 'the page raised no script errors');
    } finally {
        await session.close();
    }
});

test('a run played in the page is saved and passes the window program\'s check', { timeout: 600000 }, async () => {
    assert.ok(nativeGame, 'VLORP_NATIVE_GAME names the window program');
    const session = await openBrowser();
    const downloads = await mkdtemp(join(tmpdir(), 'vlorp-recording-'));
    try {
        const { page, errors } = await openPage(session);
        const cdp = await page.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
        await startRun(page);
        await page.keyboard.press('Space'); // ends the title holders' star frame
        await answerQuestions(page, ['3', '4', 'n', 'd', '2', '3']);
        const pointer = mousePointer(page);
        await shootUntil(page, pointer, daySky, 'Ranking:');
        await pointer.release();
        await answer(page, 'Play Again (Y/N)?', 'n');
        assert.equal(await endNotice(page, 20000), 'VLORP has ended.');
        assert.equal(await page.$eval('#save-recording', (button) => button.hidden), false);
        await page.click('#save-recording');
        let saved = [];
        for (let tries = 0; tries < 100 && !saved.includes('vlorp.run'); ++tries) {
            await pause(100);
            saved = await readdir(downloads);
        }
        assert.ok(saved.includes('vlorp.run'), `the download: ${saved}`);
        const check = spawnSync(nativeGame, ['--replay', join(downloads, 'vlorp.run'), '--check'],
            { encoding: 'utf8', cwd: downloads, timeout: 60000 });
        assert.equal(check.status, 0, check.stdout + check.stderr);
        assert.match(check.stdout, /the replay matched the recording/);
        assert.deepEqual(errors, [], 'the page raised no script errors');
    } finally {
        await session.close();
        await rm(downloads, { recursive: true, force: true });
    }
});
