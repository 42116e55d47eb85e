#pragma once
// The screen list "Lista de telas" (menu Lista): a tree whose top level is the lesson's
// sequence of screens. A click on a screen lists, as its children, the screens its link
// objects (return links left out) and the hyperlinks of its HTML texts lead to, so the web
// of links can be walked to any depth. Inside a link chain, the chain hangs under the
// sequence screen it started from and its last screen is selected; otherwise the screen
// shown is selected. "OK" (or a double click on a screen) moves the presentation window
// there, rebuilding the chain of links from the sequence; "Cancela" closes the list.
//
// Node keys: "T" + the sequence position in 6 digits + the code at the top level; below, the
// parent's key + "/" + a running number in 4 digits ("0001" for a chain node) + the code.
// The node's text is the code, "-" and the screen's title; its tag "N" + the code, or "S" +
// the code for a node of the chain the user is in. A screen without a `tela` row gets no
// node (a listed link still counts in the running number).
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class controle;
struct ContextoNavegacao;

class frmVerTela : public QDialog, public forms::ModalForm {
public:
    explicit frmVerTela(ContextoNavegacao& c, QWidget* parent = nullptr);

    QTreeWidget* trPasta;
    QPushButton* btnSel;
    QPushButton* btnCancela;

    // The node of a key; nullptr when there is none.
    QTreeWidgetItem* no(const QString& chave) const;
    static QString chave(const QTreeWidgetItem* item);
    static QString tag(const QTreeWidgetItem* item);

    void trPasta_NodeClick(QTreeWidgetItem* item);
    void btnSel_Click();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

protected:
    void done(int r) override;

private:
    void preenche();
    // A node for screen `codigo` under `pai` (top level when null); nullptr without a row.
    QTreeWidgetItem* acrescenta(QTreeWidgetItem* pai, const QString& chave, const QString& codigo,
                                const QString& letra);
    ContextoNavegacao& m_c;
};

// Opens the screen list over the window (modal).
void mostraListaTelas(ContextoNavegacao& c, controle& janela);
