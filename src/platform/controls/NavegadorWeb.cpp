#include "NavegadorWeb.h"
#include "VistaWeb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QResizeEvent>
#include <QUrl>

#ifdef TROVO_HAS_WEBENGINE
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

namespace controls {

namespace {

bool enderecoDeScript(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0;
}

} // namespace

#ifdef TROVO_HAS_WEBENGINE

// The box's own rule for each request of its page: a local file only inside the lesson's
// folder; from a page opened from a local file, nothing else at all. Requests of pages
// from the web, and the addresses the player itself opens, pass.
class FiltroNavegador : public QWebEngineUrlRequestInterceptor {
public:
    FiltroNavegador(NavegadorWeb& dono) : QWebEngineUrlRequestInterceptor(&dono), m_dono(dono) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile()) {
            const bool dentro = m_dono.m_permitido && m_dono.m_permitido(url.toLocalFile());
            info.block(!dentro);
            return;
        }
        const auto local = [](const QUrl& u) { return u.isLocalFile() || u.scheme() == QLatin1String("file"); };
        if (local(info.firstPartyUrl()) || local(info.initiator()))
            info.block(true);
    }

private:
    NavegadorWeb& m_dono;
};

namespace {

// The page of a box: refuses "javascript:" addresses and file pickers, and lets one
// JavaScript dialog show at a time; a dialog asked for while another is open is answered
// at once as if dismissed.
class PaginaNavegador : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool principal) override
    {
        if (enderecoDeScript(url))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, tipo, principal);
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptAlert(const QUrl& origem, const QString& texto) override
    {
        umDialogo([&] { QWebEnginePage::javaScriptAlert(origem, texto); });
    }
    bool javaScriptConfirm(const QUrl& origem, const QString& texto) override
    {
        bool ok = false;
        umDialogo([&] { ok = QWebEnginePage::javaScriptConfirm(origem, texto); });
        return ok;
    }
    bool javaScriptPrompt(const QUrl& origem, const QString& texto, const QString& padrao, QString* resposta) override
    {
        bool ok = false;
        umDialogo([&] { ok = QWebEnginePage::javaScriptPrompt(origem, texto, padrao, resposta); });
        return ok;
    }

private:
    template <typename F>
    static void umDialogo(F mostra)
    {
        static bool aberto = false;
        if (aberto)
            return;
        aberto = true;
        mostra();
        aberto = false;
    }
};

// The profile of every box: off the record (nothing kept on disk), local pages cut off
// from other files and from the network, unknown schemes disallowed, WebRTC without
// direct connections, every download cancelled.
QWebEngineProfile* perfilNavegador()
{
    static QWebEngineProfile* perfil = [] {
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        QObject::connect(p, &QWebEngineProfile::downloadRequested, p,
                         [](QWebEngineDownloadRequest* pedido) { pedido->cancel(); });
        return p;
    }();
    return perfil;
}

} // namespace

#endif

void preparaMotorWeb()
{
    static const QByteArray kWebRtc = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    QByteArray chaves = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (chaves.contains(kWebRtc))
        return;
    if (!chaves.isEmpty())
        chaves += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", chaves + kWebRtc);
}

NavegadorWeb::NavegadorWeb(QWidget* parent)
    : EventosProtegidos(parent)
{
}

NavegadorWeb::~NavegadorWeb()
{
#ifdef TROVO_HAS_WEBENGINE
    apagaVistaWeb(m_view);
#endif
}

void NavegadorWeb::setArquivoPermitido(ArquivoPermitido permitido)
{
    m_permitido = std::move(permitido);
}

QWebEngineView* NavegadorWeb::vista()
{
#ifdef TROVO_HAS_WEBENGINE
    // The page is made at the first navigation: a box that never opens an address (the
    // template among them) starts no browser process.
    if (!m_view) {
        m_view = new QWebEngineView(this);
        auto* pagina = new PaginaNavegador(perfilNavegador(), m_view);
        pagina->setUrlRequestInterceptor(new FiltroNavegador(*this));
        m_view->setPage(pagina);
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
    if (!url.isValid() || url.isRelative() || enderecoDeScript(url))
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
