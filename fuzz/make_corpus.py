#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

    fuzz/make_corpus.py MKDEFS

MKDEFS is a built mkdefs (for example build/debug/tools/mkdefs/mkdefs); it
gives one realistic pair, and the other seeds are built here byte by byte,
each reaching one edge of the formats. The seeds are checked in; run this
again only to change them.
"""
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

DELETED, HIDDEN = 0xDEAD, 0xFADE


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


# --- Definitions files ------------------------------------------------------

def checksum(header):
    return sum(struct.unpack_from("<H", header, at)[0] for at in range(0, 256, 2) if at != 34) & 0xFFFF


def record(name, info_index=1, kind=0, status=0, flags=0x0001, length=100):
    rec = bytearray(96)
    struct.pack_into("<HHHHH", rec, 0, info_index, kind, 0x1234, status, flags)
    rec[12:12 + min(len(name), 22)] = name[:22]
    struct.pack_into("<H", rec, 66, length)
    return rec


def definitions(records, version=3, count=None, tail=b"", choice=b""):
    header = bytearray(256)
    header[0:len(choice)] = choice
    struct.pack_into("<I", header, 16, version)
    header[20:24] = bytes([15, 6]) + struct.pack("<H", 1994)
    struct.pack_into("<H", header, 36, len(records) if count is None else count)
    struct.pack_into("<H", header, 34, checksum(header))
    return bytes(header) + b"".join(bytes(r) for r in records) + tail


def definitions_seeds():
    write("fuzz_definitions", "header-only", definitions([]))
    write("fuzz_definitions", "short-header", definitions([])[:100])
    write("fuzz_definitions", "version-2", definitions([record(b"Arvo")], version=2))
    write("fuzz_definitions", "marks-and-kinds", definitions([
        record(b"Zeta", 1, 0), record(b"Bexa", 2, 2, flags=0x8013), record(b"Dron", 3, 3),
        record(b"Gone", 4, 0, DELETED), record(b"Hide", 5, 0, HIDDEN), record(b"Fumo", 0x0F80, 1),
        record(b"Arvo", 6, 1, flags=0x7F0F)], count=40, tail=b"partial record"))
    write("fuzz_definitions", "same-name-twice", definitions(
        [record(b"Kavor", 1), record(b"Other", 2), record(b"Kavor", 3, 2)], choice=b"\x00\x00"))
    write("fuzz_definitions", "full-name-field", definitions(
        [record(b"ABCDEFGHIJKLMNOPQRSTUV"), record(b"ABCDEFGHIJKLMNOPQRSTU")], choice=b"\x00\x01"))
    write("fuzz_definitions", "terminator-index", definitions(
        [record(b"Before", 1), record(b"Ends", 0xFFFF), record(b"After", 2)]))
    # A name from the header's own bytes, too long for any record.
    header_name = definitions([record(b"Arvo")], choice=b"\x80")
    header_name = header_name[:38] + b"X" * 30 + header_name[68:]
    write("fuzz_definitions", "long-name-from-header", header_name)


# --- Information files --------------------------------------------------------

def information(texts, width=2, unit=1, limit=None, base=None, mark=0, entries=None):
    count = len(texts)
    table_size = count * max(width, 0)
    table = bytearray(table_size)
    body = b""
    record_base = 192 + table_size if base is None else base
    for i, (aliases, comment) in enumerate(texts):
        value = len(body) if entries is None else entries[i]
        if width == 4:
            struct.pack_into("<I", table, 4 * i, value)
        elif width >= 2:
            struct.pack_into("<H", table, width * i, value & 0xFFFF)
        body += aliases + b"\0" + comment + b"\0"
    header = bytearray(64)
    struct.pack_into("<HHIhH", header, 0, mark, count - 1 if limit is None else limit, record_base, unit, width)
    return bytes(128) + bytes(header) + bytes(table) + body


def information_seeds():
    texts = [(b"", b""), (b"Arvo-A", b"A program virus."), (b"B" * 40, b"C" * 301), (b"D" * 41, b"long aliases"),
             (b"Eska", b"E" * 302), (b"\x80\x81\x82", b"\xe1\xe2 OEM")]
    write("fuzz_information", "six-records", information(texts))
    write("fuzz_information", "wide-entries", information(texts, width=4))
    write("fuzz_information", "limit-one", information(texts, limit=1))
    write("fuzz_information", "format-mark", information(texts, mark=1))
    write("fuzz_information", "width-344", information(texts[:2], width=344))
    write("fuzz_information", "cut-at-150", information(texts)[:150])
    # The index header's unit of -1 walks backwards from recordBase.
    write("fuzz_information", "negative-unit", information(texts[:2], unit=-1, base=400, entries=[0, 0]))
    # recordBase 0xFFFFFFFF: a position of -1, beyond any file; its texts
    # are empty. (Once read from wherever the file position happened to be.)
    write("fuzz_information", "position-minus-one",
          information([(b"", b"")] * 2, width=0, unit=-1, base=0xFFFFFFFF))


# --- Reports -------------------------------------------------------------------

def reports_seeds():
    # Options byte (macFlag, userValue's high word, category selected), check
    # states, then NUL-separated texts: caption, then the list dialog's
    # category, column caption and lines, which the information dialog reads
    # as its labels and values.
    def seed(options, checks, texts):
        return bytes([options, checks]) + b"\0".join(texts)

    info_texts = [b"Virus Information", b"Virus Name:", b"Arvo", b"Aliases:", b"Arvo-A", b"Infects:", b".COM Files",
                  b"Likelihood:", b"Common", b"Length:", b"1200 bytes", b"Characteristics", b"Memory Resident",
                  b"Size Stealth", b"Full Stealth", b"Triggered Event", b"Encrypting", b"Polymorphic", b"Mac Virus",
                  b"Comments"]
    words = (b"Spreads through shared floppy disks and  waits for the thirteenth of the month " * 4).strip()
    write("fuzz_reports", "template-texts", seed(0x08, 0x15, info_texts + [b"A short comment."]))
    write("fuzz_reports", "wrapped-comment", seed(0x08, 0x2A, info_texts + [b" " + words]))
    write("fuzz_reports", "macintosh", seed(0x09, 0x40, info_texts + [b"x" * 70]))
    write("fuzz_reports", "word-longer-than-a-line", seed(0x00, 0x7F, info_texts + [b"y" * 150 + b" z"]))
    write("fuzz_reports", "list-lines", seed(0x08, 0, [b"Virus List", b"All Viruses", b"Infects", b"Arvo\tPrograms",
                                                      b"Bexa\tBoot/Programs", b"no tab here", b"\tempty name",
                                                      b"two\ttabs\tin it"]))
    write("fuzz_reports", "long-caption", seed(0x00, 0, [b"C" * 69, b"", b"I" * 300]))
    write("fuzz_reports", "empty-lines-only", seed(0x08, 0, [b"Virus List", b"All Viruses", b"Infects", b"", b""]))


# --- Dialog sessions -------------------------------------------------------------

KEYS = ["Tab", "Shift+Tab", "Enter", "Esc", "Space", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",
        "PgDn", "Backspace", "Delete", "F1", "F4", "Alt+Down", "Alt+S", "Alt+V", "Alt+I", "Alt+P", "Alt+D",
        "Alt+H", "Alt+R", "Alt+N", "Alt+Y", "Alt+C", "Alt+F"]
TYPABLE = "abcdekvyzABZ"
# Visible controls of the Virus List, in window order.
OK, CANCEL, INFO, PRINT, DELETE, HELP, SELECTOR = 7, 8, 9, 10, 11, 12, 1


# The first byte of an action: 0 click a control, 1 click a line, 2 double
# click a line, 3 click a cell, 4 type a letter, 5 to 7 press a key.
CLICK_CONTROL, CLICK_LINE, DOUBLE_CLICK_LINE, TYPE, KEY = 0, 1, 2, 4, 5


def key(name):
    return bytes([KEY, KEYS.index(name)])


def click(control):
    return bytes([CLICK_CONTROL, control])


def line(row, twice=False):
    return bytes([DOUBLE_CLICK_LINE if twice else CLICK_LINE, row])


def type_text(text):
    return b"".join(bytes([TYPE, TYPABLE.index(c)]) for c in text)


def dialogs_seeds():
    mac_all, password = 0x01, 0x04
    write("fuzz_dialogs", "delete-then-ok", bytes([mac_all]) + line(1) + click(DELETE) + key("Enter") + click(OK))
    write("fuzz_dialogs", "delete-empty-name-then-ok", bytes([mac_all]) + click(DELETE) + key("Enter") + click(OK))
    write("fuzz_dialogs", "delete-twice-then-cancel",
          bytes([mac_all]) + line(2) + click(DELETE) + key("Enter") + click(DELETE) + key("Enter") + click(CANCEL))
    write("fuzz_dialogs", "both-arvo-records-then-ok",
          bytes([mac_all]) + line(1) + click(DELETE) + key("Enter") + line(1) + click(DELETE) + key("Enter") + click(OK))
    write("fuzz_dialogs", "category-then-delete",
          bytes([0]) + key("Alt+S") + key("Down") + key("Down") + line(0) + click(DELETE) + key("Enter")
          + key("Home") + line(0) + click(DELETE) + key("Enter") + click(OK))
    write("fuzz_dialogs", "password-then-delete",
          bytes([mac_all | password]) + line(3) + click(DELETE) + type_text("a") + key("Enter") + key("Enter")
          + click(OK))
    write("fuzz_dialogs", "wrong-password",
          bytes([mac_all | password]) + line(3) + click(DELETE) + type_text("zz") + key("Enter") + click(DELETE)
          + click(OK))
    write("fuzz_dialogs", "information-steps",
          bytes([2]) + line(2, twice=True) + key("Alt+N") + key("Alt+N") + key("Alt+P") + key("Alt+H") + key("Esc")
          + key("Esc"))
    write("fuzz_dialogs", "print-to-file-twice",
          bytes([mac_all]) + click(PRINT) + key("Alt+F") + key("Enter") + click(PRINT) + key("Alt+F") + key("Enter")
          + key("Enter") + click(INFO) + key("Alt+R") + key("Alt+F") + key("Enter"))
    write("fuzz_dialogs", "help-everywhere",
          bytes([mac_all]) + key("F1") + key("Esc") + click(HELP) + key("Esc") + click(DELETE) + key("Alt+H")
          + key("Esc") + key("Esc"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as tmp:
        defs, info = os.path.join(tmp, "sample.dat"), os.path.join(tmp, "sample.inf")
        subprocess.run([sys.argv[1], "--count", "12", "--seed", "7", defs, info], check=True)
        with open(defs, "rb") as f:
            write("fuzz_definitions", "mkdefs-12", f.read())
        with open(info, "rb") as f:
            write("fuzz_information", "mkdefs-12", f.read())
    definitions_seeds()
    information_seeds()
    reports_seeds()
    dialogs_seeds()


if __name__ == "__main__":
    main()
