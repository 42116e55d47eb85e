#include "rptPainel.h"

#include "accessories/rptObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/graficos/GraficoBarras.h"
#include "platform/vb/Format.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sections of the page, twips.
constexpr int kCabecalhoPagina = 780;
constexpr int kCabecalhoGrupo = 525;
constexpr int kLinha = 270;
constexpr int kAlturaGrafico = 3315;
const QRect kGrafico(930, 540, 6825, kAlturaGrafico);

QFont arial(double pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(pontos * 20)); // points in twips
    f.setBold(negrito);
    return f;
}

// The built-in logo: a ballot box.
QImage logoPadrao()
{
    QImage img(67, 44, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0x80), 2));
    p.setBrush(QColor(0xdd, 0xe6, 0xf5));
    p.drawRect(12, 16, 43, 24);
    p.setBrush(Qt::white);
    p.drawRect(26, 4, 15, 16);
    p.drawLine(22, 16, 45, 16);
    return img;
}

struct Ferramenta {
    const char* legenda;
    const char* dica;
};
const Ferramenta kFerramentas[14] = {
    {"", ""},           {"Página inteira", ""}, {"Imprimir", "Imprimir"}, {"Largura", ""},
    {"Zoom -", "Recua visão"}, {"Zoom +", "Aproxima visão"}, {"Zoom %", "% de visualização"}, {"100%", ""},
    {"Retorna", "Página anterior"}, {"Avança", "Página seguinte"}, {"Página 1 de 1", ""}, {"Fechar", ""},
    {"Anterior", ""},   {"Próx.", ""},
};

} // namespace

rptPainel::rptPainel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lumitrovo - Estatísticas de contagem"));
    setModal(true);
    resize(720, 620);
    imgLogo = logoPadrao();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    layout->addWidget(m_toolbar);
    for (int i = 0; i < 14; ++i) {
        QAction* a = m_toolbar->addAction(QString::fromUtf8(kFerramentas[i].legenda));
        a->setToolTip(QString::fromUtf8(kFerramentas[i].dica));
        m_ferramentas.push_back(a);
    }
    m_ferramentas[0]->setVisible(false);
    m_ferramentas[0]->setEnabled(false);
    m_ferramentas[10]->setEnabled(false);
    for (int i : {8, 9, 12, 13})
        m_ferramentas[size_t(i)]->setEnabled(false); // one page only
    const auto zoom = [this](double z) {
        m_zoom = std::clamp(z, 0.01, 0.5);
        mostraPagina();
    };
    connect(m_ferramentas[1], &QAction::triggered, this, [this, zoom] {
        zoom(double(height() - 60) / rptObjeto::tamanhoPagina().height());
    });
    connect(m_ferramentas[3], &QAction::triggered, this, [this, zoom] {
        zoom(double(width() - 40) / rptObjeto::tamanhoPagina().width());
    });
    connect(m_ferramentas[2], &QAction::triggered, this, [this] { imprime(); });
    connect(m_ferramentas[4], &QAction::triggered, this, [this, zoom] { zoom(m_zoom / 1.25); });
    connect(m_ferramentas[5], &QAction::triggered, this, [this, zoom] { zoom(m_zoom * 1.25); });
    connect(m_ferramentas[6], &QAction::triggered, this, [zoom] { zoom(1.0 / 15.0); });
    connect(m_ferramentas[7], &QAction::triggered, this, [zoom] { zoom(1.0 / 15.0); });
    connect(m_ferramentas[11], &QAction::triggered, this, [this] { accept(); });
    auto* rolagem = new QScrollArea(this);
    rolagem->setBackgroundRole(QPalette::Dark);
    m_pagina = new QLabel(rolagem);
    rolagem->setWidget(m_pagina);
    rolagem->setAlignment(Qt::AlignHCenter);
    layout->addWidget(rolagem);
    escolheArquivoPdf = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir"), QString(), QStringLiteral("PDF (*.pdf)"));
    };
}

rptPainel::~rptPainel() = default;

QAction* rptPainel::ferramenta(int posicao) const
{
    return posicao >= 0 && posicao < int(m_ferramentas.size()) ? m_ferramentas[size_t(posicao)] : nullptr;
}

void rptPainel::PreencheVet(const std::vector<int32_t>& vN, const std::vector<QString>& vDsc,
                            const std::vector<int32_t>& vSoma)
{
    const size_t n = std::min({vN.size(), vDsc.size(), vSoma.size()});
    vetN.assign(vN.begin(), vN.begin() + long(n));
    vetDsc.assign(vDsc.begin(), vDsc.begin() + long(n));
    vetSoma.assign(vSoma.begin(), vSoma.begin() + long(n));
    nQtd = int32_t(n);
}

int64_t rptPainel::soma() const
{
    int64_t s = 0;
    for (int32_t v : vetSoma)
        s += v;
    return s;
}

int rptPainel::alturaGrafico() const
{
    const int extras = m_detalhes < 3 ? 0 : int((m_detalhes - 2) / 2.0 + 0.5);
    return kAlturaGrafico + extras * 400;
}

QColor rptPainel::corOpcao(int i) const
{
    return i >= 1 && i <= int(m_cores.size()) ? m_cores[size_t(i - 1)] : QColor();
}

void rptPainel::executa()
{
    forms::setMousePointer(forms::MousePointer::Default);
    // Each option is one bar of its own colour, the one the chart's theme gives it.
    m_cores.clear();
    if (const graficos::Motor* motor = graficos::motorGraficos())
        m_cores = motor->coresDoTema(int(vetSoma.size()));
    m_detalhes = int(vetSoma.size());
    mostraPagina();
}

void rptPainel::pintaPagina(QPainter& p) const
{
    p.save();
    p.setPen(Qt::black);
    // Page header.
    p.drawImage(QRect(105, 105, 1005, 660), imgLogo);
    p.setFont(arial(12, true));
    p.drawText(QRect(1560, 135, 5955, 600), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ESTATÍSTICAS DE CONTAGEM"));
    p.setFont(arial(8));
    p.drawText(QRect(7840, 127, 1276, 283), Qt::AlignLeft | Qt::AlignTop, lbDate);
    p.drawText(QRect(8504, 462, 567, 283), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1"));
    // Group header.
    int y = kCabecalhoPagina;
    p.drawText(QRect(1635, y + 255, 4530, 195), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("NOME"));
    p.drawText(QRect(6270, y + 255, 825, 195), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TOTAL"));
    p.drawLine(1380, y + 480, 7110, y + 480);
    y += kCabecalhoGrupo;
    // One line per option.
    const QString formato = QStringLiteral("#,##0");
    for (size_t i = 0; i < vetSoma.size(); ++i) {
        p.fillRect(QRect(1380, y + 60, 195, 195), corOpcao(int(i) + 1));
        p.drawText(QRect(1650, y + 60, 4485, 195), Qt::AlignLeft | Qt::AlignTop, vetDsc[i]);
        p.drawText(QRect(6270, y + 60, 840, 195), Qt::AlignRight | Qt::AlignTop, vb::Format(vetSoma[i], formato));
        y += kLinha;
    }
    // Group footer: the sum and the chart.
    p.drawLine(1380, y + 45, 7140, y + 45);
    p.drawText(QRect(6270, y + 105, 840, 195), Qt::AlignRight | Qt::AlignTop, vb::Format(double(soma()), formato));
    std::vector<graficos::Barra> barras;
    int32_t maior = 0;
    for (size_t i = 0; i < vetSoma.size(); ++i) {
        barras.push_back({vetDsc[i], double(vetSoma[i]), corOpcao(int(i) + 1)});
        maior = std::max(maior, vetSoma[i]);
    }
    const graficos::EixoValores eixo{double(std::max(1, maior)), std::min(6, std::max(2, maior + 1))};
    const QRect lugar(kGrafico.left(), y + kGrafico.top(), kGrafico.width(), alturaGrafico());
    // The chart is laid out in pixels at 1/15 of its twips, then drawn into its place.
    const QSizeF tamanho(lugar.width() / 15.0, lugar.height() / 15.0);
    if (const graficos::Motor* motor = graficos::motorGraficos())
        motor->desenha(p, QRectF(lugar), tamanho, barras, eixo);
    p.restore();
}

QImage rptPainel::imagemPagina(double pixelsPorTwip) const
{
    return imagemPaginaRelatorio(pixelsPorTwip, [this](QPainter& p) { pintaPagina(p); });
}

void rptPainel::imprimeEm(QPrinter& impressora) const
{
    imprimePaginaRelatorio(impressora, windowTitle(), [this](QPainter& p) { pintaPagina(p); });
}

bool rptPainel::imprime()
{
    return imprimeNaImpressora(this, escolheArquivoPdf, [this](QPrinter& impressora) { imprimeEm(impressora); });
}

void rptPainel::mostraPagina()
{
    m_pagina->setPixmap(QPixmap::fromImage(imagemPagina(m_zoom)));
    m_pagina->adjustSize();
}

forms::Question rptPainel::question() const
{
    return forms::Question{windowTitle(), QStringLiteral("ESTATÍSTICAS DE CONTAGEM"), {QStringLiteral("Fechar")}};
}

void rptPainel::press(int index)
{
    if (index == 0)
        accept();
}
