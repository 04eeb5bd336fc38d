// The page on a touch screen without a keyboard: an answer pad of the keys the questions
// use, shown while the game waits for a key that matters or an answer line, a text field
// for the system's own keyboard, and a tap as "any key" where any key will do. The pad
// and the text field give the game the very key events a keyboard would; the first key
// of a real keyboard puts the pad away for good. Bundled in front of the compiled script,
// after page_input.js.
Object.assign(vlorpPage, {
    // The game's waits, as the host numbers them (KeyWait in platform/input/keyboard.h).
    keyWaits: { nothing: 0, anyKey: 1, chosenKey: 2, number: 3, text: 4 },
    keyWait: 0,
    touchMode: false,
    keyboardSeen: false,

    // The pad's keys, in the order of its grid: each with the character and the key
    // place a keyboard's key event carries (no character for Backspace, Esc and Enter).
    padKeys: [
        { label: 'Y', character: 'y', code: 'KeyY' },
        { label: 'N', character: 'n', code: 'KeyN' },
        { label: 'D', character: 'd', code: 'KeyD' },
        { label: '\u232b', character: '', code: 'Backspace', title: 'Backspace' },
        { label: '7', character: '7', code: 'Digit7' },
        { label: '8', character: '8', code: 'Digit8' },
        { label: '9', character: '9', code: 'Digit9' },
        { label: 'Esc', character: '', code: 'Escape', title: 'Esc: clears the answer' },
        { label: '4', character: '4', code: 'Digit4' },
        { label: '5', character: '5', code: 'Digit5' },
        { label: '6', character: '6', code: 'Digit6' },
        { label: '-', character: '-', code: 'Minus' },
        { label: '1', character: '1', code: 'Digit1' },
        { label: '2', character: '2', code: 'Digit2' },
        { label: '3', character: '3', code: 'Digit3' },
        { label: '.', character: '.', code: 'Period' },
        { label: '0', character: '0', code: 'Digit0' },
        { label: 'Enter', character: '', code: 'Enter', wide: true },
    ],

    // A key as the keyboard's key events give it: its character, or none and its place;
    // Num Lock is on, as on a keyboard that has never touched it.
    pushPadKey: function (character, code) {
        vlorpPage.startAudio();
        vlorpPage.push({ kind: 1, a: character ? character.codePointAt(0) : 0, b: 4, c: 0, code: code });
    },

    // A tap on the picture or the pad's free space: the host takes it as any key when
    // any key will do, and ignores it otherwise.
    pushTap: function () {
        vlorpPage.push({ kind: 7, a: 0, b: 0, c: 0 });
    },

    // The pad is for a touch screen that has shown no keyboard yet.
    wantsTouchPad: function () {
        return !vlorpPage.keyboardSeen && window.matchMedia('(pointer: coarse)').matches;
    },

    buildPad: function () {
        var pad = document.createElement('div');
        pad.id = 'pad';
        pad.hidden = true;
        var hint = document.createElement('p');
        hint.id = 'pad-hint';
        hint.textContent = 'Tap to go on';
        pad.appendChild(hint);

        var form = document.createElement('form');
        form.id = 'pad-typing';
        var field = document.createElement('input');
        field.id = 'pad-text';
        field.type = 'text';
        field.setAttribute('inputmode', 'text');
        field.setAttribute('enterkeyhint', 'done');
        field.setAttribute('autocomplete', 'off');
        field.setAttribute('autocorrect', 'off');
        field.setAttribute('autocapitalize', 'words');
        field.setAttribute('spellcheck', 'false');
        field.setAttribute('aria-label', 'Type the answer with the keyboard');
        field.placeholder = 'Tap to type';
        form.appendChild(field);
        pad.appendChild(form);

        var keys = document.createElement('div');
        keys.id = 'pad-keys';
        vlorpPage.padKeys.forEach(function (key) {
            var button = document.createElement('button');
            button.type = 'button';
            button.className = 'pad-key' + (key.wide ? ' wide' : '');
            button.textContent = key.label;
            button.dataset.code = key.code;
            button.title = key.title || key.label;
            button.addEventListener('pointerdown', function (event) {
                event.preventDefault(); // the text field keeps its focus, no double-tap zoom
                event.stopPropagation();
                vlorpPage.typedOnPad(key);
            });
            // A key reached without a pointer (a switch, a screen reader) works as well.
            button.addEventListener('click', function (event) {
                if (event.detail === 0) {
                    vlorpPage.typedOnPad(key);
                }
            });
            keys.appendChild(button);
        });
        pad.appendChild(keys);
        pad.addEventListener('pointerdown', function (event) {
            if (event.target !== field) {
                event.preventDefault();
                vlorpPage.pushTap();
            }
        });
        vlorpPage.listenToField(form, field);
        return pad;
    },

    typedOnPad: function (key) {
        vlorpPage.pushPadKey(key.character, key.code);
        // The text field shows the answer line as it is typed, on the pad or in the field.
        var field = document.getElementById('pad-text');
        if (key.character) {
            field.value += key.character;
        } else if (key.code === 'Backspace') {
            field.value = Array.from(field.value).slice(0, -1).join('');
        } else {
            field.value = '';
        }
        vlorpPage.fieldText = field.value;
    },

    // The system's keyboard types into the text field; whatever it changed there (a
    // character, a deleted one, a word its suggestions replaced) goes to the game as the
    // Backspaces and characters that make the same change.
    fieldText: '',
    listenToField: function (form, field) {
        field.addEventListener('input', function () {
            var before = Array.from(vlorpPage.fieldText);
            var after = Array.from(field.value);
            var same = 0;
            while (same < before.length && same < after.length && before[same] === after[same]) {
                ++same;
            }
            for (var i = same; i < before.length; ++i) {
                vlorpPage.pushPadKey('', 'Backspace');
            }
            after.slice(same).forEach(function (character) {
                vlorpPage.pushPadKey(character, '');
            });
            vlorpPage.fieldText = field.value;
        });
        form.addEventListener('submit', function (event) {
            event.preventDefault();
            vlorpPage.pushPadKey('', 'Enter');
            field.value = vlorpPage.fieldText = '';
            field.blur(); // the system's keyboard goes away and the pad is seen again
        });
        // The field's keys are its own: the page's keyboard handling never sees them
        // twice, and a keyboard that types there keeps the pad.
        field.addEventListener('keydown', function (event) {
            event.stopPropagation();
            if (event.key === 'Escape') {
                event.preventDefault();
                vlorpPage.pushPadKey('', 'Escape');
                field.value = vlorpPage.fieldText = '';
            }
        });
    },

    // The host's word on what the game waits for: the keys when a key matters or a line
    // is answered, the hint when any key will do, nothing during a flight.
    setKeyWait: function (wait) {
        vlorpPage.keyWait = wait;
        var pad = document.getElementById('pad');
        if (!pad) {
            return;
        }
        var waits = vlorpPage.keyWaits;
        pad.dataset.wait = wait === waits.anyKey ? 'any' : wait === waits.nothing ? 'none' : 'keys';
        pad.classList.toggle('text', wait === waits.text);
        var field = document.getElementById('pad-text');
        if (wait === waits.nothing || wait === waits.anyKey) {
            field.value = vlorpPage.fieldText = '';
            if (document.activeElement === field) {
                field.blur();
            }
        }
    },

    startTouchPad: function () {
        if (!document.getElementById('stage') || !vlorpPage.wantsTouchPad()) {
            return;
        }
        var pad = document.getElementById('pad') || document.body.appendChild(vlorpPage.buildPad());
        var fullscreen = document.getElementById('fullscreen');
        if (fullscreen) {
            fullscreen.hidden = !document.fullscreenEnabled;
            document.getElementById('pad-typing').appendChild(fullscreen);
        }
        pad.hidden = false;
        document.body.classList.add('touch');
        vlorpPage.touchMode = true;
        vlorpPage.setKeyWait(vlorpPage.keyWait);
        vlorpPage.push({ kind: 6, a: 0, b: 0, c: 0 }); // the picture's part of the page changed
    },

    // The first key of a real keyboard: the pad goes away for good.
    noticeKeyboard: function () {
        vlorpPage.keyboardSeen = true;
        if (!vlorpPage.touchMode) {
            return;
        }
        vlorpPage.touchMode = false;
        document.body.classList.remove('touch');
        var pad = document.getElementById('pad');
        var fullscreen = document.getElementById('fullscreen');
        if (fullscreen) {
            fullscreen.hidden = false;
            document.getElementById('stage').appendChild(fullscreen);
        }
        pad.hidden = true;
        vlorpPage.push({ kind: 6, a: 0, b: 0, c: 0 });
    },
});

Module['preRun'] = (Module['preRun'] || []).concat([function () { vlorpPage.startTouchPad(); }]);
