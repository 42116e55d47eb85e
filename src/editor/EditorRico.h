#pragma once
// The rich-text editor windows: frmCfgTx "Texto", on a copy of a rich-text object of the
// shown screen (or an empty document), whose edits never go back into the screen; and
// frmTxDissert "Dissertativa", on the answer of an essay box, which its OK (and a close
// after a change) writes back into the box through the window's AtualizaTx.
//
// Menus: "&Arquivo" (Salvar como, Imprimir, Fim), "&Editar" (undo and redo with captions
// by the kind of the next action, clipboard, find and replace, select all with Ctrl+A),
// "&Inserir" (text file, picture, table), "F&ormatar" (font, paragraph, background colour,
// page setup). The two colour swatches choose the letter colour of the selection and the
// background of the whole document through the colour dialog. The right mouse button in
// the text toggles the zoom between 100 and 50.
#include "editor/ContextoEditor.h"
#include "editor/TextoEditor.h"
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPrinter;
class QStatusBar;
class QToolBar;
class QPushButton;
class QWidget;

namespace controls {
class TextoRico;
}

namespace editor {

class Amostra;
class Regua;

// The Save As filter and the messages.
inline const QString kFiltroDocumentos = QStringLiteral(
    "Rich Text (*.rtf)|*.rtf|Texto não formatado (*.txt)|*.txt|HTML (*.htm)|*.htm|Documento (*.doc)|*.doc");
inline const QString kMsgErroGravando =
    QStringLiteral("Houve um erro gravando alterações. Verifique a localização e o tipo de arquivo definidos.");
// A print that failed: "%1" the PDF file or the printer.
inline const QString kMsgErroImprimindo = QStringLiteral("Não foi possível imprimir em %1.");
// A text longer than a text can hold is edited in part: said when it is opened or
// inserted, and never saved over the file it came from ("%1" that file).
inline const QString kMsgTextoParcial =
    QStringLiteral("Este texto é longo demais para ser editado inteiro: o editor contém somente o seu início. "
                   "Ele não será gravado sobre o arquivo de onde veio, para que o restante não se perca.");
inline const QString kMsgInseridoParcial =
    QStringLiteral("O arquivo %1 é longo demais: somente o seu início foi inserido.");
inline const QString kMsgGravacaoParcialRecusada =
    QStringLiteral("O editor contém somente o início do texto de %1: gravá-lo sobre esse arquivo perderia o "
                   "restante. Grave-o com outro nome.");

class EditorRico : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    // `tipo`: kTipoTexto for frmCfgTx, kTipoDissertativa for frmTxDissert.
    EditorRico(ContextoEditor& ctx, int tipo, QWidget* parent = nullptr);
    ~EditorRico() override;

    int tipo() const { return m_tipo; }
    bool essay() const { return m_tipo != kTipoTexto; }

    // Loading from the source box (null: the text editor's empty document).
    void carrega(const controls::TextoRico* fonte);

    TextoEditor* TXTextControl1;
    QToolBar* TXButtonBar1;
    Regua* TXRuler1;
    QStatusBar* TXStatusBar1;
    Amostra* picCorL;
    Amostra* picCorF;
    QCheckBox* ckHScroll = nullptr; // text editor only
    QCheckBox* ckVScroll = nullptr;
    QPushButton* btnOK = nullptr;   // essay editor only
    QMenuBar* barraMenus;
    QMenu* mnuEdit;
    QAction* mnuFile_SaveAs;
    QAction* mnuArqImp;
    QAction* mnuArqFim;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuEdit_Cut;
    QAction* mnuEdit_Copy;
    QAction* mnuEdit_Paste;
    QAction* mnuEditFind;
    QAction* mnuEditRepla;
    QAction* mnuSelTudo;
    QAction* mnuInsText;
    QAction* mnuInsImg;
    QAction* mnuInsTabela;
    QAction* mnuFormat_Character;
    QAction* mnuFormat_Paragraph;
    QAction* mnuFormat_corfundo;
    QAction* mnuFormat_documento;

    bool lAlterou = false;
    // The essay editor's write-back (the window's AtualizaTx).
    std::function<void()> atualizaTx;

    // The menus' actions.
    void mnuFile_SaveAs_Click();
    void FilePrint();
    void mnuEdit_Click(); // refreshes the undo and redo items
    void mnuSelTudo_Click();
    void mnuInsText_Click();
    void mnuInsImg_Click();
    void mnuFormat_corfundo_Click();
    void picCorF_Click();
    void picCorL_Click();
    void btnOK_Click();
    // The essay editor's changed text written back into the essay box, as any close of the
    // editor writes it; also when the player ends with the editor still open.
    void guardaRedacao();
    // The right button in the text: the zoom toggle.
    void TXTextControl1_MouseDown(int botao);
    // Prints the document on a prepared printer: `copias` copies of pages de..ate, each
    // page on its own sheet. False when the printer could not be written to.
    bool imprimePaginas(QPrinter& impressora, int copias, int de, int ate);

    // ModalForm: the essay editor's buttons are "OK" and "Fim", the text editor's "Fim".
    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

protected:
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaMenus();
    void montaBarraBotoes();
    void cabeNaTela();
    void dialogoFormato(void (*abre)(ContextoEditor&, int));
    int escolheCor(Amostra& amostra);
    void mensagem(const QString& texto);
    // The file among those the editor holds only in part that `nome` names; empty for none.
    QString arquivoParcial(const QString& nome) const;

    ContextoEditor& m_ctx;
    int m_tipo;
    QStringList m_arquivosParciais; // the files whose text the editor holds only in part
};

// The openers. The text editor on the rich-text box `fonte` (null: an empty document);
// the essay editor on the essay box `fonte`, whose window's AtualizaTx takes the answer
// back through `atualizaTx`. Both are shown modally and return when closed.
void mostraFrmCfgTx(ContextoEditor& ctx, const controls::TextoRico* fonte, QWidget* pai);
void mostraFrmTxDissert(ContextoEditor& ctx, const controls::TextoRico& fonte, const std::function<void()>& atualizaTx,
                        QWidget* pai);

} // namespace editor
