// The page's side of the web host, its input: it listens to the keyboard, the pointer
// and the page (touch_pad.js adds the answer pad), and keeps what happened in a queue
// that the host pulls at every pump; it lets the host sleep until the next event, and
// toggles full screen. Bundled in front of the compiled script, before page_output.js.
var vlorpPage = {
    events: [],
    wake: null,
    ended: null,

    // Ends a sleep of the host early, so a key or a click is handled at once.
    wakeHost: function () {
        if (vlorpPage.wake) {
            var wake = vlorpPage.wake;
            vlorpPage.wake = null;
            wake();
        }
    },

    push: function (event) {
        vlorpPage.events.push(event);
        vlorpPage.wakeHost();
    },

    sleep: function (milliseconds) {
        return new Promise(function (resolve) {
            var timer = setTimeout(function () {
                vlorpPage.wake = null;
                resolve();
            }, milliseconds);
            vlorpPage.wake = function () {
                clearTimeout(timer);
                resolve();
            };
        });
    },

    // The picture's part of the page: the whole page, or the part beside the answer pad.
    stageBox: function () {
        var stage = document.getElementById('stage');
        return stage ? stage.getBoundingClientRect()
            : { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
    },

    // Points of the picture's part in device pixels, the unit the letterbox works in.
    devicePoint: function (event) {
        var ratio = window.devicePixelRatio || 1;
        var box = vlorpPage.stageBox();
        return [Math.floor((event.clientX - box.left) * ratio), Math.floor((event.clientY - box.top) * ratio)];
    },

    pageSize: function () {
        var ratio = window.devicePixelRatio || 1;
        var box = vlorpPage.stageBox();
        return [Math.round(box.width * ratio), Math.round(box.height * ratio)];
    },

    buttonBit: function (button) {
        return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0;
    },

    toggleFullscreen: function () {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(function () {});
        }
    },


    // What the game makes of a press (platform/web/web_keys.h, PageKeyUse): the host
    // keys' table decides for the page as for the window.
    keyUse: { queue: 0, fullscreen: 1, browser: 2, swallow: 3 },

    keyFlags: function (event) {
        return (event.ctrlKey ? 1 : 0) | (event.metaKey ? 2 : 0) |
            (event.getModifierState && !event.getModifierState('NumLock') ? 0 : 4) |
            (event.altKey ? 8 : 0) | (event.repeat ? 16 : 0);
    },

    onKeyDown: function (event) {
        if (vlorpPage.ended) {
            return;
        }
        vlorpPage.noticeKeyboard();
        vlorpPage.startAudio();
        var typed = Array.from(event.key);
        var codePoint = typed.length === 1 ? event.key.codePointAt(0) : 0;
        var flags = vlorpPage.keyFlags(event);
        stringToUTF8(event.code || '', Module._webKeyPlace(), 32);
        var use = Module._webHostKey(codePoint, flags);
        if (use === vlorpPage.keyUse.browser) {
            return; // the browser's own keys keep working
        }
        event.preventDefault();
        if (use === vlorpPage.keyUse.fullscreen) {
            vlorpPage.toggleFullscreen();
        } else if (use === vlorpPage.keyUse.queue) {
            vlorpPage.push({ kind: 1, a: codePoint, b: flags, c: 0, code: event.code });
        }
    },

    onPointerMove: function (event) {
        var point = vlorpPage.devicePoint(event);
        vlorpPage.push({ kind: 2, a: point[0], b: point[1], c: 0 });
    },

    onPointerDown: function (event) {
        vlorpPage.startAudio();
        if (event.target.closest && event.target.closest('button')) {
            return;
        }
        event.preventDefault();
        var point = vlorpPage.devicePoint(event);
        vlorpPage.push({ kind: 3, a: point[0], b: point[1], c: vlorpPage.buttonBit(event.button) });
        if (vlorpPage.touchMode) {
            vlorpPage.pushTap();
        }
    },

    onPointerUp: function (event) {
        vlorpPage.push({ kind: 4, a: vlorpPage.buttonBit(event.button), b: 0, c: 0 });
    },

    listen: function () {
        var stage = document.getElementById('stage');
        window.addEventListener('keydown', vlorpPage.onKeyDown);
        stage.addEventListener('pointermove', vlorpPage.onPointerMove);
        stage.addEventListener('pointerdown', vlorpPage.onPointerDown);
        window.addEventListener('pointerup', vlorpPage.onPointerUp);
        window.addEventListener('pointercancel', vlorpPage.onPointerUp);
        stage.addEventListener('contextmenu', function (event) { event.preventDefault(); });
        window.addEventListener('blur', function () { vlorpPage.push({ kind: 5, a: 0, b: 0, c: 0 }); });
        window.addEventListener('resize', function () { vlorpPage.push({ kind: 6, a: 0, b: 0, c: 0 }); });
        var button = document.getElementById('fullscreen');
        if (button) {
            button.addEventListener('click', vlorpPage.toggleFullscreen);
        }
    },

    // Writes the next event into six words and its key place into the text buffer;
    // returns 0 when none is waiting.
    takeEvent: function (words, code, codeCapacity) {
        var event = vlorpPage.events.shift();
        if (!event) {
            return 0;
        }
        HEAP32[words >> 2] = event.kind;
        HEAP32[(words >> 2) + 1] = event.a;
        HEAP32[(words >> 2) + 2] = event.b;
        HEAP32[(words >> 2) + 3] = event.c;
        stringToUTF8(event.code || '', code, codeCapacity);
        return 1;
    },
};

Module['preRun'] = (Module['preRun'] || []).concat([function () { vlorpPage.listen(); }]);
