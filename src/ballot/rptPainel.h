#pragma once
// The votes report "ESTATÍSTICAS DE CONTAGEM" of a ballot screen: a page header (title,
// date, page number, logo), one line per option (the colour the chart gives it, its name
// and total), the sum of the totals and a chart of the totals, shown in a modal preview
// with its own toolbar and printed onto a printer or a PDF file.
//
// The report has as many pages as its lines need: each page starts with the page header,
// a page with lines with the group header too; the lines run down to the page's printable
// bottom, and the group footer (the sum and the chart) goes whole onto the next page when
// it does not fit below the last line. The chart is never taller than a page holds, and a
// long legend is laid out at a smaller type so that every option keeps its entry. Every
// option has a colour of its own that shows on white paper: the chart theme's, while it
// is dark enough and unlike the ones before it, else one of evenly spread hues.
//
// Layout in twips from the page's printable top-left corner, as the report was drawn:
// page header 780 high, group header 525 ("NOME", "TOTAL", a line), one detail line of
// 270 per option, the group footer (a line, the sum, the chart 6825 x 3315 at 930, 540 in
// it, 400 twips taller for every two lines beyond the second).
//
// Toolbar by position: 0 switched off; 1 whole page, 3 page width, 7 real size, 11 close
// (the viewer's own); 2 "Imprimir"; 4 "Zoom -"; 5 "Zoom +"; 6 "Zoom %"; 8 "Retorna"; 9
// "Avança"; 10 the page indicator "Página n de m"; 12 "Anterior"; 13 "Próx.". "Retorna"
// and "Anterior" show the page before, "Avança" and "Próx." the next one.
#include "platform/forms/Dialogs.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QPainter;
class QPrinter;
class QToolBar;
class VistaPagina;

class rptPainel : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    explicit rptPainel(QWidget* parent = nullptr);
    ~rptPainel() override;

    // The lists of the report, one entry per option: index, name, total. Copied whole;
    // lists of different lengths are copied as far as all three go.
    void PreencheVet(const std::vector<int32_t>& vN, const std::vector<QString>& vDsc,
                     const std::vector<int32_t>& vSoma);
    std::vector<int32_t> vetN;
    std::vector<QString> vetDsc;
    std::vector<int32_t> vetSoma;
    int32_t nQtd = 0;

    QString lbDate;   // the date shown in the header, "mm/dd/yyyy"
    QImage imgLogo;   // the logo; a built-in picture until the logo file replaces it

    // Runs the report: the chart fed row by row, the lines counted, the page laid out.
    void executa();
    int nDetalhes() const { return m_detalhes; }
    // The chart's height in twips after the run: 3315 and 400 for every two lines beyond
    // the second.
    int alturaGrafico() const;
    // The colour the chart gives option i (1-based) and its box on line i.
    QColor corOpcao(int i) const;
    // Whether a colour shows on white paper: not lighter than a light grey.
    static bool visivelNoPapel(const QColor& cor);
    // The colours of n options: the theme's colours as far as they show on paper and
    // differ from the ones before, evenly spread hues after.
    static std::vector<QColor> coresVisiveis(int n, const std::vector<QColor>& tema);
    // The sum of the totals.
    int64_t soma() const;

    // One page of the report: the option lines it holds (0-based, from `de` up to before
    // `ate`), where each section starts (twips from the printable top) and whether the group
    // footer is on it.
    struct Pagina {
        int de = 0;
        int ate = 0;
        bool rodape = false;
        int topoRodape = 0;
    };
    const std::vector<Pagina>& paginas() const { return m_paginas; }
    int numeroPaginas() const { return int(m_paginas.size()); }
    // The page shown in the preview (from 1), and going to another one.
    int paginaAtual() const { return m_atual; }
    void mostraPaginaNumero(int n);
    // The chart's place on the page of the footer, in twips from the printable top-left.
    QRect lugarGrafico() const;

    // Page n (from 1): painted with the painter in twips from the printable top-left
    // corner; the whole page as an image at a scale (pixels per twip). Without n, the page
    // shown.
    void pintaPagina(QPainter& p, int n) const;
    void pintaPagina(QPainter& p) const { pintaPagina(p, m_atual); }
    QImage imagemPagina(double pixelsPorTwip, int n) const;
    QImage imagemPagina(double pixelsPorTwip) const { return imagemPagina(pixelsPorTwip, m_atual); }
    // Every page, each on its own sheet; false when the printer could not be written to.
    bool imprimeEm(QPrinter& impressora) const;
    // The print tool: the default printer through its dialog, else a PDF file that
    // escolheArquivoPdf names (nothing when it names none). A failure is said through
    // avisaFalha (by default a message box over the preview) and gives false.
    bool imprime();
    std::function<QString()> escolheArquivoPdf;
    std::function<void(const QString&)> avisaFalha;

    QToolBar* Toolbar() const { return m_toolbar; }
    QAction* ferramenta(int posicao) const;
    double zoom() const { return m_zoom; }
    VistaPagina& vista() const { return *m_pagina; }

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 Fechar

private:
    void mostraPagina();
    void paginar();
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_ferramentas;
    VistaPagina* m_pagina = nullptr;
    double m_zoom = 1.0 / 15.0 * 0.75;
    int m_detalhes = 0;
    std::vector<QColor> m_cores;
    std::vector<Pagina> m_paginas;
    int m_atual = 1;
};
