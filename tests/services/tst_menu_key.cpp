#include "services/menu_key.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// What Qt's accessibility bridge does while a screen reader runs: it holds
// each key from the window system back, and posts a copy of it once the
// screen reader has answered.
class ScreenReaderBridge final : public QObject {
    Q_OBJECT
public:
    ScreenReaderBridge() { qApp->installEventFilter(this); }
    ~ScreenReaderBridge() override { qDeleteAll(held_); }

    void AnswerOne()
    {
        QVERIFY(!held_.isEmpty());
        QCoreApplication::postEvent(targets_.takeFirst(), held_.takeFirst());
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        targets_.append(watched);
        held_.append(new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text()));
        return true;
    }

private:
    QList<QObject *> targets_;
    QList<QKeyEvent *> held_;
};

// A window with a menu bar, a button with the focus, and Alt kept for its
// menu bar as the launcher keeps it.
struct MenuWindow {
    MenuWindow()
    {
        button = new QPushButton(QStringLiteral("日数計算"), &window);
        window.setCentralWidget(button);
        window.menuBar()->addMenu(QStringLiteral("ファイル"))->addAction(QStringLiteral("終了"));
        zeplo::KeepAltForMenuBar(window.menuBar());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }

    QMainWindow window;
    QPushButton *button;
};

} // namespace

class TestMenuKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void altTapPutsTheMenuBarInKeyboardMode_data();
    void altTapPutsTheMenuBarInKeyboardMode();
    void secondAltTapLeavesKeyboardMode();
};

void TestMenuKey::altTapPutsTheMenuBarInKeyboardMode_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<bool>("answerWhileHeld");
    QTest::newRow("no screen reader") << false << false;
    QTest::newRow("screen reader answering while Alt is down") << true << true;
    // A quick tap: both keys came before the screen reader's first answer.
    QTest::newRow("screen reader answering after the tap") << true << false;
}

void TestMenuKey::altTapPutsTheMenuBarInKeyboardMode()
{
    QFETCH(bool, screenReader);
    QFETCH(bool, answerWhileHeld);
    MenuWindow menu;
    std::optional<ScreenReaderBridge> bridge;
    if (screenReader)
        bridge.emplace();
    QTest::keyPress(menu.window.windowHandle(), Qt::Key_Alt);
    if (answerWhileHeld)
        bridge->AnswerOne();
    QTest::keyRelease(menu.window.windowHandle(), Qt::Key_Alt);
    if (bridge) {
        if (!answerWhileHeld)
            bridge->AnswerOne();
        bridge->AnswerOne();
    }
    QVERIFY(menu.window.menuBar()->hasFocus());
    QCOMPARE(menu.window.menuBar()->activeAction()->text(), QStringLiteral("ファイル"));
}

void TestMenuKey::secondAltTapLeavesKeyboardMode()
{
    MenuWindow menu;
    QTest::keyClick(menu.window.windowHandle(), Qt::Key_Alt);
    QVERIFY(menu.window.menuBar()->hasFocus());
    QTest::keyClick(menu.window.windowHandle(), Qt::Key_Alt);
    QVERIFY(menu.button->hasFocus());
}

QTEST_MAIN(TestMenuKey)
#include "tst_menu_key.moc"
