#include "navigation/Navega.h"

#include "navigation/Navegacao.h"
#include "navigation/NavegacaoInterna.h"
#include "navigation/basBuscas.h"

#include "loading/ContextoCarga.h"
#include "loading/apagaTela.h"
#include "loading/carregaTela.h"
#include "model/Buscas.h"
#include "model/Modelo.h"
#include "platform/forms/FitText.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "window/controle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

using namespace navegacao;

namespace {

// Window geometry is laid out in twips at 15 a pixel.
QRect tw(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QFont fonteTela(const QString& familia, bool negrito)
{
    QFont f(familia);
    f.setPointSizeF(8.25);
    f.setBold(negrito);
    return f;
}

// After a step back along the stack, the menus of a link chain show again.
void mostraMenusCadeia(EstadoModelo& m)
{
    controle* j = janelaAtual(m);
    if (!j || !j->mnutela->isVisible())
        return;
    for (forms::MenuItem* menu : {j->mnuretornar, j->mnuorigem, j->mnuarquivo, j->mnutela, j->mnusom, j->mnunota,
                                  j->mnurascunho})
        menu->setVisible(true);
}

} // namespace

Navega::Navega(ContextoNavegacao& c, BuscaTelas& b, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_c(c), m_busca(b)
{
    setModal(true);
    setObjectName(QStringLiteral("Navega"));
    setWindowTitle(QStringLiteral("Navegação"));
    setFont(fonteTela(QStringLiteral("MS Sans Serif"), true));
    setFixedSize(tw(0, 0, 4500, 2400).size());
    const auto rotulo = [this](const QString& texto, QRect onde) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(onde);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        return l;
    };
    // The names reach up to the boxes they name, the two values stop where the next row
    // begins, and a name still too wide for the fonts at hand gets a smaller font.
    const auto nome = [&](const QString& texto, QRect onde) { forms::shrinkFontToFit(*rotulo(texto, onde), texto, 0); };
    nome(QStringLiteral("Pesquisa:"), tw(60, 90, 915, 240));
    busca = rotulo(QStringLiteral("String"), tw(975, 120, 2865, 255));
    nome(QStringLiteral("Campo:"), tw(60, 345, 915, 240));
    campo = rotulo(QStringLiteral("Campo"), tw(975, 375, 2865, 270));
    nome(QStringLiteral("Conteúdo:"), tw(45, 660, 960, 240));
    txConteudo = new controls::TextoRico(this);
    txConteudo->setGeometry(tw(1005, 690, 3300, 975));
    const auto botao = [this](const QString& texto, int left, const QString& fonte) {
        auto* b = new QPushButton(texto, this);
        b->setGeometry(tw(left, 1905, 930, 390));
        b->setFont(fonteTela(fonte, false));
        return b;
    };
    anterior = botao(QStringLiteral("Anterior"), 60, QStringLiteral("MS Sans Serif"));
    proximo = botao(QStringLiteral("Próximo"), 1215, QStringLiteral("MS Sans Serif"));
    origem = botao(QStringLiteral("Origem"), 2370, QStringLiteral("MS Sans Serif"));
    ok = botao(QStringLiteral("OK"), 3525, QStringLiteral("Arial"));
    ok->setDefault(true);
    connect(anterior, &QPushButton::clicked, this, [this] { anterior_Click(); });
    connect(proximo, &QPushButton::clicked, this, [this] { proximo_Click(); });
    connect(origem, &QPushButton::clicked, this, [this] { origem_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());

    // The screen on which the search begins; no previous hit yet.
    sTelaOrigem = c.modelo.objTelaAtual ? c.modelo.objTelaAtual->codigo : QString();
    anterior->setEnabled(false);
}

void Navega::mostra(const AchadoBusca& a)
{
    busca->setText(a.palavra);
    setWindowTitle(QStringLiteral("Tela: ") + a.tela);
    campo->setText(a.campo);
    if (a.lido) {
        // The document in which the word was just found, as the search read it.
        QTextDocument* copia = a.lido->clone(txConteudo);
        copia->setDefaultFont(txConteudo->document()->defaultFont());
        txConteudo->setDocument(copia);
    } else {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        txConteudo->document()->setDefaultFont(f);
        txConteudo->setPlainText(controls::limitaTextoCorrido(a.texto, *txConteudo));
    }
    // The word found is selected, and the box shows it rather than the text's start.
    const QTextCursor achado = txConteudo->document()->find(a.palavra);
    if (!achado.isNull())
        txConteudo->setTextCursor(achado);
    txConteudo->ensureCursorVisible();
}

void Navega::mostraConteudo()
{
    // Hidden while a step reads and jumps; back, it shows the word found.
    txConteudo->show();
    txConteudo->ensureCursorVisible();
}

void Navega::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Laid out only now: the first hit was written before the window showed.
    txConteudo->ensureCursorVisible();
}

void Navega::proximo_Click()
{
    if (m_busca.getIndiceBusca() >= m_busca.getNumTelas())
        return;
    txConteudo->hide();
    m_busca.avancaIndiceBusca();
    if (m_busca.buscaProxima()) {
        controle* j = janelaAtual(m_c.modelo);
        if (j && LinkTela(m_c, *j, m_busca.getTelaEncontrada()))
            anterior->setEnabled(true);
    } else {
        mensagem(m_c, kMsgNaoEncontrado);
    }
    mostraConteudo();
}

void Navega::recarregaTopo(int32_t profundidade)
{
    EstadoModelo& m = m_c.modelo;
    pula([&] {
        m.sProximaTela = m.vetPilhaLinks.at(static_cast<size_t>(profundidade));
        apagar_Tela(m_c.carga);
    });
    pula([&] {
        m.nPilhaLinks = profundidade;
        m.vetPilhaLinks.resize(static_cast<size_t>(profundidade) + 1);
    });
    pula([&] {
        m.lRetornando = true;
        carregar_tela(m_c.carga, m.vetPilhaLinks.at(static_cast<size_t>(m.nPilhaLinks)), 1);
    });
    m.lRetornando = false;
}

void Navega::anterior_Click()
{
    EstadoModelo& m = m_c.modelo;
    // A previous hit lies on the stack above the first one.
    if (m.nPilhaLinks <= nLinkAtual || m_busca.getIndiceBusca() <= 1)
        return;
    ponteiro(MousePointer::Hourglass);
    txConteudo->hide();
    recarregaTopo(m.nPilhaLinks - 1);
    pula([&] {
        const QString topo = m.vetPilhaLinks.at(static_cast<size_t>(m.nPilhaLinks));
        m_busca.posicionaIndiceBusca(topo);
        m_busca.buscaAnterior(topo);
    });
    ponteiro(MousePointer::Default);
    pula([&] { mostraMenusCadeia(m); });
    mostraConteudo();
}

void Navega::origem_Click()
{
    EstadoModelo& m = m_c.modelo;
    if (sTelaOrigem.isEmpty())
        return;
    if (nLinkAtual == 1) {
        // The search began on a lesson screen: back to it, the screen left unchecked.
        if (m.objTelaAtual)
            m.objTelaAtual->avalia_hiperlink = 0;
        if (controle* j = janelaAtual(m))
            mnuorigem_click(m_c, *j);
    } else if (nLinkAtual > 1 && m.nPilhaLinks >= nLinkAtual) {
        ponteiro(MousePointer::Hourglass);
        recarregaTopo(nLinkAtual - 1);
        ponteiro(MousePointer::Default);
        pula([&] { mostraMenusCadeia(m); });
        if (controle* j = janelaAtual(m))
            j->lDefHiper = true;
    }
    accept();
}

void Navega::ok_Click()
{
    EstadoModelo& m = m_c.modelo;
    // The hits visited collapse into one link step: the screen shown takes the first
    // hit's place on the stack.
    if (nLinkAtual >= 1 && m.nPilhaLinks >= nLinkAtual) {
        m.vetPilhaLinks[static_cast<size_t>(nLinkAtual)] = m.vetPilhaLinks[static_cast<size_t>(m.nPilhaLinks)];
        m.nPilhaLinks = nLinkAtual;
        m.vetPilhaLinks.resize(static_cast<size_t>(nLinkAtual) + 1);
    }
    if (controle* j = janelaAtual(m))
        j->lDefHiper = true;
    accept();
}

forms::Question Navega::question() const
{
    return {windowTitle(), busca->text() + QLatin1Char('\n') + campo->text(),
            {anterior->text(), proximo->text(), origem->text(), ok->text()}};
}

void Navega::press(int index)
{
    QPushButton* botoes[] = {anterior, proximo, origem, ok};
    if (index >= 0 && index < 4)
        botoes[index]->click();
}

void BuscaPalavraDig(ContextoNavegacao& c, BuscaTelas& b, controle& janela, int16_t n)
{
    if (aposPausa(janela, [&c, &b, &janela, n] { BuscaPalavraDig(c, b, janela, n); }))
        return;
    EstadoModelo& m = c.modelo;
    const std::shared_ptr<ColBuscas> buscas = m.atual.colBuscas;
    if (b.emCurso || !buscas || n < 1 || n > buscas->Count() || !janela.busca.IsLoaded(n))
        return;
    b.emCurso = true;
    const auto fim = qScopeGuard([&b] {
        b.mostraAchado = nullptr;
        b.encerra();
        b.emCurso = false;
    });
    ponteiro(MousePointer::Hourglass);
    if (QWidget* captura = QWidget::mouseGrabber())
        captura->releaseMouse();
    // The search object is read before the jump replaces the screen's collections.
    const OpcoesBusca opcoes = OpcoesBusca::de(*buscas->Item(n));
    Navega navega(c, b);
    b.mostraAchado = [&navega](const AchadoBusca& a) { navega.mostra(a); };
    b.montaListaTelas(m.objProjetoAtual ? m.objProjetoAtual->codigo : QString());
    b.setIndiceBusca(1);
    bool achou = false;
    if (b.getNumTelas() > 0) {
        b.carregaOpcoes(opcoes, janela.busca[n]->text());
        achou = b.buscaProxima();
    }
    if (!achou) {
        mensagem(c, kMsgNaoEncontrado);
    } else if (LinkTela(c, janela, b.getTelaEncontrada()) && opcoes.navegacao) {
        m.nModoNavegacao = 2;
        navega.nLinkAtual = m.nPilhaLinks;
        navega.nIndexAtual = n;
        c.dialogs.showModal(navega);
    }
    ponteiro(MousePointer::Default);
}
