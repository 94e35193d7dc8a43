#pragma once

#include <QString>

#include <cstring>

namespace zeplo {

// "PATH: what went wrong", in the words of the C library's messages.
inline QString SystemError(const QString &path, int error)
{
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace zeplo
