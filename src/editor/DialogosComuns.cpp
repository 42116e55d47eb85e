#include "editor/DialogosComuns.h"

#include "platform/vb/Colors.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace editor {

namespace {

// The pairs caption|pattern of a filter.
QStringList partes(const QString& filtro) { return filtro.split(QLatin1Char('|')); }

// The filter the file dialog is given for the pair at `i`: the caption the user reads, its
// patterns in parentheses separated by blanks, as Qt's dialog takes them. The pair's pattern
// separates them by ";" (as "*.bmp;*.gif"), which Qt's dialog takes for one pattern that no
// file matches; a caption that shows its own patterns has them put right the same way.
QString filtroQt(const QStringList& p, int i)
{
    QString titulo = p[i].trimmed();
    const QString padroes = i + 1 < p.size() ? p[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' ')) : QString();
    if (padroes.isEmpty())
        return titulo;
    const qsizetype abre = titulo.lastIndexOf(QLatin1Char('('));
    if (abre >= 0 && titulo.endsWith(QLatin1Char(')')))
        titulo = titulo.left(abre).trimmed();
    return QStringLiteral("%1 (%2)").arg(titulo, padroes);
}

int indiceEscolhido(const QString& filtro, const QString& escolhido)
{
    const QStringList p = partes(filtro);
    for (int i = 0; i + 1 < p.size(); i += 2)
        if (p[i] == escolhido || filtroQt(p, i) == escolhido)
            return i / 2 + 1;
    return 1;
}

} // namespace

QString filtrosDoDialogo(const QString& filtro)
{
    const QStringList p = partes(filtro);
    QStringList lista;
    for (int i = 0; i < p.size(); i += 2)
        lista << filtroQt(p, i);
    return lista.join(QStringLiteral(";;"));
}

QString extensaoDoFiltro(const QString& filtro, int n)
{
    const QStringList p = partes(filtro);
    const int i = (n - 1) * 2 + 1;
    if (n < 1 || i >= p.size())
        return QString();
    const QString padrao = p[i].section(QLatin1Char(';'), 0, 0).trimmed();
    return padrao.startsWith(QLatin1String("*.")) && !padrao.mid(2).contains(QLatin1Char('*')) ? padrao.mid(2) : QString();
}

std::optional<ArquivoEscolhido> DialogosReais::salvarComo(QWidget* pai, const QString& titulo, const QString& filtro)
{
    QString escolhido;
    const QString nome = QFileDialog::getSaveFileName(pai, titulo, QString(), filtrosDoDialogo(filtro), &escolhido);
    if (nome.isEmpty())
        return std::nullopt;
    return ArquivoEscolhido{nome, indiceEscolhido(filtro, escolhido)};
}

std::optional<ArquivoEscolhido> DialogosReais::abrir(QWidget* pai, const QString& titulo, const QString& filtro)
{
    QString escolhido;
    const QString nome = QFileDialog::getOpenFileName(pai, titulo, QString(), filtrosDoDialogo(filtro), &escolhido);
    if (nome.isEmpty())
        return std::nullopt;
    return ArquivoEscolhido{nome, 1};
}

std::optional<int> DialogosReais::cor(QWidget* pai, const QString& titulo, int inicial)
{
    const QColor c = QColorDialog::getColor(vb::toQColor(inicial), pai, titulo);
    if (!c.isValid())
        return std::nullopt;
    return vb::fromQColor(c);
}

std::optional<EscolhaImpressao> DialogosReais::imprimir(QWidget* pai, QPrinter& impressora, int ultima)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        const QString arquivo = m_arquivoPdf ? m_arquivoPdf() : QString();
        if (arquivo.isEmpty())
            return std::nullopt;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        return EscolhaImpressao{1, false, 1, ultima, arquivo};
    }
    impressora.setPrinterName(padrao.printerName());
    impressora.setFromTo(1, ultima);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setMinMax(1, ultima);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    EscolhaImpressao escolha;
    escolha.copias = std::max(1, impressora.copyCount());
    // The copies are printed one after the other by the editor, not by the printer.
    impressora.setCopyCount(1);
    escolha.intervalo = impressora.printRange() == QPrinter::PageRange;
    escolha.de = impressora.fromPage();
    escolha.ate = impressora.toPage();
    return escolha;
}

} // namespace editor
