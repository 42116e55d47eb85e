#pragma once
// The web browser box: a page of Qt WebEngine inside a plain widget, driven as the
// player's browser controls are: navigate to an address, back, forward, home page, stop
// and refresh. The page comes from the browser's library (MotorWeb.h), loaded at the first
// address a box opens; without that library (a player built without Qt WebEngine, or a
// library that cannot load) the box says why in its place (the window never loads one when
// the start-up found none: it is the variant without the browser). A box shown before the
// engine has started keeps its place, the engine starts once the window has been painted,
// and the box then opens its address; one whose page's processes cannot start says so.
//
// A lesson's page is not trusted. Every box runs on one profile of its own that keeps
// nothing on disk, where local pages reach neither other files nor the network by
// themselves, unknown address schemes go nowhere (never to the desktop's handlers) and
// WebRTC sends nothing but proxied traffic. A request for a local file is let through
// only when the box's lesson folder holds the file; a page opened from a local file
// reaches nothing outside that folder, a WebSocket included. "javascript:" addresses
// are refused, JavaScript dialogs show one at a time, and file pickers and downloads
// are refused. Any web address the lesson names still opens.
#include "platform/controls/MotorWeb.h"
#include "platform/forms/EventosProtegidos.h"
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace controls {

// The browser engine's own switches for the whole process, appended to
// QTWEBENGINE_CHROMIUM_FLAGS: WebRTC sends nothing but proxied traffic (with no proxy,
// nothing); the heap of each of a page's scripts is bounded (kMegasHeapScript); and the variable the engine sets itself at its start (force_s3tc_enable), set
// beforehand so that its write only replaces a value. It has to run before the
// QApplication is created, while the process has no other thread.
void preparaMotorWeb();

// Makes a box's page ready now, for a lesson with browser boxes at its start (the engine
// started by iniciaMotorWeb): its own fresh profile, its request filter and settings, its
// web contents made, no address opened. The lesson's first box takes it instead of making
// one at the entry of its screen, and a box that took a page made ahead has the next one
// made once its window has been painted, outside any pause (never within a screen's entry).
// Nothing without the browser's library, nor while a page is ready.
void preparaNavegadorWebAgora();
// A box's page is ready; never loads the browser's library.
bool navegadorWebPreparado();

class NavegadorWeb : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT

public:
    explicit NavegadorWeb(QWidget* parent = nullptr);
    ~NavegadorWeb() override;

    // Whether a local file (an absolute path) lies in the lesson's folder. Without it no
    // local file opens.
    using ArquivoPermitido = std::function<bool(const QString& caminho)>;
    void setArquivoPermitido(ArquivoPermitido permitido);

    // Opens the address. A name of an existing local file opens that file; any other
    // text is taken as the address it is, without trimming or a scheme added, and an
    // address that is no valid URL, or a "javascript:" one, leaves the page as it is.
    void Navigate(const QString& endereco);
    // Moves in the page's history; at either end nothing happens.
    void GoBack();
    void GoForward();
    // Opens the home page (PaginaInicial); nothing when it is empty.
    void GoHome();
    void Stop();
    void Refresh();

    // The address of the page shown ("" before the first one).
    QString LocationURL() const;
    // The title of the page shown.
    QString LocationName() const;
    bool CanGoBack() const;
    bool CanGoForward() const;

    QString PaginaInicial() const { return m_paginaInicial; }
    void setPaginaInicial(const QString& endereco) { m_paginaInicial = endereco; }

    // The page inside (a QWebEngineView), null before the first navigation, while the box
    // waits for the engine's start, and without the browser.
    QWidget* pagina() const;
    // What the box says in place of its page, in Portuguese, when the page cannot show; ""
    // otherwise.
    QString aviso() const { return m_aviso; }

signals:
    // A page has finished loading (ok false when it could not be opened).
    void DocumentComplete(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    web::VistaNavegador* vista();
    void abre(const QUrl& url);
    void semPagina(const QString& aviso);

    std::unique_ptr<web::VistaNavegador> m_view;
    QString m_paginaInicial;
    ArquivoPermitido m_permitido;
    // The address to open once the engine has started; empty when none waits.
    QUrl m_pendente;
    QString m_aviso;
};

} // namespace controls
