// The floor of a command's start: a program that links Qt Core alone, reads
// its argument as text and writes it, as a subcommand does with no windows'
// libraries loaded beside it.
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QByteArray text = QString::fromUtf8(argc > 1 ? argv[1] : "").toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return 0;
}
