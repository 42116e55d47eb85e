/*
 * Lists the PROJ_USU rows of a grades file in a modal grid, where a click ticks or unticks a row.
 * MarcaProjetosNota counts the rows first and opens the window when there is a choice to make;
 * showing it fills the grid, and clicks write through the database left open by that fill. A row's
 * state is held by the picture in column 0, by the text of the hidden last column, which decides
 * what the next click does, and by the atualizar field in the file. Database errors (vb::VbError)
 * are logged and go no further.
 */
#include "frmMarcaProj.h"

#include "BancoNotas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kColunas = 6;
// This column holds the text of atualizar and is hidden; marcada reads it, so its index must match
// the last entry of the texts in PreencheGrid.
constexpr int kColunaMarca = 5;

// The two pictures of column 0: an empty square outline, and the same square crossed.
QIcon figuraMarca(bool cruz)
{
    QPixmap figura(16, 16);
    figura.fill(Qt::white);
    QPainter painter(&figura);
    painter.setPen(Qt::black);
    // With a one-pixel pen the outline covers pixels 2 to 13, so the cross from 4 to 11 stays
    // clear of it by one pixel.
    painter.drawRect(2, 2, 11, 11);
    if (cruz) {
        painter.drawLine(4, 4, 11, 11);
        painter.drawLine(11, 4, 4, 11);
    }
    return QIcon(figura);
}

QString textoCampo(const vb::Value& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

} // namespace

frmMarcaProj::frmMarcaProj(QString senha, QWidget* parent)
    : QDialog(parent), m_senha(std::move(senha)), m_vazio(figuraMarca(false)), m_marcado(figuraMarca(true))
{
    const vb::Twips twips;
    setWindowTitle(kLegendaMarcaProj);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The sizes are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so 6315 by 4110
    // becomes 421 by 274.
    setFixedSize(twips.toPixels(6315), twips.toPixels(4110));
    QFont negrito = font();
    negrito.setBold(true);
    QPalette azul = palette();
    azul.setColor(QPalette::WindowText, Qt::blue);

    m_Label1 = new QLabel(QStringLiteral("Este arquivo possui o registro de vários projetos já executados. Marque os "
                                         "projetos a serem enviados."),
                          this);
    m_Label1->setWordWrap(true);
    m_Label1->setGeometry(twips.toPixels(90, 75, 5745, 420));
    m_Label2 = new QLabel(QStringLiteral("Projetos a serem enviados estão marcados com"), this);
    for (QLabel* rotulo : {m_Label1, m_Label2}) {
        rotulo->setFont(negrito);
        rotulo->setPalette(azul);
    }
    // The label must be sized after it has its bold font, since the picture below is placed from
    // its right edge.
    m_Label2->adjustSize();
    m_Label2->move(twips.toPixels(75, 600, 0, 0).topLeft());
    m_Picture1 = new QLabel(this);
    m_Picture1->setPixmap(m_marcado.pixmap(16, 16));
    // The legend right after the sentence, however wide its font draws it.
    m_Picture1->setGeometry(m_Label2->geometry().right() + 4, m_Label2->y(), twips.toPixels(240), twips.toPixels(255));

    m_fgGrid = new QTableWidget(0, kColunas, this);
    m_fgGrid->setGeometry(twips.toPixels(60, 885, 6270, 2595));
    m_fgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fgGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fgGrid->verticalHeader()->hide();
    // Loading: the six column widths and the four headers.
    const int larguras[kColunas] = {300, 1000, 1000, 900, 2850, 0};
    const QStringList cabecalhos{QString(), QStringLiteral("Projeto"), QStringLiteral("Usuário"),
                                 QStringLiteral("Data"), QStringLiteral("Descrição do Projeto"), QString()};
    m_fgGrid->setHorizontalHeaderLabels(cabecalhos);
    for (int c = 0; c < kColunas; ++c)
        m_fgGrid->setColumnWidth(c, twips.toPixels(larguras[c]));
    m_fgGrid->setColumnHidden(kColunaMarca, true);
    connect(m_fgGrid, &QTableWidget::cellClicked, this, [this](int linha, int coluna) { clicaGrid(linha, coluna); });

    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setFont(negrito);
    m_btnOk->setGeometry(twips.toPixels(5235, 3585, 1020, 450));
    // OK has nothing left to save, because each tick was written when it was clicked.
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here, where db::Database is a complete type; the header just declares it, and the
// unique_ptr member needs the full type to delete it.
frmMarcaProj::~frmMarcaProj() = default;

// The grid is read again at each show event, so sConect must be set by then.
void frmMarcaProj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PreencheGrid();
}

void frmMarcaProj::PreencheGrid()
{
    m_fgGrid->setRowCount(0);
    try {
        // The database stays open in the member after the fill, because clicaGrid writes through
        // it. If opening throws, the member keeps its earlier value, null on the first fill.
        m_objBdNotas = AbreBancoNotas(sConect, m_senha);
        auto rs = m_objBdNotas->openSnapshot(
            QStringLiteral("SELECT codigo_aula, codigo_aluno, data, nome, atualizar FROM PROJ_USU ORDER BY rowid"));
        for (; !rs->eof(); rs->moveNext()) {
            const int linha = m_fgGrid->rowCount();
            m_fgGrid->insertRow(linha);
            const vb::Value data = rs->field(QStringLiteral("data"));
            const vb::Value atualizar = rs->field(QStringLiteral("atualizar"));
            // A null, a text that is no number or a number other than 1 counts as unmarked.
            const bool marca = atualizar.isNumeric() && atualizar.toDouble() == 1;
            // One text per column, in column order: the first is blank because that cell shows the
            // picture, the last goes to the hidden column.
            const QString textos[] = {
                QString(),
                textoCampo(rs->field(QStringLiteral("codigo_aula"))),
                textoCampo(rs->field(QStringLiteral("codigo_aluno"))),
                data.isNumeric() ? QLocale().toString(vb::toDate(data.toDate()), QLocale::ShortFormat) : QString(),
                textoCampo(rs->field(QStringLiteral("nome"))),
                textoCampo(atualizar),
            };
            for (int c = 0; c < kColunas; ++c)
                m_fgGrid->setItem(linha, c, new QTableWidgetItem(textos[c]));
            m_fgGrid->item(linha, 0)->setIcon(marca ? m_marcado : m_vazio);
        }
    } catch (const vb::VbError& e) {
        // The window stays, with what it could list.
        qWarning().noquote() << "Os projetos do arquivo de notas não podem ser listados:" << e.text();
    }
}

bool frmMarcaProj::marcada(int linha) const
{
    const QTableWidgetItem* marca = m_fgGrid->item(linha, kColunaMarca);
    return marca && marca->text().toDouble() == 1;
}

void frmMarcaProj::mostraMarca(int linha, bool marca)
{
    m_fgGrid->item(linha, 0)->setIcon(marca ? m_marcado : m_vazio);
}

void frmMarcaProj::clicaGrid(int linha, int coluna)
{
    // Columns other than the picture's are ignored, so clicking a name or date changes nothing.
    if (linha < 0 || linha >= m_fgGrid->rowCount() || coluna != 0)
        return;
    const bool marca = !marcada(linha);
    mostraMarca(linha, marca);
    // Without an open database, as after a failed opening, there is nothing to write to.
    if (!m_objBdNotas)
        return;
    try {
        // The first row of the project and user; codes are bound, never joined into the
        // statement.
        const int mudou = m_objBdNotas->execute(
            QStringLiteral("UPDATE PROJ_USU SET atualizar = ? WHERE rowid = (SELECT rowid FROM PROJ_USU WHERE "
                           "codigo_aula = ? AND codigo_aluno = ? ORDER BY rowid LIMIT 1)"),
            {vb::Value::byte(marca ? 1 : 0), vb::Value(m_fgGrid->item(linha, 1)->text()),
             vb::Value(m_fgGrid->item(linha, 2)->text())});
        // The hidden text follows the file: it changes when the statement reports a changed row.
        if (mudou > 0)
            m_fgGrid->item(linha, kColunaMarca)->setText(marca ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const vb::VbError& e) {
        qWarning().noquote() << "A marca de um projeto não pôde ser gravada:" << e.text();
    }
}

// The single button listed here has index 0, the one index that press answers to.
forms::Question frmMarcaProj::question() const
{
    return forms::Question{windowTitle(), m_Label1->text(), {m_btnOk->text()}};
}

void frmMarcaProj::press(int index)
{
    if (index == 0)
        accept();
}

bool MarcaProjetosNota(const QString& arquivo, const QString& senha, forms::Dialogs& dialogs)
{
    int linhas = 0;
    try {
        auto bd = AbreBancoNotas(arquivo, senha);
        // The connection used for counting ends with this block, before the window opens its own.
        linhas = bd->scalar(QStringLiteral("SELECT COUNT(*) FROM PROJ_USU")).toLong();
    } catch (const vb::VbError& e) {
        qWarning().noquote() << "O arquivo de notas não pode ser lido para os projetos a enviar:" << e.text();
        return false;
    }
    // With no row or a single one there is nothing to choose, and the function succeeds without a
    // window; two rows are enough to show it.
    if (linhas > 1) {
        frmMarcaProj janela(senha);
        janela.sConect = arquivo;
        dialogs.showModal(janela);
    }
    // True tells that the rows could be counted, not that a mark was changed.
    return true;
}
