#pragma once

class QString;
class QWidget;

namespace zeplo {

// Has a screen reader say the words once, without moving the focus: words
// given for the same window while one handler runs are said together, joined
// by 、, once it is done, after the focus has gone where the handler sends it
// (a screen reader says a focus move first, and a later phrase cuts off an
// earlier one).
void Announce(QWidget *control, const QString &words);

} // namespace zeplo
