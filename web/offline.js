// The page without a network: the service worker keeps the page's files after the first
// visit, and the browser is asked to keep the title files' storage for good. A new
// build's worker takes over as soon as it holds all of its files: this page has all of
// its own already, and goes on as it is unless nobody has played it yet, when it loads
// again as the new build. Bundled in front of the compiled script, after touch_pad.js.
var vlorpOffline = {
    workerScript: 'service_worker.js',
    played: false,

    // A worker of a new build, once it holds the build's files, takes over.
    watch: function (worker) {
        if (!worker) {
            return;
        }
        var takeOver = function () {
            if (worker.state === 'installed') {
                worker.postMessage('take over');
            }
        };
        worker.addEventListener('statechange', takeOver);
        takeOver();
    },

    start: function () {
        if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().catch(function () {});
        }
        if (!('serviceWorker' in navigator) || !window.isSecureContext) {
            return;
        }
        ['keydown', 'pointerdown'].forEach(function (kind) {
            window.addEventListener(kind, function () { vlorpOffline.played = true; }, true);
        });
        var container = navigator.serviceWorker;
        var kept = container.controller !== null;
        container.addEventListener('controllerchange', function () {
            if (kept && !vlorpOffline.played) {
                location.reload();
            }
        });
        container.register(vlorpOffline.workerScript).then(function (registration) {
            vlorpOffline.watch(registration.waiting);
            vlorpOffline.watch(registration.installing);
            registration.addEventListener('updatefound', function () {
                vlorpOffline.watch(registration.installing);
            });
        }).catch(function (error) {
            console.warn('VLORP will need the network next time: ' + error);
        });
    },
};

// Once the game's own files are in, so a new worker never comes between them.
Module['onRuntimeInitialized'] = (function (before) {
    return function () {
        if (before) {
            before();
        }
        if (document.querySelector('link[rel="manifest"]')) {
            vlorpOffline.start();
        }
    };
})(Module['onRuntimeInitialized']);
