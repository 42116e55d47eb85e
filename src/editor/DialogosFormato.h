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
// point as well. Each box holds a range; a number beyond it (also one too large to be a
// number at all, "1e999" or hundreds of digits) is said with kMsgForaDosLimites, the box
// takes the focus and the dialog stays open with nothing applied.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QStringList>
#include <optional>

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
// A number read by `le` from a text, when it lies from `minimo` to `maximo`; nullopt beyond
// them and for a number too large to be read (the reading's overflow).
std::optional<double> numeroNaFaixa(double (*le)(const QString&), const QString& texto, double minimo, double maximo);

// "%1" and "%2" are the range's ends.
inline const QString kMsgForaDosLimites = QStringLiteral("Número fora dos limites. Digite um valor de %1 a %2.");
// The largest table: the table of the lists' largest counts, 100 rows of 12 columns, about
// what a page of text can hold; rows and columns may be traded against each other up to
// that many cells, with at most kColunasMaximas columns.
constexpr int kCelulasMaximas = 1200;
constexpr int kColunasMaximas = 63;
inline const QString kMsgTabelaGrande =
    QStringLiteral("A tabela pode ter no máximo %1 células (linhas × colunas) e %2 colunas.");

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
    // Applies the dialog; false when a box holds a number beyond its range (already said).
    virtual bool ok() = 0;
    // The number `le` reads from the text of `caixa`, within its range; beyond the range
    // the message names the ends `de` and `ate` as shown, the box takes the focus and
    // nullopt comes back.
    std::optional<double> numeroDaCaixa(QWidget* caixa, const QString& texto, double (*le)(const QString&),
                                        double minimo, double maximo, const QString& de, const QString& ate);
    // Says a refusal with the program's message box.
    void avisa(const QString& texto);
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
    bool ok() override;

private:
    bool m_primeira = true;
};

// AtualizaTxT / AtualizaTxD: the font dialog's values applied to the selection of `t`, as
// one undoable step.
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
    bool ok() override;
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
    bool ok() override;
};

class frmTableDlg : public DialogoFormato {
    Q_OBJECT
public:
    frmTableDlg(ContextoEditor& ctx, int nTipoTx, QWidget* parent = nullptr);
    QComboBox* cboRows;
    QComboBox* cboColumns;

protected:
    bool ok() override;
};

// The menu handlers' openings.
void mostraFrmFonte(ContextoEditor& ctx, int nTipoTx);
void mostraFrmPagina(ContextoEditor& ctx, int nTipoTx);
void mostraFrmParag(ContextoEditor& ctx, int nTipoTx);
void mostraFrmTableDlg(ContextoEditor& ctx, int nTipoTx);

} // namespace editor
