// What a plain Qt Widgets program does to show the launcher as ZEPLO shows
// it, with nothing of ZEPLO's own: the same nine Japanese captions on
// buttons, the title and the menu, Qt's Japanese translation loaded, and the
// same faces, IPA P Gothic (found among the installed families by either of
// its names) at 9 pt for everything, 18 pt bold for the title and 14.25 pt for
// "counter". ZEPLO's start-up should be no slower and no bigger than this.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    QString gothic;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families)
        if (family == u"IPAPGothic" || family == u"IPA Pゴシック")
            gothic = family;
    QFont font(gothic);
    font.setPointSizeF(9);
    QApplication::setFont(font);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZEPLO3.00"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("ファイル"));
    menu->addAction(QStringLiteral("終了"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    menu->addAction(QStringLiteral("ヘルプ"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto *title = new QLabel(QStringLiteral(" ZEPLO"), client);
    title->setGeometry(16, 8, 137, 25);
    QFont titleFont(gothic);
    titleFont.setPointSizeF(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    const char *const captions[] = {"今日？何時？", "日数計算", "和暦変換",
                                    "counter",      "何曜日",   "簡易損益計算書",
                                    "消費税の額",   "年齢計算", "星座対照表"};
    for (int i = 0; i < 9; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(captions[i]), client);
        button->setGeometry(24 + i % 3 * 120, 40 + i / 3 * 80, 81, 57);
        if (i == 3) {
            QFont counterFont(gothic);
            counterFont.setPointSizeF(14.25);
            button->setFont(counterFont);
        }
    }
    window.resize(370, 292);
    window.show();
    return app.exec();
}
