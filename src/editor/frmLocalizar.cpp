/*
 * Searches and replaces text in the editor through the editor's own cursor: a match becomes its
 * selection, which is both the starting point of the next search and what a single replacement
 * acts on. Button clicks and the modal service both arrive at press, which maps a position in
 * m_botoes to an action.
 */
#include "editor/frmLocalizar.h"

#include "editor/TextoEditor.h"
#include "platform/controls/BlocoEdicao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace editor {

frmLocalizar::frmLocalizar(TextoEditor& texto, bool substituir, QWidget* parent)
    : QDialog(parent), m_texto(texto), m_substituir(substituir)
{
    setWindowTitle(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    auto* layout = new QFormLayout(this);
    txLocalizar = new QLineEdit(this);
    layout->addRow(QStringLiteral("Localizar:"), txLocalizar);
    if (substituir) {
        txSubstituir = new QLineEdit(this);
        layout->addRow(QStringLiteral("Substituir por:"), txSubstituir);
    }
    lbAviso = new QLabel(this);
    layout->addRow(lbAviso);
    auto* botoes = new QHBoxLayout;
    m_botoes << QStringLiteral("Localizar próxima");
    if (substituir)
        m_botoes << QStringLiteral("Substituir") << QStringLiteral("Substituir tudo");
    m_botoes << QStringLiteral("Fechar");
    for (int i = 0; i < m_botoes.size(); ++i) {
        auto* b = new QPushButton(m_botoes[i], this);
        // Only the search button is auto-default, so Enter in a text field starts a search.
        b->setAutoDefault(i == 0);
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
    }
    layout->addRow(botoes);
}

bool frmLocalizar::localiza()
{
    const QString procurado = txLocalizar->text();
    if (procurado.isEmpty())
        return false;
    // The search starts behind the current selection and ignores case. In "ana ana" with the first
    // word selected it finds the second; once more, it finds nothing and the search from 0 returns
    // to the first.
    QTextCursor achado = m_texto.document()->find(procurado, m_texto.textCursor());
    if (achado.isNull())
        achado = m_texto.document()->find(procurado, 0);
    if (achado.isNull()) {
        lbAviso->setText(QStringLiteral("Texto não encontrado."));
        return false;
    }
    lbAviso->clear();
    m_texto.setTextCursor(achado);
    return true;
}

void frmLocalizar::substitui()
{
    QTextCursor c = m_texto.textCursor();
    // The comparison ignores case as the search does, so "Casa" found for "casa" is replaced. With
    // any other selection nothing is replaced and the press only searches.
    if (c.hasSelection() && c.selectedText().compare(txLocalizar->text(), Qt::CaseInsensitive) == 0)
        c.insertText(txSubstituir->text());
    localiza();
}

int frmLocalizar::substituiTudo()
{
    const QString procurado = txLocalizar->text();
    if (procurado.isEmpty())
        return 0;
    int n = 0;
    {
        const controls::BlocoEdicao bloco(m_texto.document());
        QTextCursor c = m_texto.document()->find(procurado, 0);
        while (!c.isNull()) {
            // After the insertion the cursor stands behind the new text, which is therefore not
            // searched again: replacing "a" by "aa" in "aba" ends with "aabaa" and n = 2.
            c.insertText(txSubstituir->text());
            ++n;
            c = m_texto.document()->find(procurado, c);
        }
    }
    lbAviso->setText(n == 1 ? QStringLiteral("1 substituição.") : QStringLiteral("%1 substituições.").arg(n));
    return n;
}

forms::Question frmLocalizar::question() const { return forms::Question{windowTitle(), QString(), m_botoes}; }

void frmLocalizar::press(int index)
{
    // Without replacing, index 1 is already "Fechar". The m_substituir tests also keep the replace
    // methods from using txSubstituir, which is null in that mode.
    if (index == 0)
        localiza();
    else if (m_substituir && index == 1)
        substitui();
    else if (m_substituir && index == 2)
        substituiTudo();
    else
        reject();
}

void mostraLocalizar(forms::Dialogs& dialogs, TextoEditor& texto, bool substituir)
{
    frmLocalizar janela(texto, substituir, &texto);
    dialogs.showModal(janela);
}

} // namespace editor
