#!/usr/bin/env python3
"""The package's changelog, in Debian's format, from the release notes of the AppStream metainfo,
so the notes are written once.

    packaging/changelog.py METAINFO.xml PACKAGE "NAME <EMAIL>" OUT.gz

Each <release> becomes one entry, newest first: its description's paragraphs and list items as
the entry's points. Written gzip-compressed without a time stamp, so builds are reproducible.
"""
import datetime
import gzip
import sys
import textwrap
import xml.etree.ElementTree as ET
from pathlib import Path


def text(element):
    return " ".join("".join(element.itertext()).split())


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: changelog.py METAINFO.xml PACKAGE 'NAME <EMAIL>' OUT.gz")
    metainfo, package, maintainer, out = Path(sys.argv[1]), sys.argv[2], sys.argv[3], Path(sys.argv[4])
    releases = ET.parse(metainfo).getroot().findall("releases/release")
    if not releases:
        sys.exit(f"changelog.py: {metainfo}: no <release> entries")
    entries = []
    for release in releases:
        version, date = release.get("version"), release.get("date")
        if not version or not date:
            sys.exit(f"changelog.py: {metainfo}: a <release> without its version or date")
        day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        points = [text(e) for e in release.findall("description/*") if e.tag == "p"]
        points += [text(li) for li in release.findall("description/ul/li")]
        if not points:
            sys.exit(f"changelog.py: {metainfo}: release {version} has no notes")
        lines = [f"{package} ({version}) unstable; urgency=medium", ""]
        for point in points:
            lines += textwrap.wrap(point, 78, initial_indent="  * ", subsequent_indent="    ")
        lines += ["", f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}"]
        entries.append("\n".join(lines) + "\n")
    tmp = out.with_name(out.name + ".tmp")
    with open(tmp, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as gz:
        gz.write("\n".join(entries).encode("utf-8"))
    tmp.replace(out)


if __name__ == "__main__":
    main()
