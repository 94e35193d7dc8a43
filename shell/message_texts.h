#pragma once

#include "conversions/warnings.h"

#include <QStringView>

// The titles of the program's message boxes; the input warnings come with the
// conversions that decide them.
namespace zeplo::messages {

inline constexpr QStringView kMessageTitle = u"メッセージ"; // warnings and copy confirmations
inline constexpr QStringView kResultTitle = u"結果";
inline constexpr QStringView kAboutTitle = u"バージョン情報";

} // namespace zeplo::messages
