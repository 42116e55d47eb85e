#pragma once
// The player's print preview "Lumitrovo - Impressão": one page whose header holds a picture
// control (Image1) and a label control (FXLabel1), shown in a preview window with a
// toolbar from which the user zooms, shifts and resizes the shown control and prints the
// page. One instance serves the whole run; each caller fills it and shows it modally.
//
// The page model, in twips: the page header (4365 high as laid out) holds Image1 (left
// 2400, top 165, width 5415, height 3900) and FXLabel1 (left 930, top 82, width 2268,
// height 850, 12-point type); nothing outside the header is printed. The content kind
// ("imagem" or another text) names the control that the six tools added by the callers
// move and resize, 50 twips a step; widths and heights never go below 50 twips and the
// left edge never below 0. A picture is fitted into its box keeping its proportions; the
// label's caption and a recorded screen's texts stay texts on the printed page.
//
// The toolbar: fourteen tools of the viewer at positions 0 to 13 (print at 2, zoom out at
// 4, zoom in at 5, fit the page at 1, fit its width at 3, real size at 7, close at 11; the
// others are switched off by the preparation), then the six added tools "Margem ->",
// "Margem <-", "Reduz largura", "Aumenta largura", "Reduz altura", "Aumenta altura". It is
// built once: preparing it again sets the same captions and tooltips and adds nothing.
// Every click runs the report again (the page is laid out anew).
//
// Printing: on the system's default printer when one is set up (through the print
// dialog), else into a PDF file that the user chooses. A print that fails (a file that
// cannot be written, a full disk) is said, and is no print.
//
// The preview paints the page where it shows, at the zoom's scale: a step of the zoom
// costs the painting of the visible part, not a picture of the whole page.
#include <QDialog>
#include <QPicture>
#include <QWidget>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QPainter;
class QPrinter;
class QScrollArea;
class QToolBar;
namespace controls { class BarraEmLinhas; }

// A report page on screen at a scale (pixels per twip), white, painted by `pinta` with the
// painter in twips from the printable top-left corner, as the page is printed. Only the
// part that shows is painted (a scroll area exposes it), so a large zoom costs no more than
// a small one.
class VistaPagina : public QWidget {
public:
    explicit VistaPagina(QWidget* pai = nullptr);
    void mostra(std::function<void(QPainter&)> pinta, double pixelsPorTwip);
    double escala() const { return m_escala; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(QPainter&)> m_pinta;
    double m_escala = 1.0 / 15.0;
};

// A control of the page header: place and size in twips, and whether it shows.
struct ControleRelatorio {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    QRect retangulo() const { return QRect(Left, Top, Width, Height); }
};

class rptObjeto : public QDialog {
    Q_OBJECT
public:
    explicit rptObjeto(QWidget* parent = nullptr);

    static constexpr int kPasso = 50;  // one toolbar step, twips
    static constexpr int kMinimo = 50; // the smallest width and height, twips

    // The page model.
    QString Tag; // the content kind: "imagem" or another text
    ControleRelatorio Image1{2400, 165, 5415, 3900, true};
    ControleRelatorio FXLabel1{930, 82, 2268, 850, true};
    QString legenda;            // FXLabel1's caption
    QPicture figura;            // Image1's picture
    QSize tamanhoFigura;        // its size in pixels
    int alturaCabecalho = 4365; // the page header's height

    // The toolbar: the tool at a position (null beyond the last one) and their number.
    QToolBar* Toolbar() const { return m_toolbar; }
    QAction* ferramenta(int posicao) const;
    int numeroFerramentas() const { return int(m_ferramentas.size()); }
    // The callers' preparation: tools 0, 6, 8, 9, 10, 12 and 13 off; the captions and
    // tooltips of tools 2, 4 and 5; the six added tools (added once).
    void preparaToolbar();

    // The callers' ways to fill and show the report. Each prepares the toolbar.
    // A picture of a screen or drawing: Image1 at left 250, top 165, width 10415, height
    // 7700 under a header 7865 high.
    void mostraFigura(const QPicture& picture, QSize tamanho);
    // An object's picture, in Image1 where the last showing left it.
    void mostraFiguraObjeto(const QImage& picture);
    // A label's size (twips) and caption, in FXLabel1 where the last showing left it.
    void mostraRotulo(int largura, int altura, const QString& texto);
    // Shows the preview modally and returns when it is closed. The report starts with
    // the default mouse pointer.
    void exibeModal();

    // A click on a toolbar tool, by its caption; the report runs again after it.
    void ToolbarClick(const QString& caption);
    // Runs the report: the page is laid out and shown anew.
    void executa();
    int execucoes() const { return m_execucoes; }

    // The page in twips: its size, and the origin of its header (the top-left margin).
    static QSizeF tamanhoPagina();
    static QPointF origemCabecalho();
    // Paints the page header's content with the painter in twips, from the header's
    // top-left corner.
    void pintaCabecalho(QPainter& painter) const;
    // The whole page at a scale (pixels per twip).
    QImage imagemPagina(double pixelsPorTwip) const;
    double zoom() const { return m_zoom; }

    // The print tool: true once the page went to a printer or a PDF file; a failure is
    // said through avisaFalha and gives false.
    bool imprime();
    // Says a print that failed; by default in a message box over the preview.
    std::function<void(const QString&)> avisaFalha;
    // The page as the preview shows it.
    VistaPagina& vista() const { return *m_pagina; }
    // Prints the page on that printer; false when it could not be written to.
    bool imprimeEm(QPrinter& impressora) const;
    // Where a PDF is written when no printer is set up; an empty answer prints nothing.
    // By default the user chooses a file.
    std::function<QString()> escolheArquivoPdf;

private:
    ControleRelatorio& alvo();
    void mostraPagina();
    void acaoDoVisualizador(int posicao);

    controls::BarraEmLinhas* m_barras = nullptr;
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_ferramentas;
    QScrollArea* m_rolagem = nullptr;
    VistaPagina* m_pagina = nullptr;
    double m_zoom = 1.0;
    int m_execucoes = 0;
};

// The pages of the player's reports, in twips from the printable top-left corner of an A4
// page with 10 mm margins: the page as an image at a scale (pixels per twip); the page on
// a printer, as document `documento`; `paginas` pages, each on its own sheet, page n
// (from 1) painted by `pinta`. False when the printer could not be written to. A
// preview's print tool goes through `imprimeNaImpressora` below.
QImage imagemPaginaRelatorio(double pixelsPorTwip, const std::function<void(QPainter&)>& pinta);
bool imprimePaginaRelatorio(QPrinter& impressora, const QString& documento, const std::function<void(QPainter&)>& pinta);
bool imprimePaginasRelatorio(QPrinter& impressora, const QString& documento, int paginas,
                             const std::function<void(QPainter&, int)>& pinta);
// The printable height of a report page, in twips.
double alturaUtilRelatorio();

// The message of a print that failed: "%1" the PDF file, or the printer's name.
inline const QString kMsgFalhaImpressao = QStringLiteral("Não foi possível imprimir em %1.");

// A picture recorded from an image, at its own size.
QPicture figuraDeImagem(const QImage& imagem);

// Prints through the default printer after its print dialog, or, when the machine has no
// printer, into the PDF file that `escolheArquivoPdf` names (".pdf" added; an empty name
// prints nothing). `desenha` draws the pages, false when the printer could not be written
// to. True once something was printed; a print that failed (`desenha` false, or a PDF file
// left incomplete) is said through `avisa` with kMsgFalhaImpressao and gives false.
bool imprimeNaImpressora(QWidget* pai, const std::function<QString()>& escolheArquivoPdf,
                         const std::function<bool(QPrinter&)>& desenha, const std::function<void(const QString&)>& avisa);
