#pragma once
// The common dialogs of the editor windows: Save As, Open, the system colour dialog and the
// print dialog. The real ones are the platform's; tests answer them. A filter is given in
// the form "Caption (*.ext)|*.ext|…"; an answer of std::nullopt is the user's cancel.
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace editor {

struct ArquivoEscolhido {
    QString nome;   // the chosen file
    int filtro = 1; // the chosen filter, from 1
};

// What the print dialog answered: the copies and, when the user chose a range, its pages;
// for a print into a PDF file, its name (the caller writes it through the safe write).
struct EscolhaImpressao {
    int copias = 1;
    bool intervalo = false;
    int de = 1;
    int ate = 1;
    QString arquivoPdf;
};

class DialogosComuns {
public:
    virtual ~DialogosComuns() = default;
    virtual std::optional<ArquivoEscolhido> salvarComo(QWidget* pai, const QString& titulo, const QString& filtro) = 0;
    virtual std::optional<ArquivoEscolhido> abrir(QWidget* pai, const QString& titulo, const QString& filtro) = 0;
    // The colour, as a colour Long, starting from `inicial`.
    virtual std::optional<int> cor(QWidget* pai, const QString& titulo, int inicial) = 0;
    // Prepares `impressora` (the device, or a PDF file named in the answer) for pages 1 to
    // `ultima`; nullopt when nothing is to be printed.
    virtual std::optional<EscolhaImpressao> imprimir(QWidget* pai, QPrinter& impressora, int ultima) = 0;
};

// The platform's dialogs. Printing goes to the system's default printer through the print
// dialog; without a printer, into a PDF file that `arquivoPdf` names (empty: nothing).
class DialogosReais : public DialogosComuns {
public:
    explicit DialogosReais(std::function<QString()> arquivoPdf) : m_arquivoPdf(std::move(arquivoPdf)) {}
    std::optional<ArquivoEscolhido> salvarComo(QWidget* pai, const QString& titulo, const QString& filtro) override;
    std::optional<ArquivoEscolhido> abrir(QWidget* pai, const QString& titulo, const QString& filtro) override;
    std::optional<int> cor(QWidget* pai, const QString& titulo, int inicial) override;
    std::optional<EscolhaImpressao> imprimir(QWidget* pai, QPrinter& impressora, int ultima) override;

private:
    std::function<QString()> m_arquivoPdf;
};

// "A (*.a)|*.a|B (*.b)|*.b" as the file dialog's list "A (*.a);;B (*.b)", and the ending
// of filter n (from 1: "a"; empty when it has none).
QString filtrosDoDialogo(const QString& filtro);
QString extensaoDoFiltro(const QString& filtro, int n);

} // namespace editor
