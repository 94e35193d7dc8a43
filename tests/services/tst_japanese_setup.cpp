/*
 * Checks how the Gothic and Mincho faces are picked from the installed font families, and how Qt's
 * own texts turn Japanese. Each face row gives a list of families and the two names that
 * FacesAmong() must return for it. The translation test changes the running application, so its
 * steps depend on their order.
 */
#include "services/japanese_setup.h"

#include "tests/support/text_compare.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestJapaneseSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void facesAmongInstalled_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("gothic");
        QTest::addColumn<QString>("mincho");
        QTest::newRow("IPA") << QStringList{u"DejaVu Sans"_s, u"IPAPMincho"_s, u"IPAPGothic"_s}
                             << u"IPAPGothic"_s << u"IPAPMincho"_s;
        // The MS faces win though IPAPGothic stands first in the list: rank decides, not the order
        // of the installed names.
        QTest::newRow("designed faces first")
            << QStringList{u"IPAPGothic"_s, u"ＭＳ Ｐゴシック"_s, u"IPAPMincho"_s, u"ＭＳ Ｐ明朝"_s}
            << u"ＭＳ Ｐゴシック"_s << u"ＭＳ Ｐ明朝"_s;
        // Under a Japanese locale the font database names the families in Japanese.
        QTest::newRow("IPA by its Japanese names")
            << QStringList{u"DejaVu Sans"_s, u"IPA P明朝"_s, u"IPA Pゴシック"_s}
            << u"IPA Pゴシック"_s << u"IPA P明朝"_s;
        QTest::newRow("designed faces by their English names")
            << QStringList{u"IPAPGothic"_s, u"MS PMincho"_s, u"MS PGothic"_s} << u"MS PGothic"_s
            << u"MS PMincho"_s;
        QTest::newRow("Noto and VL behind IPA by its Japanese names")
            << QStringList{u"Noto Sans CJK JP"_s, u"Noto Serif CJK JP"_s, u"VL Pゴシック"_s,
                           u"IPA P明朝"_s, u"IPA Pゴシック"_s}
            << u"IPA Pゴシック"_s << u"IPA P明朝"_s;
        // Each face is picked on its own: the Gothic is IPA's, while the Mincho, with no IPA one
        // installed, falls to Noto.
        QTest::newRow("Noto behind IPA")
            << QStringList{u"Noto Sans CJK JP"_s, u"Noto Serif CJK JP"_s, u"IPAPGothic"_s}
            << u"IPAPGothic"_s << u"Noto Serif CJK JP"_s;
        // With one kind missing, the other fills both places, and DejaVu Sans is not taken.
        QTest::newRow("only a Mincho")
            << QStringList{u"DejaVu Sans"_s, u"IPAPMincho"_s} << u"IPAPMincho"_s << u"IPAPMincho"_s;
        QTest::newRow("only a Gothic")
            << QStringList{u"Noto Sans CJK JP"_s} << u"Noto Sans CJK JP"_s << u"Noto Sans CJK JP"_s;
        // A name is matched whole: fontconfig's aliases and near names do not count.
        QTest::newRow("none") << QStringList{u"DejaVu Sans"_s, u"IPAGothic"_s, u"IPAゴシック"_s,
                                             u"MS Gothic"_s, u"VL Pゴシック"_s}
                              << QString() << QString();
    }

    void facesAmongInstalled()
    {
        QFETCH(QStringList, installed);
        const zeplo::Faces faces = zeplo::FacesAmong(installed);
        // QTEST compares with the row's column of that name, so the expected faces need no QFETCH.
        QTEST(faces.gothic, "gothic");
        QTEST(faces.mincho, "mincho");
    }

    // Qt's own texts are Japanese where Qt's translations are installed;
    // where they are not, they stay English and nothing else changes.
    void qtTextsInJapanese()
    {
        // Read before any installation, as the text that a failed one must leave unchanged.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        QTemporaryDir empty;
        QVERIFY(!zeplo::InstallQtTranslation(empty.path()));
        COMPARE_TEXT(QCoreApplication::translate("QLineEdit", "&Paste"), paste);
        // Comes after the failed installation, because the Japanese texts stay with the
        // application from here on.
        QVERIFY2(zeplo::InstallQtTranslation(zeplo::QtTranslationsDirectory()),
                 "Qt's Japanese translation is missing: install qt6-translations-l10n");
        QVERIFY2(QCoreApplication::translate("QLineEdit", "&Paste").startsWith(u"貼り付け"),
                 qPrintable(QCoreApplication::translate("QLineEdit", "&Paste")));
    }
};

QTEST_MAIN(TestJapaneseSetup)
#include "tst_japanese_setup.moc"
