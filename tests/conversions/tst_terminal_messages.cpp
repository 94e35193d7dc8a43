/*
 * Checks which language is picked for terminal messages and what those messages say in English and
 * Japanese. The choice is made from three strings, the message locale, the codeset and the
 * LANGUAGE list, all passed in as arguments, so the results do not depend on the locale of the
 * machine running the tests. The texts are then checked twice: some word for word, and the whole
 * range of messages for agreement between the two languages.
 */
#include "conversions/terminal_messages.h"

#include "tests/support/text_compare.h"

#include <QTest>

using namespace Qt::StringLiterals;
using zeplo::Language;
using zeplo::Message;

// Lets the enum values be used as column types in the tables below; like any use of this macro, it
// stands at global scope.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Message)

class TestTerminalMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Japanese needs two things at once: a locale or LANGUAGE entry for ja, and a UTF-8 codeset.
    // Whatever falls short of that gets English, which is also the answer for empty strings.
    void language_data()
    {
        QTest::addColumn<QByteArray>("messages");  // what setlocale(LC_MESSAGES, "") yields
        QTest::addColumn<QByteArray>("codeset");   // nl_langinfo(CODESET)
        QTest::addColumn<QByteArray>("languages"); // LANGUAGE
        QTest::addColumn<Language>("language");
        // clang-format off
        QTest::newRow("ja_JP.UTF-8") << QByteArray("ja_JP.UTF-8") << QByteArray("UTF-8") << QByteArray() << Language::Japanese;
        QTest::newRow("ja_JP.utf8") << QByteArray("ja_JP.utf8") << QByteArray("UTF-8") << QByteArray() << Language::Japanese;
        QTest::newRow("ja alone") << QByteArray("ja") << QByteArray("UTF-8") << QByteArray() << Language::Japanese;
        QTest::newRow("with a modifier") << QByteArray("ja_JP.UTF-8@cjknarrow") << QByteArray("UTF-8") << QByteArray() << Language::Japanese;
        // The codeset is recognised in both spellings, UTF-8 and utf8.
        QTest::newRow("codeset spelt utf8") << QByteArray("ja_JP.UTF-8") << QByteArray("utf8") << QByteArray() << Language::Japanese;
        // The texts are UTF-8; an EUC-JP terminal would show them garbled.
        QTest::newRow("ja_JP.eucJP") << QByteArray("ja_JP.eucJP") << QByteArray("EUC-JP") << QByteArray() << Language::English;
        // The locale name says nothing of its codeset here, so the decision has to rest on the
        // codeset column, not on a suffix of the name.
        QTest::newRow("ja_JP, EUC-JP by default") << QByteArray("ja_JP") << QByteArray("EUC-JP") << QByteArray() << Language::English;
        // LC_MESSAGES Japanese but LC_CTYPE the C locale's ASCII.
        QTest::newRow("Japanese on ASCII") << QByteArray("ja_JP.UTF-8") << QByteArray("ANSI_X3.4-1968") << QByteArray() << Language::English;
        QTest::newRow("C") << QByteArray("C") << QByteArray("ANSI_X3.4-1968") << QByteArray() << Language::English;
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("UTF-8") << QByteArray() << Language::English;
        QTest::newRow("POSIX") << QByteArray("POSIX") << QByteArray("ANSI_X3.4-1968") << QByteArray() << Language::English;
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << Language::English;
        QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << QByteArray("UTF-8") << QByteArray() << Language::English;
        // The language code must match as a whole: jam begins with ja but is another language.
        QTest::newRow("jam is not ja") << QByteArray("jam_JM.UTF-8") << QByteArray("UTF-8") << QByteArray() << Language::English;
        QTest::newRow("fr_FR.UTF-8") << QByteArray("fr_FR.UTF-8") << QByteArray("UTF-8") << QByteArray() << Language::English;
        // LANGUAGE comes before the locale, as for gettext, but not in the C locale.
        QTest::newRow("LANGUAGE en over ja") << QByteArray("ja_JP.UTF-8") << QByteArray("UTF-8") << QByteArray("en_US") << Language::English;
        QTest::newRow("LANGUAGE ja over en") << QByteArray("en_US.UTF-8") << QByteArray("UTF-8") << QByteArray("ja") << Language::Japanese;
        // The list is read from left to right, and entries for languages without texts are passed
        // over: fr and de_DE are skipped, ja_JP is taken, and the later en no longer counts.
        QTest::newRow("LANGUAGE's first of ours") << QByteArray("en_US.UTF-8") << QByteArray("UTF-8") << QByteArray("fr:de_DE:ja_JP:en") << Language::Japanese;
        QTest::newRow("LANGUAGE en before ja") << QByteArray("ja_JP.UTF-8") << QByteArray("UTF-8") << QByteArray("fr:en:ja") << Language::English;
        // A list that names neither language gives English. It does not fall back to the locale,
        // although that is Japanese here.
        QTest::newRow("LANGUAGE of none of ours") << QByteArray("ja_JP.UTF-8") << QByteArray("UTF-8") << QByteArray("fr:de") << Language::English;
        // Empty entries are skipped; they neither end the search nor stand for a language.
        QTest::newRow("LANGUAGE with empty entries") << QByteArray("en_US.UTF-8") << QByteArray("UTF-8") << QByteArray("::ja:") << Language::Japanese;
        // C.UTF-8 counts as the C locale even with a UTF-8 codeset, so LANGUAGE is ignored there.
        QTest::newRow("LANGUAGE in the C locale") << QByteArray("C.UTF-8") << QByteArray("UTF-8") << QByteArray("ja") << Language::English;
        // LANGUAGE cannot override the codeset either: ja is asked for, but the terminal could not
        // show the text.
        QTest::newRow("LANGUAGE on EUC-JP") << QByteArray("ja_JP.eucJP") << QByteArray("EUC-JP") << QByteArray("ja") << Language::English;
        // clang-format on
    }

    void language()
    {
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, codeset);
        QFETCH(QByteArray, languages);
        QFETCH(Language, language);
        QCOMPARE(zeplo::LanguageOfLocale(messages.toStdString(), codeset.toStdString(),
                                         languages.toStdString()),
                 language);
    }

    void words_data()
    {
        QTest::addColumn<Message>("message");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        // clang-format off
        QTest::newRow("usage") << Message::Usage << u"zeplo [-h | --help | --version] [Qt options], or zeplo COMMAND [INPUT...]"_s << u"zeplo [-h | --help | --version] [Qt のオプション]、または zeplo コマンド [入力...]"_s;
        // The %1 and %2 are blanks filled in later and are compared here as they stand. This text
        // and the next carry their own line feed; the others have none.
        QTest::newRow("refused") << Message::UnknownArgument << u"zeplo: unknown argument '%1'; usage: %2\n"_s << u"zeplo: 分からない引数 '%1'。使い方: %2\n"_s;
        QTest::newRow("problem") << Message::Problem << u"zeplo: %1 (%2)\n"_s << u"zeplo: %1（%2）\n"_s;
        QTest::newRow("Qt cannot start") << Message::QtCannotStart << u"Qt cannot open the windows"_s << u"Qt がウィンドウを開けません"_s;
        QTest::newRow("not checking") << Message::NotChecking << u"not checking for another copy"_s << u"もう一つが動いているかを確かめません"_s;
        // clang-format on
    }

    void words()
    {
        QFETCH(Message, message);
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        COMPARE_TEXT(zeplo::Words(message, Language::English), english);
        COMPARE_TEXT(zeplo::Words(message, Language::Japanese), japanese);
    }

    // Every message has both texts, each with the same blanks to fill in, and
    // a line said on the terminal ends as one.
    void everyMessageInBoth()
    {
        // Walks the enum by number, which relies on its values running from 0 without gaps and on
        // DisplayLost being the last. A message added after DisplayLost would not be reached until
        // this bound is moved.
        for (int at = 0; at <= int(Message::DisplayLost); ++at) {
            const QString english = zeplo::Words(Message(at), Language::English);
            const QString japanese = zeplo::Words(Message(at), Language::Japanese);
            // The number in the failure message is the only hint at which enum value lacks a text.
            QVERIFY2(!english.isEmpty() && !japanese.isEmpty(), qPrintable(QString::number(at)));
            // Compares whether each blank occurs, not how often or where, since word order differs
            // between the languages. A blank present in only one of them would lose a value for
            // its readers.
            for (const QString &blank : {u"%1"_s, u"%2"_s, u"%3"_s})
                QCOMPARE(japanese.contains(blank), english.contains(blank));
            QCOMPARE(japanese.endsWith(u'\n'), english.endsWith(u'\n'));
        }
    }
};

QTEST_APPLESS_MAIN(TestTerminalMessages)
#include "tst_terminal_messages.moc"
