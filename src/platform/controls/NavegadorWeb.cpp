#include "NavegadorWeb.h"

#include <QFileInfo>
#include <QResizeEvent>
#include <QUrl>

#ifdef TROVO_HAS_WEBENGINE
#include <QWebEngineHistory>
#include <QWebEngineView>
#endif

namespace controls {

NavegadorWeb::NavegadorWeb(QWidget* parent)
    : QWidget(parent)
{
}

QWebEngineView* NavegadorWeb::vista()
{
#ifdef TROVO_HAS_WEBENGINE
    // The page is made at the first navigation: a box that never opens an address (the
    // template among them) starts no browser process.
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setGeometry(rect());
        m_view->show();
        connect(m_view, &QWebEngineView::loadFinished, this, &NavegadorWeb::DocumentComplete);
    }
#endif
    return m_view;
}

void NavegadorWeb::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

void NavegadorWeb::Navigate(const QString& endereco)
{
    const QFileInfo arquivo(endereco);
    const QUrl url = !endereco.isEmpty() && arquivo.isAbsolute() && arquivo.isFile()
        ? QUrl::fromLocalFile(arquivo.absoluteFilePath())
        : QUrl(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return;
#ifdef TROVO_HAS_WEBENGINE
    if (QWebEngineView* v = vista())
        v->load(url);
#endif
}

void NavegadorWeb::GoBack()
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view && m_view->history()->canGoBack())
        m_view->back();
#endif
}

void NavegadorWeb::GoForward()
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view && m_view->history()->canGoForward())
        m_view->forward();
#endif
}

void NavegadorWeb::GoHome()
{
    if (!m_paginaInicial.isEmpty())
        Navigate(m_paginaInicial);
}

void NavegadorWeb::Stop()
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        m_view->stop();
#endif
}

void NavegadorWeb::Refresh()
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        m_view->reload();
#endif
}

QString NavegadorWeb::LocationURL() const
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        return m_view->url().toString();
#endif
    return QString();
}

QString NavegadorWeb::LocationName() const
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        return m_view->title();
#endif
    return QString();
}

bool NavegadorWeb::CanGoBack() const
{
#ifdef TROVO_HAS_WEBENGINE
    return m_view && m_view->history()->canGoBack();
#else
    return false;
#endif
}

bool NavegadorWeb::CanGoForward() const
{
#ifdef TROVO_HAS_WEBENGINE
    return m_view && m_view->history()->canGoForward();
#else
    return false;
#endif
}

} // namespace controls
