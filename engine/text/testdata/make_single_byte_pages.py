#!/usr/bin/env python3
"""Writes single_byte_pages.inc: the characters of the bytes 0x80 to 0xFF
of every single-byte code page a drawing may name, as Python's codecs
(made from the Unicode consortium's mapping files) read them. A byte a
page leaves undefined is the character of its number (U+0080 to U+00FF),
as the run reads it, except the characters Windows added after the mapping
files were made (LATE), which Windows and the run read as Windows does.

    python3 make_single_byte_pages.py > single_byte_pages.inc
"""

PAGES = [874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258,
         437, 850, 852, 855, 857, 860, 861, 862, 863, 864, 865, 866, 869]


LATE = {(1255, 0xCA): 0x05BA}


def character(page, byte):
    if (page, byte) in LATE:
        return LATE[(page, byte)]
    try:
        text = bytes([byte]).decode("cp%d" % page)
    except UnicodeDecodeError:
        return byte
    return ord(text) if len(text) == 1 else windows_1252(byte)


print("// Made by make_single_byte_pages.py; do not edit.")
print("struct SingleBytePage { unsigned code_page; char32_t high[128]; };")
print("const SingleBytePage kSingleBytePages[] = {")
for page in PAGES:
    codes = ", ".join("0x%04X" % character(page, b) for b in range(0x80, 0x100))
    print("    {%d, {%s}}," % (page, codes))
print("};")
