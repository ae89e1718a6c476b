#!/usr/bin/env python3
"""Checks of the game as it is installed, run by ctest.

    check_install.py MODE --cmake CMAKE --build DIR --source DIR --app-id ID --version VERSION

layout  installs the build into a temporary prefix and checks where everything went: the
        executable, every asset, the desktop entry (desktop-file-validate), the icons in every
        size, the AppStream metainfo (appstreamcli validate, offline), the manual page and the
        package documents.
run     installs into a temporary prefix and starts the installed executable headless from there,
        with no asset folder named, so it finds its assets through the installed path; it must
        reach the main menu, draw it as the build does and keep its records in the XDG data
        folder. Then the command the desktop entry names must reach the menu in a real window
        under Xvfb.
window  starts the built game in a real window under Xvfb three times: the window must come back
        with the size, place and fullscreen state it had, kept in its own file.
"""
import argparse
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ICON_SIZES = [16, 32, 48, 64, 128, 256, 512]
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
    return ok


def run(cmd, **kwargs):
    return subprocess.run([str(c) for c in cmd], capture_output=True, text=True, **kwargs)


def install(args, prefix):
    r = run([args.cmake, "--install", args.build, "--prefix", prefix])
    if r.returncode != 0:
        sys.exit(f"cmake --install failed:\n{r.stdout}{r.stderr}")


def png_size(path):
    head = path.read_bytes()[:26]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip("[]")
        elif "=" in line and group == "Desktop Entry":
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def readme_options(source):
    """The options of the README's command-line table, as they are written there."""
    text = (source / "README.md").read_text(encoding="utf-8")
    section = text.split("## Command line", 1)[1].split("\n### ", 1)[0]
    return re.findall(r"^\| `(--[a-z-]+)", section, re.M)


def check_layout(args, prefix):
    share = prefix / "share"
    exe = prefix / "bin" / "murkhold"
    check(exe.is_file() and os.access(exe, os.X_OK), "bin/murkhold is not an installed executable")

    # Every asset of the build, the same bytes, in share/murkhold/assets.
    built, installed = args.build / "assets", share / "murkhold" / "assets"
    files = [p for p in built.rglob("*") if p.is_file()]
    check(len(files) > 100, f"the build's asset folder {built} looks empty")
    missing = [str(p.relative_to(built)) for p in files
               if not (installed / p.relative_to(built)).is_file()
               or (installed / p.relative_to(built)).stat().st_size != p.stat().st_size]
    check(not missing, f"assets not installed (or different): {missing[:5]}")

    # The menu entry: valid, naming the installed executable and the installed icon.
    desktop = share / "applications" / f"{args.app_id}.desktop"
    if check(desktop.is_file(), f"no desktop entry {desktop}"):
        r = run(["desktop-file-validate", desktop])
        check(r.returncode == 0 and not r.stdout.strip(), f"desktop-file-validate: {r.stdout}{r.stderr}")
        entry = desktop_entry(desktop)
        command = entry.get("Exec", "").split(" ")[0]
        check((prefix / "bin" / command).is_file(), f"the entry starts {command!r}, which is not in bin/")
        check(entry.get("Icon") == args.app_id, f"the entry's icon is {entry.get('Icon')!r}")

    # The icon in every size the theme asks for, and the scalable one.
    for size in ICON_SIZES:
        icon = share / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{args.app_id}.png"
        if check(icon.is_file(), f"no {size} px icon {icon}"):
            check(png_size(icon) == (size, size), f"{icon} is {png_size(icon)}, not {size} x {size}")
    svg = share / "icons" / "hicolor" / "scalable" / "apps" / f"{args.app_id}.svg"
    if check(svg.is_file(), f"no scalable icon {svg}"):
        root = ET.parse(svg).getroot()
        check(root.tag == "{http://www.w3.org/2000/svg}svg" and root.get("viewBox"), f"{svg} is no SVG image")
        check(len(root) > 3, f"{svg} draws nothing")

    # The software centres' metadata: valid offline, about this version, its screenshots ours.
    metainfo = share / "metainfo" / f"{args.app_id}.metainfo.xml"
    if check(metainfo.is_file(), f"no metainfo {metainfo}"):
        r = run(["appstreamcli", "validate", "--no-net", "--strict", "--no-color", metainfo])
        check(r.returncode == 0, f"appstreamcli validate: {r.stdout}{r.stderr}")
        r = run(["appstreamcli", "validate-tree", "--no-net", "--no-color", prefix])
        check(r.returncode == 0, f"appstreamcli validate-tree: {r.stdout}{r.stderr}")
        root = ET.parse(metainfo).getroot()
        check(root.findtext("id") == args.app_id, f"the metainfo's id is {root.findtext('id')!r}")
        check(root.findtext("launchable") == f"{args.app_id}.desktop", "the metainfo launches another entry")
        releases = root.findall("releases/release")
        check(releases and releases[0].get("version") == args.version,
              f"the newest release notes are not for version {args.version}")
        shots = [Path(i.text.strip()).name for i in root.iter("image")]
        check(shots, "the metainfo has no screenshots")
        for shot in shots:
            check((args.source / "docs" / "screenshots" / shot).is_file(),
                  f"screenshot {shot} is not one of docs/screenshots")

    # The manual page, from the README: every option there, and no complaint from man.
    page = share / "man" / "man6" / "murkhold.6.gz"
    if check(page.is_file(), f"no manual page {page}"):
        text = gzip.decompress(page.read_bytes()).decode("ascii")
        check(text.startswith(".TH MURKHOLD 6 "), "the manual page has no .TH MURKHOLD 6 header")
        options = readme_options(args.source)
        check(len(options) > 10, f"the README's options table was not found ({options})")
        for option in options:
            check(f"\\fB{option.replace('-', chr(92) + '-')}\\fR" in text, f"the manual page lacks {option}")
        if shutil.which("man"):
            r = run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=dict(os.environ, MANWIDTH="80"))
            check(r.returncode == 0 and not r.stderr.strip(), f"man --warnings: {r.stderr}")

    doc = share / "doc" / "murkhold"
    check((doc / "copyright").is_file(), "no share/doc/murkhold/copyright")
    if check((doc / "changelog.gz").is_file(), "no share/doc/murkhold/changelog.gz"):
        first = gzip.decompress((doc / "changelog.gz").read_bytes()).decode("utf-8").splitlines()[0]
        check(first.startswith(f"murkhold ({args.version}) "), f"the changelog starts {first!r}")


MENU_SCRIPT = """expect-scene SplashScene
wait 2.1
expect-scene MainMenuScene
expect-object BtnPlay
click SoundToggle
frames 2
"""


def check_run(args, prefix):
    work = prefix / "work"
    work.mkdir()
    (work / "menu.txt").write_text(MENU_SCRIPT)
    env = {k: v for k, v in os.environ.items() if k != "MURKHOLD_ASSETS"}
    env.update(HOME=str(prefix / "home"), XDG_DATA_HOME=str(prefix / "xdg"))

    def start(exe, shot, data=None):
        cmd = [exe, "--headless", "--seed", "1", "--script", "menu.txt", "--screenshot", shot]
        r = run(cmd + (["--data-dir", data] if data else []), cwd=work, env=env, timeout=90)
        check(r.returncode == 0, f"{exe} did not reach the menu (exit {r.returncode}):\n{r.stdout}{r.stderr}")
        # A missing asset is only a log line, so the log tells whether the assets were found.
        missing = [l for l in (r.stdout + r.stderr).splitlines() if "cannot find" in l or l.startswith("error:")]
        check(not missing, f"{exe} missed assets: {missing[:5]}")

    start(prefix / "bin" / "murkhold", "installed.png")
    # The same menu, frame for frame, as the game run from its build folder draws.
    start(args.build / "murkhold", "built.png", data=prefix / "built-data")
    installed, built = work / "installed.png", work / "built.png"
    check(installed.is_file() and png_size(installed) == (1280, 720), "no 1280 x 720 screenshot of the menu")
    check(installed.is_file() and built.is_file() and installed.read_bytes() == built.read_bytes(),
          "the installed game draws another menu than the build's")

    records = prefix / "xdg" / "murkhold"
    check((records / "Settings.dat").is_file(),
          f"the settings were not kept in the XDG data folder: {sorted(p.name for p in records.glob('*'))}")
    check(not (records / "Window.txt").exists(), "a headless run remembered a window")

    # As the application menu starts it: the command of the desktop entry, found on the PATH, in a
    # real window (Xvfb).
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is not installed (scripts/install-deps.sh installs it)")
    command = desktop_entry(prefix / "share" / "applications" / f"{args.app_id}.desktop").get("Exec", "").split()
    exe = shutil.which(command[0], path=str(prefix / "bin")) if command else None
    if not check(exe, f"the desktop entry's command {command} is not in the installed bin/"):
        return
    window_env = dict(env, PATH=f"{prefix / 'bin'}:{env.get('PATH', '')}")
    window_env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    r = run(["xvfb-run", "-a", "-s", "-screen 0 1600x900x24"] + command +
            ["--script", "menu.txt", "--screenshot", "window.png"], cwd=work, env=window_env, timeout=90)
    check(r.returncode == 0, f"the menu entry's command did not reach the menu in a window:\n{r.stdout}{r.stderr}")
    missing = [l for l in (r.stdout + r.stderr).splitlines() if "cannot find" in l or l.startswith("error:")]
    check(not missing, f"the windowed game missed assets: {missing[:5]}")
    check(png_size(work / "window.png") == (1280, 720) if (work / "window.png").exists() else False,
          "no 1280 x 720 screenshot of the menu in its window")
    check((records / "Window.txt").is_file(), "the window was not remembered in the XDG data folder")
    check(not (prefix / "home" / ".local").exists(), "the game wrote to ~/.local despite XDG_DATA_HOME")


def check_window(args, prefix):
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is not installed (scripts/install-deps.sh installs it)")
    exe = args.build / "murkhold"
    data = prefix / "data"
    state = data / "Window.txt"

    # X11 and SDL's video driver keep some memory until the process ends; a sanitizer build's leak
    # report of theirs would fail the run.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))

    def start(*extra, screenshot=None):
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1600x900x24", exe, "--data-dir", data, "--frames", "5"]
        if screenshot:
            cmd += ["--screenshot", screenshot]
        r = run(cmd + list(extra), timeout=60, env=env)
        check(r.returncode == 0, f"the windowed run failed ({r.returncode}): {r.stdout}{r.stderr}")

    # The player's settings, made by a headless run that switches the sound off: the window runs must
    # leave them as they are.
    (prefix / "menu.txt").write_text(MENU_SCRIPT)
    r = run([exe, "--headless", "--data-dir", data, "--script", prefix / "menu.txt"], timeout=60, env=env)
    settings = data / "Settings.dat"
    check(r.returncode == 0 and settings.is_file(), f"no settings to start from: {r.stdout}{r.stderr}")
    before = settings.read_bytes() if settings.is_file() else b""

    # A first run remembers the size it was given, placed by the system.
    start("--size", "900x500")
    if not check(state.is_file(), f"no {state} after a windowed run"):
        return
    check(state.read_text().splitlines()[0] == "size 900 500", f"remembered: {state.read_text()!r}")

    # The next run comes back as the file says (the player moved and resized it).
    state.write_text("size 1000 560\nposition 40 30\nfullscreen 0\n")
    start(screenshot=prefix / "window.png")
    check(png_size(prefix / "window.png") == (1000, 560), f"the window came back {png_size(prefix / 'window.png')}")
    check(state.read_text() == "size 1000 560\nposition 40 30\nfullscreen 0\n", f"then: {state.read_text()!r}")

    # Fullscreen comes back fullscreen, keeping the window's own size for leaving it.
    state.write_text("size 1000 560\nposition 40 30\nfullscreen 1\n")
    start(screenshot=prefix / "full.png")
    check(png_size(prefix / "full.png") == (1600, 900), f"fullscreen came back {png_size(prefix / 'full.png')}")
    check(state.read_text() == "size 1000 560\nposition 40 30\nfullscreen 1\n", f"then: {state.read_text()!r}")

    # The settings record is the game's alone: the window never wrote into it.
    check(settings.is_file() and settings.read_bytes() == before, "the windowed runs changed Settings.dat")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["layout", "run", "window"])
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="murkhold-install-") as tmp:
        prefix = Path(tmp)
        if args.mode != "window":
            install(args, prefix)
        {"layout": check_layout, "run": check_run, "window": check_window}[args.mode](args, prefix)
    for f in failures:
        print(f"FAIL: {f}")
    if failures:
        sys.exit(1)
    print(f"{args.mode}: all checks passed")


if __name__ == "__main__":
    main()
