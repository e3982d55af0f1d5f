#!/usr/bin/env python3
"""Writes the seed corpora of the palette fuzz targets: small files in each format, made from the formats'
published layouts, in the shapes the readers know (third-party files and the program's own marks)."""
import io
import pathlib
import struct
import zipfile

import zlib

top = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = top / f"{target}_palette"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


write("gpl", "plain", "GIMP Palette\nName: Erde\nColumns: 4\n# c\n255   0   0\tRot\n  0 128 255  Blau\n1 2 3\n")
write("gpl", "bom_crlf", "\ufeffGIMP Palette\r\nName: Grün\r\n1 2 3\tMühle\r\n\r\n")
write("gpl", "own", "GIMP Palette\nName: T\nColumns: 3\n# Tessora-Eintrag: K | P%7C | N%25\n"
      "  1   2   3\tN (1)\n  4   5   6\tN (2)\n  7   8   9\tN (3)\n")


def ase_name(text):
    units = text.encode("utf-16-be")
    return struct.pack(">H", len(units) // 2 + 1) + units + b"\0\0"


def ase_block(kind, body):
    return struct.pack(">HI", kind, len(body)) + body


def ase_colour(name, model, values, kind=2):
    return ase_block(1, ase_name(name) + model + b"".join(struct.pack(">f", v) for v in values) +
                     struct.pack(">H", kind))


def ase(blocks):
    return b"ASEF\0\1\0\0" + struct.pack(">I", len(blocks)) + b"".join(blocks)


write("ase", "models", ase([ase_block(0xC001, ase_name("Gruppe")), ase_colour("R", b"RGB ", [1, 0.5, 0]),
                            ase_colour("C", b"CMYK", [0, 1, 1, 0.5], 1), ase_colour("G", b"Gray", [0.5], 0),
                            ase_colour("L", b"LAB ", [0.54, 80.8, 69.9]), ase_block(0xC002, b"")]))
write("ase", "own", ase([ase_block(0xC001, ase_name("K / P / N")), ase_colour("N (1)", b"RGB ", [0, 0, 0]),
                         ase_colour("N (2)", b"RGB ", [1, 1, 1]), ase_colour("N (3)", b"RGB ", [0.5, 0.5, 0.5]),
                         ase_block(0xC002, b"")]))

soc_head = ('<?xml version="1.0" encoding="UTF-8"?>\n<ooo:color-table '
            'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
            'xmlns:ooo="http://openoffice.org/2004/office" xmlns:tessora="urn:x-tessora:farbfundus:1">\n')
write("soc", "plain", soc_head + '<draw:color draw:name="Grün &amp; Blau" draw:color="#00ff7f"/>\n'
      '<draw:color draw:name="" draw:color="#000000"/>\n</ooo:color-table>\n')
own = "".join(f'<draw:color draw:name="N ({i})" draw:color="#0{i}0000" tessora:kategorie="K" '
              f'tessora:palette="P%25" tessora:name="N" tessora:farbe="{i}"/>\n' for i in (1, 2, 3))
write("soc", "own", soc_head + own + "</ooo:color-table>\n")
# Nesting far past the readers' bound: refused at the first level too deep. A Latin-1 file: refused at its declaration.
write("soc", "too_deep", soc_head + "<a>\n" * 2000 + "</a>" * 2000 + "</ooo:color-table>\n")
write("soc", "latin1", (soc_head.replace("UTF-8", "ISO-8859-1") + '<draw:color draw:name="Grün" draw:color="#000000"/>'
                        "</ooo:color-table>\n").encode("latin-1"))

write("css", "forms", ":root {\n  --brand-red: #f00; /* rot */\n  --b: rgb(0 128 255 / 50%);\n"
      "  --p: rgba(100%, 50%, 0%, .5);\n  --h: hsl(120deg 100% 25%);\n  --k: #abcd;\n}\n.a:hover { color: #fff }\n")
write("css", "scss", "// c\n$accent: #0f0 !default;\n$map: (a: #000, b: #fff);\n.a { &:hover { x: y; } }\n")
write("scss", "variables", "// c\n$accent: #0f0 !default;\n$map: (a: #000, b: #fff);\n.a { &:hover { x: y; } }\n")
write("scss", "own", "// Tessora-Eintrag: K | P | N\n$N-1: #010203;\n$N-2: #040506;\n$N-3: #070809;\n")
write("css", "own", ":root {\n  /* Tessora-Eintrag: K | P | N */\n  --N-1: #010203;\n  --N-2: #040506;\n"
      "  --N-3: #070809;\n}\n")

write("json", "entries", '[\n  {"kategorie": "a\\"b", "palette": "\\n", "name": "%", "farbe1": "300,0,0", '
      '"farbe2": "\\u00e4\\ud83c\\udfa8", "farbe3": ""}\n]\n')
write("json", "single", '{"farbe3":"1","farbe2":"2","farbe1":"3","name":"n","palette":"p","kategorie":"k"}')

write("csv", "entries", "\ufeffkategorie,palette,name,farbe1,farbe2,farbe3\r\n"
      'a,"b,c","d ""e""\r\nf",1,2,3\r\n\r\n" x ",,,,,""\nÜ,ß,日本,abc,300,\n')
# Stored values that are no clean text, as marks: NULL, numbers, a blob, texts with bytes that are not UTF-8, a
# clean text that would read as a mark, and a field that only starts like one.
write("csv", "marks", "kategorie,palette,name,farbe1,farbe2,farbe3\r\n"
      "\x10null,\x10zahl:-42,\x10zahl:1.5,\x10zahl:-inf,\x10blob:00FF,\x10blob:\r\n"
      '\x10text:Gr\\xFCn,"\x10text:\\\\x""a,\\xED\\xA0\\x80",\x10text:\x10null,\x10nullig,\x10zahl:2.0,\r\n')
write("json", "marks", '[\n  {"kategorie": null, "palette": {"zahl": "-42"}, "name": {"zahl": "1.5"}, '
      '"farbe1": {"zahl": "-inf"}, "farbe2": {"blob": "00FF"}, "farbe3": {"blob": ""}},\n'
      '  {"kategorie": {"text": "Gr\\\\xFCn"}, "palette": {"text": "\\\\\\\\x\\"a,\\\\xED\\\\xA0\\\\x80"}, '
      '"name": "\\u0010null", "farbe1": {"text": "\\u0010null"}, "farbe2": {"zahl": "2.0"}, "farbe3": ""}\n]\n')

write("jasc", "plain", "JASC-PAL\n0100\n2\n255 0 0\n0 128 255\n")
write("jasc", "bom_crlf", "\ufeffJASC-PAL\r\n0100\r\n1\r\n1\t2  3\r\n\r\n")


def riff_chunk(kind, body):
    return kind + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def riff(chunks):
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"PAL " + chunks


write("riff", "plain", riff(riff_chunk(b"data", struct.pack("<HH", 0x0300, 2) + b"\xff\0\0\0\0\x80\xff\x04")))
write("riff", "other_chunks", riff(riff_chunk(b"offs", b"abc") + riff_chunk(b"data", struct.pack("<HH", 0x0300, 1) +
                                                                            b"\1\2\3\0")))

write("paintnet", "plain", "; paint.net Palette File\n; Kommentar\nFFFF0000\nff0080ff\n80000000\n")
write("paintnet", "own", "\ufeff; Palette: T\r\n; Tessora-Eintrag: K | P%7C | N%25\r\nFF010203\r\nFF040506\r\n"
      "FF070809\r\n")

write("hex", "plain", "#ff0000\nFF0000\n\n  #AbCdEf\t\n")
write("hex", "crlf", "\ufeff0080FF\r\n\r\n")


def aco_section(version, colours):
    out = struct.pack(">HH", version, len(colours))
    for space, values, name in colours:
        out += struct.pack(">5H", space, *values)
        if version == 2:
            units = name.encode("utf-16-be")
            out += struct.pack(">I", len(units) // 2 + 1) + units + b"\0\0"
    return out


aco_spaces = [(0, (65535, 32896, 0, 0), "Orange"), (1, (43690, 65535, 32896, 0), "HSB"),
              (2, (0, 65535, 65535, 65535), "Cyan"), (7, (5429, 8080, 6989, 0), "Lab"),
              (8, (2500, 0, 0, 0), "Grau"), (3, (1, 2, 3, 0), "Buch")]
write("aco", "spaces", aco_section(1, aco_spaces) + aco_section(2, aco_spaces))
aco_own = [(0, (i * 257, 0, 0, 0), f"K / P%2F / N ({i})") for i in (1, 2, 3)]
write("aco", "own", aco_section(1, aco_own) + aco_section(2, aco_own))
write("aco", "version_2", aco_section(2, [(0, (0, 0, 65535, 0), "Blau 🎨")]))

act_table = bytes((i + c) & 0xFF for i in range(256) for c in range(3))
write("act", "full", act_table)
write("act", "counted", act_table + struct.pack(">HH", 5, 2))


def kpl(colorset):
    # Fixed member times, so that the seeds come out the same on every run.
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype", (2000, 1, 1, 0, 0, 0)), "application/x-krita-palette")
        member = zipfile.ZipInfo("colorset.xml", (2000, 1, 1, 0, 0, 0))
        member.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(member, colorset)
    return data.getvalue()


kpl_head = '<?xml version="1.0" encoding="UTF-8"?>\n<ColorSet name="Erde" columns="4" version="2.0">\n'
write("kpl", "models", kpl(kpl_head + '<ColorSetEntry name="R" spot="false" bitdepth="U8">'
                           '<RGB r="1" g="0.5" b="0"/></ColorSetEntry>\n<Group name="Druck" rows="1">\n'
                           '<ColorSetEntry name="C"><CMYK c="0" m="1" y="1" k="0.5"/></ColorSetEntry>\n'
                           '<ColorSetEntry name="L"><Lab L="54" a="80.8" b="69.9"/></ColorSetEntry>\n'
                           '<ColorSetEntry name="G"><Gray g="0.5"/></ColorSetEntry>\n</Group>\n</ColorSet>\n'))
own = "".join(f'<ColorSetEntry name="N ({i})"><RGB r="0.{i}" g="0" b="0"/></ColorSetEntry>' for i in (1, 2, 3))
write("kpl", "own", kpl(kpl_head + f'<Group name="K / P%2F / N">{own}</Group>\n</ColorSet>\n'))

scribus_head = '<?xml version="1.0" encoding="UTF-8"?>\n<SCRIBUSCOLORS Name="Druck">\n'
write("scribus", "forms", scribus_head + '<COLOR NAME="Orange" RGB="#ff8000"/>\n'
      '<COLOR NAME="Rot" CMYK="#00ffff00" Spot="1"/>\n<COLOR NAME="H" SPACE="RGB" R="0" G="128" B="255"/>\n'
      '<COLOR NAME="D" SPACE="CMYK" C="0" M="100" Y="100" K="50" Register="1"/>\n'
      '<COLOR NAME="L" SPACE="Lab" L="54" A="80.8" B="69.9"/>\n</SCRIBUSCOLORS>\n')
own = "".join(f'<COLOR NAME="N ({i})" RGB="#0{i}0000" TessoraEintrag="Tessora-Eintrag: K | P%7C | N" '
              f'TessoraFarbe="{i}"/>\n' for i in (1, 2, 3))
write("scribus", "own", scribus_head + own + "</SCRIBUSCOLORS>\n")
# A SPACE whose single channels are missing: its combined attribute gives the colour.
scribus_combined = (scribus_head + '<COLOR NAME="Black" SPACE="CMYK" CMYK="#000000ff" K="100"/>\n'
                    '<COLOR NAME="Blau" SPACE="RGB" RGB="#0000ff"/>\n</SCRIBUSCOLORS>\n')
write("scribus", "combined", scribus_combined)


def sbz(members):
    # Scribus's zipped colour sets: the sets as members, fixed member times as for KPL.
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        for name, text in members:
            member = zipfile.ZipInfo(name, (2000, 1, 1, 0, 0, 0))
            member.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(member, text)
    return data.getvalue()


write("sbz", "two_sets", sbz([("Druck.xml", scribus_combined), ("Eigen.xml", "<SCRIBUSCOLORS>" + own
                                                                   + "</SCRIBUSCOLORS>\n"), ("liesmich.txt", "x")]))


# The XML pieces targets read a first byte of their own (the tripel bit and the piece size) before the file. Their
# seeds: the files above, and the shapes that must read the same in any pieces or be refused alike.
def write_pieces(target, name, data, first=0x08):
    folder = top / f"{target}_xml_pieces"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes([first]) + data.encode())


for name in ("plain", "own"):
    write_pieces("soc", name, (top / "soc_palette" / name).read_bytes().decode())
for name in ("forms", "own"):
    write_pieces("scribus", name, (top / "scribus_palette" / name).read_bytes().decode())
own = "".join(f'<draw:color draw:name="N ({i})" draw:color="#0{i}0000" tessora:kategorie="K &lt;&#x41;&gt;" '
              f'tessora:palette="P%25" tessora:name="N" tessora:farbe="{i}"/>\n' for i in (1, 2, 3))
write_pieces("soc", "own_split", soc_head + own * 3 + "</ooo:color-table>\n", first=0x10)
write_pieces("soc", "comment_cdata", soc_head + "<!-- a > b -->" + own + "<![CDATA[ x ]]>\n</ooo:color-table>\n")
write_pieces("soc", "redeclared", soc_head + '<d:color xmlns:d="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
            'd:name="A" d:color="#102030"/><x xmlns:draw="urn:fremd"><draw:color draw:name="B" draw:color="#000000"/>'
            '</x>\n</ooo:color-table>\n', first=0x03)
write_pieces("soc", "gt_in_value", soc_head + '<draw:color draw:name="a>b>c" draw:color="#010203"/>'
            '<draw:color draw:name="&#62;" draw:color="#040506"/>\n</ooo:color-table>\n', first=0x05)
write_pieces("soc", "entity", soc_head + '<draw:color draw:name="&fremd;" draw:color="#010203"/>\n</ooo:color-table>')
write_pieces("soc", "twice", soc_head + '<draw:color draw:name="A" draw:name="B" draw:color="#010203"/>'
            '</ooo:color-table>')
write_pieces("soc", "unbound", soc_head + '<draw:color x:name="A" draw:color="#010203"/></ooo:color-table>')
write_pieces("soc", "short_entry", soc_head + own.split("\n")[0] + "\n</ooo:color-table>\n")
scribus_own = "".join(f'<COLOR NAME="N ({i})" RGB="#0{i}0000" TessoraEintrag="Tessora-Eintrag: K | P | N" '
                      f'TessoraFarbe="{i}"/>\n' for i in (1, 2, 3))
write_pieces("scribus", "own_split", scribus_head + scribus_own * 3 + "</SCRIBUSCOLORS>\n", first=0x10)
write_pieces("scribus", "unknown_space", scribus_head + scribus_own + '<COLOR NAME="X" SPACE="HSV" H="1"/>\n'
            + scribus_own + "</SCRIBUSCOLORS>\n", first=0x21)
write_pieces("scribus", "deep_and_text", scribus_head + 'Text &amp; mehr<g><COLOR NAME="tief" RGB="#000000"/></g>'
            '<COLOR NAME="A" RGB="#0a0b0c" x="]]"/>\n</SCRIBUSCOLORS>', first=0x07)
write_pieces("scribus", "tab_in_value", scribus_head + '<COLOR NAME="a\tb" RGB="#0a0b0c"/><COLOR NAME="a&#9;b" '
            'RGB="#0a0b0c"/>\n</SCRIBUSCOLORS>\n')
write_pieces("scribus", "feff_values", '<SCRIBUSCOLORS Name="\ufeffDruck"><COLOR NAME="\ufeff\ufeffA" RGB="#000000"/>'
            '<COLOR NAME="B" SPACE="RGB" R="\ufeff1" G="0" B="0"/></SCRIBUSCOLORS>')
write_pieces("soc", "feff_values", soc_head + '<draw:color draw:name="\ufeffx" draw:color="#010203"/>'
            + own.replace('tessora:kategorie="K', 'tessora:kategorie="\ufeff\ufeffK') + "</ooo:color-table>\n")
write_pieces("scribus", "broken_late", scribus_head + scribus_own + '<COLOR NAME="A" RGB="#0a0b0c">'
            "</SCRIBUSCOLORS>\n", first=0x11)

# Hex colours a number conversion would take ("0x", a sign, a space): both readings refuse them.
write_pieces("soc", "loose_hex", soc_head + '<draw:color draw:name="a" draw:color="#0xffff"/>'
            '<draw:color draw:name="b" draw:color="#+fffff"/>\n</ooo:color-table>\n')
write_pieces("scribus", "combined", scribus_combined, first=0x05)
write_pieces("scribus", "loose_hex", scribus_head + '<COLOR NAME="a" RGB="#+1+2+3"/><COLOR NAME="b" '
            'CMYK="#ff ff ff"/>\n</SCRIBUSCOLORS>\n')


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, colour_type, rows, plte=b"", trns=b""):
    """rows: the raw bytes of each row, without the filter byte."""
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows))
    chunks = png_chunk(b"IHDR", header)
    if plte:
        chunks += png_chunk(b"PLTE", plte)
    if trns:
        chunks += png_chunk(b"tRNS", trns)
    return b"\x89PNG\r\n\x1a\n" + chunks + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


def bmp24(width, rows):
    """rows: top to bottom, each a list of (r, g, b); BMP stores them bottom up, padded to four bytes, as BGR."""
    stride = (width * 3 + 3) // 4 * 4
    pixels = b"".join(bytes(v for r, g, b in row for v in (b, g, r)).ljust(stride, b"\0") for row in reversed(rows))
    info = struct.pack("<IiiHHIIiiII", 40, width, len(rows), 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def gif(table, width, height, indices):
    """Two-bit indices; a clear code before each pair keeps every code three bits wide."""
    codes = []
    for i, index in enumerate(indices):
        if i % 2 == 0:
            codes.append(4)
        codes.append(index)
    codes.append(5)
    bits = sum(code << (3 * i) for i, code in enumerate(codes))
    data = bits.to_bytes((3 * len(codes) + 7) // 8, "little")
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + bytes(v for c in table for v in c) +
            b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02" + bytes([len(data)]) + data + b"\0;")


write("bild", "indexed.png", png(4, 2, 3, [b"\0\1\2\3", b"\3\3\2\1"], bytes([255, 0, 0, 0, 255, 0, 0, 0, 255,
                                                                             255, 255, 0]), trns=b"\xff\x80"))
write("bild", "rgba.png", png(3, 2, 6, [bytes([255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 0]),
                                        bytes([20, 140, 150, 255, 20, 140, 150, 200, 1, 2, 3, 100])]))
write("bild", "true.bmp", bmp24(3, [[(255, 0, 0), (0, 0, 255), (20, 140, 150)], [(1, 2, 3), (4, 5, 6), (7, 8, 9)]]))
write("bild", "table.gif", gif([(255, 255, 0), (0, 0, 255), (255, 0, 0), (0, 255, 0)], 4, 2, [2, 2, 1, 0, 2, 1, 2, 1]))
