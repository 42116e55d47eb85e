#pragma once
// The player's application. Its event dispatch is where the form runtime stopped a failure
// that no handler trapped: an exception thrown by an event handler (a click, a timer, a
// queued call) is caught there, written to the error output and the dispatch goes on with
// the next event. An exception must not pass through Qt's event loop: the screen's controls
// stop their own handlers' failures at their event entry (EventosProtegidos.h).
#include <QApplication>

class QTranslator;

namespace forms {

// Qt's own texts (the buttons, file choosers, colour and print dialogs it draws) in
// Portuguese, as the rest of the interface: Qt's pt_BR translation from its translations
// folder, installed on the application. Null when that translation is not there.
QTranslator* instalaTraducaoQt();

// At most two heaps for all the threads of the process (see Aplicacao.cpp). The application
// sets it as it is made; a program that starts threads before it calls this first (the
// application's call then changes nothing).
void limitaHeaps();

class Aplicacao : public QApplication {
public:
    // Installs Qt's Portuguese translation as it starts.
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace forms
