// The pages of the browser box and of the Flash control on Qt WebEngine: the library the
// controls load at their first page (platform/controls/MotorWeb.h).
#include "platform/controls/MotorWeb.h"
#include "platform/paths/SafeRead.h"
#include "platform/web/PaginaSemDialogos.h"
#include "platform/web/ProcessosPaginas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <utility>

#include <csignal>
#include <malloc.h>
#include <sys/types.h>
#include <unistd.h>

namespace controls::web {

namespace {

bool enderecoDeScript(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0;
}

// Tearing down a page's view: the page goes before the view (and both before the profile
// and interceptor they were made on), which Qt WebEngine requires.
void apagaVista(QWebEngineView*& vista)
{
    if (!vista)
        return;
    QWebEnginePage* pagina = vista->page();
    vista->setPage(nullptr);
    delete pagina;
    delete vista;
    vista = nullptr;
}

// ---------------------------------------------------------------------------------------
// The memory of the pages' processes

// Why a page's process ended otherwise than normally.
enum class Fim {
    Parou,   // of itself: a crash, the script engine's own bound
    Memoria, // this watch ended it: its process held more than a page may
    Juntas,  // this watch ended it: the largest while the pages together held more than they may
    Dados,   // this watch ended it: the pages made the player hold more than they may
};

// Watches the memory of the processes of the pages given to it, a few times a second while
// any page lives: a process past the bound of one page is ended at once, and while all of
// them together pass theirs, the largest. It watches the player's own memory too, which
// holds what the pages keep through the engine: past its bound over what the player held
// when the pages began, the largest process of a page that keeps data of its own (a
// browser box's) is ended, and, while the player stays past it, another after a wait
// (what a page kept goes some time after the page). Each page whose process ended
// otherwise than normally is told why.
class VigiaMemoria : public QObject {
public:
    static VigiaMemoria& instancia()
    {
        static VigiaMemoria* vigia = new VigiaMemoria(QCoreApplication::instance());
        return *vigia;
    }

    void defineLimites(const LimitesMemoria& limites) { m_limites = limites; }
    const LimitesMemoria& limites() const { return m_limites; }

    // `aoTerminar(fim)`: the page's process has ended otherwise than normally. `guardaDados`:
    // what the page keeps goes with it, so that it may be ended for the player's memory.
    // A page made ahead, which runs nothing of a lesson until a box takes it: its process is
    // no worker or frame of a lesson's page, and is left alone.
    void semAula(QWebEnginePage* pagina) { m_semAula.append(pagina); }

    void vigia(QWebEnginePage* pagina, std::function<void(Fim)> aoTerminar, bool guardaDados)
    {
        m_paginas.append(pagina);
        if (guardaDados) {
            // The player's memory is counted from before the first of the boxes' pages
            // that live together.
            if (m_guardam.isEmpty())
                m_basePlayer = -1;
            m_guardam.insert(pagina);
        }
        QObject::connect(pagina, &QWebEnginePage::renderProcessTerminated, pagina,
                         [this, pagina, aoTerminar = std::move(aoTerminar)](
                             QWebEnginePage::RenderProcessTerminationStatus estado, int) {
                             const Fim fim = m_encerradas.take(pagina);
                             if (estado != QWebEnginePage::NormalTerminationStatus && aoTerminar)
                                 aoTerminar(fim);
                         });
        QObject::connect(pagina, &QObject::destroyed, this, [this, pagina] {
            m_encerradas.remove(pagina);
            m_guardam.remove(pagina);
        });
        if (!m_relogio.isActive())
            m_relogio.start();
    }

private:
    explicit VigiaMemoria(QObject* parent) : QObject(parent)
    {
        m_relogio.setInterval(kIntervaloMs);
        QObject::connect(&m_relogio, &QTimer::timeout, this, [this] { mede(); });
    }

    void mede()
    {
        m_paginas.removeAll(QPointer<QWebEnginePage>());
        if (m_paginas.isEmpty()) {
            m_relogio.stop();
            return;
        }
        QHash<qint64, qint64> processos; // pid -> bytes
        const auto conta = [&](qint64 pid) {
            if (pid > 0 && !processos.contains(pid) && !m_mortos.contains(pid))
                processos.insert(pid, memoriaPropria(pid));
        };
        bool todasComProcesso = true;
        for (const QPointer<QWebEnginePage>& p : std::as_const(m_paginas)) {
            conta(p->renderProcessPid());
            todasComProcesso = todasComProcesso && p->renderProcessPid() > 0;
        }
        // A page's shared workers, service workers and frames from other sites run in
        // processes of their own, which no page names: each is bound as a page is. Not
        // while a page's own process is still starting (it would be taken for one of them),
        // nor a page made ahead.
        m_semAula.removeAll(QPointer<QWebEnginePage>());
        QSet<qint64> deixados;
        for (const QPointer<QWebEnginePage>& p : std::as_const(m_semAula))
            if (!m_paginas.contains(p))
                deixados.insert(p->renderProcessPid());
        if (todasComProcesso)
            for (qint64 pid : processosDePaginas())
                if (!deixados.contains(pid))
                    conta(pid);
        qint64 total = 0;
        for (auto i = processos.begin(); i != processos.end();) {
            if (i.value() > m_limites.bytesPorPagina) {
                encerra(i.key(), i.value());
                i = processos.erase(i);
            } else {
                total += std::max<qint64>(0, i.value());
                ++i;
            }
        }
        while (total > m_limites.bytesTodas && !processos.isEmpty()) {
            auto maior = processos.begin();
            for (auto i = processos.begin(); i != processos.end(); ++i)
                if (i.value() > maior.value())
                    maior = i;
            total -= maior.value();
            encerra(maior.key(), maior.value(), Fim::Juntas);
            processos.erase(maior);
        }
        medeDados(processos);
        // The numbers of processes that have gone may be taken again.
        for (auto i = m_mortos.begin(); i != m_mortos.end();)
            i = memoriaPropria(*i) >= 0 ? std::next(i) : m_mortos.erase(i);
    }

    // The player's own memory against its bound; `processos`: the pages' processes that
    // live on, with what each holds.
    void medeDados(const QHash<qint64, qint64>& processos)
    {
        if (m_guardam.isEmpty())
            return;
        const qint64 player = memoriaPropria(::getpid());
        if (player < 0)
            return;
        if (m_basePlayer < 0 || player < m_basePlayer)
            m_basePlayer = player;
        const bool esperando = m_ultimoFimDados.isValid() && !m_ultimoFimDados.hasExpired(kEsperaDadosMs);
        // What a page ended kept is let go on the engine's threads, into the memory
        // allocator's free lists: it is handed back to the system, so that the player's
        // memory comes back and tells what the pages still hold.
        if (esperando)
            ::malloc_trim(0);
        if (player - m_basePlayer <= m_limites.bytesDados || esperando)
            return;
        qint64 maior = -1;
        for (const QPointer<QWebEnginePage>& p : std::as_const(m_paginas)) {
            const qint64 pid = p->renderProcessPid();
            if (m_guardam.contains(p.data()) && processos.contains(pid)
                && (maior < 0 || processos.value(pid) > processos.value(maior)))
                maior = pid;
        }
        if (maior < 0)
            return;
        qWarning().noquote() << QStringLiteral("As páginas da aula fizeram o visualizador guardar %1 MB a mais do que "
                                               "quando começaram, mais do que podem: a maior é encerrada")
                                    .arg((player - m_basePlayer) / (1024 * 1024));
        encerra(maior, processos.value(maior), Fim::Dados);
        m_ultimoFimDados.start();
    }

    void encerra(qint64 pid, qint64 bytes, Fim fim = Fim::Memoria)
    {
        if (!processoDoPlayer(pid))
            return;
        QStringList enderecos;
        for (const QPointer<QWebEnginePage>& p : std::as_const(m_paginas))
            if (p->renderProcessPid() == pid) {
                m_encerradas.insert(p.data(), fim);
                enderecos << p->url().toDisplayString(QUrl::PreferLocalFile);
            }
        // The page's address goes in last, so that no "%" in it is taken for a place to fill.
        // A process no page names holds a page's worker or frame.
        if (enderecos.isEmpty() && fim == Fim::Memoria)
            qWarning().noquote() << QStringLiteral("Trabalhador ou quadro de uma página da aula encerrado: o seu processo "
                                                   "(%1) ocupou %2 MB, mais do que uma página pode ocupar")
                                        .arg(pid)
                                        .arg(bytes / (1024 * 1024));
        else if (enderecos.isEmpty() && fim == Fim::Juntas)
            qWarning().noquote() << QStringLiteral("Trabalhador ou quadro de uma página da aula encerrado: as páginas "
                                                   "juntas ocuparam mais do que podem, e o seu processo (%1) era o "
                                                   "maior (%2 MB)")
                                        .arg(pid)
                                        .arg(bytes / (1024 * 1024));
        else if (fim == Fim::Memoria)
            qWarning().noquote() << QStringLiteral("Página da aula encerrada: o seu processo ocupou %1 MB, mais do que "
                                                   "uma página pode ocupar \u2014 %2")
                                        .arg(bytes / (1024 * 1024))
                                        .arg(enderecos.join(QStringLiteral(", ")));
        else if (fim == Fim::Juntas)
            qWarning().noquote() << QStringLiteral("Página da aula encerrada: as páginas juntas ocuparam mais do que "
                                                   "podem, e esta era a maior (%1 MB) \u2014 %2")
                                        .arg(bytes / (1024 * 1024))
                                        .arg(enderecos.join(QStringLiteral(", ")));
        m_mortos.insert(pid);
        ::kill(pid_t(pid), SIGKILL);
    }

    static constexpr int kIntervaloMs = 200;
    // After a page is ended for the player's memory, the time what it kept takes to go
    // before another is ended.
    static constexpr int kEsperaDadosMs = 3000;
    LimitesMemoria m_limites;
    QTimer m_relogio;
    QList<QPointer<QWebEnginePage>> m_paginas;
    QList<QPointer<QWebEnginePage>> m_semAula; // pages made ahead, no box's yet
    QHash<QWebEnginePage*, Fim> m_encerradas; // pages whose process this watch ended, and why
    QSet<QWebEnginePage*> m_guardam;          // pages whose data goes with them
    QSet<qint64> m_mortos;                    // processes ended, until they are gone
    qint64 m_basePlayer = -1;                 // the least the player held while the boxes' pages lived
    QElapsedTimer m_ultimoFimDados;
};

QString megas(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }


// ---------------------------------------------------------------------------------------
// The browser box

// Whether a local file may be opened from a box's page: the box's own rule, given to the
// page when a box takes it (a page made ahead has no box yet, and opens nothing meanwhile).
using Permissao = std::shared_ptr<std::function<bool(const QString&)>>;

bool permitido(const Permissao& permissao, const QString& caminho)
{
    return permissao && *permissao && (*permissao)(caminho);
}

// The box's own rule for each request of its page: a local file only inside the lesson's
// folder; from a page opened from a local file, nothing else at all. Requests of pages
// from the web, and the addresses the player itself opens, pass.
class FiltroNavegador : public QWebEngineUrlRequestInterceptor {
public:
    FiltroNavegador(Permissao permissao, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), m_permitido(std::move(permissao))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile()) {
            info.block(!permitido(m_permitido, url.toLocalFile()));
            return;
        }
        const auto local = [](const QUrl& u) { return u.isLocalFile() || u.scheme() == QLatin1String("file"); };
        if (local(info.firstPartyUrl()) || local(info.initiator()))
            info.block(true);
    }

private:
    Permissao m_permitido;
};

// The page of a box: refuses "javascript:" addresses and file pickers, and shows no
// JavaScript dialog (PaginaSemDialogos).
//
// A lesson's pages link to each other: the engine refuses a local page's own move to a file
// (its "Access to the file was denied"), so the box opens a file that the lesson's page
// links to itself, as it opens the lesson's address, when the file lies in the lesson's
// folder or the download folder; any other file is refused. Where a page cannot be shown,
// the box shows its own page saying so, in Portuguese, instead of the engine's.
class PaginaNavegador : public PaginaSemDialogos {
public:
    PaginaNavegador(QWebEngineProfile* perfil, Permissao permissao, QObject* parent)
        : PaginaSemDialogos(perfil, parent), m_permitido(std::move(permissao))
    {
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                m_encerradaSemCarregar = false;
            if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && falhaDeVerdade(info))
                mostraErro(info.url());
        });
    }

    // Called when the page has been ended for what it kept.
    std::function<void()> renova;
    // Called when the page's processes cannot start: its process ended again before anything
    // loaded since the last end, the box's own page saying so included.
    std::function<void()> semProcesso;

    // The memory watch follows the page from its box's first address on (a page made ahead
    // joins it when a box takes it).
    void vigiaMemoria()
    {
        // A page whose process has been ended shows the box's own page saying so, in a new
        // process, once the engine has taken the end in; one ended for what it kept has the
        // box make it anew, without what it kept (`renova`).
        VigiaMemoria::instancia().vigia(
            this,
            [this](Fim fim) {
                if (fim == Fim::Dados && renova) {
                    renova();
                } else if (m_encerradaSemCarregar) {
                    // Each new process ends as it starts: the page is not made again
                    // without end, the box says why.
                    if (semProcesso)
                        semProcesso();
                } else {
                    m_encerradaSemCarregar = true;
                    QTimer::singleShot(0, this, [this, fim] { mostraEncerrada(fim); });
                }
            },
            true);
    }

    void mostraEncerrada(Fim fim)
    {
        const LimitesMemoria& limites = VigiaMemoria::instancia().limites();
        QString motivo = QStringLiteral("Ela parou de funcionar.");
        if (fim == Fim::Memoria)
            motivo = QStringLiteral("Ela usava mais memória do que uma página de uma lição pode usar (%1 MB).")
                         .arg(megas(limites.bytesPorPagina));
        else if (fim == Fim::Juntas)
            motivo = QStringLiteral("As páginas abertas juntas usavam mais memória do que as páginas de uma lição podem "
                                    "usar (%1 MB), e esta era a maior.")
                         .arg(megas(limites.bytesTodas));
        else if (fim == Fim::Dados)
            motivo = QStringLiteral("Ela guardava mais dados do que uma página de uma lição pode guardar (%1 MB).")
                         .arg(megas(limites.bytesDados));
        mostraAviso(QStringLiteral("Página encerrada"), QStringLiteral("Esta página foi encerrada."), motivo);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool principal) override
    {
        if (enderecoDeScript(url))
            return false;
        const bool daPagina = tipo != NavigationTypeTyped && tipo != NavigationTypeBackForward
            && tipo != NavigationTypeReload;
        if (principal && daPagina && url.isLocalFile() && this->url().isLocalFile()) {
            const bool dentro = permitido(m_permitido, url.toLocalFile());
            // After this request has been turned down.
            QTimer::singleShot(0, this, [this, url, dentro] {
                if (dentro)
                    load(url);
                else
                    mostraErro(url);
            });
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, tipo, principal);
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    // A load that went wrong, not one stopped or turned down (those leave the page as it
    // is), nor a server's answer with an error status (its own page shows), nor the box's
    // own page.
    static bool falhaDeVerdade(const QWebEngineLoadingInfo& info)
    {
        constexpr int kInterrompida = -3; // the engine's code of an aborted load
        return info.errorCode() != kInterrompida && info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain
            && info.url().scheme() != QLatin1String("data");
    }

    void mostraErro(const QUrl& url)
    {
        mostraAviso(QStringLiteral("Página não disponível"), QStringLiteral("Não foi possível abrir esta página:"),
                    url.toDisplayString());
    }

    // The box's own page: a title and two paragraphs of plain text.
    void mostraAviso(const QString& titulo, const QString& texto, const QString& detalhe)
    {
        setHtml(QStringLiteral("<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                               "<title>%1</title></head>"
                               "<body style=\"font-family:sans-serif;margin:24px;color:#203060\">"
                               "<h1>%1</h1><p>%2</p><p>%3</p></body></html>")
                    .arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped(), detalhe.toHtmlEscaped()));
    }

    Permissao m_permitido;
    // The page's process has ended and nothing has loaded since.
    bool m_encerradaSemCarregar = false;
};

// A box's own profile: off the record (nothing kept on disk: what its pages keep, cookies,
// storage, Blobs, is held in the player's memory and goes with the profile), local pages cut
// off from other files and from the network, unknown schemes disallowed, WebRTC without
// direct connections, every download cancelled.
QWebEngineProfile* criaPerfilNavegador()
{
    auto* p = new QWebEngineProfile;
    QWebEngineSettings* s = p->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    QObject::connect(p, &QWebEngineProfile::downloadRequested, p,
                     [](QWebEngineDownloadRequest* pedido) { pedido->cancel(); });
    return p;
}

// A box's page with its profile, the page's request filter going with the profile, which
// outlives the page. `permissao` holds the box's rule for local files once a box has it.
// A page made ahead whose process ends before a box takes it (a crash, the system's
// out-of-memory killer, a process that could not start) is not to be given to a box: the
// engine's view cannot take such a page in (setting it into a view ends the player), so it
// is marked and made anew.
struct PaginaPronta {
    QWebEngineProfile* perfil = nullptr;
    PaginaNavegador* pagina = nullptr;
    Permissao permissao;
    std::shared_ptr<bool> encerrada = std::make_shared<bool>(false);

    PaginaPronta()
        : perfil(criaPerfilNavegador()), permissao(std::make_shared<std::function<bool(const QString&)>>())
    {
        pagina = new PaginaNavegador(perfil, permissao, nullptr);
        pagina->setUrlRequestInterceptor(new FiltroNavegador(permissao, perfil));
        QObject::connect(pagina, &QWebEnginePage::renderProcessTerminated, pagina,
                         [encerrada = encerrada] { *encerrada = true; });
    }
    // Its process has not ended: neither has the engine said so, nor has the process gone
    // (ended a moment ago, before the engine has taken it in).
    bool viva() const
    {
        if (*encerrada)
            return false;
        const qint64 pid = pagina->renderProcessPid();
        return pid <= 0 || memoriaPropria(pid) >= 0;
    }
    ~PaginaPronta()
    {
        delete pagina;
        delete perfil;
    }
    PaginaPronta(const PaginaPronta&) = delete;
    PaginaPronta& operator=(const PaginaPronta&) = delete;
};

// The box's page kept ready for the next box: one, made ahead, for a lesson shows its boxes
// one screen at a time. Every page, made ahead or not, is counted.
class GuardaNavegador {
public:
    static GuardaNavegador& instancia()
    {
        static GuardaNavegador* guarda = new GuardaNavegador;
        return *guarda;
    }

    // A page for a box: the one ready, unless its process has ended, else a new one.
    std::unique_ptr<PaginaPronta> toma()
    {
        if (m_pronta && !m_pronta->viva())
            m_pronta.reset();
        if (m_pronta)
            return std::move(m_pronta);
        return nova();
    }
    // A page made now for the next box, its web contents made at once (a script run in its
    // empty document makes them, and opens no address).
    void prepara()
    {
        if (preparada() || QCoreApplication::closingDown())
            return;
        m_pronta = nova();
        m_pronta->pagina->runJavaScript(QStringLiteral("0"));
        VigiaMemoria::instancia().semAula(m_pronta->pagina);
    }
    bool preparada() const { return m_pronta && m_pronta->viva(); }
    int feitas() const { return m_feitas; }
    // A page made now.
    std::unique_ptr<PaginaPronta> nova()
    {
        ++m_feitas;
        auto pagina = std::make_unique<PaginaPronta>();
        // A page still ready as the application ends goes with it, before the engine ends:
        // the engine's own end, made ready with its first profile, runs after what is
        // made ready later. The page has no view, which could not be taken down that late.
        static const bool fimMarcado = [] {
            qAddPostRoutine([] { instancia().m_pronta.reset(); });
            return true;
        }();
        static_cast<void>(fimMarcado);
        return pagina;
    }

private:
    std::unique_ptr<PaginaPronta> m_pronta;
    int m_feitas = 0;
};

// A box's page lives on a profile of its own, which goes with the box: what a lesson's page
// keeps (its cookies, storage and Blobs) lasts while its box shows, and no longer. A page
// ended for what it kept is made anew on a new profile, the one before going with all it
// kept, and the new page says why.
class NavegadorQt final : public VistaNavegador {
public:
    NavegadorQt(QWidget* pai, EventosNavegador eventos)
        : m_view(new QWebEngineView(pai)), m_permitido(std::move(eventos.arquivoPermitido)),
          m_semPagina(std::move(eventos.semPagina))
    {
        m_preparada = GuardaNavegador::instancia().preparada();
        montaPagina(GuardaNavegador::instancia().toma());
        if (eventos.carregou)
            QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(eventos.carregou));
    }
    ~NavegadorQt() override
    {
        apagaVista(m_view);
        delete m_perfil;
    }

    QWidget* widget() const override { return m_view; }
    void load(const QUrl& url) override { m_view->load(url); }
    void back() override
    {
        if (canGoBack())
            m_view->back();
    }
    void forward() override
    {
        if (canGoForward())
            m_view->forward();
    }
    void stop() override { m_view->stop(); }
    void reload() override { m_view->reload(); }
    QUrl url() const override { return m_view->url(); }
    QString title() const override { return m_view->title(); }
    bool canGoBack() const override { return m_view->history()->canGoBack(); }
    bool canGoForward() const override { return m_view->history()->canGoForward(); }
    bool preparada() const override { return m_preparada; }

private:
    // The box takes `pronta`'s page and profile, which go with it from now on.
    void montaPagina(std::unique_ptr<PaginaPronta> pronta)
    {
        *pronta->permissao = m_permitido;
        m_perfil = std::exchange(pronta->perfil, nullptr);
        PaginaNavegador* pagina = std::exchange(pronta->pagina, nullptr);
        pagina->setParent(m_view);
        pagina->vigiaMemoria();
        // Once the engine has taken the end of the page's process in.
        pagina->renova = [this] { QTimer::singleShot(0, m_view, [this] { renova(); }); };
        pagina->semProcesso = [this] {
            if (m_semPagina)
                m_semPagina(QStringLiteral("Esta página não pode ser mostrada: os processos do navegador não "
                                           "conseguem iniciar neste computador."));
        };
        m_view->setPage(pagina);
    }

    void renova()
    {
        QWebEnginePage* antiga = m_view->page();
        QWebEngineProfile* antigo = m_perfil;
        montaPagina(GuardaNavegador::instancia().nova());
        delete antiga;
        delete antigo;
        static_cast<PaginaNavegador*>(m_view->page())->mostraEncerrada(Fim::Dados);
    }

    QWebEngineView* m_view;
    std::function<bool(const QString&)> m_permitido;
    std::function<void(const QString&)> m_semPagina;
    QWebEngineProfile* m_perfil = nullptr;
    bool m_preparada = false;
};

// ---------------------------------------------------------------------------------------
// The Flash control

constexpr char kEsquema[] = "trovoflash";

// The object the movie's page sees as "ponte": its calls come back to the control of the
// movie the page now plays. A call of a movie that has gone (still on its way when the page
// took the next one) is dropped.
class PonteFlash : public QObject {
    Q_OBJECT

public:
    explicit PonteFlash(QObject* parent) : QObject(parent) {}

    // The movie of number `chave` plays now, reporting to `eventos`; 0 for none.
    void defineFilme(int chave, EventosFilme eventos)
    {
        m_chave = chave;
        m_eventos = std::move(eventos);
    }
    // Called once the page can take movies.
    std::function<void()> aoFicarPronta;
    // Called once Ruffle's code has been compiled in the page ahead of its first movie.
    std::function<void()> aoAquecer;

public slots:
    void fsCommand(int chave, const QString& command, const QString& args)
    {
        if (chave == m_chave && m_eventos.comando)
            copia(m_eventos.comando)(command, args);
    }
    void pronto(int chave)
    {
        if (chave == m_chave && m_eventos.pronto)
            copia(m_eventos.pronto)();
    }
    void paginaPronta()
    {
        if (aoFicarPronta)
            aoFicarPronta();
    }
    void aquecida()
    {
        if (aoAquecer)
            aoAquecer();
    }

public:
    // The page has been ended: the movie's control is told what to show in its place.
    void encerra(const QString& aviso)
    {
        if (m_chave != 0 && m_eventos.encerrado)
            copia(m_eventos.encerrado)(aviso);
    }

private:
    // The control may let its movie go from inside the call.
    template <typename F>
    static F copia(const F& f) { return f; }

    int m_chave = 0;
    EventosFilme m_eventos;
};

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
QByteArray paginaFilme()
{
    static const char* const modelo = R"HTML(<!doctype html>
<html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="script-src 'nonce-%1' 'wasm-unsafe-eval' trovoflash: qrc:; worker-src blob:; object-src 'none'; base-uri 'none'">
<style>html,body{margin:0;width:100%;height:100%;overflow:hidden;background:transparent}
#filme,ruffle-player{display:block;width:100%;height:100%}</style>
<script nonce="%1">
// The page makes no peer connections: WebRTC is taken away before anything else runs.
["RTCPeerConnection", "webkitRTCPeerConnection", "RTCDataChannel", "RTCSessionDescription",
 "RTCIceCandidate"].forEach(function (nome) {
  try { Object.defineProperty(window, nome, {value: undefined, writable: false, configurable: false}); }
  catch (e) {}
});
// Nor does it read gamepads (Flash movies never had them): Ruffle asks for them at every
// frame, and the first asking starts the engine's thread that polls the devices, which then
// polled on for the rest of the run, a few per cent of a core on every later screen.
try { Object.defineProperty(Navigator.prototype, "getGamepads", {value: function () { return []; }}); }
catch (e) {}
</script>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script nonce="%1">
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
var jogador = null, ponte = null, parado = false, chaveAtual = 0;
function filmeComando(c) {
  if (c === "parar") parado = true;
  if (c === "tocar") parado = false;
  if (!jogador) return;
  const r = jogador.ruffle();
  if (c === "parar") r.suspend();
  else if (c === "tocar") r.resume();
  else if (c === "inicio") r.reload().then(function () { r.suspend(); parado = true; });
}
// The movie of number `chave` in place of the one before, which goes with its player.
function abreFilme(chave) {
  fechaFilme();
  chaveAtual = chave;
  const p = window.RufflePlayer.newest().createPlayer();
  document.getElementById("filme").appendChild(p);
  p.ruffle().addFSCommandHandler(function (c, a) {
    if (chaveAtual === chave) ponte.fsCommand(chave, String(c), String(a));
  });
  // The movie is ready once the player has read it, which is after its load started.
  p.addEventListener("loadeddata", function () {
    if (chaveAtual !== chave) return;
    jogador = p;
    if (parado) p.ruffle().suspend();
    ponte.pronto(chave);
  });
  p.ruffle().load({url: "trovoflash:/filme/" + chave});
}
// Ruffle's code compiled ahead of the page's first movie: a player is given a movie of one
// empty frame (100 by 100 pixels, 12 frames a second) from memory, and goes once its load
// has started, which is after Ruffle's code was compiled and the player's instance made. A
// movie opened meanwhile takes that player out with it; its own player then finds the code
// compiled or under way.
function aqueceRuffle() {
  const vazio = new Uint8Array([70, 87, 83, 10, 23, 0, 0, 0, 96, 0, 62, 128, 0, 62, 128, 0, 12, 1, 0, 64, 0, 0, 0]);
  const lugar = document.getElementById("filme");
  const p = window.RufflePlayer.newest().createPlayer();
  lugar.appendChild(p);
  p.ruffle().load({data: vazio, swfFileName: "vazio.swf"}).then(function () {
    if (p.parentNode !== lugar) return;
    lugar.removeChild(p);
    ponte.aquecida();
  }, function () {});
}
// The page without a movie: its player is taken out, and with it its sound and its work.
function fechaFilme() {
  chaveAtual = 0;
  jogador = null;
  parado = false;
  const lugar = document.getElementById("filme");
  while (lugar.firstChild) lugar.removeChild(lugar.firstChild);
}
window.addEventListener("DOMContentLoaded", function () {
  new QWebChannel(qt.webChannelTransport, function (canal) {
    ponte = canal.objects.ponte;
    ponte.paginaPronta();
  });
});
</script>
<script src="trovoflash:/ruffle/ruffle.js"></script>
</head><body><div id="filme"></div></body></html>
)HTML";
    quint32 sorteio[4];
    QRandomGenerator::system()->fillRange(sorteio);
    const QByteArray numero = QByteArray(reinterpret_cast<const char*>(sorteio), sizeof sorteio).toHex();
    return QString::fromLatin1(modelo).arg(QString::fromLatin1(numero)).toUtf8();
}

// The page of a movie stays on its own address: every other navigation (a getURL of the
// movie to the web, to "javascript:", to any scheme) is refused, and so are new windows;
// it shows no dialog (PaginaSemDialogos).
class PaginaFlash : public PaginaSemDialogos {
public:
    PaginaFlash(QWebEngineProfile* perfil, const QUrl& endereco, QObject* parent)
        : PaginaSemDialogos(perfil, parent), m_endereco(endereco)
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
// Each page and each playing movie is registered under a number; a movie's file is served
// by that number only, and the Ruffle files by their plain names inside the Ruffle folder.
class EsquemaFlash : public QWebEngineUrlSchemeHandler {
public:
    static EsquemaFlash& instancia()
    {
        static EsquemaFlash* esquema = new EsquemaFlash;
        return *esquema;
    }

    QWebEngineProfile* perfil() const { return m_perfil; }

    int registra(const QString& arquivo, const QString& pastaRuffle)
    {
        const int chave = ++m_ultima;
        m_filmes.insert(chave, arquivo);
        m_pastaRuffle = pastaRuffle;
        return chave;
    }
    void remove(int chave) { m_filmes.remove(chave); }
    // The folder of the Ruffle files, for a page made ahead of its first movie.
    void definePastaRuffle(const QString& pastaRuffle) { m_pastaRuffle = pastaRuffle; }
    int registraPagina()
    {
        const int numero = ++m_ultima;
        m_paginas.insert(numero);
        return numero;
    }
    void removePagina(int numero) { m_paginas.remove(numero); }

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
            if (m_pastaRuffle.isEmpty() || nome.startsWith(QLatin1Char('.')) || nome.contains(QLatin1Char('\\'))) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            responde(job, QDir(m_pastaRuffle).filePath(nome), tipoDoArquivo(nome));
            return;
        }
        bool ok = false;
        const int chave = nome.toInt(&ok);
        if (ok && tipo == QLatin1String("filme") && m_filmes.contains(chave)) {
            responde(job, m_filmes.value(chave), "application/x-shockwave-flash");
        } else if (ok && tipo == QLatin1String("pagina") && m_paginas.contains(chave)) {
            auto* buffer = new QBuffer(job);
            buffer->setData(paginaFilme());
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
        if (!paths::openForReading(*arquivo)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(tipo, arquivo);
    }

    QWebEngineProfile* m_perfil;
    FiltroFlash* m_filtro;
    QHash<int, QString> m_filmes;
    QSet<int> m_paginas;
    QString m_pastaRuffle;
    int m_ultima = 0;
};

// A page of Ruffle that plays one movie after another. Ruffle's code (some 14 MB of
// WebAssembly) is compiled once for each page, which takes seconds; a movie loaded into a
// page that has done it shows in a fraction of that. The page is made hidden and without a
// parent; a movie's control takes it in while the movie plays. A page made ahead of its
// first movie (`aquecer`) compiles Ruffle's code at once.
class PalcoFlash {
public:
    explicit PalcoFlash(bool aquecer = false)
    {
        EsquemaFlash& esquema = EsquemaFlash::instancia();
        m_numero = esquema.registraPagina();
        m_view = new QWebEngineView;
        const QUrl endereco(QStringLiteral("%1:/pagina/%2").arg(QLatin1String(kEsquema)).arg(m_numero));
        auto* pagina = new PaginaFlash(esquema.perfil(), endereco, m_view);
        pagina->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        pagina->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        pagina->setBackgroundColor(Qt::transparent);
        auto* canal = new QWebChannel(pagina);
        // The bridge goes with the view, after the page and its channel.
        m_ponte = new PonteFlash(m_view);
        m_ponte->aoFicarPronta = [this] {
            m_pronta = true;
            for (const QString& script : std::exchange(m_fila, {}))
                executa(script);
            congela();
        };
        m_ponte->aoAquecer = [this] {
            m_aquecida = true;
            m_aquecendo = false;
            congela();
        };
        canal->registerObject(QStringLiteral("ponte"), m_ponte);
        pagina->setWebChannel(canal);
        // A page whose process has been ended plays no more: its movie's control shows why,
        // and the page is not kept for the next movie.
        VigiaMemoria::instancia().vigia(
            pagina,
            [this](Fim fim) {
                m_encerrada = true;
                const LimitesMemoria& limites = VigiaMemoria::instancia().limites();
                QString motivo = QStringLiteral("Este filme parou de funcionar e foi encerrado.");
                if (fim == Fim::Memoria)
                    motivo = QStringLiteral("Este filme foi encerrado: usava mais memória do que um filme de uma lição "
                                            "pode usar (%1 MB).")
                                 .arg(megas(limites.bytesPorPagina));
                else if (fim == Fim::Juntas)
                    motivo = QStringLiteral("Este filme foi encerrado: as páginas e os filmes abertos juntos usavam mais "
                                            "memória do que os de uma lição podem usar (%1 MB), e ele era o maior.")
                                 .arg(megas(limites.bytesTodas));
                m_ponte->encerra(motivo);
            },
            false);
        m_view->setPage(pagina);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->load(endereco);
        if (aquecer) {
            m_aquecendo = true;
            executa(QStringLiteral("aqueceRuffle()"));
        }
    }
    ~PalcoFlash()
    {
        // A freezing still on its way (the engine answers its call as the page goes) finds
        // the page no longer to be frozen.
        m_adormecida = false;
        EsquemaFlash::instancia().removePagina(m_numero);
        apagaVista(m_view);
    }
    PalcoFlash(const PalcoFlash&) = delete;
    PalcoFlash& operator=(const PalcoFlash&) = delete;

    QWebEngineView* view() const { return m_view; }
    PonteFlash& ponte() const { return *m_ponte; }
    // Ruffle's code has been compiled in the page ahead of its first movie.
    bool aquecida() const { return m_aquecida; }
    // The page's process has been ended: it plays nothing more.
    bool encerrada() const { return m_encerrada; }
    // Runs a script in the page, once the page can take it.
    void executa(const QString& script)
    {
        if (m_pronta)
            m_view->page()->runJavaScript(script);
        else
            m_fila << script;
    }
    // The page is kept without a movie: it is to cost nothing. Hidden from the engine and,
    // once the scripts given it have run and Ruffle's code is compiled, frozen: no script,
    // timer, drawing or gamepad polling of the page runs then.
    void adormece()
    {
        m_adormecida = true;
        m_view->page()->setVisible(false);
        congela();
    }
    // The page is to play a movie: it runs again.
    void acorda()
    {
        m_adormecida = false;
        // A movie opened in a page still warming takes the warming player out with it.
        m_aquecendo = false;
        QWebEnginePage* pagina = m_view->page();
        if (pagina->lifecycleState() != QWebEnginePage::LifecycleState::Active)
            pagina->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    }

private:
    void congela()
    {
        if (!m_adormecida || !m_pronta || m_aquecendo)
            return;
        // After the scripts given before (the movie's closing among them) have run.
        QPointer<QWebEnginePage> pagina = m_view->page();
        pagina->runJavaScript(QStringLiteral("0"), [this, pagina](const QVariant&) {
            if (pagina && m_adormecida && !pagina->isVisible()
                && pagina->lifecycleState() == QWebEnginePage::LifecycleState::Active)
                pagina->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
        });
    }

    int m_numero = 0;
    QWebEngineView* m_view = nullptr;
    PonteFlash* m_ponte = nullptr;
    bool m_pronta = false;
    bool m_aquecida = false;
    bool m_aquecendo = false; // Ruffle's code is being compiled ahead of the first movie
    bool m_adormecida = false;
    bool m_encerrada = false;
    QStringList m_fila;
};

// The page kept for the next movie once its movie has gone: one, for a lesson shows one
// movie at a time; a further page that comes back (a screen of several movies) goes. The
// kept page goes with the window its movie was shown in, before that window's children.
// A page may also be made ahead, for the first movie to come on a window, while no page
// is kept or plays.
class GuardaPalco {
public:
    static GuardaPalco& instancia()
    {
        static GuardaPalco* guarda = [] {
            auto* g = new GuardaPalco;
            // A page still kept as the application ends is left to the end of the process:
            // the engine's views cannot be taken down that late.
            qAddPostRoutine([] { static_cast<void>(instancia().m_livre.release()); });
            return g;
        }();
        return *guarda;
    }

    std::unique_ptr<PalcoFlash> toma()
    {
        ++m_emUso;
        if (m_livre && m_livre->encerrada())
            m_livre.reset();
        if (m_livre) {
            m_livre->acorda();
            return std::move(m_livre);
        }
        return std::make_unique<PalcoFlash>();
    }
    // `janela`: the window the page was shown in.
    void devolve(std::unique_ptr<PalcoFlash> palco, QWidget* janela)
    {
        --m_emUso;
        if (m_livre || palco->encerrada() || !aceita(janela))
            return;
        guarda(std::move(palco), janela);
    }
    // A page made ahead for the first movie to come on `janela`, its Ruffle compiled; none
    // while a page is kept or plays.
    void prepara(QWidget* janela)
    {
        if (m_livre || m_emUso > 0 || !aceita(janela))
            return;
        guarda(std::make_unique<PalcoFlash>(true), janela);
    }
    // A page is kept with its Ruffle compiled.
    bool preparado() const { return m_livre && m_livre->aquecida() && !m_livre->encerrada(); }

private:
    bool aceita(const QWidget* janela) const
    {
        return janela && !m_janelasIndo.contains(janela) && !QCoreApplication::closingDown();
    }
    void guarda(std::unique_ptr<PalcoFlash> palco, QWidget* janela)
    {
        if (!m_janelasVistas.contains(janela)) {
            m_janelasVistas.insert(janela);
            QObject::connect(janela, &QObject::destroyed, [this, janela] {
                m_janelasVistas.remove(janela);
                m_janelasIndo.insert(janela);
                if (m_janelaDoLivre == janela)
                    m_livre.reset();
                // Its movies' pages, which its children give back as they go, go with them.
                QTimer::singleShot(0, [this, janela] { m_janelasIndo.remove(janela); });
            });
        }
        m_livre = std::move(palco);
        m_livre->adormece();
        m_janelaDoLivre = janela;
    }

    std::unique_ptr<PalcoFlash> m_livre;
    int m_emUso = 0; // the pages that movies play in
    const QObject* m_janelaDoLivre = nullptr;
    QSet<const QObject*> m_janelasVistas;
    QSet<const QObject*> m_janelasIndo;
};

class FilmeQt final : public VistaFilme {
public:
    FilmeQt(QWidget* pai, const QString& arquivo, const QString& pastaRuffle, EventosFilme eventos)
    {
        EsquemaFlash& esquema = EsquemaFlash::instancia();
        m_chave = esquema.registra(QFileInfo(arquivo).absoluteFilePath(), pastaRuffle);
        m_palco = GuardaPalco::instancia().toma();
        m_palco->ponte().defineFilme(m_chave, std::move(eventos));
        m_palco->view()->setParent(pai);
        m_janela = pai ? pai->window() : nullptr;
        m_palco->executa(QStringLiteral("abreFilme(%1)").arg(m_chave));
    }
    ~FilmeQt() override
    {
        EsquemaFlash::instancia().remove(m_chave);
        m_palco->ponte().defineFilme(0, {});
        m_palco->executa(QStringLiteral("fechaFilme()"));
        // Hidden, out of the control that goes.
        m_palco->view()->setParent(nullptr);
        GuardaPalco::instancia().devolve(std::move(m_palco), m_janela);
    }

    QWidget* widget() const override { return m_palco->view(); }
    QWidget* superficie() const override
    {
        QWebEngineView* view = m_palco->view();
        return view->focusProxy() ? view->focusProxy() : view;
    }
    void executa(const QString& script) override { m_palco->executa(script); }

private:
    int m_chave = 0; // the movie's number in the page scheme
    std::unique_ptr<PalcoFlash> m_palco;
    QWidget* m_janela = nullptr;
};

// ---------------------------------------------------------------------------------------

class MotorQt final : public Motor {
public:
    MotorQt()
    {
        // The engine's account of its own start (its graphics, its sandbox, some fifteen lines
        // at each lesson with pages) is a note for whoever works on the player, shown when
        // asked for (QT_LOGGING_RULES="qt.webenginecontext.info=true"), which overrides this.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        // The pages are drawn by software into the window's own picture, as the window's
        // other controls are. Drawn with OpenGL (Qt Quick's default), a page turns the whole
        // window into an OpenGL surface: its native window is made anew (black until it is
        // painted again, the window standing still meanwhile), and every later paint of the
        // window, long after the page has gone, is composed through OpenGL: on a machine
        // without a graphics card, by the software rasteriser on several threads. Set before
        // the engine's first page.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The movies' own address scheme, known to the engine before its first object.
        QWebEngineUrlScheme esquema(kEsquema);
        esquema.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed
                         | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(esquema);
    }

    void inicia() override
    {
        // Chromium starts with the first profile the engine makes; later pages make their
        // own profiles on the running engine.
        static QWebEngineProfile* const perfil = new QWebEngineProfile(QCoreApplication::instance());
        static_cast<void>(perfil);
    }
    VistaNavegador* criaNavegador(QWidget* pai, EventosNavegador eventos) override
    {
        return new NavegadorQt(pai, std::move(eventos));
    }
    VistaFilme* criaFilme(QWidget* pai, const QString& arquivo, const QString& pastaRuffle,
                          EventosFilme eventos) override
    {
        return new FilmeQt(pai, arquivo, pastaRuffle, std::move(eventos));
    }
    void preparaNavegador() override { GuardaNavegador::instancia().prepara(); }
    bool navegadorPreparado() const override { return GuardaNavegador::instancia().preparada(); }
    int paginasNavegadorFeitas() const override { return GuardaNavegador::instancia().feitas(); }
    void preparaFilme(QWidget* janela, const QString& pastaRuffle) override
    {
        EsquemaFlash::instancia().definePastaRuffle(pastaRuffle);
        GuardaPalco::instancia().prepara(janela);
    }
    bool filmePreparado() const override { return GuardaPalco::instancia().preparado(); }
    void defineLimitesMemoria(const LimitesMemoria& limites) override { VigiaMemoria::instancia().defineLimites(limites); }
};

} // namespace

} // namespace controls::web

extern "C" Q_DECL_EXPORT controls::web::Motor* trovo_motor_web_7()
{
    static controls::web::MotorQt motor;
    return &motor;
}

#include "MotorWebQt.moc"
