#pragma once
// Tearing down a web view of our controls: its page goes before the view (and both before
// the profile and interceptor they were made on), which Qt WebEngine requires.
#ifdef TROVO_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>

namespace controls {

inline void apagaVistaWeb(QWebEngineView*& vista)
{
    if (!vista)
        return;
    QWebEnginePage* pagina = vista->page();
    vista->setPage(nullptr);
    delete pagina;
    delete vista;
    vista = nullptr;
}

} // namespace controls
#endif
