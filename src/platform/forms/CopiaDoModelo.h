#pragma once
// A control that copies its own design properties from a template of its very class when a
// control array loads an element: the same properties, in the same order and with the same
// rule (written only where the template's value differs from the new element's) as the walk
// through the meta-object, but read from its fields, as a screen loads many such controls.
#include <QObject>

namespace forms {

class CopiaDoModelo {
public:
    // `modelo` is of the same class as this control.
    virtual void copiaDoModelo(const QObject& modelo) = 0;

protected:
    ~CopiaDoModelo() = default;
};

} // namespace forms
