#pragma once

#include <QByteArray>

#include <optional>

namespace zeplo {

// Sets an environment variable for as long as it lives, and gives it back
// its earlier value at its end, or unsets it where it had none: Qt reads
// some of what it is to do from the environment as it does it (the token of
// an activation on Wayland), and the rest of the program is to find the
// environment as it was.
class ScopedEnvironmentVariable final {
public:
    ScopedEnvironmentVariable(const char *name, const QByteArray &value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};

} // namespace zeplo
