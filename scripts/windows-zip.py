#!/usr/bin/env python3
"""Packs files into a zip that depends on their names and bytes alone: each entry has the given
date, ordinary permissions and no extra fields, so the same files give the same zip anywhere.
    windows-zip.py <zip> <date YYYY-MM-DD> <folder> <path in folder>..."""
import os
import sys
import zipfile


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    output, date, folder, names = argv[1], argv[2], argv[3], argv[4:]
    year, month, day = (int(part) for part in date.split("-"))
    with zipfile.ZipFile(output + ".new", "w", zipfile.ZIP_DEFLATED) as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, (year, month, day, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            with open(os.path.join(folder, name), "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)
    os.replace(output + ".new", output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
