#include "FilmeFlash.h"
#include "VistaWeb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>

#ifdef TROVO_HAS_WEBENGINE
#include <QBuffer>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#endif

namespace controls {

namespace {

constexpr char kEsquema[] = "trovoflash";
bool g_esquemaRegistrado = false;

bool nomeRemoto(const QString& nome)
{
    return nome.left(5).toUpper() == QLatin1String("HTTP:") || nome.left(4).toUpper() == QLatin1String("FTP:");
}

bool temRuffle(const QString& pasta)
{
    return !pasta.isEmpty() && QFileInfo(QDir(pasta).filePath(QStringLiteral("ruffle.js"))).isFile();
}

} // namespace

#ifdef TROVO_HAS_WEBENGINE

// The object the movie's page sees as "ponte": its two calls come back to the control.
class PonteFlash : public QObject {
    Q_OBJECT

public:
    explicit PonteFlash(FilmeFlash& filme) : QObject(&filme), m_filme(filme) {}

public slots:
    void fsCommand(const QString& command, const QString& args) { m_filme.recebeComando(command, args); }
    void pronto() { m_filme.recebePronto(); }

private:
    FilmeFlash& m_filme;
};

namespace {

// The movie's page may reach its own scheme (the page, the Ruffle files, the movie), Qt's
// resources (the web channel's script) and the data it makes itself; nothing else.
class FiltroFlash : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString esquema = info.requestUrl().scheme();
        if (esquema != QLatin1String(kEsquema) && esquema != QLatin1String("qrc") && esquema != QLatin1String("data")
            && esquema != QLatin1String("blob"))
            info.block(true);
    }
};

// The page of a movie: Ruffle with the movie, its FSCommand calls and its readiness sent
// to the control. Ruffle fetches its parts and the movie with fetch(), which this engine
// allows only for the web's own schemes: the page answers fetches of its scheme with
// XMLHttpRequest, which the scheme allows.
// Ruffle hands a movie's FSCommand calls to the page only with its script access on, and
// with it on it would run the movie's ExternalInterface calls and "javascript:" addresses
// as script of the page. The page's content security policy takes that away: no eval or
// Function of a string, no "javascript:" address, no inline script but the page's own
// (marked with a number drawn for each page); only the scripts of the page's scheme (Ruffle)
// and of Qt (the web channel) load, and Ruffle's WebAssembly compiles.
QByteArray paginaFilme(int chave)
{
    static const char* const modelo = R"HTML(<!doctype html>
<html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="script-src 'nonce-%2' 'wasm-unsafe-eval' trovoflash: qrc:; worker-src blob:; object-src 'none'; base-uri 'none'">
<style>html,body{margin:0;width:100%;height:100%;overflow:hidden;background:transparent}
#filme,ruffle-player{display:block;width:100%;height:100%}</style>
<script nonce="%2">
// The page makes no peer connections: WebRTC is taken away before anything else runs.
["RTCPeerConnection", "webkitRTCPeerConnection", "RTCDataChannel", "RTCSessionDescription",
 "RTCIceCandidate"].forEach(function (nome) {
  try { Object.defineProperty(window, nome, {value: undefined, writable: false, configurable: false}); }
  catch (e) {}
});
</script>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script nonce="%2">
(function () {
  const original = window.fetch;
  window.fetch = function (pedido, opcoes) {
    const url = pedido && pedido.url ? pedido.url : String(pedido);
    if (!url.startsWith("trovoflash:")) return original(pedido, opcoes);
    return new Promise(function (ok, falha) {
      const x = new XMLHttpRequest();
      x.open("GET", url);
      x.responseType = "arraybuffer";
      x.onload = function () {
        if (x.status !== 200) { falha(new TypeError("not found: " + url)); return; }
        ok(new Response(x.response, {status: 200,
          headers: {"Content-Type": x.getResponseHeader("Content-Type") || "application/octet-stream"}}));
      };
      x.onerror = function () { falha(new TypeError("failed: " + url)); };
      x.send();
    });
  };
})();
window.RufflePlayer = {config: {publicPath: "trovoflash:/ruffle/", autoplay: "on", unmuteOverlay: "hidden",
  splashScreen: false, polyfills: false, contextMenu: "off", letterbox: "on", openUrlMode: "deny",
  allowScriptAccess: true, allowFullscreen: false, warnOnUnsupportedContent: false, logLevel: "error",
  showSwfDownload: false}};
var jogador = null, ponte = null, parado = false;
function filmeComando(c) {
  if (c === "parar") parado = true;
  if (c === "tocar") parado = false;
  if (!jogador) return;
  const r = jogador.ruffle();
  if (c === "parar") r.suspend();
  else if (c === "tocar") r.resume();
  else if (c === "inicio") r.reload().then(function () { r.suspend(); parado = true; });
}
window.addEventListener("DOMContentLoaded", function () {
  new QWebChannel(qt.webChannelTransport, function (canal) {
    ponte = canal.objects.ponte;
    const p = window.RufflePlayer.newest().createPlayer();
    document.getElementById("filme").appendChild(p);
    p.ruffle().addFSCommandHandler(function (c, a) { ponte.fsCommand(String(c), String(a)); });
    // The movie is ready once the player has read it, which is after its load started.
    p.addEventListener("loadeddata", function () {
      jogador = p;
      if (parado) p.ruffle().suspend();
      ponte.pronto();
    });
    p.ruffle().load({url: "trovoflash:/filme/%1"});
  });
});
</script>
<script src="trovoflash:/ruffle/ruffle.js"></script>
</head><body><div id="filme"></div></body></html>
)HTML";
    quint32 sorteio[4];
    QRandomGenerator::system()->fillRange(sorteio);
    const QByteArray numero = QByteArray(reinterpret_cast<const char*>(sorteio), sizeof sorteio).toHex();
    return QString::fromLatin1(modelo).arg(QString::number(chave), QString::fromLatin1(numero)).toUtf8();
}

// The page of a movie stays on its own address: every other navigation (a getURL of the
// movie to the web, to "javascript:", to any scheme) is refused, and so are new windows.
class PaginaFlash : public QWebEnginePage {
public:
    PaginaFlash(QWebEngineProfile* perfil, const QUrl& endereco, QObject* parent)
        : QWebEnginePage(perfil, parent), m_endereco(endereco)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool principal) override
    {
        return principal && url == m_endereco;
    }

private:
    const QUrl m_endereco;
};

QByteArray tipoDoArquivo(const QString& nome)
{
    if (nome.endsWith(QLatin1String(".js")))
        return "text/javascript";
    if (nome.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    return "application/octet-stream";
}

// The scheme of the movies' pages, on a profile of their own that keeps nothing on disk.
// Each playing movie is registered under a number; its file is served by that number
// only, and the Ruffle files by their plain names inside the Ruffle folder.
class EsquemaFlash : public QWebEngineUrlSchemeHandler {
public:
    static EsquemaFlash& instancia()
    {
        static EsquemaFlash* esquema = new EsquemaFlash;
        return *esquema;
    }

    QWebEngineProfile* perfil() const { return m_perfil; }

    int registra(const QString& arquivo)
    {
        const int chave = ++m_ultima;
        m_filmes.insert(chave, arquivo);
        return chave;
    }
    void remove(int chave) { m_filmes.remove(chave); }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QStringList partes = job->requestUrl().path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (partes.size() != 2) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QString& tipo = partes.at(0);
        const QString& nome = partes.at(1);
        if (tipo == QLatin1String("ruffle")) {
            const QString pasta = pastaRuffle();
            if (pasta.isEmpty() || nome.startsWith(QLatin1Char('.')) || nome.contains(QLatin1Char('\\'))) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            responde(job, QDir(pasta).filePath(nome), tipoDoArquivo(nome));
            return;
        }
        bool ok = false;
        const int chave = nome.toInt(&ok);
        if (!ok || !m_filmes.contains(chave)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        if (tipo == QLatin1String("filme")) {
            responde(job, m_filmes.value(chave), "application/x-shockwave-flash");
        } else if (tipo == QLatin1String("pagina")) {
            auto* buffer = new QBuffer(job);
            buffer->setData(paginaFilme(chave));
            buffer->open(QIODevice::ReadOnly);
            job->reply("text/html", buffer);
        } else {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        }
    }

private:
    EsquemaFlash()
        : QWebEngineUrlSchemeHandler(QCoreApplication::instance()),
          m_perfil(new QWebEngineProfile(QCoreApplication::instance())),
          m_filtro(new FiltroFlash(m_perfil))
    {
        m_perfil->setUrlRequestInterceptor(m_filtro);
        QWebEngineSettings* s = m_perfil->settings();
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        m_perfil->installUrlSchemeHandler(kEsquema, this);
    }

    static void responde(QWebEngineUrlRequestJob* job, const QString& caminho, const QByteArray& tipo)
    {
        auto* arquivo = new QFile(caminho, job);
        if (!QFileInfo(caminho).isFile() || !arquivo->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(tipo, arquivo);
    }

    QWebEngineProfile* m_perfil;
    FiltroFlash* m_filtro;
    QHash<int, QString> m_filmes;
    int m_ultima = 0;
};

} // namespace

#endif

void registraEsquemaFlash()
{
#ifdef TROVO_HAS_WEBENGINE
    if (g_esquemaRegistrado)
        return;
    QWebEngineUrlScheme esquema(kEsquema);
    esquema.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed
                     | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(esquema);
    g_esquemaRegistrado = true;
#endif
}

QString pastaRuffle()
{
    QStringList candidatas;
    const QString ambiente = qEnvironmentVariable("TROVO_RUFFLE");
    if (!ambiente.isEmpty())
        candidatas << ambiente;
    if (QCoreApplication::instance())
        candidatas << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ruffle"));
#ifdef TROVO_RUFFLE_DIR
    candidatas << QStringLiteral(TROVO_RUFFLE_DIR);
#endif
    for (const QString& pasta : candidatas)
        if (temRuffle(pasta))
            return QDir(pasta).absolutePath();
    return QString();
}

QString motivoFlashIndisponivel()
{
#ifndef TROVO_HAS_WEBENGINE
    return QStringLiteral("the player was built without Qt WebEngine");
#else
    if (!g_esquemaRegistrado)
        return QStringLiteral("the movies' page scheme was not registered at start");
    if (pastaRuffle().isEmpty())
        return QStringLiteral("the Ruffle files are missing (scripts/install-ruffle.sh installs them)");
    return QString();
#endif
}

bool flashDisponivel()
{
    return motivoFlashIndisponivel().isEmpty();
}

FilmeFlash::FilmeFlash(QWidget* parent, bool podeTocar)
    : EventosProtegidos(parent), m_podeTocar(podeTocar)
{
}

FilmeFlash::~FilmeFlash()
{
    descarrega();
}

void FilmeFlash::descarrega()
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_chave != 0) {
        EsquemaFlash::instancia().remove(m_chave);
        m_chave = 0;
    }
    apagaVistaWeb(m_view);
#endif
    m_pronto = false;
    m_estado = Estado::Vazio;
}

void FilmeFlash::setMovie(const QString& arquivo)
{
    descarrega();
    m_movie = arquivo;
    if (arquivo.isEmpty()) {
        update();
        return;
    }
    if (nomeRemoto(arquivo) || !m_podeTocar || !flashDisponivel()) {
        m_estado = Estado::EspacoReservado;
        update();
        return;
    }
    if (!QFileInfo(arquivo).isFile()) {
        update();
        return;
    }
#ifdef TROVO_HAS_WEBENGINE
    EsquemaFlash& esquema = EsquemaFlash::instancia();
    m_chave = esquema.registra(QFileInfo(arquivo).absoluteFilePath());
    m_view = new QWebEngineView(this);
    const QUrl endereco(QStringLiteral("%1:/pagina/%2").arg(QLatin1String(kEsquema)).arg(m_chave));
    auto* pagina = new PaginaFlash(esquema.perfil(), endereco, m_view);
    pagina->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    pagina->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    pagina->setBackgroundColor(Qt::transparent);
    auto* canal = new QWebChannel(pagina);
    canal->registerObject(QStringLiteral("ponte"), new PonteFlash(*this));
    pagina->setWebChannel(canal);
    m_view->setPage(pagina);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setGeometry(rect());
    m_view->show();
    m_view->load(endereco);
    m_estado = Estado::Filme;
#endif
    update();
}

void FilmeFlash::setMovieRecusado(const QString& nome)
{
    descarrega();
    m_movie = nome;
    m_estado = nome.isEmpty() ? Estado::Vazio : Estado::EspacoReservado;
    update();
}

void FilmeFlash::executaNoFilme(const QString& script)
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        m_view->page()->runJavaScript(script);
#else
    Q_UNUSED(script);
#endif
}

QWidget* FilmeFlash::superficie() const
{
#ifdef TROVO_HAS_WEBENGINE
    if (m_view)
        return m_view->focusProxy() ? m_view->focusProxy() : m_view;
#endif
    return nullptr;
}

void FilmeFlash::Play()
{
    executaNoFilme(QStringLiteral("filmeComando('tocar')"));
}

void FilmeFlash::StopPlay()
{
    executaNoFilme(QStringLiteral("filmeComando('parar')"));
}

void FilmeFlash::Rewind()
{
    executaNoFilme(QStringLiteral("filmeComando('inicio')"));
}

void FilmeFlash::recebeComando(const QString& command, const QString& args)
{
    emit FSCommand(command, args);
}

void FilmeFlash::recebePronto()
{
    m_pronto = true;
    emit FilmePronto();
}

void FilmeFlash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

void FilmeFlash::paintEvent(QPaintEvent*)
{
    if (m_estado != Estado::EspacoReservado)
        return;
    // A neutral box with the movie's name, in place of a movie that cannot play here.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x40, 0x40, 0x40));
    const QString nome = nomeRemoto(m_movie) ? m_movie : QFileInfo(m_movie).fileName();
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Flash\n") + nome);
}

} // namespace controls

#ifdef TROVO_HAS_WEBENGINE
#include "FilmeFlash.moc"
#endif
