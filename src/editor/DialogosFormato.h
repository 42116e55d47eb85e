#pragma once
// The format dialogs of the editor windows, each opened modally with the kind code of the
// window that opens it (nTipoTx: 18 the text editor, 20 the essay editor) and acting on
// that window's text control:
//   frmFonte "Fonte": font name, size, styles, underline kind, position, letter and text
//     background colours of the selection;
//   frmPagina "Configuração de página": page size and margins in centimetres (567 twips
//     each) and the transparent-background marker;
//   frmParag "Parágrafo": line spacing, alignment, indents and distances (millimetres);
//   frmTableDlg "Tabela": a table of rows × columns at the caret.
// Numbers typed into their boxes are read with the system's decimal separator, and with a
// point as well.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace editor {

struct ContextoEditor;
class Amostra;
class TextoEditor;

// A number typed in a box: the system's decimal separator (and a point) as the separator;
// the leading-number rule otherwise (text that starts with no number reads 0).
double leNumero(const QString& texto);
// A length written into a box in the system's number format.
QString escreveNumero(double valor, char formato, int precisao);

// The dialogs' common frame: their buttons and answers to the modal service.
class DialogoFormato : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    DialogoFormato(ContextoEditor& ctx, int nTipoTx, const QString& caption, QWidget* parent);
    int nTipoTx;
    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0 OK, 1 cancel

protected:
    // The text control of the window nTipoTx names; null when that window is not open.
    TextoEditor* controle() const;
    virtual void ok() = 0;
    // Adds the OK and cancel buttons (OK the default one).
    void botoes(QBoxLayout* layout, const QString& ok, const QString& cancela);
    ContextoEditor& m_ctx;
    QStringList m_botoes;
};

class frmFonte : public DialogoFormato {
    Q_OBJECT
public:
    frmFonte(ContextoEditor& ctx, int nTipoTx, QWidget* parent = nullptr);
    QLineEdit* txFonte;
    QListWidget* cbFonte;
    QLineEdit* nSize;
    QCheckBox* ckNor;
    QCheckBox* ckNeg;
    QCheckBox* ckIta;
    QCheckBox* ckRis;
    QComboBox* cbSub;
    QRadioButton* optNor;
    QRadioButton* optSub;
    QRadioButton* optSob;
    Amostra* picCorL;
    Amostra* picCorF;
    bool lMudaCorF = false;
    QString cbFonteTag = QStringLiteral("0");

    // Reads the selection (the first activation does it).
    void leSelecao();
    // A character typed into the name box.
    void txFonte_KeyPress(const QString& caractere);
    void picCor_Click(Amostra* amostra);

protected:
    void showEvent(QShowEvent* e) override;
    void ok() override;

private:
    bool m_primeira = true;
};

// AtualizaTxT / AtualizaTxD: the font dialog's values applied to the selection of `t`.
void aplicaFonte(const frmFonte& f, TextoEditor& t, bool lMudaCorF);

class frmPagina : public DialogoFormato {
    Q_OBJECT
public:
    frmPagina(ContextoEditor& ctx, int nTipoTx, QWidget* parent = nullptr);
    QComboBox* cboPaperSize;
    QLineEdit* txtPaperWidth;
    QLineEdit* txtPaperHeight;
    QLineEdit* txtLeftMargin;
    QLineEdit* txtTopMargin;
    QLineEdit* txtRightMargin;
    QLineEdit* txtBottomMargin;
    QCheckBox* ckFundo; // never shown
    void cboPaperSize_Click(int indice);

protected:
    void ok() override;
};

class frmParag : public DialogoFormato {
    Q_OBJECT
public:
    frmParag(ContextoEditor& ctx, int nTipoTx, QWidget* parent = nullptr);
    QRadioButton* optSim;
    QRadioButton* optUmm;
    QRadioButton* optDupla;
    QLineEdit* txLin;
    QLabel* lbnLin;
    QCheckBox* ckMm;
    QRadioButton* optEsq;
    QRadioButton* optDir;
    QRadioButton* optCen;
    QRadioButton* optJus;
    QLineEdit* txRecE;
    QLineEdit* txRecD;
    QLineEdit* txPriL;
    QLineEdit* txDisT;
    QLineEdit* txDisB;
    // Reads the paragraph (each activation does it).
    void leParagrafo();
    void txLin_KeyPress(const QString& caractere);
    void limpaEspacamento();

protected:
    void showEvent(QShowEvent* e) override;
    void ok() override;
};

class frmTableDlg : public DialogoFormato {
    Q_OBJECT
public:
    frmTableDlg(ContextoEditor& ctx, int nTipoTx, QWidget* parent = nullptr);
    QComboBox* cboRows;
    QComboBox* cboColumns;

protected:
    void ok() override;
};

// The menu handlers' openings.
void mostraFrmFonte(ContextoEditor& ctx, int nTipoTx);
void mostraFrmPagina(ContextoEditor& ctx, int nTipoTx);
void mostraFrmParag(ContextoEditor& ctx, int nTipoTx);
void mostraFrmTableDlg(ContextoEditor& ctx, int nTipoTx);

} // namespace editor
