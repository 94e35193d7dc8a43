"""What LibreOffice Calc and Firefox ESR put on the X11 clipboard, recorded
once, for the flows that paste it (pasting.py) and the program that serves
it (selection_owner.py): each recording's targets as the program listed them
(TARGETS), in its order, and the bytes of each of its text targets.

How they were made, on Debian 12 (libreoffice-calc 7.4.7 with
libreoffice-l10n-ja, firefox-esr 153.9.0esr): on an Xvfb of their own with
openbox, each program started under LANG=ja_JP.UTF-8 and
LC_ALL=ja_JP.UTF-8, driven with keys through xdotool, and copied with
Ctrl+C; then `xclip -o -selection clipboard -t TARGETS`, and `xclip -o
-selection clipboard -t TARGET` for each text target: the text/plain ones,
UTF-8, UTF8_STRING, COMPOUND_TEXT, STRING, TEXT, text/html and LibreOffice's
application/x-libreoffice-tsvc. The other targets (pictures, the programs'
own formats, Firefox's text/_moz_htmlcontext and text/x-moz-url-priv) were
listed and not read; selection_owner.py lists them and refuses them.

- LibreOffice Calc: `libreoffice --calc --nologo --norestore` on a flat
  spreadsheet (.fods) of two columns 5 cm wide: A1 2008-10-28 in the cell
  format YYYY/MM/DD, B1 1000 as #,##0, A2 2008-10-28 in the Japanese era
  calendar as GGGE年M月D日, A3 12345 as #,##0, A4 2008-11-28 as YYYY/MM/DD,
  A5 and B2 empty. Each range was chosen from Ctrl+Home: A1; Down for A2;
  Down Down for A3; Down Down Down Shift+Down for A4:A5; Right Shift+Down
  for B1:B2; Shift+Down for A1:A2; Shift+Right for A1:B1. One cell comes
  without a line end, an empty cell below it left out; a range of several
  cells ends each row with LF and puts a tab between its cells.
- Firefox ESR: `firefox-esr --new-instance --profile DIR` with caret
  browsing on (the profile's accessibility.browsewithcaret), on a local page
  (file://) of three paragraphs, "2008年10月28日&nbsp;火曜日", "2008/11/28"
  and "次の行", then a table of one row of two cells, "2008/11/28" and
  "1,000円". The selections, from Ctrl+Home: Shift+Right twelve times, the
  date and the no-break space after it; Down Shift+Down, the second line to
  the start of the third; Down Down Down and Shift+Right seventeen times,
  both cells. Firefox writes the no-break space as a space in every plain
  text (only text/html keeps U+00A0), and its legacy text/plain has CR LF
  line ends and \\uXXXX escapes.

On Debian 13 (libreoffice-calc 26.8.3.1, firefox-esr 153.9.0esr) the same
steps gave the same texts; LibreOffice listed image/svg+xml as well.
"""

import collections

# The targets; the texts by target, where a recording's targets of the same
# bytes are given together.
Recording = collections.namedtuple("Recording", "program copied targets texts")

CALC = "LibreOffice Calc 7.4.7.2"
FIREFOX = "Firefox 153.9.0esr"


def calc_targets(size, single_cell):
    """LibreOffice's targets: the same for every range, but for the size in
    its object descriptor and the flat text document it offers of a single
    cell alone."""
    return ([
        "text/plain;charset=utf-8",
        "text/plain;charset=UTF-8",
        "UTF-8",
        "UTF8_STRING",
        "COMPOUND_TEXT",
        "STRING",
        'application/x-openoffice-embed-source-xml;windows_formatname="Star Embed Source (XML)"',
        'application/x-openoffice-objectdescriptor-xml;windows_formatname="Star Object Descriptor (XML)";'
        'classname="47BBB4CB-CE4C-4E80-a591-42d9ae74950f";typename="LibreOffice 7.4 ?????????";'
        'displayname="file:///tmp/tmp.QAo2EfVtp9/cells.fods";viewaspect="1";%s;posx="0";posy="0"' % size,
        'application/x-openoffice-gdimetafile;windows_formatname="GDIMetaFile"',
        'application/x-openoffice-emf;windows_formatname="Image EMF"',
        'application/x-openoffice-wmf;windows_formatname="Image WMF"',
        "image/png",
        'application/x-openoffice-bitmap;windows_formatname="Bitmap"',
        "PIXMAP",
        "image/bmp",
        "text/html",
        'application/x-openoffice-sylk;windows_formatname="Sylk"',
        'application/x-openoffice-link;windows_formatname="Link"',
        'application/x-openoffice-dif;windows_formatname="DIF"',
        "application/x-libreoffice-tsvc",
        "text/rtf",
        "text/richtext",
    ] + ["application/vnd.oasis.opendocument.text-flat-xml"] * single_cell + ["MULTIPLE"])


# LibreOffice's UTF-8 texts, in every one of these targets alike.
CALC_UTF8 = ("text/plain;charset=utf-8", "text/plain;charset=UTF-8", "UTF-8", "UTF8_STRING",
             "application/x-libreoffice-tsvc")
CALC_HTML_HEAD = (
    b'<!DOCTYPE html>\n\n<html>\n<head>\n\t\n\t<meta http-equiv="content-type" content="text/html; charset=utf-8"/>'
    b'\n\t<title></title>\n\t<meta name="generator" content="LibreOffice 7.4.7.2 (Linux)"/>\n\t<style type="text/css">'
    b'\n\t\tbody,div,table,thead,tbody,tfoot,tr,th,td,p { font-family:"Noto Sans CJK JP"; font-size:x-small }\n\t\t'
    b'a.comment-indicator:hover + comment { background:#ffd; position:absolute; display:block; border:1px solid black;'
    b' padding:0.5em;  } \n\t\ta.comment-indicator { background:red; display:inline-block; border:1px solid black;'
    b' width:0.5em; height:0.5em;  } \n\t\tcomment { display:none;  } \n\t</style>\n\t\n</head>\n\n')
CALC_ERA_DATE_CELL = (b'<td height="22" align="right" sdval="39749" sdnum="1041;1041;GGGE&quot;\xe5\xb9\xb4&quot;M&quot;'
                      b'\xe6\x9c\x88&quot;D&quot;\xe6\x97\xa5&quot;">\xe5\xb9\xb3\xe6\x88\x9020\xe5\xb9\xb410\xe6\x9c\x88'
                      b'28\xe6\x97\xa5</td>')
CALC_EMPTY_ROW = b'\n\t<tr>\n\t\t<td height="%d" align="left"><br></td>\n\t</tr>'


def calc_html(columns, *rows):
    """LibreOffice's text/html: its head, then a table of the rows."""
    return (CALC_HTML_HEAD + b'<body>\n<table cellspacing="0" border="0">\n\t<colgroup%s width="197"></colgroup>'
            % (b' span="%d"' % columns if columns > 1 else b"") + b"".join(rows) + b"\n</table>\n</body>\n\n</html>\n")


def calc_row(*cells):
    return b"\n\t<tr>\n\t\t" + b"\n\t\t".join(cells) + b"\n\t</tr>"


def calc_cell(value, number_format, text, height=b' height="18"'):
    return (b'<td%s align="right" sdval="%s" sdnum="1041;0;%s"><font face="DejaVu Sans">%s</font></td>'
            % (height, value, number_format, text))


def texts(*groups):
    """A recording's texts from (targets, bytes) pairs."""
    return {target: data for targets, data in groups for target in targets}


FIREFOX_TARGETS = ["TIMESTAMP", "TARGETS", "MULTIPLE", "SAVE_TARGETS", "text/html", "text/_moz_htmlcontext",
                   "text/_moz_htmlinfo", "UTF8_STRING", "COMPOUND_TEXT", "TEXT", "STRING",
                   "text/plain;charset=utf-8", "text/plain", "text/x-moz-url-priv"]
FIREFOX_HTML = b'<meta http-equiv="content-type" content="text/html; charset=utf-8">'

ERA_DATE_UTF8 = b"\xe5\xb9\xb3\xe6\x88\x9020\xe5\xb9\xb410\xe6\x9c\x8828\xe6\x97\xa5"  # 平成20年10月28日
ERA_DATE_COMPOUND = b"\x1b$(BJ?@.\x1b(B20\x1b$(BG/\x1b(B10\x1b$(B7n\x1b(B28\x1b$(BF|"

RECORDINGS = {
    "calc_date": Recording(CALC, "A1, 2008-10-28 as YYYY/MM/DD", calc_targets('width="5002";height="453"', True), texts(
        (CALC_UTF8 + ("COMPOUND_TEXT", "STRING"), b"2008/10/28"),
        (("text/html",), calc_html(1, calc_row(calc_cell(b"39749", b"YYYY/MM/DD", b"2008/10/28")))))),
    "calc_era_date": Recording(CALC, "A2, 2008-10-28 as GGGE年M月D日", calc_targets('width="5002";height="561"', True),
                               texts(
        (CALC_UTF8, ERA_DATE_UTF8),
        (("COMPOUND_TEXT",), ERA_DATE_COMPOUND),
        (("STRING",), b"??20?10?28?"),
        (("text/html",), calc_html(1, calc_row(CALC_ERA_DATE_CELL))))),
    "calc_amount": Recording(CALC, "A3, 12345 as #,##0", calc_targets('width="5002";height="453"', True), texts(
        (CALC_UTF8 + ("COMPOUND_TEXT", "STRING"), b"12,345"),
        (("text/html",), calc_html(1, calc_row(calc_cell(b"12345", b"#,##0", b"12,345")))))),
    "calc_date_above_empty": Recording(CALC, "A4:A5, 2008-11-28 as YYYY/MM/DD above an empty cell",
                                       calc_targets('width="5002";height="904"', False), texts(
        (CALC_UTF8 + ("COMPOUND_TEXT", "STRING"), b"2008/11/28"),
        (("text/html",), calc_html(1, calc_row(calc_cell(b"39780", b"YYYY/MM/DD", b"2008/11/28")),
                                   CALC_EMPTY_ROW % 18)))),
    "calc_amount_above_empty": Recording(CALC, "B1:B2, 1000 as #,##0 above an empty cell",
                                         calc_targets('width="5001";height="1013"', False), texts(
        (CALC_UTF8 + ("COMPOUND_TEXT", "STRING"), b"1,000"),
        (("text/html",), calc_html(1, calc_row(calc_cell(b"1000", b"#,##0", b"1,000")), CALC_EMPTY_ROW % 22)))),
    "calc_two_dates": Recording(CALC, "A1:A2, the date above the era date", calc_targets('width="5002";height="1013"',
                                                                                         False), texts(
        (CALC_UTF8, b"2008/10/28\n" + ERA_DATE_UTF8 + b"\n"),
        (("COMPOUND_TEXT",), b"2008/10/28\n" + ERA_DATE_COMPOUND + b"\x1b(B\n"),
        (("STRING",), b"2008/10/28\n??20?10?28?\n"),
        (("text/html",), calc_html(1, calc_row(calc_cell(b"39749", b"YYYY/MM/DD", b"2008/10/28")),
                                   calc_row(CALC_ERA_DATE_CELL))))),
    "calc_date_and_amount": Recording(CALC, "A1:B1, the date beside the amount",
                                      calc_targets('width="10002";height="453"', False), texts(
        (CALC_UTF8 + ("COMPOUND_TEXT", "STRING"), b"2008/10/28\t1,000\n"),
        (("text/html",), calc_html(2, calc_row(calc_cell(b"39749", b"YYYY/MM/DD", b"2008/10/28"),
                                               calc_cell(b"1000", b"#,##0", b"1,000", b"")))))),
    "firefox_date_nbsp": Recording(FIREFOX, "2008年10月28日 and the no-break space after it", FIREFOX_TARGETS, texts(
        (("UTF8_STRING", "text/plain;charset=utf-8"), b"2008\xe5\xb9\xb410\xe6\x9c\x8828\xe6\x97\xa5 "),
        (("COMPOUND_TEXT", "TEXT"), b"2008\x1b$(BG/\x1b(B10\x1b$(B7n\x1b(B28\x1b$(BF|\x1b(B "),
        (("STRING", "text/plain"), b"2008\\u5e7410\\u670828\\u65e5 "),
        (("text/html",), FIREFOX_HTML + b"2008\xe5\xb9\xb410\xe6\x9c\x8828\xe6\x97\xa5\xc2\xa0"))),
    "firefox_line": Recording(FIREFOX, "the line 2008/11/28 to the start of the next", FIREFOX_TARGETS, texts(
        (("UTF8_STRING", "text/plain;charset=utf-8", "COMPOUND_TEXT", "TEXT", "STRING"), b"2008/11/28\n\n"),
        (("text/plain",), b"2008/11/28\r\n\r\n"),
        (("text/html",), FIREFOX_HTML + b"<p>2008/11/28</p>\n<p></p>"))),
    "firefox_cells": Recording(FIREFOX, "the table's two cells, 2008/11/28 and 1,000円", FIREFOX_TARGETS, texts(
        (("UTF8_STRING", "text/plain;charset=utf-8"), b"2008/11/28\t1,000\xe5\x86\x86"),
        (("COMPOUND_TEXT", "TEXT"), b"2008/11/28\t1,000\x1b$(B1_"),
        (("STRING", "text/plain"), b"2008/11/28\t1,000\\u5186"),
        (("text/html",), FIREFOX_HTML + b"<table><tbody><tr><td>2008/11/28</td><td>1,000\xe5\x86\x86</td></tr>"
                                        b"</tbody></table>"))),
}


def pasted(name):
    """The text that a paste of the recording reads: its UTF-8 plain text."""
    return RECORDINGS[name].texts["text/plain;charset=utf-8"].decode()
