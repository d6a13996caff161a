#pragma once

#include <QGroupBox>

namespace kavina {

/// A group whose controls are its siblings. Its title stands in a gap of a light, rounded frame.
/// `Static::Group` makes one; a form that hides its group holds it as a member.
class CsGroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

private:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kavina
