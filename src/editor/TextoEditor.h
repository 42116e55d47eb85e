#pragma once
// The text control of the editor windows: the rich-text box made editable, with the
// operations the editor and its dialogs ask of it. Lengths are in twips (kept exactly, so
// that a value read back is the value written), colours as colour Longs (&HBBGGRR).
//
// Character attributes refer to the current selection (with no selection, to the text
// typed next at the caret). The kind of the next undoable and redoable action is kept
// beside the document's own undo stack: an action that adds characters is typing, one
// that removes them a deletion, one that keeps their number a formatting.
#include "platform/controls/RtfReader.h"
#include "platform/controls/TextoRico.h"

#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace editor {

// Undo kinds: 1 typing, 2 deletion, 3 formatting; redo kinds: 10, 11, 12; 0 none.
enum TipoDesfazer : int { desfazNenhum = 0, desfazDigitacao = 1, desfazExclusao = 2, desfazFormatacao = 3 };
constexpr int kRefazer = 9; // redo kind = undo kind + 9

// A file read whole that its format's reader could not make a text of ("%1" the file).
inline const QString kMsgTextoIlegivel = QStringLiteral("O arquivo %1 não pode ser lido como texto.");
// A file longer than a text can be whose beginning, the part read, holds no text (a file of
// zeros, a binary file named as text): nothing goes in ("%1" the file).
inline const QString kMsgInicioSemTexto =
    QStringLiteral("O arquivo %1 é longo demais e o seu início não contém texto: nada foi inserido.");

// The underline kind and the baseline shift are kept in the document's character
// properties kPropriedadeTipoSublinhado and kPropriedadeDeslocamento (RtfReader.h).
using controls::kPropriedadeTipoSublinhado;
using controls::kPropriedadeDeslocamento;

class TextoEditor : public controls::TextoRico {
    Q_OBJECT
public:
    explicit TextoEditor(QWidget* parent = nullptr);

    // The transparent-background marker ("trans" or empty).
    QString Tag;

    // Loading a whole document (replaces the content; the undo history starts afresh).
    bool carrega(const QByteArray& dados, int formato);
    // Inserts the file at the caret, its first paragraph with its own paragraph format, and
    // scrolls to the caret; false when it cannot be read in that format, with `erro` (when
    // given) saying why, in Portuguese, naming the file. `parcial` tells whether only the
    // beginning of a text too long was inserted; a file too long whose beginning holds no
    // text inserts nothing and is refused (kMsgInicioSemTexto).
    bool insereArquivo(const QString& arquivo, int formato, bool* parcial = nullptr, QString* erro = nullptr);
    // Inserts a picture at the caret; the reason when the file is no picture it can
    // read, empty when it was inserted.
    QString insereImagem(const QString& arquivo);
    // The picture formats that can be inserted, as a file-dialog filter list.
    static QString filtroImagens();

    // The page, in twips; 0 = not set (the printed page is then A4 with 1-inch margins
    // where a margin is not set).
    void setPaginaLargura(int twips);
    int paginaLargura() const { return m_largura; }
    void setPaginaAltura(int twips);
    int paginaAltura() const { return m_altura; }
    void setMargemEsquerda(int twips);
    int margemEsquerda() const { return m_esquerda; }
    void setMargemDireita(int twips);
    int margemDireita() const { return m_direita; }
    void setMargemSuperior(int twips);
    int margemSuperior() const { return m_superior; }
    void setMargemInferior(int twips);
    int margemInferior() const { return m_inferior; }

    // Character format of the selection.
    QString fonte() const;
    void setFonte(const QString& nome);
    double tamanho() const; // points
    void setTamanho(double pontos);
    int negrito() const;   // 1 on, 0 off
    void setNegrito(int v);
    int italico() const;
    void setItalico(int v);
    int riscado() const;
    void setRiscado(int v);
    int sublinhado() const;
    void setSublinhado(int v);
    int tipoSublinhado() const; // 1 single, 2 double, 4 words only
    void setTipoSublinhado(int tipo);
    double deslocamento() const; // baseline shift in twips, positive raises
    void setDeslocamento(double twips);
    int corLetra() const;
    void setCorLetra(int cor);
    int corFundoTexto() const; // white where the text has no background of its own
    void setCorFundoTexto(int cor);

    // Paragraph format of the selection's paragraphs.
    int espacamento() const; // line spacing in percent (100 = single)
    void setEspacamento(double porcento);
    void setDistanciaLinhas(double twips); // a fixed line distance
    int alinhamento() const; // 0 left, 1 right, 2 centre, 3 justified
    void setAlinhamento(int codigo);
    enum Recuo { recuoEsquerdo, recuoDireito, recuoPrimeira, distanciaAcima, distanciaAbaixo };
    int recuo(Recuo qual) const; // twips
    void setRecuo(Recuo qual, double twips);

    // A table of `linhas` × `colunas` at the caret (counts below 1 insert nothing).
    void insereTabela(int linhas, int colunas);

    // Undo and redo with the kind of the next action (TipoDesfazer; redo kinds + 9).
    int proximoDesfazer() const;
    int proximoRefazer() const;
    void desfaz();
    // Forgets every step to undo or redo: what the window did to prepare the document
    // (its text, its page and margins) is nothing the user did.
    void esqueceDesfazer();
    void refaz();

    // Clipboard: 1 cut, 2 copy, 3 paste.
    void areaTransferencia(int operacao);

    // Zoom in percent (100 = real size).
    int zoom() const { return m_zoom; }
    void setZoom(int porcento);

    // Pages of the document as printed; page n (from 1) painted at the painter's origin in
    // twips.
    int numeroPaginas() const;
    void pintaPagina(QPainter& painter, int n) const;

signals:
    // Every change of the document (text or format).
    void alterado();

protected:
    // The keys of undo and redo go through desfaz and refaz, as the menu items do, so that
    // the items' captions keep following the document.
    void keyPressEvent(QKeyEvent* e) override;
    // Text with a double underline gets its second line, which the document's own drawing
    // (one underline style only) leaves out.
    void paintEvent(QPaintEvent* e) override;

private:
    void ligaDocumento();
    void mudaSelecao(const QTextCharFormat& f);
    void mudaParagrafo(const std::function<void(QTextBlockFormat&)>& muda);
    QTextCharFormat formatoAtual() const;
    QTextBlockFormat paragrafoAtual() const;
    std::unique_ptr<QTextDocument> documentoPaginado() const;

    int m_largura = 0, m_altura = 0, m_esquerda = 0, m_direita = 0, m_superior = 0, m_inferior = 0;
    int m_zoom = 100;
    std::vector<int> m_desfazer; // kinds of the undo stack, last = next
    std::vector<int> m_refazer;  // kinds of the redo stack, last = next
    int m_caracteres = 0;        // characters of the document after the last action
};

} // namespace editor
