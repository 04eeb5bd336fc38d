// The page's service worker: it keeps every file of one build in a cache named after the
// build and serves the page from there, so the game starts without a network. A new
// build's worker fills its own cache, takes over when the page says so, and removes the
// caches of the builds before it; no page ever gets files of two builds. The build's
// name and its files are filled in when the page is put together.
var build = '@PAGE_BUILD@';
var files = [@PAGE_FILES@];
var cacheName = 'vlorp-' + build;

self.addEventListener('install', function (event) {
    event.waitUntil(caches.open(cacheName).then(function (cache) {
        return cache.addAll(files.map(function (file) {
            return new Request(file, { cache: 'reload' });
        }));
    }));
});

self.addEventListener('message', function (event) {
    if (event.data === 'take over') {
        self.skipWaiting();
    }
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.startsWith('vlorp-') && name !== cacheName;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

// The build's files from its cache (the page itself for any visit of the folder); any
// other request goes to the network as usual.
self.addEventListener('fetch', function (event) {
    var request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(cacheName).then(function (cache) {
        return cache.match(request, { ignoreSearch: true }).then(function (kept) {
            if (kept) {
                return kept;
            }
            if (request.mode === 'navigate') {
                return cache.match('./').then(function (page) {
                    return page || fetch(request);
                });
            }
            return fetch(request);
        });
    }));
});
