#pragma once
// The web browser box: a page of Qt WebEngine inside a plain widget, driven as the
// player's browser controls are: navigate to an address, back, forward, home page, stop
// and refresh. A player built without Qt WebEngine gets an empty box (the window never
// loads one then: it is the variant without the browser).
#include <QString>
#include <QWidget>

class QWebEngineView;

namespace controls {

class NavegadorWeb : public QWidget {
    Q_OBJECT

public:
    explicit NavegadorWeb(QWidget* parent = nullptr);

    // Opens the address. A name of an existing local file opens that file; any other
    // text is taken as the address it is, without trimming or a scheme added, and an
    // address that is no valid URL leaves the page as it is.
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

    // The page inside, null before the first navigation and without Qt WebEngine.
    QWebEngineView* pagina() const { return m_view; }

signals:
    // A page has finished loading (ok false when it could not be opened).
    void DocumentComplete(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* vista();

    QWebEngineView* m_view = nullptr;
    QString m_paginaInicial;
};

} // namespace controls
