// Every window as it stands on a real display with a window manager: where it
// is, how big its client area is, and where each control is, in which face
// and size and on which background, read from the windows themselves and
// from the screen's pixels. The expected figures are the windows' design,
// written here on their own (in twips, as the windows were drawn), so that
// a slip in a window's table shows as a difference.
//
// Run on a desktop of its own by tests/e2e/on_desktop.py, at the scale that
// QT_SCALE_FACTOR gives; in the users' locale, and where on_desktop.py runs
// it twice, in a second locale that must draw every window pixel for pixel
// as the first did.

#include "tests/support/ui_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <map>

using namespace zeplo;
using namespace zeplo::test;

namespace {

// What lies behind a control's text.
enum class Behind {
    Unchecked,       // a button or the combo box: the style's own face
    Window,          // the window's background
    White,           // RGB(255, 255, 255)
    SystemWindow,    // the system window colour, as a text box's
    HighlightedText, // the system highlighted-text colour
};

enum Typeface { GothicFace, MinchoFace };

struct Font {
    double points;
    bool bold = false;
    Typeface face = GothicFace;
};

constexpr Font kDefault = {9}; // the program's own default font

struct ExpectedControl {
    const char *name;
    const char *caption; // a label's or button's caption, a box's first text; nullptr: not checked
    int left, top, width, height; // twips
    Font font;
    Behind behind;
};

struct ExpectedWindow {
    const char *caption;
    int width, height; // client area, twips
    QRgb background;
    std::vector<ExpectedControl> controls;
};

constexpr QRgb kYellow = qRgb(255, 255, 192);
constexpr QRgb kLavender = qRgb(192, 192, 255);
constexpr Behind kSys = Behind::SystemWindow;
constexpr Behind kHi = Behind::HighlightedText;
constexpr Behind kWhite = Behind::White;
constexpr Behind kNone = Behind::Unchecked;

// Built on first use, so that no constructor of the table runs before main.
// clang-format off
const std::map<QByteArray, ExpectedWindow> &ExpectedWindows()
{
    static const std::map<QByteArray, ExpectedWindow> windows = {
        {"Form3", {"ZEPLO3.00", 5550, 4110, kYellow, {
            {"Label1", " ZEPLO", 240, 120, 2055, 375, {18, true}, kWhite},
            {"Command1", "日数計算", 2160, 600, 1215, 855, kDefault, kNone},
            {"Command2", "今日？何時？", 360, 600, 1215, 855, kDefault, kNone},
            {"Command3", "counter", 360, 1800, 1215, 855, {14.25}, kNone},
            {"Command4", "年齢計算", 2160, 3000, 1215, 855, kDefault, kNone},
            {"Command5", "何曜日", 2160, 1800, 1215, 855, kDefault, kNone},
            {"Command6", "消費税の額", 360, 3000, 1215, 855, kDefault, kNone},
            {"Command7", "和暦変換", 3960, 600, 1215, 855, kDefault, kNone},
            {"Command8", "簡易損益計算書", 3960, 1800, 1215, 855, kDefault, kNone},
            {"Command9", "星座対照表", 3960, 3000, 1215, 855, kDefault, kNone},
        }}},
        {"Form1", {"日数計算", 4680, 3330, kLavender, {
            {"Label1", "日数計算", 240, 120, 1455, 375, {14.25, true}, kSys},
            {"Label3", "西暦YYYY年/MM月/DD日", 360, 840, 2295, 255, {9.75}, kHi},
            {"Text1", "", 840, 1440, 1125, 270, {9}, kSys},
            {"Command1", "結\u3000果", 3720, 1320, 800, 630, {9}, kNone},
            {"Label4", "西暦YYYY年/MM月/DD日", 360, 2040, 2295, 255, {9.75}, kSys},
            {"Text2", "", 840, 2760, 1125, 270, {9}, kSys},
            {"Command2", "戻る", 3960, 120, 615, 495, {9}, kNone},
            {"Command3", "クリア", 3840, 2520, 615, 495, {9}, kNone},
        }}},
        {"Form2", {"本日の時刻", 4425, 3480, kLavender, {
            {"Command1", "今日？", 480, 360, 975, 615, {9.75}, kNone},
            {"Text1", "", 1920, 480, 2295, 270, kDefault, kSys},
            {"Command3", "何時？", 480, 1320, 975, 615, {9.75}, kNone},
            {"Text2", "", 1920, 1440, 2295, 270, {9.75}, kSys},
            {"Command4", "コピー1", 1920, 2280, 735, 495, kDefault, kNone},
            {"Command5", "コピー2", 1920, 2880, 735, 495, kDefault, kNone},
            {"Command2", "戻る", 3480, 2760, 735, 495, kDefault, kNone},
        }}},
        {"Form4", {"COUNTER", 4680, 4515, kLavender, {
            {"Label1", "  COUNTER", 240, 240, 2175, 375, {14.25, true}, kHi},
            {"Command4", "戻る", 3840, 240, 615, 495, kDefault, kNone},
            {"Command1", "①", 500, 960, 480, 450, {11.25}, kNone},
            {"Text1", "0", 1560, 960, 1000, 350, {11.25, true}, kSys},
            {"Command2", "②", 500, 1560, 480, 450, {11.25}, kNone},
            {"Text2", "0", 1560, 1560, 1000, 350, {11.25, true}, kSys},
            {"Command3", "③", 500, 2160, 480, 450, {11.25}, kNone},
            {"Text3", "0", 1560, 2160, 1000, 350, {11.25, true}, kSys},
            {"Command5", "④", 500, 2760, 480, 450, {11.25}, kNone},
            {"Text4", "0", 1560, 2760, 1000, 350, {11.25, true}, kSys},
            {"Command6", "⑤", 500, 3360, 480, 450, {11.25}, kNone},
            {"Text5", "0", 1560, 3360, 1000, 350, {11.25, true}, kSys},
            {"Command9", "コピー", 3840, 2640, 615, 495, kDefault, kNone},
            {"Command8", "クリア", 3840, 3240, 615, 495, kDefault, kNone},
            {"Command7", "合計", 2640, 3955, 570, 490, {9.75}, kNone},
            {"Text6", "", 3240, 3960, 1215, 450, {14.25, true}, kSys},
        }}},
        {"Form7", {"年齢計算", 4275, 3210, kLavender, {
            {"Label1", "年齢計算", 120, 120, 1695, 375, {15.75, true}, kSys},
            {"Label2", "西暦YYYY年/MM月/DD日", 360, 960, 2055, 255, {9}, kSys},
            {"Text1", "", 360, 1440, 1215, 270, {9}, kSys},
            {"Label4", "年齢", 1680, 1440, 495, 255, {9.75}, kHi},
            {"Command2", "結果", 240, 2520, 735, 615, {9}, kNone},
            {"Command4", "コピー", 1560, 2160, 735, 375, {9}, kNone},
            {"Command3", "クリア", 1560, 2640, 735, 375, {9}, kNone},
            {"Text2", "", 2760, 2640, 855, 420, {14.25, true}, kSys},
            {"Label3", "歳", 3720, 2640, 375, 420, {15.75, true}, kSys},
            {"Command1", "戻る", 3480, 120, 615, 495, {9}, kNone},
        }}},
        {"Form5", {"何曜日", 4275, 3360, kLavender, {
            {"Label2", " 何曜日？", 120, 240, 1935, 375, {14.25, true}, kSys},
            {"Label1", "西暦YYYY年/MM月/DD日", 120, 1080, 2055, 255, kDefault, kSys},
            {"Text1", "", 360, 1440, 1695, 270, kDefault, kSys},
            {"Command3", "結果", 3240, 1080, 855, 615, kDefault, kNone},
            {"Text2", "\u3000 ? 曜日", 120, 2760, 2535, 375, {12, true, MinchoFace}, kSys},
            {"Command4", "コピー", 3480, 2040, 615, 495, kDefault, kNone},
            {"Command2", "クリア", 3480, 2760, 615, 495, kDefault, kNone},
            {"Command1", "戻る", 3480, 120, 615, 495, kDefault, kNone},
        }}},
        {"Form6", {"消費税の額", 4260, 3660, kLavender, {
            {"Label2", "消費税の額", 120, 240, 1575, 375, {14.25, true}, kSys},
            {"Command1", "戻る", 3480, 120, 615, 495, kDefault, kNone},
            {"Label1", "\u3000金\u3000額", 120, 960, 735, 255, kDefault, kSys},
            {"Text1", "", 120, 1320, 1695, 270, kDefault, kSys},
            {"Combo1", "なし", 2400, 1320, 1695, 300, kDefault, kNone},
            {"Label4", "税額", 1800, 1920, 495, 375, kDefault, kSys},
            {"Text2", "", 2400, 1920, 1695, 375, kDefault, kSys},
            {"Label3", "税込", 1800, 2520, 495, 375, kDefault, kSys},
            {"Text3", "", 2400, 2520, 1695, 375, kDefault, kSys},
            {"Label5", "税抜", 1800, 3120, 495, 375, kDefault, kSys},
            {"Text4", "", 2400, 3120, 1695, 375, kDefault, kSys},
            {"Command3", "コピー", 120, 2040, 615, 495, kDefault, kNone},
            {"Command2", "クリア", 120, 2640, 615, 495, kDefault, kNone},
        }}},
        {"Form8", {"和暦変換", 4125, 2865, kLavender, {
            {"Label1", "和暦変換", 240, 240, 1575, 375, {18}, kHi},
            {"Label2", "西暦", 360, 1080, 615, 255, {12}, kHi},
            {"Text1", "", 1080, 1080, 1095, 270, kDefault, kSys},
            {"Command2", "和暦変換", 3000, 1080, 975, 495, kDefault, kNone},
            {"Command1", "戻る", 3240, 240, 615, 495, kDefault, kNone},
            {"Text3", "  ", 480, 2280, 1575, 375, {14.25, true}, kSys},
            {"Command4", "コピー", 2640, 2280, 615, 375, {8.25}, kNone},
            {"Command3", "クリア", 3360, 2280, 615, 375, {8.25}, kNone},
        }}},
        {"Form9", {"簡易損益計算書", 5220, 5025, kLavender, {
            {"Label5", "簡易損益計算書", 120, 120, 2415, 375, {15.75, true}, kHi},
            {"Command2", "戻る", 4320, 120, 615, 495, kDefault, kNone},
            {"Label6", "\u3000純     利\u3000   益", 720, 720, 1455, 255, kDefault, kHi},
            {"Command1", "金額", 3360, 840, 735, 615, kDefault, kNone},
            {"Text9", "", 600, 1080, 1935, 375, {14.25, true}, kSys},
            {"Text1", "", 300, 1680, 1400, 270, kDefault, kWhite},
            {"Label1", "売上高(収益1)", 2000, 1680, 1670, 255, kDefault, kHi},
            {"Text2", "", 300, 2040, 1400, 270, kDefault, kWhite},
            {"Label2", "売上原価(費用1)", 2000, 2040, 1665, 255, kDefault, kHi},
            {"Text3", "", 300, 2400, 1400, 270, kDefault, kWhite},
            {"Label3", "販売費及び一般管理費(費用2)", 2000, 2400, 1665, 375, kDefault, kHi},
            {"Text4", "", 300, 2850, 1400, 270, kDefault, kSys},
            {"Label4", "営業外収益(収益2)", 2000, 2880, 1665, 255, kDefault, kHi},
            {"Text5", "", 300, 3240, 1400, 285, {9.75}, kSys},
            {"Label7", "営業外費用(費用3)", 2000, 3240, 1665, 255, {9.75}, kHi},
            {"Text6", "", 300, 3690, 1400, 270, kDefault, kSys},
            {"Label8", "特別利益(収益3)", 2000, 3720, 1665, 255, kDefault, kHi},
            {"Text7", "", 300, 4080, 1400, 270, kDefault, kWhite},
            {"Label9", "特別損失(費用4)", 2000, 4080, 1680, 255, kDefault, kHi},
            {"Text8", "", 300, 4440, 1400, 285, kDefault, kSys},
            {"Label10", "法人税等(費用5)", 2000, 4440, 1665, 255, kDefault, kHi},
            {"Command4", "コピー", 4200, 3240, 795, 735, kDefault, kNone},
            {"Command3", "クリア", 4320, 4200, 615, 495, kDefault, kNone},
        }}},
        {"Form10", {"星座対照表", 4455, 3315, kLavender, {
            {"Label1", "星座対照表", 360, 240, 1935, 375, {15.75, true}, kHi},
            {"List1", nullptr, 360, 840, 1695, 2220, kDefault, kSys},
            {"Text1", "", 2520, 840, 1695, 420, {14.25, true}, kSys},
            {"Command2", "コピー", 2520, 2400, 735, 615, kDefault, kNone},
            {"Command1", "戻る", 3480, 2400, 735, 615, kDefault, kNone},
        }}},
    };
    return windows;
}
// clang-format on

// 15 twips make one pixel at 96 dots per inch, a logical pixel at any scale.
int Pixels(int twips)
{
    return int(std::lround(twips / 15.0));
}

QRect PixelRect(const ExpectedControl &control)
{
    return {Pixels(control.left), Pixels(control.top), Pixels(control.width),
            Pixels(control.height)};
}

// What the platform puts behind a control's text. Its system colours are
// the palette it gives that kind of control: Qt 6.8's GTK theme gives line
// edits one of their own, whose Base (GTK's normal background) is not the
// system palette's (GTK's insensitive one), and Fusion fills a box with it.
QRgb ExpectedBehind(Behind behind, const QWidget *control, QRgb windowBackground)
{
    switch (behind) {
    case Behind::Window:
        return windowBackground;
    case Behind::White:
        return qRgb(255, 255, 255);
    case Behind::SystemWindow:
        return QApplication::palette(control).color(QPalette::Base).rgb();
    case Behind::HighlightedText:
        return QApplication::palette(control).color(QPalette::HighlightedText).rgb();
    case Behind::Unchecked:
        break;
    }
    return 0;
}

// The text colour that goes with that background where one is given: the
// design's black on its white, the platform's text colour on its window
// colour. Invalid where the program chooses one that reads.
QColor ExpectedText(Behind behind, const QWidget *control)
{
    switch (behind) {
    case Behind::White:
        return Qt::black;
    case Behind::SystemWindow:
        return QApplication::palette(control).color(QPalette::Text);
    case Behind::Window:
    case Behind::HighlightedText:
    case Behind::Unchecked:
        break;
    }
    return {};
}

QString ColourName(QRgb colour)
{
    return QStringLiteral("RGB(%1, %2, %3)")
        .arg(qRed(colour))
        .arg(qGreen(colour))
        .arg(qBlue(colour));
}

// The colour that most of a rectangle's edge shows, `inset` logical pixels
// inside it, and its share of the edge: captions sit top left and text in a
// box stays inside its frame, so the edge shows mostly what lies behind
// them. The picture is the screen's, in device pixels.
QRgb EdgeColour(const QImage &screen, QRect logical, int inset, double scale, double *share)
{
    const QRect ring = logical.adjusted(inset, inset, -inset - 1, -inset - 1);
    std::map<QRgb, int> seen;
    int total = 0;
    const auto sample = [&](int x, int y) {
        const QPoint device(int(std::lround(x * scale)), int(std::lround(y * scale)));
        if (screen.rect().contains(device)) {
            ++seen[screen.pixel(device) | 0xff000000u];
            ++total;
        }
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        sample(x, ring.top());
        sample(x, ring.bottom());
    }
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        sample(ring.left(), y);
        sample(ring.right(), y);
    }
    const auto most = std::max_element(
        seen.begin(), seen.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    *share = total ? double(most->second) / total : 0;
    return most == seen.end() ? 0 : most->first;
}

QString CaptionOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return box->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return {};
}

// WCAG 2's relative luminance and contrast ratio.
double Luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a control's text against what is behind it, from the
// screen's pixels inside `logical`: the background is the colour most of
// them show, the text's colour the one that stands out most from it (the
// cores of the strokes, which smoothing leaves whole).
double TextContrast(const QImage &screen, QRect logical, double scale, QRgb *background, QRgb *text)
{
    std::map<QRgb, int> seen;
    const QRect device(
        QPoint(int(std::lround(logical.left() * scale)), int(std::lround(logical.top() * scale))),
        QSize(int(std::lround(logical.width() * scale)),
              int(std::lround(logical.height() * scale))));
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            ++seen[screen.pixel(x, y) | 0xff000000u];
    *background = std::max_element(seen.begin(), seen.end(), [](const auto &a, const auto &b) {
                      return a.second < b.second;
                  })->first;
    double best = 1;
    *text = *background;
    for (const auto &[colour, count] : seen)
        if (Contrast(colour, *background) > best) {
            best = Contrast(colour, *background);
            *text = colour;
        }
    return best;
}

// The names the font database may give the faces that stand in for the
// designed ones, IPA P Gothic and IPA P Mincho: under a Japanese locale it
// gives their Japanese names.
bool IsFace(const QString &family, Typeface face)
{
    const QStringList names =
        face == MinchoFace
            ? QStringList{QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝")}
            : QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
    return names.contains(family);
}

// Keeps a window's picture in the folder that ZEPLO_KEEP_PICTURES names, or
// compares it with the one kept there by a run in another locale
// (ZEPLO_COMPARE_PICTURES); tests/e2e/on_desktop.py runs the two. Returns
// what differs, empty where nothing does.
QString DifferenceFromOtherLocale(const QByteArray &name, const QImage &picture)
{
    const QString file = QString::fromLatin1(name) + QStringLiteral(".png");
    const QString keep = qEnvironmentVariable("ZEPLO_KEEP_PICTURES");
    if (!keep.isEmpty() && !picture.save(keep + u'/' + file))
        return QStringLiteral("cannot keep the picture in ") + keep;
    const QString compare = qEnvironmentVariable("ZEPLO_COMPARE_PICTURES");
    if (compare.isEmpty())
        return {};
    const QImage kept(compare + u'/' + file);
    if (kept.size() != picture.size())
        return QStringLiteral("the first locale's picture %1 is %2x%3, this one %4x%5")
            .arg(file)
            .arg(kept.width())
            .arg(kept.height())
            .arg(picture.width())
            .arg(picture.height());
    int differing = 0;
    QRect where;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) | 0xff000000u) != (kept.pixel(x, y) | 0xff000000u)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    if (differing == 0)
        return {};
    picture.save(compare + u'/' + QString::fromLatin1(name) + u'.' + qEnvironmentVariable("LANG") +
                 QStringLiteral(".png"));
    return QStringLiteral(
               "%1 pixels differ from the first locale's, within %2,%3 %4x%5 of the client area")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

// The screen once it shows the client area of a shown window where Qt has
// it, with the window's background around its edge. Qt takes a move as made
// when it asks the window manager for it, and the window manager makes it a
// moment later: a picture grabbed in between shows the window elsewhere.
// Gives the last picture, and where the client area is on it, after 5 s.
struct ScreenPicture {
    QImage picture;
    QPoint origin;
    double scale = 1;
    QRgb background = 0;
    double share = 0;
};

ScreenPicture ScreenShowing(QWidget *shown, QRgb background)
{
    QWidget *client = static_cast<QMainWindow *>(shown)->centralWidget();
    QScreen *screen = shown->screen();
    ScreenPicture seen;
    QDeadlineTimer deadline(5000);
    do {
        // The window paints itself now, and the X server answers the grab
        // after it has drawn that.
        shown->repaint();
        const QPixmap grabbed = screen->grabWindow(0);
        seen.picture = grabbed.toImage();
        seen.scale = grabbed.devicePixelRatio();
        seen.origin = client->mapToGlobal(QPoint()) - screen->geometry().topLeft();
        seen.background = EdgeColour(seen.picture, QRect(seen.origin, client->size()), 2,
                                     seen.scale, &seen.share);
        if (seen.background == background && seen.share > 0.7)
            break;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return seen;
}

// The window of that name, as the launcher shows it or opens it.
DesignedWindow *Open(UiFixture &ui, const QByteArray &name)
{
    ui.Start();
    for (const ToolEntry &tool : Tools())
        if (name == tool.design->name)
            return ui.Open(tool);
    return name == "Form3" ? ui.window() : nullptr;
}

} // namespace

class TestDesignOnDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == u"xcb",
                 "runs on a real X display: tests/e2e/on_desktop.py starts one");
        qInfo("scale %g, locale %s", qApp->devicePixelRatio(), qgetenv("LANG").constData());
        // A blinking text cursor would make two pictures of one window differ.
        QApplication::setCursorFlashTime(0);
        // Without its plugin Qt would quietly keep its own light palette.
        if (qEnvironmentVariable("GTK_THEME").endsWith(u":dark"))
            QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 100,
                     "GTK's dark theme did not reach Qt: install qt6-gtk-platformtheme");
    }

    void window_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const auto &[name, window] : ExpectedWindows())
            QTest::newRow(window.caption) << name;
    }

    void textIsReadable_data() { window_data(); }

    // Every caption, label and box text stands out from what is behind it
    // by at least 4.5 to 1, on whatever palette the desktop gives.
    void textIsReadable()
    {
        QFETCH(QByteArray, name);
        UiFixture ui;
        DesignedWindow *shown = Open(ui, name);
        QVERIFY(shown);
        QWidget *client = shown->centralWidget();
        const QList<QWidget *> controls =
            client->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *control : controls)
            if (auto *box = qobject_cast<QLineEdit *>(control))
                box->setText(QStringLiteral("平成20年10月28日"));
        shown->setFocus(); // no box shows a cursor or a selection
        const auto [picture, origin, scale, background, share] =
            ScreenShowing(shown, ExpectedWindows().at(name).background);
        for (QWidget *control : controls) {
            // Inside a box's, a button's or the list's frame; the combo box's
            // field, not its arrow.
            QRect inside(origin + control->pos(), control->size());
            if (auto *combo = qobject_cast<QComboBox *>(control))
                inside = QRect(origin + control->pos() + combo->lineEdit()->pos(),
                               combo->lineEdit()->size());
            else if (!qobject_cast<QLabel *>(control))
                inside.adjust(3, 3, -3, -3);
            QRgb behind = 0, text = 0;
            const double ratio = TextContrast(picture, inside, scale, &behind, &text);
            QVERIFY2(ratio >= 4.5,
                     QByteArray(control->objectName().toUtf8() + " shows its text in " +
                                ColourName(text).toUtf8() + " on " + ColourName(behind).toUtf8() +
                                ", a contrast of " + QByteArray::number(ratio, 'f', 2) + " to 1")
                         .constData());
        }
    }

    void window()
    {
        QFETCH(QByteArray, name);
        const ExpectedWindow &design = ExpectedWindows().at(name);
        UiFixture ui;
        DesignedWindow *shown = Open(ui, name);
        QVERIFY(shown);
        // The launcher's title stands still where it was shown first, for its
        // caption and pixels to be read.
        if (auto *timer = shown->findChild<QTimer *>(QStringLiteral("Timer1")))
            timer->stop();
        QCOMPARE(shown->windowTitle(), QString::fromUtf8(design.caption));

        // Centred on the screen, frame and all, once the window manager has
        // framed the window; it puts a window that asks for no place at the
        // top left.
        QScreen *screen = shown->screen();
        const QPoint centre = screen->availableGeometry().center();
        QTRY_VERIFY2_WITH_TIMEOUT(
            shown->frameGeometry() != shown->geometry() &&
                (shown->frameGeometry().center() - centre).manhattanLength() <= 2,
            qPrintable(QStringLiteral("the frame %1,%2 %3x%4 is not centred on %5,%6")
                           .arg(shown->frameGeometry().x())
                           .arg(shown->frameGeometry().y())
                           .arg(shown->frameGeometry().width())
                           .arg(shown->frameGeometry().height())
                           .arg(centre.x())
                           .arg(centre.y())),
            5000);

        QWidget *client = shown->centralWidget();
        QCOMPARE(client->size(), QSize(Pixels(design.width), Pixels(design.height)));
        QCOMPARE(shown->windowHandle()->devicePixelRatio(), qApp->devicePixelRatio());
        // What the window shows: a combo box's label for screen readers is never shown.
        const QList<QWidget *> children =
            client->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(std::count_if(children.begin(), children.end(),
                               [](const QWidget *child) { return child->isVisible(); }),
                 qsizetype(design.controls.size()));

        const auto [picture, origin, scale, background, share] =
            ScreenShowing(shown, design.background);
        QCOMPARE(scale, qApp->devicePixelRatio());
        QVERIFY2(background == design.background && share > 0.7,
                 qPrintable(QStringLiteral("the window's background is %1 on %2 % of its edge, "
                                           "expected %3")
                                .arg(ColourName(background))
                                .arg(std::lround(share * 100))
                                .arg(ColourName(design.background))));
        const QString difference = DifferenceFromOtherLocale(
            name, picture.copy(QRect(origin * scale, client->size() * scale)));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        for (const ExpectedControl &expected : design.controls) {
            const QByteArray where = expected.name;
            auto *control = client->findChild<QWidget *>(QLatin1String(expected.name),
                                                         Qt::FindDirectChildrenOnly);
            QVERIFY2(control, QByteArray(where + " is missing").constData());
            QVERIFY2(control->isVisible(), QByteArray(where + " is not shown").constData());
            QCOMPARE(control->geometry(), PixelRect(expected));
            if (expected.caption)
                QCOMPARE(CaptionOf(control), QString::fromUtf8(expected.caption));

            // A caption may be drawn up to a quarter smaller where the
            // installed face would cut it off; everything else is as designed.
            const QFontInfo font(control->font());
            const bool fitted = qobject_cast<QLabel *>(control) ||
                                qobject_cast<QPushButton *>(control) ||
                                qobject_cast<QListWidget *>(control);
            const double low = fitted ? expected.font.points * 0.75 : expected.font.points;
            QVERIFY2(font.pointSizeF() >= low - 0.2 &&
                         font.pointSizeF() <= expected.font.points + 0.2,
                     QByteArray(where + " is drawn at " + QByteArray::number(font.pointSizeF()) +
                                " pt, designed " + QByteArray::number(expected.font.points))
                         .constData());
            QVERIFY2(
                font.bold() == expected.font.bold,
                QByteArray(where + (expected.font.bold ? " is not bold" : " is bold")).constData());
            QVERIFY2(IsFace(font.family(), expected.font.face),
                     QByteArray(where + " is drawn in " + font.family().toUtf8()).constData());

            if (expected.behind == Behind::Unchecked)
                continue;
            const bool label = qobject_cast<QLabel *>(control);
            const QRgb wanted = ExpectedBehind(expected.behind, control, design.background);
            // What the program asks the style to fill the control with and
            // to write on it: a label's Window and WindowText, a box's or the
            // list's Base and Text.
            const QRgb asked =
                control->palette().color(label ? QPalette::Window : QPalette::Base).rgb();
            QVERIFY2(asked == wanted,
                     QByteArray(where + " asks for " + ColourName(asked).toUtf8() +
                                " behind its text, expected " + ColourName(wanted).toUtf8())
                         .constData());
            if (const QColor text = ExpectedText(expected.behind, control); text.isValid()) {
                const QColor written =
                    control->palette().color(label ? QPalette::WindowText : QPalette::Text);
                QVERIFY2(written == text,
                         QByteArray(where + " asks for its text in " +
                                    ColourName(written.rgb()).toUtf8() + ", expected " +
                                    ColourName(text.rgb()).toUtf8())
                             .constData());
            }
            // A box's frame is a few pixels wide; a label has none.
            const int inset = label ? 1 : 4;
            const QRect onScreen(origin + control->pos(), control->size());
            double edgeShare = 0;
            const QRgb seen = EdgeColour(picture, onScreen, inset, scale, &edgeShare);
            // The caption's own pixels vary with the face's smoothing; the
            // background is the one colour that most of the edge shows.
            QVERIFY2(seen == wanted && edgeShare > 0.4,
                     QByteArray(where + " shows " + ColourName(seen).toUtf8() +
                                " behind its text on " + QByteArray::number(int(edgeShare * 100)) +
                                " % of its edge, expected " + ColourName(wanted).toUtf8())
                         .constData());
        }
    }
};

QTEST_MAIN(TestDesignOnDisplay)
#include "tst_design_on_display.moc"
