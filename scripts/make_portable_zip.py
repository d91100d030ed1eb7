#!/usr/bin/env python3
"""Packs the portable Windows download: the given files, at the archive's
top, each dated SOURCE_DATE_EPOCH (in UTC) with fixed permissions and no
other times or owner, so that the same files give the same archive. Names
are stored in UTF-8 with the flag that says so, which Windows reads: the
guide's name is Chinese.
    SOURCE_DATE_EPOCH=SECONDS make_portable_zip.py OUT.zip FILE..."""

import os
import sys
import time
import zipfile
from pathlib import Path


def main():
    if len(sys.argv) < 3 or "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("usage: SOURCE_DATE_EPOCH=SECONDS make_portable_zip.py OUT.zip FILE...")
    # The archive format's dates start in 1980.
    date = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    out = Path(sys.argv[1])
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in sys.argv[2:]:
            path = Path(name)
            entry = zipfile.ZipInfo(path.name, date_time=date)
            entry.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if path.suffix == ".exe" else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, path.read_bytes(), compresslevel=9)


if __name__ == "__main__":
    main()
