#include "platform/window_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMetaObject>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace zeplo {

void MessageBoxPresenter::ShowMessage(QStringView text, QStringView title, MessageIcon icon)
{
    // The texts separate their lines with a carriage return alone, which a
    // plain-text label would not break on.
    QString shown = text.toString();
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    title.toString(), shown, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetFocus(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
}

void BringForward(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// A line edit without the focus drops its selection whenever its window is
// activated: Qt posts that deselection as the window receives WindowActivate.
// A selection made, or kept, while a message box is up would be lost that way
// once the window manager gives the window back its activation. This keeps
// it: when the window next becomes active with the box's text and selection
// unchanged, it selects the same again after Qt's deselection, unless the box
// has taken the focus by then. In a window that is active already, a
// deselection from its last activation may still be on its way: the same
// then follows it at once.
class SelectionKeeper final : public QObject {
    Q_OBJECT
public:
    explicit SelectionKeeper(QLineEdit *box)
        : QObject(box), box_(box), text_(box->text()), start_(box->selectionStart()),
          length_(box->selectionLength())
    {
        QWidget *window = box->window();
        window->installEventFilter(this);
        if (window->isActiveWindow())
            restoreLater(false);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ActivationChange follows the WindowActivate that the window and its
        // controls have just been sent.
        if (event->type() == QEvent::ActivationChange && box_->window()->isActiveWindow()) {
            watched->removeEventFilter(this);
            if (unchanged())
                restoreLater(true);
            else
                deleteLater();
        }
        return false;
    }

private:
    bool unchanged() const
    {
        return box_->text() == text_ && box_->selectionStart() == start_ &&
               box_->selectionLength() == length_;
    }

    void restoreLater(bool last)
    {
        QMetaObject::invokeMethod(
            this, [this, last] { restore(last); }, Qt::QueuedConnection);
    }

    void restore(bool last)
    {
        if (box_->text() == text_ && !box_->hasFocus())
            box_->setSelection(start_, length_);
        if (last)
            deleteLater();
    }

    QLineEdit *box_;
    QString text_;
    int start_;
    int length_;
};

} // namespace

void SelectAllText(QLineEdit *box)
{
    box->setSelection(0, int(box->text().size()));
    KeepSelection(box);
}

void KeepSelection(QLineEdit *box)
{
    delete box->findChild<SelectionKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    if (box->hasSelectedText())
        new SelectionKeeper(box);
}

void ClipboardPutText(const QString &text)
{
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

namespace {

// The faces the windows were drawn with, and the families that stand in for
// them, in order: the first one installed is used.
const char16_t *const kGothicFamilies[] = {u"ＭＳ Ｐゴシック", u"MS PGothic", u"IPAPGothic",
                                           u"Noto Sans CJK JP"};
const char16_t *const kMinchoFamilies[] = {u"ＭＳ Ｐ明朝", u"MS PMincho", u"IPAPMincho",
                                           u"Noto Serif CJK JP"};

QString gothicFamily;
QString minchoFamily;

// The installed families are looked up by their own names: asking whether a
// family exists would have fontconfig resolve each name as an alias first.
template <std::size_t N>
QString firstInstalled(const QStringList &installed, const char16_t *const (&families)[N])
{
    for (const char16_t *family : families)
        if (installed.contains(QString::fromUtf16(family)))
            return QString::fromUtf16(family);
    return {};
}

} // namespace

void InstallFonts()
{
    const QStringList installed = QFontDatabase::families();
    gothicFamily = firstInstalled(installed, kGothicFamilies);
    minchoFamily = firstInstalled(installed, kMinchoFamilies);
    if (gothicFamily.isEmpty() || minchoFamily.isEmpty())
        std::fputs("zeplo: Japanese fonts are missing; install fonts-ipafont-gothic and "
                   "fonts-ipafont-mincho\n",
                   stderr);
    if (minchoFamily.isEmpty())
        minchoFamily = gothicFamily;
    if (gothicFamily.isEmpty())
        return;
    QFont font(gothicFamily);
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

bool InstallQtTranslation(const QString &directory)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), directory))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

QString QtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

const QString &GothicFamily()
{
    return gothicFamily;
}

const QString &MinchoFamily()
{
    return minchoFamily;
}

} // namespace zeplo

#include "window_services.moc"
