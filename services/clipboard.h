#pragma once

#include <QString>

namespace zeplo {

// The system clipboard, plain text only. Tests replace it with a recorder,
// so that they keep off the desktop's one clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with the text, as plain text.
    virtual void PutText(const QString &text) = 0;
};

class SystemClipboard final : public Clipboard {
public:
    void PutText(const QString &text) override;
};

} // namespace zeplo
