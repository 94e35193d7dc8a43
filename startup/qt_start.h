#pragma once

#include <functional>

namespace zeplo {

// Qt ends the program itself where it cannot go on: with abort() where it
// cannot start its platform (no display, no such platform), with exit()
// where the connection to the display breaks. While a QtEnding lives, such
// an end is said in one line of the program's instead, `abandon` runs, and
// the program ends with status 1 (InstallQtMessages' handler does it).
class QtEnding final {
public:
    explicit QtEnding(std::function<void()> abandon);
    ~QtEnding();
    QtEnding(const QtEnding &) = delete;
    QtEnding &operator=(const QtEnding &) = delete;
};

// While a QtStart lives, Qt starts its platform: its messages wait, and an
// end where it cannot start gives the first of them as its reason. Once it
// is gone, what waited is said.
class QtStart final {
public:
    QtStart();
    ~QtStart();
    QtStart(const QtStart &) = delete;
    QtStart &operator=(const QtStart &) = delete;
};

} // namespace zeplo
