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
//
// While "Visualizar" is ticked, every node clicked or collapsed is previewed below the
// tree (PreviaTela.h); unticking it clears the preview. The hidden lesson box txAula
// refills the tree with a lesson's screens when it receives Enter.
#include "platform/forms/Dialogs.h"

#include <memory>

#include <QDialog>
#include <QString>

class PreviaTela;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SuperficiePrevia;
class QTreeWidget;
class QTreeWidgetItem;
class controle;
struct ContextoNavegacao;

class frmVerTela : public QDialog, public forms::ModalForm {
public:
    explicit frmVerTela(ContextoNavegacao& c, QWidget* parent = nullptr);
    ~frmVerTela() override;

    QTreeWidget* trPasta;
    QPushButton* btnSel;
    QPushButton* btnCancela;
    QCheckBox* ckView;            // "Visualizar"
    SuperficiePrevia* picCorpo_;
    QLineEdit* txAula;            // hidden: a lesson code
    QLabel* lbAula;               // hidden: "Aula:"
    PreviaTela& previa() { return *m_previa; }

    // The node of a key; nullptr when there is none.
    QTreeWidgetItem* no(const QString& chave) const;
    static QString chave(const QTreeWidgetItem* item);
    static QString tag(const QTreeWidgetItem* item);

    void trPasta_NodeClick(QTreeWidgetItem* item);
    void trPasta_Collapse(QTreeWidgetItem* item);
    void ckView_Click();
    // The lesson filter: Enter (13) refills the tree with the screens aula_tela lists
    // for the lesson in txAula; any other key changes nothing.
    void txAula_KeyPress(int16_t KeyAscii);
    void btnSel_Click();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preenche();
    // A node for screen `codigo` under `pai` (top level when null); nullptr without a row.
    QTreeWidgetItem* acrescenta(QTreeWidgetItem* pai, const QString& chave, const QString& codigo,
                                const QString& letra);
    // Clears the preview and, while "Visualizar" is ticked, draws the node's screen.
    void visualiza(QTreeWidgetItem* item);
    // Lists under a sequence or link node the screens its links lead to (once).
    void listaLigacoes(QTreeWidgetItem* item);
    void Form_Unload();
    ContextoNavegacao& m_c;
    std::unique_ptr<PreviaTela> m_previa;
    bool m_descarregada = false;
    // A key is down on the tree: a selection it moves is taken as a click on the node.
    bool m_teclaNaArvore = false;
};

// Opens the screen list over the window (modal).
void mostraListaTelas(ContextoNavegacao& c, controle& janela);
