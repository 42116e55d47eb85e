/*
 * Wraps one message box so its button texts can be read and pressed by the same index.
 */
#include "app/CaixaMensagem.h"

#include <QAbstractButton>

CaixaMensagem::CaixaMensagem(const QString& titulo, const QString& texto)
    : m_caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::Ok)
{
}

forms::Question CaixaMensagem::question() const
{
    QStringList botoes;
    // Mnemonic marks are dropped: "&OK" is listed as "OK".
    for (QAbstractButton* botao : m_caixa.buttons())
        botoes << botao->text().remove(QLatin1Char('&'));
    return {m_caixa.windowTitle(), m_caixa.text(), botoes};
}

void CaixaMensagem::press(int index)
{
    const QList<QAbstractButton*> botoes = m_caixa.buttons();
    // With the lone OK button, only index 0 clicks; others do nothing.
    if (index >= 0 && index < botoes.size())
        botoes.at(index)->click();
}

void MsgBox(forms::Dialogs& dialogs, const QString& texto)
{
    CaixaMensagem caixa(kTituloAplicacao, texto);
    dialogs.showModal(caixa);
}
