#include "shell/launcher.h"
#include "shell/messages.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

using namespace zeplo;
using namespace zeplo::test;

namespace {

QString tick(UiFixture &ui)
{
    auto *timer = ui.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    return ui.find<QLabel>("Label1")->text();
}

// Windows of their own, not the menus and popups that belong to one.
QWidgetList ownerlessWindows()
{
    QWidgetList windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            windows.append(widget);
    return windows;
}

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void opensWithTitleAndFocus()
    {
        UiFixture ui;
        ui.start();
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("ZEPLO3.00"));
        COMPARE_TEXT(ui.find<QLabel>("Label1")->text(), QStringLiteral(" ZEPLO"));
        QCOMPARE(ui.focus(), ui.find<QWidget>("Command1"));
        auto *timer = ui.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    void sixTicksCycleTheTitle()
    {
        UiFixture ui;
        ui.start();
        const QStringList expected = {QStringLiteral("ZEPLO "), QStringLiteral("EPLO Z"),
                                      QStringLiteral("PLO ZE"), QStringLiteral("LO ZEP"),
                                      QStringLiteral("O ZEPL"), QStringLiteral(" ZEPLO")};
        for (const QString &title : expected)
            COMPARE_TEXT(tick(ui), title);
    }

    void aboutOnCtrlB()
    {
        UiFixture ui;
        ui.start();
        QTest::keyClick(ui.window(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(ui.recorder.messages.size(), 1);
        const RecordedMessage &about = ui.recorder.messages.first();
        COMPARE_TEXT(about.title, QStringLiteral("バージョン情報"));
        QCOMPARE(about.icon, MessageIcon::None);
        QVERIFY(!about.text.contains(QLatin1Char('\n')));
        const QStringList lines = about.text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 6);
        COMPARE_TEXT(lines[0], QStringLiteral("\u3000          ZEPLO"));
        COMPARE_TEXT(lines[1], QString());
        COMPARE_TEXT(lines[2], QStringLiteral("           Ver3.00"));
        QVERIFY(!lines[3].isEmpty());
        COMPARE_TEXT(lines[4], QString());
        QVERIFY(!lines[5].isEmpty());
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
    }

    void ctrlAEndsTheProgram()
    {
        UiFixture ui;
        ui.start();
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(ui.navigator->ended());
        QVERIFY(!ui.window());
        QVERIFY(ui.recorder.messages.isEmpty());
    }

    void menuHoldsBothItemsWithShortcuts()
    {
        UiFixture ui;
        ui.start();
        auto *menu = ui.window()->findChild<QMenu *>(QStringLiteral("menu"));
        QVERIFY(menu);
        COMPARE_TEXT(menu->title(), QStringLiteral("ファイル"));
        const QList<QAction *> items = menu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->objectName(), QStringLiteral("sr"));
        COMPARE_TEXT(items[0]->text(), QStringLiteral("終了"));
        QCOMPARE(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(items[1]->objectName(), QStringLiteral("hp"));
        COMPARE_TEXT(items[1]->text(), QStringLiteral("ヘルプ"));
        QCOMPARE(items[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    }

    void secondCopyShowsNothing()
    {
        UiFixture ui;
        ui.instance.anotherRunning = true;
        QVERIFY(!ui.navigator->Start());
        QVERIFY(ui.navigator->ended());
        QVERIFY(!ui.window());
        UiFixture::flushDeletes();
        QVERIFY(ownerlessWindows().isEmpty());
    }

    void returnBringsAFreshLauncher()
    {
        UiFixture ui;
        ui.start();
        tick(ui);
        tick(ui);
        ui.open(Tool::DayCount);
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form1"));
        ui.click("Command2");
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
        COMPARE_TEXT(ui.find<QLabel>("Label1")->text(), QStringLiteral(" ZEPLO"));
        QCOMPARE(ui.focus(), ui.find<QWidget>("Command1"));
    }

    void closingAnyWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("fromTool");
        QTest::newRow("launcher") << false;
        QTest::newRow("day count") << true;
    }

    void closingAnyWindowEndsTheProgram()
    {
        QFETCH(bool, fromTool);
        UiFixture ui;
        ui.start();
        if (fromTool)
            ui.open(Tool::DayCount);
        QVERIFY(ui.window()->close());
        QVERIFY(ui.navigator->ended());
        QVERIFY(!ui.window());
    }

    void navigationKeepsOneWindow()
    {
        UiFixture ui;
        ui.start();
        for (int i = 0; i < 200; ++i) {
            ui.navigator->OpenTool(Tool::DayCount);
            ui.navigator->ReturnToLauncher();
        }
        UiFixture::flushDeletes();
        QCOMPARE(ownerlessWindows(), QWidgetList{ui.window()});
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
