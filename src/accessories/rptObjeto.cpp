/*
 * Composes one A4 page, holding either a picture or a text, shows it in a modal dialog and prints
 * it. One of the three loading methods fills the shared state first: Tag, the box of Image1 or
 * FXLabel1, and the content. Then exibeModal shows the page. A tool click changes the zoom or the
 * box that Tag selects and hands the page to the view again. pintaCabecalho works in twips from
 * the margin corner and draws for the display, the page image and the printer alike, so a resized
 * box prints as it is seen. The free functions offer the same page geometry and printing to other
 * reports.
 */
#include "rptObjeto.h"

#include "platform/controls/BarraEmLinhas.h"
#include "platform/forms/LugarNaTela.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/ArquivoPdf.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The page: A4 upright with margins of 10 mm, in twips.
constexpr double kTwipsPorMm = 1440.0 / 25.4;
const QPageLayout kLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                          QPageLayout::Millimeter);

// The viewer's own tools, before the callers' preparation.
const char* const kVisualizador[14] = {
    "Sumário",       "Página inteira", "Imprimir...",   "Largura da página", "Reduzir",
    "Ampliar",       "Procurar",       "Tamanho real",  "Primeira página",   "Página anterior",
    "Próxima página", "Fechar",        "Voltar",        "Avançar",
};

// The caption is also the command: ToolbarClick compares the action's text, so a caption changed
// here must change there too.
struct Adicionada {
    const char* legenda;
    const char* dica;
};
// The order fixes the tool positions 14 to 19.
const Adicionada kAdicionadas[6] = {
    {"Margem ->", "Desloca margem para a direita"},
    {"Margem <-", "Desloca margem para a esquerda"},
    {"Reduz largura", nullptr},
    {"Aumenta largura", nullptr},
    {"Reduz altura", nullptr},
    {"Aumenta altura", nullptr},
};

// One pixel of the display is 15 twips.
constexpr double kPixelsPorTwipTela = 1.0 / 15.0;

} // namespace

VistaPagina::VistaPagina(QWidget* pai) : QWidget(pai)
{
    // Qt no longer erases the widget before painting, so paintEvent has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VistaPagina::mostra(std::function<void(QPainter&)> pinta, double pixelsPorTwip)
{
    m_pinta = std::move(pinta);
    m_escala = pixelsPorTwip;
    // At 1/15 pixel per twip the A4 page of about 11906 by 16838 twips gives 794 by 1123 pixels; a
    // tiny scale still leaves one pixel.
    setFixedSize((rptObjeto::tamanhoPagina() * pixelsPorTwip).toSize().expandedTo(QSize(1, 1)));
    update();
}

void VistaPagina::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    if (!m_pinta)
        return;
    p.setClipRect(e->rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale comes before the translation because the margin offset is given in twips.
    p.scale(m_escala, m_escala);
    p.translate(rptObjeto::origemCabecalho());
    m_pinta(p);
}

// Records the image as a QPicture, one unit per pixel, so that pintaCabecalho needs a single way
// of drawing for images and recorded screens.
QPicture figuraDeImagem(const QImage& imagem)
{
    QPicture picture;
    QPainter p(&picture);
    p.drawImage(0, 0, imagem);
    p.end();
    picture.setBoundingRect(QRect(QPoint(), imagem.size()));
    return picture;
}

rptObjeto::rptObjeto(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lumitrovo - Impressão"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The viewer's page and zoom tools on one row, its others on the next, the six the
    // callers add on a third: the window is kept wide enough to show every one.
    m_barras = new controls::BarraEmLinhas(3, this);
    m_toolbar = m_barras->linha(0);
    layout->addWidget(m_barras);
    m_rolagem = new QScrollArea(this);
    m_pagina = new VistaPagina;
    m_rolagem->setWidget(m_pagina);
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_rolagem, 1);
    forms::tamanhoNaTela(*this, QSize(900, 700));
    for (int i = 0; i < 14; ++i) {
        QAction* a = m_barras->linha(i < 6 ? 0 : 1)->addAction(QString::fromUtf8(kVisualizador[i]));
        // The text is read at the click, since preparaToolbar renames some tools. The viewer's
        // action runs first; ToolbarClick matches none of its captions but still ends in executa,
        // which shows the new zoom.
        connect(a, &QAction::triggered, this, [this, i] {
            acaoDoVisualizador(i);
            ToolbarClick(m_ferramentas[size_t(i)]->text());
        });
        m_ferramentas.push_back(a);
    }
    // An empty name, as after a cancelled dialog, makes imprimeNaImpressora give up without a
    // message.
    escolheArquivoPdf = [this] {
        QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar impressão como PDF"),
                                                    QDir::home().filePath(QStringLiteral("impressao.pdf")),
                                                    QStringLiteral("PDF (*.pdf)"));
        return nome;
    };
    avisaFalha = [this](const QString& texto) { QMessageBox::warning(this, windowTitle(), texto); };
}

QAction* rptObjeto::ferramenta(int posicao) const
{
    return posicao >= 0 && posicao < numeroFerramentas() ? m_ferramentas[size_t(posicao)] : nullptr;
}

// Runs at each loading of content, so it must bear repetition: texts and visibility are simply set
// again.
void rptObjeto::preparaToolbar()
{
    // Hidden and not removed, because acaoDoVisualizador and the calls below address the tools by
    // position.
    for (int desligada : {0, 6, 8, 9, 10, 12, 13})
        m_ferramentas[size_t(desligada)]->setVisible(false);
    const auto poe = [this](int i, const char* legenda, const char* dica) {
        m_ferramentas[size_t(i)]->setText(QString::fromUtf8(legenda));
        m_ferramentas[size_t(i)]->setToolTip(dica ? QString::fromUtf8(dica) : QString());
    };
    poe(2, "Imprimir", "Imprimir");
    poe(4, "Zoom -", "Recua visão");
    poe(5, "Zoom +", "Aproxima visão");
    // Exactly 14 tools means the six are not there yet; without this test each loading would
    // append another six.
    if (m_ferramentas.size() == 14) {
        for (const Adicionada& a : kAdicionadas) {
            QAction* acao = m_barras->linha(2)->addAction(QString::fromUtf8(a.legenda));
            connect(acao, &QAction::triggered, this, [this, acao] { ToolbarClick(acao->text()); });
            m_ferramentas.push_back(acao);
        }
    }
    for (int i = 0; i < 6; ++i)
        poe(14 + i, kAdicionadas[i].legenda, kAdicionadas[i].dica);
}

// Gives the picture box a fixed place, undoing earlier adjustments by the tools. The header ends
// at the box's lower edge: 165 + 7700 = 7865.
void rptObjeto::mostraFigura(const QPicture& picture, QSize tamanho)
{
    preparaToolbar();
    Tag = QStringLiteral("imagem");
    Image1.Left = 250;
    Image1.Top = 165;
    Image1.Width = 10415;
    Image1.Height = 7700;
    alturaCabecalho = 7865;
    figura = picture;
    tamanhoFigura = tamanho;
    Image1.Visible = true;
    FXLabel1.Visible = false;
}

// Unlike mostraFigura, this leaves the box of Image1 and the header height as they stand.
void rptObjeto::mostraFiguraObjeto(const QImage& picture)
{
    preparaToolbar();
    Tag = QStringLiteral("imagem");
    figura = figuraDeImagem(picture);
    tamanhoFigura = picture.size();
    Image1.Visible = true;
    FXLabel1.Visible = false;
}

// Sizes below kMinimo are raised to it, the same floor that the reducing tools keep. The label's
// position is not touched.
void rptObjeto::mostraRotulo(int largura, int altura, const QString& texto)
{
    preparaToolbar();
    Tag = QStringLiteral("texto");
    FXLabel1.Width = std::max(kMinimo, largura);
    FXLabel1.Height = std::max(kMinimo, altura);
    legenda = texto;
    FXLabel1.Visible = true;
    Image1.Visible = false;
}

// Content must be loaded before this call. It returns once the dialog is closed.
void rptObjeto::exibeModal()
{
    // ReportStart: the pages are being made; the pointer goes back to the arrow.
    forms::setMousePointer(forms::MousePointer::Default);
    executa();
    exec();
}

// Any Tag other than "imagem" selects the label.
ControleRelatorio& rptObjeto::alvo() { return Tag == QLatin1String("imagem") ? Image1 : FXLabel1; }

void rptObjeto::ToolbarClick(const QString& caption)
{
    ControleRelatorio& c = alvo();
    if (caption == QLatin1String("Margem ->")) {
        c.Left += kPasso;
    } else if (caption == QLatin1String("Margem <-")) {
        // The left edge stops at the margin; moving right and enlarging have no limit here, and
        // pintaCabecalho cuts what passes the header.
        c.Left = std::max(0, c.Left - kPasso);
    } else if (caption == QLatin1String("Reduz largura")) {
        c.Width = std::max(kMinimo, c.Width - kPasso);
    } else if (caption == QLatin1String("Aumenta largura")) {
        c.Width += kPasso;
    } else if (caption == QLatin1String("Reduz altura")) {
        c.Height = std::max(kMinimo, c.Height - kPasso);
    } else if (caption == QLatin1String("Aumenta altura")) {
        c.Height += kPasso;
        // The header grows to keep the control inside; it never shrinks here.
        alturaCabecalho = std::max(alturaCabecalho, c.Top + c.Height);
    }
    executa();
}

void rptObjeto::acaoDoVisualizador(int posicao)
{
    // Leaves 20 pixels free around the page and never counts with less than 100, so the zoom stays
    // positive in a tiny window.
    const double larguraVista = std::max(100, m_rolagem->viewport()->width() - 20);
    const double alturaVista = std::max(100, m_rolagem->viewport()->height() - 20);
    const QSizeF pagina = tamanhoPagina() * kPixelsPorTwipTela;
    switch (posicao) {
    // The smaller ratio lets both sides fit: a view of 800 by 561 pixels gives about 1.01 and 0.5,
    // so the zoom becomes 0.5.
    case 1: m_zoom = std::min(larguraVista / pagina.width(), alturaVista / pagina.height()); break;
    case 2: imprime(); break;
    case 3: m_zoom = larguraVista / pagina.width(); break;
    // Steps of 1.25 between the limits 0.1 and 8: from 1.0 one step goes to 0.8 or to 1.25.
    case 4: m_zoom = std::max(0.1, m_zoom / 1.25); break;
    case 5: m_zoom = std::min(8.0, m_zoom * 1.25); break;
    case 7: m_zoom = 1.0; break;
    case 11: reject(); break;
    default: break;
    }
}

void rptObjeto::executa()
{
    ++m_execucoes;
    mostraPagina();
}

void rptObjeto::mostraPagina()
{
    // The view keeps the function and calls it at each repaint, so it draws the boxes as they are
    // at that moment.
    m_pagina->mostra([this](QPainter& p) { pintaCabecalho(p); }, kPixelsPorTwipTela * m_zoom);
}

QSizeF rptObjeto::tamanhoPagina() { return kLayout.fullRect(QPageLayout::Millimeter).size() * kTwipsPorMm; }

// The 10 mm margins put this at about 567 twips from the left and from the top.
QPointF rptObjeto::origemCabecalho() { return kLayout.paintRect(QPageLayout::Millimeter).topLeft() * kTwipsPorMm; }

// The painter must arrive scaled to twips with its origin at the margin corner. Clips are
// intersected, so the caller's own clip stays in force.
void rptObjeto::pintaCabecalho(QPainter& p) const
{
    p.save();
    const QSizeF pagina = tamanhoPagina();
    p.setClipRect(QRectF(0, 0, pagina.width(), alturaCabecalho), Qt::IntersectClip);
    // An empty size would divide by zero below.
    if (Image1.Visible && !figura.isNull() && !tamanhoFigura.isEmpty()) {
        // The picture fills its box as far as its proportions allow, centred in it.
        const QRectF caixa = Image1.retangulo();
        // An 800 by 600 picture in a box of 10415 by 7700 gives 13.02 and 12.83; with 12.83 it
        // takes 10267 by 7700 and is moved 74 twips to the right.
        const double f = std::min(caixa.width() / tamanhoFigura.width(), caixa.height() / tamanhoFigura.height());
        const QSizeF lugar = QSizeF(tamanhoFigura) * f;
        p.save();
        p.setClipRect(caixa, Qt::IntersectClip);
        p.translate(caixa.left() + (caixa.width() - lugar.width()) / 2, caixa.top() + (caixa.height() - lugar.height()) / 2);
        // A recorded picture is played at the resolution of the device it goes to: the
        // device's dots per inch against the picture's are taken back out.
        const QPaintDevice* d = p.device();
        // For a picture of 96 dots per inch on a device of 1200, the factor 96/1200 cancels the
        // 12.5 times enlargement of the playback.
        p.scale(f * figura.logicalDpiX() / d->logicalDpiX(), f * figura.logicalDpiY() / d->logicalDpiY());
        p.drawPicture(0, 0, figura);
        p.restore();
    }
    if (FXLabel1.Visible) {
        QFont fonte(QStringLiteral("MS Sans Serif"));
        fonte.setStyleHint(QFont::SansSerif);
        // A pixel size counts in the painter's units, here twips, so the letters scale with the
        // page; a point size would also depend on the device's resolution.
        fonte.setPixelSize(240); // 12 points in twips
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.drawText(QRectF(FXLabel1.retangulo()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, legenda);
    }
    p.restore();
}

QImage imagemPaginaRelatorio(double pixelsPorTwip, const std::function<void(QPainter&)>& pinta)
{
    const QSizeF pagina = rptObjeto::tamanhoPagina() * pixelsPorTwip;
    QImage imagem(pagina.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(pixelsPorTwip, pixelsPorTwip);
    p.translate(rptObjeto::origemCabecalho());
    pinta(p);
    return imagem;
}

// The height between the margins, 277 mm or about 15704 twips.
double alturaUtilRelatorio() { return kLayout.paintRect(QPageLayout::Millimeter).height() * kTwipsPorMm; }

bool imprimePaginasRelatorio(QPrinter& impressora, const QString& documento, int paginas,
                             const std::function<void(QPainter&, int)>& pinta)
{
    // Set before painting begins, so that the first page has it; it also replaces a page setup
    // chosen in the print dialog.
    impressora.setPageLayout(kLayout);
    impressora.setDocName(documento);
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    // The printer's origin is the top-left corner of the printable area: the header's.
    const double escala = double(impressora.resolution()) / 1440.0;
    // Pages are numbered from 1 for pinta. Each starts from a fresh twip scale, as restore drops
    // what the previous page changed; at 1200 dots per inch that scale is 0.833.
    for (int n = 1; n <= paginas; ++n) {
        if (n > 1 && !impressora.newPage())
            return false;
        p.save();
        p.scale(escala, escala);
        pinta(p, n);
        p.restore();
    }
    return p.end();
}

bool imprimePaginaRelatorio(QPrinter& impressora, const QString& documento, const std::function<void(QPainter&)>& pinta)
{
    return imprimePaginasRelatorio(impressora, documento, 1, [&pinta](QPainter& p, int) { pinta(p); });
}

// False means either a cancelled choice, passed over silently, or a failed print, already told
// through avisa. Without a default printer the page goes to a PDF file.
bool imprimeNaImpressora(QWidget* pai, const std::function<QString()>& escolheArquivoPdf,
                         const std::function<bool(QPrinter&)>& desenha, const std::function<void(const QString&)>& avisa)
{
    const auto falhou = [&avisa](const QString& onde) {
        if (avisa)
            avisa(kMsgFalhaImpressao.arg(onde));
        return false;
    };
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (!padrao.isNull()) {
        QPrinter impressora(padrao, QPrinter::HighResolution);
        QPrintDialog dialogo(&impressora, pai);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        // A print into a file goes through the safe write, as any file the player writes.
        if (impressora.outputFormat() == QPrinter::PdfFormat) {
            const QString arquivo = impressora.outputFileName();
            return sys::imprimePdf(impressora, arquivo, desenha) || falhou(arquivo);
        }
        return desenha(impressora) || falhou(impressora.printerName());
    }
    QString arquivo = escolheArquivoPdf ? escolheArquivoPdf() : QString();
    if (arquivo.isEmpty())
        return false;
    // "folha" becomes "folha.pdf", while "folha.PDF" stays as it is.
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QLatin1String(".pdf");
    QPrinter impressora(QPrinter::HighResolution);
    return sys::imprimePdf(impressora, arquivo, desenha) || falhou(arquivo);
}

// The scale comes from the caller; the preview's zoom plays no part, nor does it in printing.
QImage rptObjeto::imagemPagina(double pixelsPorTwip) const
{
    return imagemPaginaRelatorio(pixelsPorTwip, [this](QPainter& p) { pintaCabecalho(p); });
}

bool rptObjeto::imprimeEm(QPrinter& impressora) const
{
    return imprimePaginaRelatorio(impressora, windowTitle(), [this](QPainter& p) { pintaCabecalho(p); });
}

bool rptObjeto::imprime()
{
    return imprimeNaImpressora(
        this, escolheArquivoPdf, [this](QPrinter& impressora) { return imprimeEm(impressora); }, avisaFalha);
}
