/*
 * Saves a variable before overwriting it; objects nested on one name must end in reverse order.
 */
#include "startup/scoped_environment_variable.h"

namespace zeplo {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char *name, const QByteArray &value)
    : name_(name)
{
    // Set but empty counts as a value and is restored empty.
    if (qEnvironmentVariableIsSet(name))
        previous_ = qgetenv(name);
    qputenv(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (previous_)
        qputenv(name_.constData(), *previous_);
    else
        qunsetenv(name_.constData());
}

} // namespace zeplo
