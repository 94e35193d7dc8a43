/*
 * Drives the program as a user would, from the launcher to its tools and back, and checks the
 * windows, messages and icons that result. Each test builds its own UiFixture and calls Start()
 * before it touches a window, then acts by key, click or navigator call. What came of it is read
 * from ui.window(), which follows the navigation, and from the messages in ui.recorder. The
 * title's timer is not waited for, since Tick() sends it an event directly. Tests that count
 * windows flush the pending deletes first.
 */
#include "shell/launcher.h"
#include "shell/message_texts.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"
#include "tools/date/day_count.h"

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

// Does at once what a second of waiting would do. QTimer emits timeout only for an event with its
// own id, so the event is built from timerId(), and sendEvent() returns after the slots have run,
// so the label already has its new text. The launcher must be the current window, since Timer1 is
// looked up in it.
QString Tick(UiFixture &ui)
{
    auto *timer = ui.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    return ui.find(Form3::Label1)->text();
}

// Windows of their own, not the menus and popups that belong to one.
QWidgetList OwnerlessWindows()
{
    QWidgetList windows;
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevel)
        if (!widget->parentWidget())
            windows.append(widget);
    return windows;
}

} // namespace

// Qt Test runs each private slot as a test of its own; one whose name ends in _data fills the
// table of rows for the slot named without that ending.
class TestLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTitleAndFocus()
    {
        UiFixture ui;
        ui.Start();
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
        COMPARE_TEXT(ui.window()->windowTitle(), QStringLiteral("ZEPLO3.00"));
        COMPARE_TEXT(ui.find(Form3::Label1)->text(), QStringLiteral(" ZEPLO"));
        QCOMPARE(ui.focus(), ui.find(Form3::Command1));
        auto *timer = ui.window()->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        // The interval is only read here, so the one-second beat is checked without spending any
        // time on it.
        QCOMPARE(timer->interval(), 1000);
    }

    void sixTicksCycleTheTitle()
    {
        UiFixture ui;
        ui.Start();
        // Each tick moves the first character to the end. The title starts as " ZEPLO", so its
        // blank goes first, giving "ZEPLO ", then "EPLO Z"; with six characters the sixth tick is
        // back at the start.
        const QStringList expected = {QStringLiteral("ZEPLO "), QStringLiteral("EPLO Z"),
                                      QStringLiteral("PLO ZE"), QStringLiteral("LO ZEP"),
                                      QStringLiteral("O ZEPL"), QStringLiteral(" ZEPLO")};
        for (const QString &title : expected)
            COMPARE_TEXT(Tick(ui), title);
    }

    void aboutOnCtrlB()
    {
        UiFixture ui;
        ui.Start();
        QTest::keyClick(ui.window(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(ui.recorder.messages.size(), 1);
        const RecordedMessage &about = ui.recorder.messages.first();
        COMPARE_TEXT(about.title, QStringLiteral("バージョン情報"));
        QCOMPARE(about.icon, MessageIcon::None);
        // The recorded text still has its lines split by CR alone. A line feed would show that it
        // had been converted before it reached the presenter.
        QVERIFY(!about.text.contains(QLatin1Char('\n')));
        const QStringList lines = about.text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 6);
        COMPARE_TEXT(lines[0], QStringLiteral("\u3000          ZEPLO"));
        COMPARE_TEXT(lines[1], QString());
        COMPARE_TEXT(lines[2], QStringLiteral("           Ver3.00"));
        // This line and the last must hold something, but their wording is left open; the two
        // blank lines between the blocks are checked exactly.
        QVERIFY(!lines[3].isEmpty());
        COMPARE_TEXT(lines[4], QString());
        QVERIFY(!lines[5].isEmpty());
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
    }

    void ctrlAEndsTheProgram()
    {
        UiFixture ui;
        ui.Start();
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(ui.navigator->ended());
        // Once the program has ended there is no current window, so nothing may be read through
        // ui.window() from here on.
        QVERIFY(!ui.window());
        QVERIFY(ui.recorder.messages.isEmpty());
    }

    void menuHoldsBothItemsWithShortcuts()
    {
        UiFixture ui;
        ui.Start();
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

    void eachButtonOpensItsToolAndBackReturns_data()
    {
        // Both button columns use the same kind of name for different windows: in the second row
        // the launcher's Command2 opens Form2, and Form2's own Command2 leads back.
        QTest::addColumn<QString>("button"); // the launcher's
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("back");
        // clang-format off
        QTest::newRow("日数計算") << "Command1" << "Form1" << "日数計算" << "Command2";
        QTest::newRow("今日？何時？") << "Command2" << "Form2" << "本日の時刻" << "Command2";
        QTest::newRow("counter") << "Command3" << "Form4" << "COUNTER" << "Command4";
        QTest::newRow("年齢計算") << "Command4" << "Form7" << "年齢計算" << "Command1";
        QTest::newRow("何曜日") << "Command5" << "Form5" << "何曜日" << "Command1";
        QTest::newRow("消費税の額") << "Command6" << "Form6" << "消費税の額" << "Command1";
        QTest::newRow("和暦変換") << "Command7" << "Form8" << "和暦変換" << "Command1";
        QTest::newRow("簡易損益計算書") << "Command8" << "Form9" << "簡易損益計算書" << "Command2";
        QTest::newRow("星座対照表") << "Command9" << "Form10" << "星座対照表" << "Command1";
        // clang-format on
    }

    void eachButtonOpensItsToolAndBackReturns()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, back);
        UiFixture ui;
        ui.Start();
        // Moves the title on to "ZEPLO " before leaving, so that " ZEPLO" after the return shows a
        // launcher that starts afresh, not one that goes on where it stopped.
        Tick(ui);
        // Named variables keep the bytes behind constData() alive for every Control built from
        // them below.
        const QByteArray buttonName = button.toLatin1(), backName = back.toLatin1();
        ui.Click(Control<QPushButton>{buttonName.constData()});
        QCOMPARE(ui.window()->objectName(), window);
        COMPARE_TEXT(ui.window()->windowTitle(), caption);
        COMPARE_TEXT(ui.find(Control<QPushButton>{backName.constData()})->text(),
                     QStringLiteral("戻る"));
        // A window left behind counts as top-level until its delete has run, so the flush must
        // come before the count.
        UiFixture::FlushDeletes();
        QCOMPARE(OwnerlessWindows(), QWidgetList{ui.window()});

        ui.Click(Control<QPushButton>{backName.constData()});
        QCOMPARE(ui.window()->objectName(), QStringLiteral("Form3"));
        COMPARE_TEXT(ui.find(Form3::Label1)->text(), QStringLiteral(" ZEPLO"));
        QCOMPARE(ui.focus(), ui.find(Form3::Command1));
    }

    void closingAnyWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("fromTool");
        QTest::newRow("launcher") << false;
        QTest::newRow("a tool") << true;
    }

    void closingAnyWindowEndsTheProgram()
    {
        QFETCH(bool, fromTool);
        UiFixture ui;
        ui.Start();
        if (fromTool)
            ui.Open<Form1>();
        // close() returns true only if the window accepted it, so a tool that refused or asked
        // first would fail here.
        QVERIFY(ui.window()->close());
        QVERIFY(ui.navigator->ended());
        QVERIFY(!ui.window());
    }

    // Every window of a kind shows the one icon read at start: the window
    // system gets the same picture each time, not a new one to convert. The
    // launcher's is yellow, the tools' cyan (resources/*.xpm).
    void windowsShareTheirKindsIcon()
    {
        UiFixture ui;
        ui.Start();
        // One pixel of the 32-pixel picture stands for the whole icon. pixel() includes the alpha,
        // and qRgb() is fully opaque, so a transparent pixel fails too.
        const auto colourOf = [](const QIcon &icon) {
            return icon.pixmap(32).toImage().pixel(10, 5);
        };
        const QIcon launcher = ui.window()->windowIcon();
        QCOMPARE(colourOf(launcher), qRgb(255, 255, 0));
        // Zero means that no tool has been opened yet; the first one sets the key that the others
        // must match. Copies of one QIcon share a cacheKey, while icons loaded separately differ
        // even if they look the same.
        qint64 tool = 0;
        for (const ToolEntry &entry : Tools()) {
            ui.navigator->OpenTool(entry);
            QCOMPARE(colourOf(ui.window()->windowIcon()), qRgb(0, 255, 255));
            if (!tool)
                tool = ui.window()->windowIcon().cacheKey();
            QCOMPARE(ui.window()->windowIcon().cacheKey(), tool);
            ui.navigator->ReturnToLauncher();
            QCOMPARE(ui.window()->windowIcon().cacheKey(), launcher.cacheKey());
        }
    }

    void navigationKeepsOneWindow()
    {
        UiFixture ui;
        ui.Start();
        // Two hundred round trips change the window 400 times, so even a rare leftover would show
        // in the list at the end.
        for (int i = 0; i < 200; ++i) {
            ui.navigator->OpenTool(ToolOf<Form1>());
            ui.navigator->ReturnToLauncher();
        }
        UiFixture::FlushDeletes();
        QCOMPARE(OwnerlessWindows(), QWidgetList{ui.window()});
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
