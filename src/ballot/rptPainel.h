#pragma once
// The votes report "ESTATÍSTICAS DE CONTAGEM" of a ballot screen: a page header (title,
// date, page number, logo), one line per option (the colour the chart gives it, its name
// and total), the sum of the totals and a chart of the totals, shown in a modal preview
// with its own toolbar and printed onto a printer or a PDF file.
//
// Layout in twips from the page's printable top-left corner, as the report was drawn:
// page header 780 high, group header 525 ("NOME", "TOTAL", a line), one detail line of
// 270 per option, the group footer (a line, the sum, the chart 6825 x 3315 at 930, 540 in
// it, 400 twips taller for every two lines beyond the second).
//
// Toolbar by position: 0 switched off; 1 whole page, 3 page width, 7 real size, 11 close
// (the viewer's own); 2 "Imprimir"; 4 "Zoom -"; 5 "Zoom +"; 6 "Zoom %"; 8 "Retorna"; 9
// "Avança"; 10 the page indicator "Página n de m"; 12 "Anterior"; 13 "Próx.".
#include "platform/forms/Dialogs.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPainter;
class QPrinter;
class QToolBar;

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
    // The sum of the totals.
    int64_t soma() const;

    // The page: painted with the painter in twips from the printable top-left corner; the
    // whole page as an image at a scale (pixels per twip).
    void pintaPagina(QPainter& p) const;
    QImage imagemPagina(double pixelsPorTwip) const;
    void imprimeEm(QPrinter& impressora) const;
    // The print tool: the default printer through its dialog, else a PDF file that
    // escolheArquivoPdf names (nothing when it names none).
    bool imprime();
    std::function<QString()> escolheArquivoPdf;

    QToolBar* Toolbar() const { return m_toolbar; }
    QAction* ferramenta(int posicao) const;
    double zoom() const { return m_zoom; }

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 Fechar

private:
    void mostraPagina();
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_ferramentas;
    QLabel* m_pagina = nullptr;
    double m_zoom = 1.0 / 15.0 * 0.75;
    int m_detalhes = 0;
    std::vector<QColor> m_cores;
};
