#include "NavegadorWeb.h"
#include "AvisoNoLugar.h"
#include "DepoisDaPintura.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>

#include <utility>

namespace controls {

namespace {

bool enderecoDeScript(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0;
}

constexpr char kPreparoPendente[] = "preparoNavegadorWeb";

// The next box's page, made once `janela` has been painted and any pause has ended: a box
// that took the page made ahead has just shown on it, within its screen's entry.
void preparaDepoisDaPintura(QWidget* janela)
{
    if (janela && janela->isVisible())
        depoisDaPinturaForaDePausa(janela, QLatin1String(kPreparoPendente), [] { preparaNavegadorWebAgora(); });
}

} // namespace

void preparaNavegadorWebAgora()
{
    if (web::Motor* motor = iniciaMotorWeb() ? motorWeb() : nullptr)
        motor->preparaNavegador();
}

bool navegadorWebPreparado()
{
    web::Motor* motor = motorWebCarregado() ? motorWeb() : nullptr;
    return motor && motor->navegadorPreparado();
}

void preparaMotorWeb()
{
    // The engine turns on compressed textures for Mesa by setting this variable at its
    // start, at a lesson's first page, while the player's threads run (the sound's read the
    // environment). Set here with the value the engine gives it, its write only replaces a
    // value and never adds a variable to the block that getenv() walks. A value of the
    // user's is kept.
    if (!qEnvironmentVariableIsSet("force_s3tc_enable"))
        qputenv("force_s3tc_enable", "true");
    QByteArray chaves = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const auto acrescenta = [&chaves](const QByteArray& nome, const QByteArray& chave) {
        if (chaves.contains(nome))
            return;
        if (!chaves.isEmpty())
            chaves += ' ';
        chaves += chave;
    };
    static const QByteArray kWebRtc = "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    acrescenta(kWebRtc, kWebRtc);
    // The script engine's switches of the user's are kept as they are.
    acrescenta("--js-flags", "--js-flags=--max-old-space-size=" + QByteArray::number(web::kMegasHeapScript));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", chaves);
}

NavegadorWeb::NavegadorWeb(QWidget* parent)
    : EventosProtegidos(parent)
{
}

NavegadorWeb::~NavegadorWeb() = default;

void NavegadorWeb::setArquivoPermitido(ArquivoPermitido permitido)
{
    m_permitido = std::move(permitido);
}

web::VistaNavegador* NavegadorWeb::vista()
{
    // The page is made at the first navigation: a box that never opens an address (the
    // template among them) neither loads the browser's library nor starts its process.
    if (!m_view) {
        web::Motor* motor = iniciaMotorWeb() ? motorWeb() : nullptr;
        if (!motor) {
            semPagina(QStringLiteral("Esta página não pode ser mostrada neste computador: ") + motivoMotorWebParado());
            return nullptr;
        }
        web::EventosNavegador eventos;
        eventos.arquivoPermitido = [this](const QString& caminho) { return m_permitido && m_permitido(caminho); };
        eventos.carregou = [this](bool ok) { emit DocumentComplete(ok); };
        eventos.semPagina = [this](const QString& aviso) {
            QMetaObject::invokeMethod(this, [this, aviso] { semPagina(aviso); }, Qt::QueuedConnection);
        };
        m_view.reset(motor->criaNavegador(this, std::move(eventos)));
        m_view->widget()->setGeometry(rect());
        m_view->widget()->show();
        if (m_view->preparada())
            preparaDepoisDaPintura(this);
    }
    return m_view.get();
}

QWidget* NavegadorWeb::pagina() const
{
    return m_view ? m_view->widget() : nullptr;
}

void NavegadorWeb::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->widget()->setGeometry(rect());
}

void NavegadorWeb::paintEvent(QPaintEvent*)
{
    if (!m_aviso.isEmpty())
        pintaAvisoNoLugar(*this, m_aviso);
    else if (!m_view || !m_view->widget()->isVisible())
        // The box's place, blank until its page shows.
        QPainter(this).fillRect(rect(), Qt::white);
}

void NavegadorWeb::semPagina(const QString& aviso)
{
    m_aviso = aviso;
    if (m_view)
        m_view->widget()->hide();
    update();
}

void NavegadorWeb::abre(const QUrl& url)
{
    // A box shown before the engine's start has been tried keeps its place: the engine
    // starts once the window has been painted, and the address opens then (or the box says
    // why it cannot).
    const bool antesDoInicio = !motorWebIniciado() && motivoMotorWebParado().isEmpty();
    if (!m_view && antesDoInicio && isVisible()) {
        const bool esperando = !m_pendente.isEmpty();
        m_pendente = url;
        if (!esperando)
            aoIniciarMotorWeb(this, [this](bool) {
                const QUrl pendente = std::exchange(m_pendente, QUrl());
                if (!pendente.isEmpty())
                    abre(pendente);
            });
        iniciaMotorWebDepoisDaPintura(this);
        update();
        return;
    }
    if (web::VistaNavegador* v = vista()) {
        if (!m_aviso.isEmpty()) {
            m_aviso.clear();
            v->widget()->show();
            update();
        }
        v->load(url);
    }
}

void NavegadorWeb::Navigate(const QString& endereco)
{
    const QFileInfo arquivo(endereco);
    const QUrl url = !endereco.isEmpty() && arquivo.isAbsolute() && arquivo.isFile()
        ? QUrl::fromLocalFile(arquivo.absoluteFilePath())
        : QUrl(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || enderecoDeScript(url))
        return;
    abre(url);
}

void NavegadorWeb::GoBack()
{
    if (m_view)
        m_view->back();
}

void NavegadorWeb::GoForward()
{
    if (m_view)
        m_view->forward();
}

void NavegadorWeb::GoHome()
{
    if (!m_paginaInicial.isEmpty())
        Navigate(m_paginaInicial);
}

void NavegadorWeb::Stop()
{
    if (m_view)
        m_view->stop();
}

void NavegadorWeb::Refresh()
{
    if (m_view)
        m_view->reload();
}

QString NavegadorWeb::LocationURL() const
{
    return m_view ? m_view->url().toString() : QString();
}

QString NavegadorWeb::LocationName() const
{
    return m_view ? m_view->title() : QString();
}

bool NavegadorWeb::CanGoBack() const
{
    return m_view && m_view->canGoBack();
}

bool NavegadorWeb::CanGoForward() const
{
    return m_view && m_view->canGoForward();
}

} // namespace controls
