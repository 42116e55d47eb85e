#pragma once
// Qt's event dispatch is built without exception handling: a failure that unwinds from a
// control's handler through it skips the clean-up of Qt's own copies of the event (a mouse
// event's points stay allocated). The controls of a screen run their handlers below this
// entry, which stops the failure before it reaches Qt and reports it as the application's
// dispatch does; the event then counts as handled.
#include <QEvent>

class QObject;

namespace forms {

// Writes the exception being handled to the error output, naming the event and its
// receiver. Called only inside a catch block.
void registraFalhaCorrente(const QObject* receptor, const QEvent* evento);

template <class Base>
class EventosProtegidos : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* evento) override
    {
        try {
            return Base::event(evento);
        } catch (...) {
            registraFalhaCorrente(this, evento);
            return true;
        }
    }
};

} // namespace forms
