#!/usr/bin/python3
"""Plays the web build in headless Chromium, as a player would, through the DevTools protocol.

  scripts/web-smoke.py [BUILD_DIR]                 the smoke test (exit status 0 when it passes)
  scripts/web-smoke.py --bench N [BUILD_DIR]        load and frame-time figures, median of N runs

Visit 1 on a fresh browser profile: the title, then the main menu; sound turned off by touch (a
saved setting); by touch Play, Arcade, Warrior and the level dialog's Play; in level 1 the hero
walks by keys and by the on-screen joystick and shoots by Space and by the fire button; a screenshot
is checked; Escape and "Leave" bring back the main menu. Visit 2 on the same profile: the settings
file is there as visit 1 left it, and an automation script given in the address runs to its end
with exit code 0. Then a desktop browser (no touch screen, another profile) opens level 1: no
touch controls, the level dialog closed by the mouse, the hero walked by keys; the same level with a
touch screen has the controls before any touch, and the screen shows the difference where they sit.
Any other scene than the one expected fails the test.

Real time drives the game (Chromium's virtual time does not), so every wait has a bound.
"""
import base64
import http.server
import json
import os
import shutil
import socketserver
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # Debian's python3-websocket

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Failure(Exception):
    pass


class Browser:
    """Headless Chromium with one page, spoken to through the DevTools protocol."""

    def __init__(self, profile, width=1280, height=720, touch=True):
        chromium = shutil.which('chromium') or shutil.which('chromium-browser')
        if not chromium:
            raise Failure('chromium is not installed (scripts/install-deps.sh)')
        args = [chromium, '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--remote-debugging-port=0', '--user-data-dir=' + profile,
                '--window-size=%d,%d' % (width, height), '--no-first-run', '--no-default-browser-check',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows', '--mute-audio', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, 'DevToolsActivePort')
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise Failure('chromium did not start')
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        pages = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port))
        page = next(p for p in pages if p['type'] == 'page')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60)
        self.next_id = 0
        self.console = []
        self.send('Runtime.enable')
        self.send('Page.enable')
        # The page's size exactly, whatever the window's frame takes.
        self.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                  mobile=False)
        if touch:
            self.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()

    def _note(self, message):
        method = message.get('method')
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in message['params']['args'])
            self.console.append(text)
        elif method == 'Runtime.exceptionThrown':
            self.console.append('exception: ' + message['params']['exceptionDetails'].get('text', '') + ' ' +
                                str(message['params']['exceptionDetails'].get('exception', {}).get('description', '')))

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise Failure('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self._note(message)

    def eval(self, expression):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            raise Failure('in the page: %s: %s %s' % (expression, details.get('text'),
                                                       details.get('exception', {}).get('description', '')))
        return result['result'].get('value')

    def wait_for(self, expression, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.eval(expression)
            if value:
                return value
            time.sleep(0.05)
        raise Failure('waited %g s for %s' % (seconds, what))

    # Input as a player gives it.
    def key(self, key, code, vk, hold=0.12):
        self.send('Input.dispatchKeyEvent', type='keyDown', key=key, code=code, windowsVirtualKeyCode=vk,
                  nativeVirtualKeyCode=vk)
        time.sleep(hold)
        self.send('Input.dispatchKeyEvent', type='keyUp', key=key, code=code, windowsVirtualKeyCode=vk,
                  nativeVirtualKeyCode=vk)

    def touch(self, x, y, hold=0.12, to=None):
        self.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y, 'id': 1}])
        if to:
            steps = 6
            for i in range(1, steps + 1):
                time.sleep(hold / steps)
                self.send('Input.dispatchTouchEvent', type='touchMove',
                          touchPoints=[{'x': x + (to[0] - x) * i / steps, 'y': y + (to[1] - y) * i / steps, 'id': 1}])
        else:
            time.sleep(hold)
        self.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def screenshot(self, clip=None):
        """A PNG of the page, or of the rectangle CLIP = (x, y, width, height) in page pixels."""
        params = {'format': 'png'}
        if clip:
            params['clip'] = dict(zip(('x', 'y', 'width', 'height'), clip), scale=1)
        return base64.b64decode(self.send('Page.captureScreenshot', **params)['data'])


class Game:
    """The game on the page: its scene, its objects, where to touch them."""

    def __init__(self, browser):
        self.b = browser

    def scene(self):
        try:
            return self.b.eval('typeof Module !== "undefined" && Module.calledRun ? Module.murkholdScene() : ""')
        except Failure:
            return ''  # the page is between documents

    def expect_scene(self, name, seconds=10):
        deadline = time.time() + seconds
        scene = ''
        while time.time() < deadline:
            scene = self.scene()
            if scene == name:
                return
            time.sleep(0.05)
        raise Failure('expected the scene %s, but the scene is %s' % (name, scene or '(none)'))

    def point(self, name):
        """The page point (CSS pixels) of the middle of the object NAME, waiting for it to show."""
        js = ('(function(){var p=Module.murkholdLocate(%s); if(!p) return null; var c=Module.canvas;'
              'var r=c.getBoundingClientRect(); return {x:r.left+p.x*r.width/c.width, y:r.top+p.y*r.height/c.height};})()'
              % json.dumps(name))
        p = self.b.wait_for(js, 5, 'the object %s on the screen' % name)
        return p['x'], p['y']

    def tap(self, name):
        x, y = self.point(name)
        self.b.touch(x, y)
        time.sleep(0.15)


def serve(directory):
    handler = lambda *a, **k: http.server.SimpleHTTPRequestHandler(*a, directory=directory, **k)
    http.server.SimpleHTTPRequestHandler.log_message = lambda *a: None
    httpd = socketserver.ThreadingTCPServer(('127.0.0.1', 0), handler)
    httpd.daemon_threads = True
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, 'http://127.0.0.1:%d/' % httpd.server_address[1]


def png_pixels(data):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are)."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise Failure('the screenshot is not a PNG')
    at, idat, width = 8, b'', 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure('unexpected screenshot format')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_level_screenshot(data):
    """The level is drawn: many colours, neither black nor one flat colour, the HUD on top."""
    width, height, channels, rows = png_pixels(data)
    colours, lit = set(), 0
    samples = 0
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            r, g, b = row[x * channels:x * channels + 3]
            colours.add((r >> 3, g >> 3, b >> 3))
            lit += (r + g + b) > 60
            samples += 1
    if len(colours) < 40:
        raise Failure('the level screenshot has only %d colours: nothing much is drawn' % len(colours))
    if lit < samples // 10:
        raise Failure('the level screenshot is nearly black')
    return len(colours)


def controls_picture(browser, game):
    """What is on the screen where the joystick and the fire button are: two small pictures."""
    pictures = []
    for name in ('FixedJoystick', 'BtnFire'):
        x, y = game.point(name)
        box = (max(0, x - 70), max(0, y - 70), 140, 140)
        pictures.append(png_pixels(browser.screenshot(clip=box)))
    return pictures


def changed_share(a, b):
    """The share of the pixels that differ clearly between two pictures of the same size."""
    (w, h, ca, rows_a), (_, _, cb, rows_b) = a, b
    changed = 0
    for y in range(h):
        ra, rb = rows_a[y], rows_b[y]
        for x in range(w):
            pa, pb = ra[x * ca:x * ca + 3], rb[x * cb:x * cb + 3]
            changed += sum(abs(p - q) for p, q in zip(pa, pb)) > 30
    return changed / float(w * h)


def desktop_and_touch(base, out):
    """The touch controls follow the device: a desktop browser plays by mouse and keys with none on
    the screen; a touch screen has them before the first touch."""
    profile = tempfile.mkdtemp(prefix='murkhold-web-desktop-')
    browser = Browser(profile, touch=False)
    game = Game(browser)
    level = base + 'index.html?--seed=7&--map=Arcade&--hero=Warrior&--level=1'
    try:
        browser.send('Page.navigate', url=level + '&visit=desktop')
        browser.wait_for('location.search.indexOf("desktop") >= 0 && typeof Module !== "undefined" && '
                         'Module.murkholdFirstFrame', 60, 'the first frame of the desktop visit')
        game.expect_scene('GameScene')
        time.sleep(0.5)
        if browser.eval('Module.murkholdTouchControls()'):
            raise Failure('a desktop browser (no touch screen) gets the touch controls')
        desktop = controls_picture(browser, game)
        # The mouse closes the level dialog, the keys walk: still no touch controls.
        x, y = game.point('BtnPlay')
        browser.send('Input.dispatchMouseEvent', type='mouseMoved', x=x, y=y)
        browser.send('Input.dispatchMouseEvent', type='mousePressed', x=x, y=y, button='left', clickCount=1)
        time.sleep(0.1)
        browser.send('Input.dispatchMouseEvent', type='mouseReleased', x=x, y=y, button='left', clickCount=1)
        time.sleep(0.4)
        start = browser.eval('Module.murkholdPosition("Hero")')
        browser.key('ArrowRight', 'ArrowRight', 39, hold=0.5)
        time.sleep(0.2)
        walked = browser.eval('Module.murkholdPosition("Hero")')
        if not start or not walked or not walked['x'] > start['x'] + 0.5:
            raise Failure('on the desktop the hero did not walk east on the arrow key: %s, then %s' % (start, walked))
        if browser.eval('Module.murkholdTouchControls()'):
            raise Failure('the touch controls came up after the mouse and the keys')
        with open(os.path.join(out, 'desktop.png'), 'wb') as f:
            f.write(browser.screenshot())

        # The same level on a touch screen, before any touch.
        browser.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        browser.send('Page.navigate', url=level + '&visit=touch')
        browser.wait_for('location.search.indexOf("touch") >= 0 && typeof Module !== "undefined" && '
                         'Module.murkholdFirstFrame', 60, 'the first frame of the touch visit')
        game.expect_scene('GameScene')
        time.sleep(0.5)
        if not browser.eval('Module.murkholdTouchControls()'):
            raise Failure('a touch screen does not get the touch controls before the first touch')
        touch = controls_picture(browser, game)
        with open(os.path.join(out, 'touch.png'), 'wb') as f:
            f.write(browser.screenshot())
        for name, a, b in zip(('joystick', 'fire button'), desktop, touch):
            share = changed_share(a, b)
            if share < 0.15:
                raise Failure('the %s looks the same on the desktop and on the touch screen (%.0f%% of its '
                              'pixels differ): it is drawn on both or on neither' % (name, share * 100))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def smoke(build, out):
    httpd, base = serve(build)
    profile = tempfile.mkdtemp(prefix='murkhold-web-profile-')
    browser = Browser(profile)
    game = Game(browser)
    try:
        # Visit 1: a fresh profile, as a new player.
        browser.send('Page.navigate', url=base + 'index.html?--seed=7')
        browser.wait_for('typeof Module !== "undefined" && typeof Module.murkholdFirstFrame === "number"', 60, 'the first frame')
        game.expect_scene('SplashScene', 5)
        game.expect_scene('MainMenuScene', 10)
        # Sound off, by touch: a setting the second visit must find.
        before = browser.eval('Module.murkholdReadData("Settings.dat")')
        time.sleep(0.3)
        syncs = browser.eval('Module.murkholdSyncs')
        game.tap('SoundToggle')
        # The first touch lets the page's sound start (browsers hold it until the player acts).
        state = browser.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"')
        if state != 'running':
            raise Failure('the sound is not running after the first touch: ' + state)
        browser.wait_for('Module.murkholdSyncs > %d' % syncs, 10, 'the settings to reach the browser storage')
        settings = browser.eval('Module.murkholdReadData("Settings.dat")')
        # Settings.dat: a version byte, then sound on (1) or off (0).
        if not settings or settings[1] != 0 or (before and before[1] != 1):
            raise Failure('turning the sound off did not reach Settings.dat: %s, then %s' % (before, settings))

        game.tap('BtnPlay')
        game.expect_scene('DeviceScene')
        game.tap('PnlArcade')
        game.expect_scene('CharacterScene')
        game.tap('BtnWarrior')
        game.expect_scene('GameScene')
        game.tap('BtnPlay')  # the level dialog
        time.sleep(0.5)
        hero = lambda: browser.eval('Module.murkholdPosition("Hero")')
        start = hero()
        if not start:
            raise Failure('no hero in level 1')
        # Keys: walk east, shoot.
        browser.key('ArrowRight', 'ArrowRight', 39, hold=0.6)
        browser.key(' ', 'Space', 32)
        time.sleep(0.2)
        walked = hero()
        if not walked['x'] > start['x'] + 0.5:
            raise Failure('the hero did not walk east on the arrow key: %s, then %s' % (start, walked))
        # Touch: the joystick pushed south (away from the wall to the north), then the fire button.
        jx, jy = game.point('FixedJoystick')
        browser.touch(jx, jy, hold=0.8, to=(jx, jy + 70))
        fx, fy = game.point('BtnFire')
        browser.touch(fx, fy, hold=0.3)
        time.sleep(0.2)
        touched = hero()
        if not touched['y'] < walked['y'] - 0.5:
            raise Failure('the hero did not walk south on the joystick: %s, then %s' % (walked, touched))
        game.expect_scene('GameScene', 1)
        time.sleep(0.3)
        shot = browser.screenshot()
        with open(os.path.join(out, 'level1.png'), 'wb') as f:
            f.write(shot)
        colours = check_level_screenshot(shot)
        # Leaving asks first, then returns to the menu: the page stays a game.
        browser.key('Escape', 'Escape', 27)
        game.tap('BtnExitAccept')
        game.expect_scene('MainMenuScene')
        if browser.eval('Module.murkholdExit') is not None:
            raise Failure('the run ended on the way back to the menu')
        time.sleep(0.3)
        browser.wait_for('Module.murkholdSyncsPending() === false', 10, 'the last save to reach the browser storage')
        settings = browser.eval('Module.murkholdReadData("Settings.dat")')

        # Visit 2: the same profile, a new page load, with an automation script by address.
        browser.send('Page.navigate', url=base + 'index.html?script=smoke/visit2.txt')
        browser.wait_for('location.search.indexOf("visit2") >= 0 && typeof Module !== "undefined" && '
                         'typeof Module.murkholdFirstFrame === "number"', 60, 'the first frame of the second visit')
        kept = browser.eval('Module.murkholdReadData("Settings.dat")')
        if kept != settings or kept[1] != 0:
            stored = browser.send('Runtime.evaluate', awaitPromise=True, returnByValue=True, expression='''
                new Promise(function (done) {
                  var r = indexedDB.open('/data');
                  r.onerror = function () { done('cannot open: ' + r.error); };
                  r.onsuccess = function () {
                    var db = r.result;
                    if (!db.objectStoreNames.contains('FILE_DATA')) { done('no store'); return; }
                    var q = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
                    q.onsuccess = function () { done(JSON.stringify(q.result)); };
                    q.onerror = function () { done('cannot read'); };
                  };
                })''')['result'].get('value')
            raise Failure('the second visit does not find the settings of the first: %s, not %s (files: %s; '
                          'in the browser storage: %s)' % (kept, settings, browser.eval('Module.murkholdDataFiles()'), stored))
        code = browser.wait_for('Module.murkholdExit !== null ? String(Module.murkholdExit) : null', 30,
                                'the automation script to end')
        if code != '0':
            raise Failure('the automation script of the second visit ended with exit code ' + code)
        desktop_and_touch(base, out)

        # What the game logged: a clip it could not decode (the Ogg music) or a failed load fails the test.
        bad = [line for line in browser.console if 'cannot' in line or 'exception' in line]
        if bad:
            raise Failure('the page logged: ' + ' | '.join(bad[:5]))
        if os.environ.get('MURKHOLD_SMOKE_VERBOSE'):
            print('\n'.join('  page: ' + line for line in browser.console))
        print('web smoke: passed (splash, menu, level 1 by touch and keys, %d colours on screen, '
              'settings kept, script run; touch controls on a touch screen only, the desktop by mouse and '
              'keys); screenshots in %s' % (colours, out))
        return 0
    except Failure as e:
        print('web smoke: FAILED: %s' % e, file=sys.stderr)
        for line in browser.console[-30:]:
            print('  page: ' + line, file=sys.stderr)
        try:
            with open(os.path.join(out, 'failure.png'), 'wb') as f:
                f.write(browser.screenshot())
            print('  screenshot of the failure: ' + os.path.join(out, 'failure.png'), file=sys.stderr)
        except Exception:
            pass
        return 1
    finally:
        browser.close()
        httpd.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


LOAD_STEPS = [  # (name, what it is): the marks of one load, in the order they happen
    ('index.js', 'the page\'s script downloaded'),
    ('index.wasm', 'the code downloaded'),
    ('index.data', 'the assets downloaded'),
    ('codeReady', 'the code compiled and instantiated'),
    ('preRun', 'the runtime starts (code and page ready)'),
    ('main', 'main() begins (assets and saved data in place)'),
    ('frameStart', 'main() has set up the game, the first frame begins'),
    ('firstFrame', 'the first frame drawn'),
]


def load_marks(browser):
    """The times (ms since navigation) of one load's steps: the page's own marks and the browser's
    resource timings of the downloads."""
    return browser.eval('''(function () {
        var marks = Object.assign({}, Module.murkholdTimes);
        performance.getEntriesByType('resource').forEach(function (e) {
          var name = e.name.split('/').pop().split('?')[0];
          if (/^index\\.(js|wasm|data)$/.test(name)) marks[name] = e.responseEnd;
        });
        return marks;
      })()''')


def level_frames(browser, base, width, height, seconds=5):
    """Frame times and the game's own time per frame in the 64 x 64 level (Arcade 6) at a page size."""
    browser.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                 mobile=False)
    url = base + 'index.html?--map=Arcade&--hero=Warrior&--level=6&size=%dx%d' % (width, height)
    browser.send('Page.navigate', url=url)
    browser.wait_for('location.search.indexOf("size=%dx%d") >= 0 && typeof Module !== "undefined" && '
                     'Module.murkholdFirstFrame' % (width, height), 60, 'the first frame')
    Game(browser).expect_scene('GameScene')
    time.sleep(1)
    browser.eval('Module.murkholdFrameTimes.length = 0; Module.murkholdFrameWork.length = 0')
    time.sleep(seconds)
    return browser.eval('[Module.murkholdFrameTimes, Module.murkholdFrameWork]')


def first_visit(browser, base, marks):
    """A first visit to the main menu (nothing of the site cached); its load steps go to MARKS."""
    browser.send('Page.navigate', url=base + 'index.html?--scene=MainMenuScene')
    browser.wait_for('location.search.indexOf("MainMenuScene") >= 0 && typeof Module !== "undefined" && '
                     'Module.murkholdFirstFrame', 60, 'the first frame')
    marks.append(load_marks(browser))


def print_loads(title, loads):
    first = [m['firstFrame'] for m in loads]
    print('%s: median %.0f ms (runs: %s)' % (title, statistics.median(first), ', '.join('%.0f' % x for x in first)))
    for name, what in LOAD_STEPS:
        values = [m[name] for m in loads if name in m]
        if values:
            print('  %-10s median %6.0f ms  %s' % (name, statistics.median(values), what))


def bench(build, runs):
    """Each run starts Chromium twice on fresh profiles. Once straight onto the game: that load pays
    for the browser's own first frame and its first WebGL context as well. Once onto a blank page
    first, as a player's browser that is open already, then the game; in that browser the menu's and
    the 64 x 64 level's frame times at two page sizes."""
    httpd, base = serve(build)
    cold, warm, menu_frames = [], [], []
    levels = {(1280, 720): ([], []), (640, 360): ([], [])}
    try:
        for _ in range(runs):
            for started in (False, True):
                profile = tempfile.mkdtemp(prefix='murkhold-web-bench-')
                browser = Browser(profile, touch=False)
                try:
                    if not started:
                        first_visit(browser, base, cold)
                        continue
                    browser.send('Page.navigate', url='data:text/html,<body style="background:#222">open')
                    time.sleep(1)
                    browser.screenshot()  # a frame drawn and shown
                    first_visit(browser, base, warm)
                    time.sleep(3)
                    menu_frames.append(statistics.median(browser.eval('Module.murkholdFrameTimes.slice(-120)')))
                    for size, (frames, work) in levels.items():
                        got = level_frames(browser, base, *size)
                        frames.extend(got[0])
                        work.extend(got[1])
                finally:
                    browser.close()
                    shutil.rmtree(profile, ignore_errors=True)
    finally:
        httpd.shutdown()
    print_loads('first visit to the first menu frame, the browser open already', warm)
    print_loads('the same with the browser just started', cold)
    print('menu frame time: median %.2f ms' % statistics.median(menu_frames))
    for (width, height), (frames, work) in levels.items():
        frames = sorted(frames)
        slow = sum(1 for t in frames if t > 1000 / 50)  # frames that missed 50 fps
        print('64 x 64 level at %d x %d: frame time median %.2f ms, 95th percentile %.2f ms, %d of %d frames '
              "over 20 ms; the game's own work per frame median %.2f ms"
              % (width, height, statistics.median(frames), frames[int(len(frames) * 0.95)], slow, len(frames),
                 statistics.median(work)))
    return 0


def main():
    args = sys.argv[1:]
    runs = 0
    if args[:1] == ['--bench']:
        runs = int(args[1])
        args = args[2:]
    build = os.path.abspath(args[0] if args else os.path.join(ROOT, 'build-web'))
    if not os.path.exists(os.path.join(build, 'index.html')):
        print('web smoke: no web build in %s (scripts/web-build.sh)' % build, file=sys.stderr)
        return 1
    # The automation scripts the page fetches live beside it.
    out = os.path.join(build, 'smoke')
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(os.path.join(ROOT, 'tests', 'web')):
        shutil.copy(os.path.join(ROOT, 'tests', 'web', name), out)
    return bench(build, runs) if runs else smoke(build, out)


if __name__ == '__main__':
    sys.exit(main())
