#include "services/japanese_setup.h"

#include "tests/support/text_compare.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class TestJapaneseSetup : public QObject {
    Q_OBJECT

private slots:
    // Qt's own texts are Japanese where Qt's translations are installed;
    // where they are not, they stay English and nothing else changes.
    void qtTextsInJapanese()
    {
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        QTemporaryDir empty;
        QVERIFY(!zeplo::InstallQtTranslation(empty.path()));
        COMPARE_TEXT(QCoreApplication::translate("QLineEdit", "&Paste"), paste);
        QVERIFY2(zeplo::InstallQtTranslation(zeplo::QtTranslationsDirectory()),
                 "Qt's Japanese translation is missing: install qt6-translations-l10n");
        QVERIFY2(QCoreApplication::translate("QLineEdit", "&Paste").startsWith(u"貼り付け"),
                 qPrintable(QCoreApplication::translate("QLineEdit", "&Paste")));
    }
};

QTEST_MAIN(TestJapaneseSetup)
#include "tst_japanese_setup.moc"
