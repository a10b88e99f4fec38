#!/usr/bin/env python3
"""Reads a dBase III table by hand, with nothing but the standard library, and prints it one
fact a line: "records N", "column NAME TYPE WIDTH" per field descriptor, and "value RECORD
NAME TEXT" for each value that is not blank (trailing blanks removed). Exits non-zero when the
header, the descriptors and the file size disagree."""

import struct
import sys


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 32:
        raise ValueError("shorter than a header")
    version, yy, mm, dd, count, header_len, record_len = struct.unpack_from("<BBBBIHH", data, 0)
    columns = []
    at = 32
    while data[at] != 0x0D:
        raw = data[at:at + 32]
        name = raw[:11].split(b"\0", 1)[0].decode("ascii")
        kind = chr(raw[11])
        width = raw[16]
        decimals = raw[17]
        columns.append({"name": name, "type": kind, "width": width, "decimals": decimals})
        at += 32
    if at + 1 != header_len:
        raise ValueError("header length %d, descriptors end at %d" % (header_len, at + 1))
    if 1 + sum(c["width"] for c in columns) != record_len:
        raise ValueError("record length %d does not match the fields" % record_len)
    if len(data) < header_len + count * record_len:
        raise ValueError("records missing")
    rows = []
    for r in range(count):
        start = header_len + r * record_len
        record = data[start:start + record_len]
        if record[0:1] not in (b" ", b"*"):
            raise ValueError("record %d has no deletion flag" % (r + 1))
        values = []
        offset = 1
        for c in columns:
            values.append(record[offset:offset + c["width"]].decode("utf-8").rstrip(" "))
            offset += c["width"]
        rows.append(values)
    if version != 0x03 or not (1 <= mm <= 12 and 1 <= dd <= 31):
        raise ValueError("version %#x, date %d/%d/%d" % (version, yy, mm, dd))
    return columns, rows


if __name__ == "__main__":
    try:
        columns, rows = read(sys.argv[1])
        lines = ["records %d" % len(rows)]
        for c in columns:
            lines.append("column %s %s %d" % (c["name"], c["type"], c["width"]))
        for number, values in enumerate(rows, 1):
            for c, v in zip(columns, values):
                if v:
                    lines.append("value %d %s %s" % (number, c["name"], v))
        # Bytes, whatever the locale says stdout is.
        sys.stdout.buffer.write("".join(line + "\n" for line in lines).encode("utf-8"))
    except (ValueError, IndexError, UnicodeDecodeError) as e:
        print("unreadable: %s" % e, file=sys.stderr)
        sys.exit(1)
