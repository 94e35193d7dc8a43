/*
 * Tests what ToolWindow does for a tool, on a window with two boxes and two buttons. FrameFixture
 * gives the navigator a table with this tool alone, starts the launcher, opens the tool and puts
 * the focus on its copy button. The tests then call the copy and clear methods directly and
 * compare the clipboard, the recorded messages, the boxes and the focus with what was set before.
 * That starting focus matters: several tests check whether a method moves it or leaves it.
 */
#include "services/focus_and_selection.h"
#include "shell/launcher.h"
#include "shell/tool_window.h"
#include "tests/support/text_compare.h"
#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zeplo;
using namespace zeplo::test;

namespace {

// The smallest tool: a box, "戻る" and "コピー", to drive the frame's conventions.
class FrameUnderTest final : public ToolWindow {
public:
    // Command1 is handed to the base as the button that leads back; the last test clicks it. The
    // using lines make the base's methods callable from the tests.
    explicit FrameUnderTest(WindowContext &context) : ToolWindow(kDesign, context, Command1) {}
    using ToolWindow::Clear;
    using ToolWindow::CopyResult;
    using ToolWindow::CopyResultAsInteger16;
    QLineEdit *box() const { return control(Text1); }
    QLineEdit *other() const { return control(Text2); }
    QPushButton *copyButton() const { return control(Command2); }

    // Only declared here: its value needs the tables below, and those need the control names of
    // this class.
    static const WindowDesign kDesign;
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
};

// The four numbers are left, top, width and height in twips.
const ControlDesign kControls[] = {
    {FrameUnderTest::Text1, u"", {840, 1440, 1125, 270}},
    {FrameUnderTest::Text2, u"  ", {840, 1800, 1125, 270}},
    {FrameUnderTest::Command1, u"戻る", {3960, 120, 615, 495}},
    {FrameUnderTest::Command2, u"コピー", {3960, 720, 615, 495}},
};
const ControlName kTabOrder[] = {FrameUnderTest::Text1, FrameUnderTest::Text2,
                                 FrameUnderTest::Command1, FrameUnderTest::Command2};

// The one tool of this program, opened by the launcher's first button.
const ToolEntry kTools[] = {{Form3::Command1, &FrameUnderTest::kDesign, &Open<FrameUnderTest>}};

// The order of the steps counts: navigator, start, open, focus. The frame pointer is good only
// while the tool is the current window, so a test must not use it after going back.
struct FrameFixture {
    FrameFixture()
    {
        // Replaced before start(), so that the launcher comes from the navigator that knows
        // kTools.
        ui.navigator = std::make_unique<Navigator>(ui.recorder, ui.clock, ui.clipboard, kTools);
        ui.start();
        // The cast holds because the one entry of kTools opens a FrameUnderTest; another type in
        // that entry would make it undefined.
        frame = static_cast<FrameUnderTest *>(ui.open(kTools[0]));
        // Puts the focus where a click on the copy button would leave it.
        frame->copyButton()->setFocus();
    }
    UiFixture ui;
    FrameUnderTest *frame = nullptr;
};

} // namespace

const WindowDesign FrameUnderTest::kDesign = {
    "FrameUnderTest", u"frame",  4680,      3330, kToolBackground, {},
    WindowIcon::Tool, kControls, kTabOrder,
};

class TestToolFrame : public QObject {
    Q_OBJECT

private slots:
    void copyPutsTheWholeTextAndConfirms()
    {
        FrameFixture f;
        // The blank at the end is deliberate: the text must reach the clipboard untrimmed.
        f.frame->box()->setText(QStringLiteral("PM 02時05分09秒 "));
        f.frame->CopyResult(f.frame->box(), u"時刻をコピーしました");
        COMPARE_TEXT(f.ui.clipboard.text, QStringLiteral("PM 02時05分09秒 "));
        EXPECT_ONLY_MESSAGE(f.ui.recorder, QStringLiteral("時刻をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        const RecordedMessage &message = f.ui.recorder.messages.first();
        // The recorded focus is still the copy button, so copying had not taken it by the time the
        // message came.
        QCOMPARE(message.focus.data(), f.frame->copyButton());
    }

    void copyOfAnEmptyBoxEmptiesTheClipboard()
    {
        FrameFixture f;
        // Something has to be there first, or a clipboard emptied and one left alone would look
        // the same.
        f.ui.clipboard.text = QStringLiteral("before");
        f.frame->CopyResult(f.frame->box(), u"コピーしました");
        COMPARE_TEXT(f.ui.clipboard.text, QString());
        // An empty result is confirmed like any other.
        QCOMPARE(f.ui.recorder.messages.size(), 1);
    }

    void selectionAfterCopyLeavesTheFocus()
    {
        FrameFixture f;
        f.frame->box()->setText(QStringLiteral("平成20年"));
        f.frame->CopyResult(f.frame->box(), u"和暦をコピーしました");
        SelectAllText(f.frame->box());
        // QLineEdit gives -1 here when nothing is selected, so 0 together with the full text means
        // that all of it is.
        QCOMPARE(f.frame->box()->selectionStart(), 0);
        COMPARE_TEXT(f.frame->box()->selectedText(), QStringLiteral("平成20年"));
        QCOMPARE(f.ui.focus(), f.frame->copyButton());
    }

    void copyAsInteger16_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("clipboard");
        // Halves go to the even neighbour: 30.5 becomes 30, 31.5 becomes 32. The largest 16-bit
        // value is 32767, so 32768 is refused, not wrapped round.
        QTest::newRow("whole age") << QStringLiteral("45") << true << QStringLiteral("45");
        QTest::newRow("half to even down")
            << QStringLiteral("30.5") << true << QStringLiteral("30");
        QTest::newRow("half to even up") << QStringLiteral("31.5") << true << QStringLiteral("32");
        QTest::newRow("blanks around") << QStringLiteral(" 7 ") << true << QStringLiteral("7");
        QTest::newRow("empty") << QString() << false << QStringLiteral("untouched");
        QTest::newRow("not a number")
            << QStringLiteral("abc") << false << QStringLiteral("untouched");
        QTest::newRow("beyond 16 bits")
            << QStringLiteral("32768") << false << QStringLiteral("untouched");
    }

    void copyAsInteger16()
    {
        QFETCH(QString, box);
        QFETCH(bool, copied);
        QFETCH(QString, clipboard);
        FrameFixture f;
        // A refused copy must leave this text in place, which the last three rows expect.
        f.ui.clipboard.text = QStringLiteral("untouched");
        f.frame->box()->setText(box);
        QCOMPARE(f.frame->CopyResultAsInteger16(f.frame->box(), u"結果をコピーしました"), copied);
        COMPARE_TEXT(f.ui.clipboard.text, clipboard);
        // A refusal is told by the return value alone; no message comes.
        QCOMPARE(f.ui.recorder.messages.size(), copied ? 1 : 0);
    }

    void clearSetsTheBoxesThenMovesTheFocus()
    {
        FrameFixture f;
        f.frame->box()->setText(QStringLiteral("2008/10/28"));
        // Each pair names a box and its new text, and the last argument is the box to focus. The
        // focus starts on the copy button, so finding it in the box shows that it moved.
        f.frame->Clear({{f.frame->box(), u""}, {f.frame->other(), u" 　? 曜日"}}, f.frame->box());
        COMPARE_TEXT(f.frame->box()->text(), QString());
        COMPARE_TEXT(f.frame->other()->text(), QStringLiteral(" 　? 曜日"));
        QCOMPARE(f.ui.focus(), f.frame->box());
    }

    void builderPlacesControlsInTwips()
    {
        FrameFixture f;
        // Fifteen twips make a pixel: 840, 1440, 1125 and 270 become 56, 96, 75 and 18.
        QCOMPARE(f.frame->box()->geometry(), QRect(56, 96, 75, 18));
        QCOMPARE(f.frame->box()->objectName(), QStringLiteral("Text1"));
        COMPARE_TEXT(f.frame->other()->text(), QStringLiteral("  "));
        // The client size goes the same way: 4680 / 15 = 312 and 3330 / 15 = 222.
        QCOMPARE(f.frame->centralWidget()->size(), QSize(312, 222));
        QVERIFY(!f.frame->windowIcon().isNull());
    }

    void backReturnsToTheLauncher()
    {
        FrameFixture f;
        f.ui.click(FrameUnderTest::Command1);
        QCOMPARE(f.ui.window()->objectName(), QStringLiteral("Form3"));
    }
};

QTEST_MAIN(TestToolFrame)
#include "tst_tool_frame.moc"
