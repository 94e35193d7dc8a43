/*
 * Checks how text from outside is made fit to print on a terminal, and how repeated lines are held
 * back. Control characters, invisible formatting characters and bytes that are not valid UTF-8 are
 * to appear as \xNN, one for each byte, while ordinary text in any script stays as it is. Text of
 * several lines is split first and each line escaped, and a filter object with a bounded memory
 * lets a line through the first time only.
 */
#include "conversions/terminal_text.h"

#include <QTest>

class TestTerminalText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escaped_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        // clang-format off
        QTest::newRow("plain") << QByteArray("--foo") << QByteArray("--foo");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("Japanese") << QByteArray("日本語の引数") << QByteArray("日本語の引数");
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
        // Only the ESC and BEL bytes are replaced. What follows them, such as [2J, is printable
        // and stays, but without ESC the terminal no longer acts on it.
        QTest::newRow("escape sequence") << QByteArray("\x1B[2J\x1B]0;t\x07") << QByteArray("\\x1B[2J\\x1B]0;t\\x07");
        QTest::newRow("tab, return, line feed") << QByteArray("a\tb\r\n") << QByteArray("a\\x09b\\x0D\\x0A");
        // The length is given because a QByteArray made from a literal alone would end at the NUL.
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
        QTest::newRow("DEL") << QByteArray("\x7F") << QByteArray("\\x7F");
        // U+009B acts like ESC [ on some terminals. In UTF-8 it is the two bytes C2 9B, and both
        // are written out. The literal is split because a hex escape takes in all hex digits after
        // it, and 31 would be read as part of it.
        QTest::newRow("C1 CSI as UTF-8") << QByteArray("\xC2\x9B" "31m") << QByteArray("\\xC2\\x9B31m");
        QTest::newRow("after C1: NBSP stays") << QByteArray("\xC2\xA0") << QByteArray("\xC2\xA0");
        QTest::newRow("right-to-left override") << QByteArray("txt.\xE2\x80\xAE" "exe") << QByteArray("txt.\\xE2\\x80\\xAEexe");
        QTest::newRow("bidi isolates") << QByteArray("\xE2\x81\xA6" "a" "\xE2\x81\xA9") << QByteArray("\\xE2\\x81\\xA6a\\xE2\\x81\\xA9");
        QTest::newRow("left-to-right mark") << QByteArray("\xE2\x80\x8E") << QByteArray("\\xE2\\x80\\x8E");
        QTest::newRow("Arabic letter mark") << QByteArray("\xD8\x9C") << QByteArray("\\xD8\\x9C");
        QTest::newRow("zero-width space and joiner") << QByteArray("a\xE2\x80\x8B" "b\xE2\x80\x8D") << QByteArray("a\\xE2\\x80\\x8Bb\\xE2\\x80\\x8D");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "x") << QByteArray("\\xEF\\xBB\\xBFx");
        QTest::newRow("soft hyphen") << QByteArray("\xC2\xAD") << QByteArray("\\xC2\\xAD");
        QTest::newRow("tag character") << QByteArray("\xF3\xA0\x81\x81") << QByteArray("\\xF3\\xA0\\x81\\x81");
        QTest::newRow("line and paragraph separators") << QByteArray("\xE2\x80\xA8\xE2\x80\xA9") << QByteArray("\\xE2\\x80\\xA8\\xE2\\x80\\xA9");
        // Letters of right-to-left scripts are ordinary text and stay; only the invisible marks
        // that steer direction are escaped.
        QTest::newRow("Arabic and Hebrew letters stay") << QByteArray("\xD8\xA7\xD7\x90") << QByteArray("\xD8\xA7\xD7\x90");
        QTest::newRow("ideographic space stays") << QByteArray("\xE3\x80\x80") << QByteArray("\xE3\x80\x80");
        // A backslash is doubled, so that a text containing the four characters \x1B can be told
        // from an escaped ESC byte.
        QTest::newRow("backslash") << QByteArray("C:\\x1B") << QByteArray("C:\\\\x1B");
        QTest::newRow("a byte of no UTF-8") << QByteArray("\xFF\xFE" "A") << QByteArray("\\xFF\\xFEA");
        QTest::newRow("a bare C1 byte") << QByteArray("\x9B" "2J") << QByteArray("\\x9B2J");
        // C0 9B is a two-byte spelling of U+001B, which UTF-8 forbids. A decoder that accepted it
        // would see an ESC, so the bytes are escaped as invalid.
        QTest::newRow("overlong ESC") << QByteArray("\xC0\x9B") << QByteArray("\\xC0\\x9B");
        // These bytes would decode to U+D800, and those of the next row to U+110000; neither is a
        // character UTF-8 may encode.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\\xED\\xA0\\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\\xF4\\x90\\x80\\x80");
        QTest::newRow("cut short at the end") << QByteArray("\xE6\x97") << QByteArray("\\xE6\\x97");
        // E6 announces two more bytes, but the a is not one of them. Only E6 is escaped and the a
        // is kept, so a broken sequence does not swallow its neighbour.
        QTest::newRow("cut short before a character") << QByteArray("\xE6" "a") << QByteArray("\\xE6a");
        // clang-format on
    }

    void escaped()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(
                     zeplo::EscapedForTerminal(std::string_view(text.constData(), text.size()))),
                 shown);
    }

    void longTextStaysWhole()
    {
        const std::string text(30000, '9');
        QCOMPARE(zeplo::EscapedForTerminal(text), text);
        // Each ESC byte becomes four characters, so 30,000 of them give 120,000: long text is not
        // cut.
        QCOMPARE(zeplo::EscapedForTerminal(std::string(30000, '\x1B')).size(), 30000u * 4);
    }

    // A text of several lines (Qt's warnings have a few) is said as several,
    // each escaped, none blank.
    void lines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("lines");
        // clang-format off
        QTest::newRow("one") << QByteArray("qt.qpa.xcb: could not connect") << QByteArrayList{"qt.qpa.xcb: could not connect"};
        QTest::newRow("an indented second") << QByteArray("QApplication: invalid style override 'x' passed, ignoring it.\n\tAvailable styles: Windows, Fusion")
                                            << QByteArrayList{"QApplication: invalid style override 'x' passed, ignoring it.", "Available styles: Windows, Fusion"};
        // A carriage return before the line feed is trimmed as part of the line end, whereas one
        // in the middle of a line, in the last row, is escaped as \x0D.
        QTest::newRow("carriage returns") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
        QTest::newRow("blank lines left out") << QByteArray("\na\n \t\n\nb\n") << QByteArrayList{"a", "b"};
        QTest::newRow("nothing") << QByteArray() << QByteArrayList{};
        QTest::newRow("only blanks") << QByteArray(" \n\t") << QByteArrayList{};
        // The second line holds only an invisible character. It does not count as blank and is
        // shown in escaped form.
        QTest::newRow("escapes within a line") << QByteArray("a\x1B[2Jb\n\xE2\x80\xAE") << QByteArrayList{"a\\x1B[2Jb", "\\xE2\\x80\\xAE"};
        QTest::newRow("a lone carriage return inside") << QByteArray("a\rb") << QByteArrayList{"a\\x0Db"};
        // clang-format on
    }

    void lines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, lines);
        QByteArrayList got;
        // The view is given its size, so that the text is passed whole, whatever bytes it holds.
        for (const std::string &line :
             zeplo::EscapedLines(std::string_view(text.constData(), text.size())))
            got.append(QByteArray::fromStdString(line));
        QCOMPARE(got, lines);
    }

    void saidOnce_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QList<bool>>("said");
        // clang-format off
        QTest::newRow("each once") << QByteArrayList{"a", "b"} << QList<bool>{true, true};
        QTest::newRow("three times") << QByteArrayList{"a", "a", "a"} << QList<bool>{true, false, false};
        // A line is remembered across others, not merely compared with the one before: the second
        // a is held back although b came between.
        QTest::newRow("again after another") << QByteArrayList{"a", "b", "a", "b"} << QList<bool>{true, true, false, false};
        QTest::newRow("a line and its prefix differ") << QByteArrayList{"ab", "a"} << QList<bool>{true, true};
        QTest::newRow("empty once") << QByteArrayList{"", ""} << QList<bool>{true, false};
        // clang-format on
    }

    void saidOnce()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QList<bool>, said);
        // Each row gets a filter of its own; a shared one would still know the lines of earlier
        // rows.
        zeplo::LinesSaidOnce filter;
        QList<bool> admitted;
        for (const QByteArray &line : lines)
            admitted.append(filter.Admit(line.toStdString()));
        QCOMPARE(admitted, said);
    }

    // Past what it remembers, a new line is said each time, and those it
    // remembers still once.
    void saidOnceRemembersBoundedly()
    {
        zeplo::LinesSaidOnce filter;
        // Fills the memory exactly, with a different line each time, so each must be admitted.
        for (std::size_t at = 0; at < zeplo::LinesSaidOnce::kRemembered; ++at)
            QVERIFY(filter.Admit(std::to_string(at)));
        // With the memory full, "new" is let through but not stored, and so passes a second time.
        // "0", the first line stored, is still refused, which shows that nothing was pushed out to
        // make room.
        QVERIFY(filter.Admit("new"));
        QVERIFY(filter.Admit("new"));
        QVERIFY(!filter.Admit("0"));
    }
};

QTEST_APPLESS_MAIN(TestTerminalText)
#include "tst_terminal_text.moc"
