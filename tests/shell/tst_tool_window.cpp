/*
 * Tests what ToolWindow gives to the tools built on it: copying, clearing, placing controls,
 * choosing faces and going back. It does so with a small tool of its own, described as data by
 * kControls and kTabOrder, which kDesign joins. The fixture gives UiFixture a navigator that knows
 * only this tool, starts the program, opens the tool and puts the focus on the copy button. The
 * tests then call the shared methods directly and read the boxes, the clipboard and the recorded
 * messages.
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

using namespace Qt::StringLiterals;
using namespace zeplo;
using namespace zeplo::test;

namespace {

// The smallest tool: a box, "戻る" and "コピー", to drive the conventions the tool windows share.
class ToolUnderTest final : public ToolWindow {
public:
    // The base gets Command1 as the button that leads back, and this class connects nothing
    // itself, so a click on it tests the base's own wiring. The using-declarations below let the
    // tests call the base's methods directly.
    explicit ToolUnderTest(WindowContext &context) : ToolWindow(kDesign, context, Command1) {}
    using ToolWindow::Clear;
    using ToolWindow::CopyResult;
    using ToolWindow::CopyResultAndSelectAll;
    using ToolWindow::CopyResultAsInteger16;
    QLineEdit *box() const { return control(Text1); }
    QLineEdit *other() const { return control(Text2); }
    QLineEdit *minchoBox() const { return control(Text3); }
    QPushButton *copyButton() const { return control(Command2); }

    // Only declared here, because its definition needs kControls and kTabOrder, which in turn need
    // the Controls of this class.
    static const WindowDesign kDesign;
    static constexpr Control<QLineEdit> Text1{"Text1"};
    static constexpr Control<QLineEdit> Text2{"Text2"};
    static constexpr Control<QLineEdit> Text3{"Text3"};
    static constexpr Control<QPushButton> Command1{"Command1"};
    static constexpr Control<QPushButton> Command2{"Command2"};
};

// Positions and sizes are in twips, 15 to a pixel here. Text3 is the only control with a font of
// its own; the rest show what a control gets when its design names none.
const ControlDesign kControls[] = {
    {ToolUnderTest::Text1, u"", {840, 1440, 1125, 270}},
    {ToolUnderTest::Text2, u"  ", {840, 1800, 1125, 270}},
    {ToolUnderTest::Text3, u"", {840, 2160, 1125, 270}, {.font = Mincho(12, Weight::Bold)}},
    {ToolUnderTest::Command1, u"戻る", {3960, 120, 615, 495}},
    {ToolUnderTest::Command2, u"コピー", {3960, 720, 615, 495}},
};
const ControlName kTabOrder[] = {ToolUnderTest::Text1, ToolUnderTest::Text2,
                                 ToolUnderTest::Command1, ToolUnderTest::Command2};

// The one tool of this program, opened by the launcher's first button.
const ToolEntry kTools[] = {{Form3::Command1, &ToolUnderTest::kDesign, &Open<ToolUnderTest>}};

// Pass faces to draw the windows in them; null takes those of the UiFixture.
struct ToolUnderTestFixture {
    explicit ToolUnderTestFixture(const Faces *faces = nullptr)
    {
        // The navigator must be replaced before Start(), or the program would start with the one
        // UiFixture brought, which does not have this tool in its list.
        ui.navigator = std::make_unique<Navigator>(ui.recorder, ui.clock, ui.clipboard,
                                                   faces ? *faces : ui.faces, kTools);
        ui.Start();
        // The cast holds because kTools[0] opens a ToolUnderTest and nothing else.
        tool = static_cast<ToolUnderTest *>(ui.Open(kTools[0]));
        // With the focus away from the boxes, a method that moves it into one is noticed.
        tool->copyButton()->setFocus();
    }
    UiFixture ui;
    ToolUnderTest *tool = nullptr;
};

} // namespace

// The client size is in twips too: 4680 by 3330 becomes 312 by 222 pixels.
const WindowDesign ToolUnderTest::kDesign = {
    .name = "ToolUnderTest",
    .caption = u"tool",
    .clientWidth = 4680,
    .clientHeight = 3330,
    .controls = kControls,
    .tabOrder = kTabOrder,
};

class TestToolWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copyPutsTheWholeTextAndConfirms()
    {
        ToolUnderTestFixture f;
        // The blank at the end is there to show that the text is copied untrimmed.
        f.tool->box()->setText(QStringLiteral("PM 02時05分09秒 "));
        f.tool->CopyResult(f.tool->box(), u"時刻をコピーしました");
        COMPARE_TEXT(f.ui.clipboard.text, QStringLiteral("PM 02時05分09秒 "));
        EXPECT_ONLY_MESSAGE(f.ui.recorder, QStringLiteral("時刻をコピーしました"),
                            QStringLiteral("メッセージ"), MessageIcon::None);
        const RecordedMessage &message = f.ui.recorder.messages.first();
        // The focus recorded with the message is still on the copy button, so copying had not
        // moved it into the box.
        QCOMPARE(message.focus.data(), f.tool->copyButton());
    }

    void copyOfAnEmptyBoxEmptiesTheClipboard()
    {
        ToolUnderTestFixture f;
        // Without something on the clipboard beforehand, an empty one afterwards would not prove
        // that the copy wrote to it.
        f.ui.clipboard.text = QStringLiteral("before");
        f.tool->CopyResult(f.tool->box(), u"コピーしました");
        COMPARE_TEXT(f.ui.clipboard.text, QString());
        QCOMPARE(f.ui.recorder.messages.size(), 1);
    }

    void selectionAfterCopyLeavesTheFocus()
    {
        ToolUnderTestFixture f;
        f.tool->box()->setText(QStringLiteral("平成20年"));
        f.tool->CopyResultAndSelectAll(f.tool->box(), u"和暦をコピーしました");
        QCOMPARE(f.tool->box()->selectionStart(), 0);
        COMPARE_TEXT(f.tool->box()->selectedText(), QStringLiteral("平成20年"));
        QCOMPARE(f.ui.focus(), f.tool->copyButton());
    }

    void copyAsInteger16_data()
    {
        // Halves go to the even neighbour, so 30.5 gives 30 but 31.5 gives 32. The last row is one
        // above 32767, the largest signed 16-bit value. Rows that are not copied expect the text
        // put on the clipboard beforehand.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("clipboard");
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
        ToolUnderTestFixture f;
        f.ui.clipboard.text = QStringLiteral("untouched");
        f.tool->box()->setText(box);
        QCOMPARE(f.tool->CopyResultAsInteger16(f.tool->box(), u"結果をコピーしました"), copied);
        COMPARE_TEXT(f.ui.clipboard.text, clipboard);
        QCOMPARE(f.ui.recorder.messages.size(), copied ? 1 : 0);
        // The box keeps what was typed and only the clipboard gets the number: with "30.5" the
        // clipboard holds "30" while "30.5" stays selected. A refused text is neither selected nor
        // announced.
        COMPARE_TEXT(f.tool->box()->selectedText(), copied ? box : QString());
        QCOMPARE(f.ui.focus(), f.tool->copyButton());
    }

    void clearSetsTheBoxesAndLeavesTheFocus()
    {
        ToolUnderTestFixture f;
        f.tool->box()->setText(QStringLiteral("2008/10/28"));
        f.tool->Clear({f.tool->box()});
        // The second argument is the text to set in place of nothing, and its leading blanks are
        // kept.
        f.tool->Clear({f.tool->other()}, u" 　? 曜日");
        COMPARE_TEXT(f.tool->box()->text(), QString());
        COMPARE_TEXT(f.tool->other()->text(), QStringLiteral(" 　? 曜日"));
        QCOMPARE(f.ui.focus(), f.tool->copyButton());
    }

    void builderPlacesControlsInTwips()
    {
        ToolUnderTestFixture f;
        // Divided by 15, the design's 840, 1440, 1125 and 270 give 56, 96, 75 and 18.
        QCOMPARE(f.tool->box()->geometry(), QRect(56, 96, 75, 18));
        QCOMPARE(f.tool->box()->objectName(), QStringLiteral("Text1"));
        COMPARE_TEXT(f.tool->other()->text(), QStringLiteral("  "));
        QCOMPARE(f.tool->centralWidget()->size(), QSize(312, 222));
        QVERIFY(!f.tool->windowIcon().isNull());
    }

    // A window takes its faces from what it is given, not from the program's
    // set-up: families that are not even installed are asked for as given.
    void windowsAreDrawnInTheFacesTheyAreGiven()
    {
        const Faces faces{u"Gothic Given"_s, u"Mincho Given"_s};
        ToolUnderTestFixture f(&faces);
        // QFont::family() returns the family asked for, not the one the system found for it, so
        // names that are not installed can be compared.
        COMPARE_TEXT(f.tool->font().family(), u"Gothic Given"_s);
        // The design sets no size for the window, so 9 points is what a tool gets by default.
        QCOMPARE(f.tool->font().pointSizeF(), 9.0);
        COMPARE_TEXT(f.tool->box()->font().family(), u"Gothic Given"_s);
        const QFont mincho = f.tool->minchoBox()->font();
        COMPARE_TEXT(mincho.family(), u"Mincho Given"_s);
        QCOMPARE(mincho.pointSizeF(), 12.0);
        QVERIFY(mincho.bold());
    }

    void backReturnsToTheLauncher()
    {
        ToolUnderTestFixture f;
        // The tool is left behind by this click, so only the current window is looked at
        // afterwards.
        f.ui.Click(ToolUnderTest::Command1);
        QCOMPARE(f.ui.window()->objectName(), QStringLiteral("Form3"));
    }
};

QTEST_MAIN(TestToolWindow)
#include "tst_tool_window.moc"
