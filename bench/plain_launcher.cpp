// What a plain Qt Widgets program does to show the launcher: the same nine
// Japanese captions on buttons, the title and the menu, in the desktop's
// default font, with nothing of ZEPLO's own. ZEPLO's start-up should be no
// slower and no bigger than this.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("ファイル"));
    menu->addAction(QStringLiteral("終了"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    menu->addAction(QStringLiteral("ヘルプ"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    auto *title = new QLabel(QStringLiteral(" ZEPLO"), client);
    title->setGeometry(16, 8, 137, 25);
    const char *const captions[] = {"今日？何時？", "日数計算", "和暦変換",
                                    "counter",      "何曜日",   "簡易損益計算書",
                                    "消費税の額",   "年齢計算", "星座対照表"};
    for (int i = 0; i < 9; ++i)
        (new QPushButton(QString::fromUtf8(captions[i]), client))
            ->setGeometry(24 + i % 3 * 120, 40 + i / 3 * 80, 81, 57);
    window.resize(370, 292);
    window.show();
    return app.exec();
}
