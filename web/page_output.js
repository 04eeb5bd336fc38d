// The page's side of the web host, its output: frames on the canvas, the pointer's look,
// the sound the host renders (started by the first key or click, resting in silence),
// the title files' storage, the notice when the program has ended with the run's
// recording to save and a recording to replay. Bundled in front of the compiled script,
// after page_input.js.
Object.assign(vlorpPage, {
    audio: null,
    audioReady: false,
    samplesPlayed: 0,
    soundingBuffers: 0,
    firstPictureAt: null,
    cursors: {},

    canvas: function () {
        return document.getElementById('screen');
    },

    // The canvas's drawing context: opaque, as the picture is, so the browser never
    // blends it with the page behind.
    context: function () {
        if (!vlorpPage.drawing) {
            vlorpPage.drawing = vlorpPage.canvas().getContext('2d', { alpha: false });
        }
        return vlorpPage.drawing;
    },


    // Browsers let sound start only from a key or a click. Once started, a key wakes the
    // output only for music; in silence it goes on resting, or rests after a while.
    startAudio: function () {
        if (vlorpPage.audio) {
            vlorpPage.setSounding(vlorpPage.sounding);
            return;
        }
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return;
        }
        var context = new Context({ sampleRate: 48000 });
        var node = context.createScriptProcessor(2048, 0, 1);
        node.onaudioprocess = function (event) {
            var out = event.outputBuffer.getChannelData(0);
            if (!vlorpPage.audioReady || vlorpPage.ended) {
                out.fill(0);
                return;
            }
            var address = Module._webRenderSamples(out.length);
            out.set(HEAPF32.subarray(address >> 2, (address >> 2) + out.length));
            vlorpPage.samplesPlayed += out.length;
            if (out.some(function (sample) { return sample !== 0; })) {
                ++vlorpPage.soundingBuffers;
            }
        };
        node.connect(context.destination);
        context.resume();
        vlorpPage.audio = context;
        vlorpPage.audioNode = node;
        vlorpPage.setSounding(vlorpPage.sounding);
    },

    // A sound output kept running in silence costs the browser processor time: it rests
    // after a few seconds without music and wakes when the next tune starts.
    restAfterMilliseconds: 3000,
    sounding: false,
    setSounding: function (sounding) {
        vlorpPage.sounding = sounding;
        clearTimeout(vlorpPage.restTimer);
        var context = vlorpPage.audio;
        if (!context || vlorpPage.ended) {
            return;
        }
        if (sounding) {
            if (context.state === 'suspended') {
                context.resume();
            }
        } else {
            vlorpPage.restTimer = setTimeout(function () {
                if (context.state === 'running') {
                    context.suspend();
                }
            }, vlorpPage.restAfterMilliseconds);
        }
    },

    stopAudio: function () {
        if (vlorpPage.audio) {
            vlorpPage.audioNode.disconnect();
            vlorpPage.audio.close();
        }
    },

    // Places the canvas on the picture's part of the page (device pixels) and gives it
    // the size of the enlarged image.
    place: function (x, y, width, height, imageWidth, imageHeight) {
        var canvas = vlorpPage.canvas();
        var ratio = window.devicePixelRatio || 1;
        if (canvas.width !== imageWidth || canvas.height !== imageHeight) {
            canvas.width = imageWidth;
            canvas.height = imageHeight;
        }
        canvas.style.left = x / ratio + 'px';
        canvas.style.top = y / ratio + 'px';
        canvas.style.width = width / ratio + 'px';
        canvas.style.height = height / ratio + 'px';
    },

    // Shows parts of the enlarged image, whose pixels are RGBA bytes in memory: each part
    // is [x, y, width, height] in the image. The canvas notes the screen's own size
    // (640 x 480 or 640 x 400) when it changes.
    show: function (pixels, imageWidth, imageHeight, parts, baseWidth, baseHeight) {
        var canvas = vlorpPage.canvas();
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, imageWidth * imageHeight * 4);
        var image = new ImageData(bytes, imageWidth, imageHeight);
        var context = vlorpPage.context();
        parts.forEach(function (part) {
            context.putImageData(image, 0, 0, part[0], part[1], part[2], part[3]);
        });
        if (canvas.dataset.baseWidth !== String(baseWidth)) {
            canvas.dataset.baseWidth = baseWidth;
        }
        if (canvas.dataset.baseHeight !== String(baseHeight)) {
            canvas.dataset.baseHeight = baseHeight;
        }
        if (vlorpPage.firstPictureAt === null) {
            vlorpPage.firstPictureAt = performance.now();
        }
    },

    // The parts as count rectangles of four words (x, y, width, height) in memory.
    putParts: function (pixels, imageWidth, imageHeight, parts, count, baseWidth, baseHeight) {
        var rectangles = [];
        for (var i = 0; i < count; ++i) {
            rectangles.push(Array.from(HEAP32.subarray((parts >> 2) + 4 * i, (parts >> 2) + 4 * i + 4)));
        }
        vlorpPage.show(pixels, imageWidth, imageHeight, rectangles, baseWidth, baseHeight);
    },

    // The pointer: hidden, or the game's arrow made from its pixels (0xAARRGGBB).
    setCursor: function (shown, pixels, width, height, hotX, hotY) {
        var stage = document.getElementById('stage');
        if (!shown) {
            stage.style.cursor = 'none';
            return;
        }
        var key = width + 'x' + height;
        if (!vlorpPage.cursors[key]) {
            var canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            var context = canvas.getContext('2d');
            var image = context.createImageData(width, height);
            for (var i = 0; i < width * height; ++i) {
                var pixel = HEAPU32[(pixels >> 2) + i];
                image.data[4 * i] = (pixel >>> 16) & 255;
                image.data[4 * i + 1] = (pixel >>> 8) & 255;
                image.data[4 * i + 2] = pixel & 255;
                image.data[4 * i + 3] = (pixel >>> 24) & 255;
            }
            context.putImageData(image, 0, 0);
            vlorpPage.cursors[key] = 'url(' + canvas.toDataURL() + ') ' + hotX + ' ' + hotY + ', default';
        }
        stage.style.cursor = vlorpPage.cursors[key];
    },

    // The title files' folder, kept in IndexedDB; in memory only when the browser has
    // no IndexedDB for the page (its file system would stop the program at the first
    // flush of a file).
    hasStorage: function () {
        return typeof indexedDB !== 'undefined' && !!indexedDB;
    },

    mountStorage: function (path) {
        FS.mkdir(path);
        FS.mount(vlorpPage.hasStorage() ? IDBFS : MEMFS, {}, path);
    },

    // Starts a sync: from the storage into the folder (load) or back.
    startSync: function (load) {
        vlorpPage.syncError = undefined;
        if (!vlorpPage.hasStorage()) {
            vlorpPage.syncError = 'this browser keeps no storage for the page';
            return;
        }
        try {
            FS.syncfs(load, function (error) {
                vlorpPage.syncError = error ? String(error.message || error.name || error) : null;
            });
        } catch (error) {
            vlorpPage.syncError = String(error.message || error);
        }
    },

    // 0 while the sync runs, 1 when the storage has confirmed it, 2 when it failed.
    syncOutcome: function () {
        if (vlorpPage.syncError === undefined) {
            return 0;
        }
        return vlorpPage.syncError === null ? 1 : 2;
    },

    // The program has ended: the page says so and offers to start again.
    end: function (message) {
        vlorpPage.ended = message;
        vlorpPage.stopAudio();
        document.getElementById('stage').style.cursor = 'default';
        var notice = document.getElementById('ended');
        document.getElementById('ended-message').textContent = message;
        notice.hidden = false;
        var again = document.getElementById('again');
        again.addEventListener('click', function () { location.reload(); });
        vlorpPage.offerRecordings();
        again.focus();
    },

    // ---- Recordings ----
    // The recording the player chose to replay travels over the page's reload in the
    // session's storage, as base64.
    replayKey: 'vlorp-replay',
    replay: null,
    recording: null,

    // The size of the recording to replay, read from the session's storage once.
    replaySize: function () {
        var kept = null;
        try {
            kept = sessionStorage.getItem(vlorpPage.replayKey);
            sessionStorage.removeItem(vlorpPage.replayKey);
        } catch (error) {
            kept = null;
        }
        if (!kept) {
            return 0;
        }
        var text = atob(kept);
        vlorpPage.replay = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) {
            vlorpPage.replay[i] = text.charCodeAt(i);
        }
        return vlorpPage.replay.length;
    },

    takeReplay: function (address, size) {
        if (vlorpPage.replay) {
            HEAPU8.set(vlorpPage.replay.subarray(0, size), address);
        }
        vlorpPage.replay = null;
    },

    // The run's recording, for "Save the recording".
    offerRecording: function (bytes) {
        vlorpPage.recording = new Blob([bytes], { type: 'application/octet-stream' });
    },

    // The notice's "Save the recording" (when the run was recorded) and "Replay a
    // recording", which reloads the page to replay the file chosen.
    offerRecordings: function () {
        var save = document.getElementById('save-recording');
        if (vlorpPage.recording) {
            save.hidden = false;
            save.addEventListener('click', function () {
                var link = document.createElement('a');
                link.href = URL.createObjectURL(vlorpPage.recording);
                link.download = 'vlorp.run';
                document.body.appendChild(link);
                link.click();
                link.remove();
            });
        }
        var file = document.getElementById('recording-file');
        document.getElementById('replay-recording').addEventListener('click', function () {
            file.click();
        });
        file.addEventListener('change', function () {
            if (!file.files.length) {
                return;
            }
            file.files[0].arrayBuffer().then(function (buffer) {
                var bytes = new Uint8Array(buffer);
                var text = '';
                for (var i = 0; i < bytes.length; i += 8192) {
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
                }
                sessionStorage.setItem(vlorpPage.replayKey, btoa(text));
                location.reload();
            });
        });
    },
});

Module['canvas'] = vlorpPage.canvas();
