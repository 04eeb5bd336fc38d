// The page as an installed app, in headless Chromium on a phone: the manifest as the
// browser reads it and the page installable; after one visit the server goes away and
// the page still starts and plays a game; after a new build of the page (a changed page
// and style, and the service worker written for them as the build writes it) the next
// visit is the new build, and no load ever mixes the files of two builds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
    devices, openBrowser, openPage, pageFolder, pause, shootUntil, touchPlayer, waitForText,
} from './support/browser.mjs';
import { answerQuestions, daySky, startRun } from './support/run_steps.mjs';
import { servePage } from './support/page_server.mjs';

const webSources = fileURLToPath(new URL('../../web/', import.meta.url));
const pageFiles = ['./', 'index.html', 'touch_pad.css', 'manifest.webmanifest', 'vlorp.js', 'vlorp.wasm',
    'icon-180.png', 'icon-192.png', 'icon-512.png', 'OFL.txt'];

// Every load of the tab notes which build its page and its style came from.
const noteLoads = () => {
    window.addEventListener('load', () => {
        const loads = JSON.parse(sessionStorage.getItem('loads') || '[]');
        loads.push({
            page: document.title,
            style: getComputedStyle(document.documentElement).getPropertyValue('--page-build').trim() || 'first',
        });
        sessionStorage.setItem('loads', JSON.stringify(loads));
    });
};

// The caches the service worker keeps, with the paths each holds.
function keptFiles(page) {
    return page.evaluate(async () => {
        const kept = {};
        for (const name of await caches.keys()) {
            const requests = await (await caches.open(name)).keys();
            kept[name] = requests.map((request) => {
                const path = new URL(request.url).pathname;
                return path === '/' ? './' : path.slice(1);
            }).sort();
        }
        return kept;
    });
}

// The page's title, once a load of it has one, through the page's own reloads.
async function waitForTitle(page, wanted, timeout = 30000) {
    const until = Date.now() + timeout;
    let title = null;
    while (Date.now() < until) {
        try {
            title = await page.evaluate(() => document.readyState === 'complete' && document.title);
            if (title === wanted) {
                return;
            }
        } catch {
            // the page is loading again
        }
        await pause(100);
    }
    throw new Error(`the page's title stayed ${title}, not ${wanted}`);
}

test('the page installs, plays without the network after one visit, and the next visit after a new build is the new build', { timeout: 600000 }, async () => {
    const folder = await mkdtemp(join(tmpdir(), 'vlorp-page-'));
    await cp(pageFolder, folder, { recursive: true });
    const session = await openBrowser(folder);
    try {
        const { page, errors } = await openPage(session, noteLoads, devices.phoneUpright);
        await waitForText(page, 'Press any key to play.');
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
        const firstKept = await keptFiles(page);
        assert.equal(Object.keys(firstKept).length, 1, 'one build is kept');
        assert.deepEqual(Object.values(firstKept)[0], [...pageFiles].sort(), 'every file of the page is kept');

        const devtools = await page.createCDPSession();
        const { errors: manifestErrors, data } = await devtools.send('Page.getAppManifest');
        assert.deepEqual(manifestErrors, [], 'the browser reads the manifest without errors');
        const manifest = JSON.parse(data);
        assert.deepEqual([manifest.name, manifest.short_name, manifest.display, manifest.background_color,
            manifest.theme_color], ['VLORP', 'VLORP', 'fullscreen', '#000000', '#000000']);
        for (const size of ['192x192', '512x512']) {
            const icon = manifest.icons.find((entry) => entry.sizes === size);
            assert.ok(icon, `an icon of ${size}`);
            const png = await readFile(join(folder, icon.src));
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], size.split('x').map(Number),
                `${icon.src} is ${size}`);
        }
        const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'the browser can install the page');
        await devtools.detach();

        // No network: the server is gone, and the page starts and plays from what was kept.
        const { port } = session.server;
        await session.server.close();
        await page.reload();
        const player = touchPlayer(page);
        await startRun(page, player);
        await player.anyKey();
        await answerQuestions(page, ['2', '4', 'n', 'd', '1', '0'], player);
        const pointer = player.pointer();
        await shootUntil(page, pointer, daySky, 'Hits : 1');
        await pointer.release();
        await waitForText(page, 'Ranking:');

        // A new build: the page and its style change, and the build writes its worker.
        const html = await readFile(join(folder, 'index.html'), 'utf8');
        await writeFile(join(folder, 'index.html'), html.replace('<title>VLORP</title>', '<title>VLORP, the new build</title>'));
        await writeFile(join(folder, 'touch_pad.css'),
            `${await readFile(join(folder, 'touch_pad.css'), 'utf8')}\n:root { --page-build: new; }\n`);
        execFileSync('cmake', [`-Dpage_dir=${folder}`, `-Dtemplate=${join(webSources, 'service_worker.js')}`,
            '-P', join(webSources, 'write_service_worker.cmake')]);
        session.server = await servePage(folder, port);
        await page.reload();
        await waitForTitle(page, 'VLORP, the new build');
        await waitForText(page, 'Press any key to play.');
        const loads = await page.evaluate(() => JSON.parse(sessionStorage.getItem('loads')));
        const first = { page: 'VLORP', style: 'first' };
        assert.deepEqual(loads, [first, first, first, { page: 'VLORP, the new build', style: 'new' }],
            'the first visit, the one without a network, the one that found the new build, then the new build whole');
        const newKept = await keptFiles(page);
        assert.equal(Object.keys(newKept).length, 1, 'only the new build is kept');
        assert.notDeepEqual(Object.keys(newKept), Object.keys(firstKept), 'the cache is named after the build');
        assert.deepEqual(errors, [], 'the page raised no script errors');
    } finally {
        await session.close();
        await rm(folder, { recursive: true, force: true });
    }
});
