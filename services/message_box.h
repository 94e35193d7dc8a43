#pragma once

#include <QStringView>

namespace zeplo {

enum class MessageIcon { None, Warning };

// Shows a modal message box with the OK button alone. The program's texts use
// a carriage return between lines and keep their leading spaces. Tests replace
// the real box with a recorder.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void ShowMessage(QStringView text, QStringView title, MessageIcon icon) = 0;
};

class MessageBoxPresenter final : public MessagePresenter {
public:
    void ShowMessage(QStringView text, QStringView title, MessageIcon icon) override;
};

} // namespace zeplo
