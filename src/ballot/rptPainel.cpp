/*
 * Lays out a table of totals with a bar chart on pages, shows one page at a chosen zoom and prints
 * them all. PreencheVet stores the data and executa must follow it, since that is where the
 * colours, the chart's height and the pages are worked out anew. paginar decides which options and
 * which footer each page holds, and pintaPagina draws a page from that plan in twips. The screen,
 * the page image and the printer all go through pintaPagina, so a change there reaches the three
 * of them.
 */
#include "rptPainel.h"

#include "accessories/rptObjeto.h"
#include "platform/controls/BarraEmLinhas.h"
#include "platform/forms/LugarNaTela.h"
#include "platform/forms/MousePointer.h"
#include "platform/graficos/GraficoBarras.h"
#include "platform/vb/Format.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Sections of the page, twips.
constexpr int kCabecalhoPagina = 780;
constexpr int kCabecalhoGrupo = 525;
constexpr int kLinha = 270;
constexpr int kAlturaGrafico = 3315;
// The top counts from the start of the footer, not of the page; lugarGrafico adds the footer's
// position and works out the height again.
const QRect kGrafico(930, 540, 6825, kAlturaGrafico);
// The sum's line above the chart, inside the footer.
constexpr int kLinhaSoma = 105 + 195;
// The chart is laid out in pixels at 1/15 of its twips; a legend entry takes about this
// many pixels of height, and the legend its frame besides.
constexpr double kTwipsPorPixel = 15.0;
constexpr double kPixelsEntradaLegenda = 24.0;
constexpr double kPixelsMolduraLegenda = 40.0;

// The size goes in as pixels because the page is painted with one unit a twip: 12 points become
// 240, 8 points 160.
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
    // At 15 twips a pixel, 67 by 44 fills exactly the 1005 by 660 place that the page header gives
    // the logo.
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
// A tool is known by its position here: the constructor's connections and mostraPagina use the
// same numbers, so inserting or moving an entry means changing them too. Positions 0 to 7 go on
// the first row and 8 to 13 on the second; the text at 10 is replaced whenever a page is shown.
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
    forms::tamanhoNaTela(*this, QSize(720, 620));
    imgLogo = logoPadrao();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page and zoom tools on one row, paging and "Fechar" on the next: the window is
    // kept wide enough to show every one.
    auto* barras = new controls::BarraEmLinhas(2, this);
    m_toolbar = barras->linha(0);
    layout->addWidget(barras);
    for (int i = 0; i < 14; ++i) {
        QAction* a = barras->linha(i < 8 ? 0 : 1)->addAction(QString::fromUtf8(kFerramentas[i].legenda));
        a->setToolTip(QString::fromUtf8(kFerramentas[i].dica));
        m_ferramentas.push_back(a);
    }
    m_ferramentas[0]->setVisible(false);
    m_ferramentas[0]->setEnabled(false);
    m_ferramentas[10]->setEnabled(false);
    // The zoom is in pixels a twip: 1/15 is 100%, and the limits 0.01 and 0.5 are 15% and 750%.
    // The lambda is local, so each connection below keeps its own copy.
    const auto zoom = [this](double z) {
        m_zoom = std::clamp(z, 0.01, 0.5);
        mostraPagina();
    };
    connect(m_ferramentas[1], &QAction::triggered, this, [this, zoom] {
        // Leaves 60 pixels of the window's height out of the reckoning: at a height of 620, the
        // page is fitted into 560.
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
    // No check of the range is needed here or in the next loop, because mostraPaginaNumero ignores
    // a page that does not exist.
    for (int i : {8, 12})
        connect(m_ferramentas[size_t(i)], &QAction::triggered, this, [this] { mostraPaginaNumero(m_atual - 1); });
    for (int i : {9, 13})
        connect(m_ferramentas[size_t(i)], &QAction::triggered, this, [this] { mostraPaginaNumero(m_atual + 1); });
    auto* rolagem = new QScrollArea(this);
    rolagem->setBackgroundRole(QPalette::Dark);
    m_pagina = new VistaPagina(rolagem);
    rolagem->setWidget(m_pagina);
    rolagem->setAlignment(Qt::AlignHCenter);
    layout->addWidget(rolagem);
    escolheArquivoPdf = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir"), QString(), QStringLiteral("PDF (*.pdf)"));
    };
    avisaFalha = [this](const QString& texto) { QMessageBox::warning(this, windowTitle(), texto); };
    // Run even without data, so that there is one page from the start and m_paginas is never left
    // empty.
    paginar();
}

rptPainel::~rptPainel() = default;

// Gives null for a position outside the table.
QAction* rptPainel::ferramenta(int posicao) const
{
    return posicao >= 0 && posicao < int(m_ferramentas.size()) ? m_ferramentas[size_t(posicao)] : nullptr;
}

// Replaces the former data and cuts the three lists to the shortest: 5 numbers, 4 descriptions and
// 5 sums leave 4 options. The rest of the class relies on the equal lengths when it indexes one
// list by another's size.
void rptPainel::PreencheVet(const std::vector<int32_t>& vN, const std::vector<QString>& vDsc,
                            const std::vector<int32_t>& vSoma)
{
    const size_t n = std::min({vN.size(), vDsc.size(), vSoma.size()});
    vetN.assign(vN.begin(), vN.begin() + long(n));
    vetDsc.assign(vDsc.begin(), vDsc.begin() + long(n));
    vetSoma.assign(vSoma.begin(), vSoma.begin() + long(n));
    nQtd = int32_t(n);
}

// Added up in 64 bits, since the sum of several 32-bit totals may not fit in 32.
int64_t rptPainel::soma() const
{
    int64_t s = 0;
    for (int32_t v : vetSoma)
        s += v;
    return s;
}

// Beyond two options the chart grows by 400 twips for every two more, a started pair counting
// whole: 3 or 4 options give 3715, 5 or 6 give 4115.
int rptPainel::alturaGrafico() const
{
    const int extras = m_detalhes < 3 ? 0 : int((m_detalhes - 2) / 2.0 + 0.5);
    return kAlturaGrafico + extras * 400;
}

// Counts options from 1; outside the range, as before executa has run, it returns an invalid
// colour.
QColor rptPainel::corOpcao(int i) const
{
    return i >= 1 && i <= int(m_cores.size()) ? m_cores[size_t(i - 1)] : QColor();
}

bool rptPainel::visivelNoPapel(const QColor& cor)
{
    // The colour's lightness as the eye weighs red, green and blue.
    const double luz = 0.2126 * cor.redF() + 0.7152 * cor.greenF() + 0.0722 * cor.blueF();
    // An invalid colour has all channels at 0 and would pass as black, hence the first test. Pure
    // yellow weighs 0.93 and is refused, pure red weighs 0.21 and passes.
    return cor.isValid() && luz <= 0.75;
}

// Returns one colour for each of the n options, in order. The theme's colour is kept when it shows
// on paper and is not close to one already chosen; otherwise, or when the theme is too short, one
// is computed from the option's position.
std::vector<QColor> rptPainel::coresVisiveis(int n, const std::vector<QColor>& tema)
{
    std::vector<QColor> cores;
    const auto parecida = [&cores](const QColor& c) {
        return std::any_of(cores.begin(), cores.end(), [&c](const QColor& d) {
            // Two colours are alike when their channel differences add up to less than 60: (200,
            // 0, 0) and (220, 20, 10) differ by 50 and count as alike.
            return std::abs(c.red() - d.red()) + std::abs(c.green() - d.green()) + std::abs(c.blue() - d.blue()) < 60;
        });
    };
    for (int i = 0; i < n; ++i) {
        const QColor doTema = size_t(i) < tema.size() ? tema[size_t(i)] : QColor();
        if (visivelNoPapel(doTema) && !parecida(doTema)) {
            cores.push_back(doTema);
            continue;
        }
        // Hues a golden section apart never repeat; three strengths of the colour keep
        // neighbours of close hues apart, all of them dark enough for paper.
        const double matiz = std::fmod(0.11 + i * 0.618033988749895, 1.0);
        // Positions 0, 1 and 2 get the hues 0.11, 0.728 and 0.346 with these strengths in turn;
        // position 3 starts again at 0.85 with another hue.
        const double valor[] = {0.85, 0.6, 0.4};
        QColor c = QColor::fromHsvF(float(matiz), 0.85f, float(valor[i % 3]));
        // Each turn divides the strength by 1.15, so the loop comes to an end.
        while (!visivelNoPapel(c))
            c = c.darker(115);
        // As the page holds it: eight bits a channel.
        cores.push_back(QColor(c.rgb()));
    }
    return cores;
}

void rptPainel::executa()
{
    forms::setMousePointer(forms::MousePointer::Default);
    // Each option is one bar of its own colour, one that shows on paper.
    std::vector<QColor> tema;
    // Without a chart engine the theme stays empty and every colour is computed.
    if (const graficos::Motor* motor = graficos::motorGraficos())
        tema = motor->coresDoTema(int(vetSoma.size()));
    m_cores = coresVisiveis(int(vetSoma.size()), tema);
    // Must be set before paginar, which needs the chart's height to place the footer.
    m_detalhes = int(vetSoma.size());
    paginar();
    m_atual = 1;
    mostraPagina();
}

// The top depends on topoRodape, which paginar sets near its end; paginar itself uses only the
// height, which does not depend on it.
QRect rptPainel::lugarGrafico() const
{
    // Never taller than a page holds below its header and the sum.
    const int maximo = int(alturaUtilRelatorio()) - kCabecalhoPagina - kGrafico.top();
    const int topo = m_paginas.empty() ? kCabecalhoPagina + kCabecalhoGrupo : m_paginas.back().topoRodape;
    return QRect(kGrafico.left(), topo + kGrafico.top(), kGrafico.width(), std::min(alturaGrafico(), maximo));
}

// Each page holds the options from de up to, but not including, ate. Lines start at 780 + 525 =
// 1305 and take 270 each: with a usable height of 3000, six lines end at 2925 and the seventh
// opens a new page.
void rptPainel::paginar()
{
    m_paginas.clear();
    const int util = int(alturaUtilRelatorio());
    const int n = int(vetSoma.size());
    Pagina pagina;
    int y = kCabecalhoPagina + kCabecalhoGrupo;
    for (int i = 0; i < n; ++i) {
        if (y + kLinha > util) {
            m_paginas.push_back(pagina);
            pagina = Pagina{i, i, false, 0};
            y = kCabecalhoPagina + kCabecalhoGrupo;
        }
        pagina.ate = i + 1;
        y += kLinha;
    }
    // The page in progress is still to be stored; with no options it is the only one, and empty.
    m_paginas.push_back(pagina);
    // The footer, whole, below the last line or on a page of its own.
    const int rodape = kGrafico.top() + lugarGrafico().height();
    // Without options the footer stays on the first page, so that no page is added for it. A page
    // for the footer alone has no group header, so it starts right at 780; pintaPagina leaves that
    // header out under the matching condition.
    if (y + rodape > util && n > 0) {
        m_paginas.push_back(Pagina{n, n, false, 0});
        y = kCabecalhoPagina;
    }
    m_paginas.back().rodape = true;
    m_paginas.back().topoRodape = y;
    // After a change of data the current page may no longer exist, so it is brought back into
    // range.
    m_atual = std::clamp(m_atual, 1, numeroPaginas());
}

void rptPainel::mostraPaginaNumero(int n)
{
    if (n < 1 || n > numeroPaginas())
        return;
    m_atual = n;
    mostraPagina();
}

// Expects a painter already scaled to twips and draws nothing for a page out of range. Both ways
// out after save must call restore, so that the caller's painter keeps its state.
void rptPainel::pintaPagina(QPainter& p, int n) const
{
    if (n < 1 || n > numeroPaginas())
        return;
    const Pagina& pagina = m_paginas[size_t(n - 1)];
    p.save();
    p.setPen(Qt::black);
    // Page header.
    p.drawImage(QRect(105, 105, 1005, 660), imgLogo);
    p.setFont(arial(12, true));
    p.drawText(QRect(1560, 135, 5955, 600), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ESTATÍSTICAS DE CONTAGEM"));
    p.setFont(arial(8));
    p.drawText(QRect(7840, 127, 1276, 283), Qt::AlignLeft | Qt::AlignTop, lbDate);
    p.drawText(QRect(8504, 462, 567, 283), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
    int y = kCabecalhoPagina;
    const QString formato = QStringLiteral("#,##0");
    // The first page gets the headings even without options; a later page that carries only the
    // footer does not.
    if (pagina.ate > pagina.de || n == 1) {
        // Group header.
        p.drawText(QRect(1635, y + 255, 4530, 195), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("NOME"));
        p.drawText(QRect(6270, y + 255, 825, 195), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("TOTAL"));
        p.drawLine(1380, y + 480, 7110, y + 480);
        y += kCabecalhoGrupo;
        // The page's option lines.
        for (int i = pagina.de; i < pagina.ate; ++i) {
            p.fillRect(QRect(1380, y + 60, 195, 195), corOpcao(i + 1));
            p.drawText(QRect(1650, y + 60, 4485, 195), Qt::AlignLeft | Qt::AlignTop, vetDsc[size_t(i)]);
            p.drawText(QRect(6270, y + 60, 840, 195), Qt::AlignRight | Qt::AlignTop,
                       vb::Format(vetSoma[size_t(i)], formato));
            y += kLinha;
        }
    }
    if (!pagina.rodape) {
        p.restore();
        return;
    }
    // Group footer: the sum and the chart.
    y = pagina.topoRodape;
    p.drawLine(1380, y + 45, 7140, y + 45);
    p.drawText(QRect(6270, y + 105, 840, 195), Qt::AlignRight | Qt::AlignTop, vb::Format(double(soma()), formato));
    std::vector<graficos::Barra> barras;
    int32_t maior = 0;
    for (size_t i = 0; i < vetSoma.size(); ++i) {
        barras.push_back({vetDsc[i], double(vetSoma[i]), corOpcao(int(i) + 1)});
        maior = std::max(maior, vetSoma[i]);
    }
    // The largest total is raised to at least 1 and the second number held between 2 and 6: a
    // largest total of 0 gives 1 and 2, 3 gives 3 and 4, 100 gives 100 and 6.
    const graficos::EixoValores eixo{double(std::max(1, maior)), std::min(6, std::max(2, maior + 1))};
    const QRect lugar = lugarGrafico();
    // The chart is laid out in pixels at 1/15 of its twips, then drawn into its place; a
    // legend longer than that lays the chart out larger, so that it is drawn smaller.
    QSizeF tamanho(lugar.width() / kTwipsPorPixel, lugar.height() / kTwipsPorPixel);
    // With 20 options the legend needs 40 + 20 * 24 = 520 pixels; a chart of 455 by 461 is then
    // laid out about 1.13 times larger. Both sides grow alike, so its proportions hold.
    const double legenda = kPixelsMolduraLegenda + kPixelsEntradaLegenda * double(barras.size());
    if (legenda > tamanho.height())
        tamanho *= legenda / tamanho.height();
    // Without an engine the chart's place stays blank and the rest of the page is still drawn.
    if (const graficos::Motor* motor = graficos::motorGraficos())
        motor->desenha(p, QRectF(lugar), tamanho, barras, eixo);
    p.restore();
}

QImage rptPainel::imagemPagina(double pixelsPorTwip, int n) const
{
    return imagemPaginaRelatorio(pixelsPorTwip, [this, n](QPainter& p) { pintaPagina(p, n); });
}

// Prints every page, whichever one is on the screen.
bool rptPainel::imprimeEm(QPrinter& impressora) const
{
    return imprimePaginasRelatorio(impressora, windowTitle(), numeroPaginas(),
                                   [this](QPainter& p, int n) { pintaPagina(p, n); });
}

bool rptPainel::imprime()
{
    // The two callbacks are read at each print, so a caller may replace them after construction.
    return imprimeNaImpressora(
        this, escolheArquivoPdf, [this](QPrinter& impressora) { return imprimeEm(impressora); }, avisaFalha);
}

// Has to run after any change of page or zoom: it hands the view the painting and brings the page
// text and the paging buttons up to date. On a single page all four of those buttons are disabled.
void rptPainel::mostraPagina()
{
    m_pagina->mostra([this](QPainter& p) { pintaPagina(p, m_atual); }, m_zoom);
    const int total = numeroPaginas();
    m_ferramentas[10]->setText(QStringLiteral("Página %1 de %2").arg(m_atual).arg(total));
    for (int i : {8, 12})
        m_ferramentas[size_t(i)]->setEnabled(m_atual > 1);
    for (int i : {9, 13})
        m_ferramentas[size_t(i)]->setEnabled(m_atual < total);
}

forms::Question rptPainel::question() const
{
    return forms::Question{windowTitle(), QStringLiteral("ESTATÍSTICAS DE CONTAGEM"), {QStringLiteral("Fechar")}};
}

// Any index other than 0 is ignored, as question offers a single answer.
void rptPainel::press(int index)
{
    if (index == 0)
        accept();
}
