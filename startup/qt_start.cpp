/*
 * Ties the abandon call and the holding of Qt's messages to object lifetimes; a QtEnding's end
 * clears the call.
 */
#include "startup/qt_start.h"

#include "services/terminal.h"

namespace zeplo {

QtEnding::QtEnding(std::function<void()> abandon)
{
    AbandonWhenQtEnds(std::move(abandon));
}

QtEnding::~QtEnding()
{
    AbandonWhenQtEnds(nullptr);
}

QtStart::QtStart()
{
    HoldQtMessages();
}

QtStart::~QtStart()
{
    SayHeldQtMessages();
}

} // namespace zeplo
