#pragma once
// The rich-text box: a read-only QTextEdit that shows a document the way the player shows
// its texts (links clickable, no editing), with load and save by the document format
// codes of the stored objects:
//   2 plain text in code page 1252, 3 the control's own format (RTF bytes for us),
//   4 HTML, 5 RTF, 9 word-processor document (written as RTF under its .doc name).
// Format-3 bytes that are neither RTF nor HTML load as their plain text. A binary Word
// file (an OLE compound file) cannot be read: its load fails and leaves the box as it was,
// and so does an HTML text that nests too deep (see EstruturaHtml.h): tables more than
// eight deep (Qt's layout of nested tables doubles in time with each level) or elements
// more than 128 deep. The pictures a text names are read only as FigurasTexto.h says,
// from the files the box's LocalizaFigura allows (none until one is given).
//
// A click with the left button on a link reports it, as the text control did, with a link
// kind: 2 for a mark in the same text ("#mark", the mark's name as target), 1 for any
// other target, given as written in the document. Its other events are reported too: a
// double click, a mouse button going down (1 left, 2 right, 4 middle), the mouse moving
// over it and the focus coming in. The right button opens no menu of its own.
#include "platform/controls/FigurasTexto.h"
#include "platform/forms/EventosProtegidos.h"
#include <QByteArray>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <utility>

class QTextDocument;

namespace controls {

struct Cota;

enum FormatoTexto : int {
    formatoTextoSimples = 2,
    formatoProprio = 3,
    formatoHtml = 4,
    formatoRtf = 5,
    formatoDocumento = 9,
};

// The format code of a file name, from its last three characters in upper case: ".TX" 3,
// "RTF" 5, "TXT" 2, "HTM" 4, "DOC" 9; 0 for any other name.
int formatoPorNome(const QString& nome);

// Replaces `doc` with the document `dados` read in `formato`; false when the bytes cannot
// be read in that format or the code is unknown (`doc` then holds nothing of them). What
// the text names while it is read goes through recursoDeTexto with `localiza`.
// With a cota, the text is read within its part of the bounds of a text, and the cota
// tells how much of them it took (LimitesTexto.h).
bool carregaDocumento(const QByteArray& dados, int formato, QTextDocument& doc, const LocalizaFigura& localiza = {},
                      Cota* cota = nullptr);
// The bytes of `doc` in `formato`; false for an unknown code.
bool gravaDocumento(const QTextDocument& doc, int formato, QByteArray& dados);

class TextoRico : public forms::EventosProtegidos<QTextEdit> {
    Q_OBJECT
public:
    explicit TextoRico(QWidget* parent = nullptr);

    // Where the pictures that the box's texts name may be read from (see FigurasTexto.h).
    void setLocalizaFigura(LocalizaFigura localiza) { m_localizaFigura = std::move(localiza); }

    // Every resource the box's document names comes through here (Qt asks the box first).
    QVariant loadResource(int type, const QUrl& name) override;

    // Reads the file `arquivo` in `formato`; false (box unchanged) when the file cannot be
    // opened or read in that format.
    bool Load(const QString& arquivo, int formato);
    // Writes the document into `arquivo` in `formato`; false when it cannot be written.
    bool Save(const QString& arquivo, int formato) const;
    // The whole document as bytes, and back (format 3 moves documents between boxes).
    QByteArray SaveToMemory(int formato = formatoProprio) const;
    // The same bytes in the same format given again to a box that still holds the document
    // it read from them (nothing written into it or given to it since) are not read again:
    // the box keeps that document, and its pictures are not decoded a second time.
    bool LoadFromMemory(const QByteArray& dados, int formato = formatoProprio);
    // The file the box's text was read from by Load; empty for a text read from memory.
    const QString& arquivoLido() const { return m_arquivoLido; }
    // Whether the box has held more than blanks since recomecaTeveTexto: an essay box that
    // showed the learner's text and holds none now was emptied by him, where one shown
    // empty and left so was never written.
    bool teveTexto() const { return m_teveTexto; }
    void recomecaTeveTexto() { m_teveTexto = temTexto(); }
    // Why the last text given to the box was not shown, in Portuguese and without the
    // file's name (a bound of what a text or its screen may hold refused it, or it cannot
    // be read in its format); "" when it was shown, whole or cut.
    const QString& recusa() const { return m_recusa; }
    // Whether the box holds only part of the text it read (the bounds left the rest out).
    bool textoParcial() const;
    // For a text the learner reads whole to answer (an exam-style alternative): a text held
    // only in part ends with the notice of its cut on a paragraph of its own, one left out
    // shows the notice that it is not shown (LimitesTexto.h).
    void avisaCorte();

    // The page: its width and height in pixels (0 = the box's own width) and the right
    // margin in pixels, kept inside the box's width.
    void setPageWidth(int pixels);
    int pageWidth() const { return m_larguraPagina; }
    void setPageHeight(int pixels) { m_alturaPagina = pixels; }
    int pageHeight() const { return m_alturaPagina; }
    void setPageMarginR(int pixels);
    int pageMarginR() const { return m_margemDireita; }
    // The left, top and bottom margins of the page in pixels, around the text inside the
    // box; until one is set the box keeps its own narrow margin.
    void setPageMarginL(int pixels);
    int pageMarginL() const { return m_margemEsquerda; }
    void setPageMarginT(int pixels);
    int pageMarginT() const { return m_margemSuperior; }
    void setPageMarginB(int pixels);
    int pageMarginB() const { return m_margemInferior; }

    // Stored values of the screen objects: colours as colour Longs (&HBBGGRR), BorderStyle
    // 0 none / other a single line, ScrollBars 0 none, 1 horizontal, 2 vertical, 3 both,
    // BackStyle 0 transparent / 1 opaque.
    void setBackColorVb(int cor);
    int backColorVb() const { return m_corFundo; }
    void setBackStyle(int estilo);
    int backStyle() const { return m_estiloFundo; }
    void setBorderStyle(int estilo);
    int borderStyle() const { return m_borda; }
    void setScrollBars(int barras);
    int scrollBars() const { return m_barras; }
    // Shows the plain text `texto` (the typed text of an object) within the bounds of a
    // text (LimitesTexto.h), as a plain text file would be.
    void setTextoSimples(const QString& texto);
    // Font, size and colour of the whole text (the typed text of an object); the size within
    // the largest, and the text still within the bounds of a text in that size.
    void formataTudo(const QString& fonte, int tamanho, int corVb);
    // Colours the links of the document blue and underlines them.
    void coloreLigacoes();

    enum TipoLigacao : int { ligacaoEndereco = 1, ligacaoMarca = 2 };

signals:
    void ligacaoClicada(int tipo, const QString& alvo);
    void cliqueDuplo();
    void botaoPressionado(int botao);
    void mouseMovido();
    void focoRecebido();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    // A copy (or a drag) takes the user's own text: without the places to break the layout
    // inserted.
    QMimeData* createMimeDataFromSelection() const override;

private:
    void aplicaPagina();
    // Takes the document that `le` fills within the part of the bounds of a text given to
    // it, when it can; the box is left as it was otherwise. The texts of the boxes beside
    // this one (the same parent, not unloaded) take at most kTextosPorTela times the bounds
    // of a text in all (cotaDaTela): past it, a text of `tamanho` bytes or characters that
    // does not fit whole in the floor left leaves this box's text empty, and is named on the
    // console by its start unless it comes from a file (`doArquivo`: its reader names it).
    bool tomaDocumento(qint64 tamanho, bool doArquivo, const std::function<bool(QTextDocument&, Cota&)>& le);
    // The bytes of a text in `formato`, from a file or from memory.
    bool leBytes(const QByteArray& dados, int formato, bool doArquivo);
    void defineMargem(int& margem, int pixels);
    bool temTexto() const { return !toPlainText().trimmed().isEmpty(); }
    // Whether the box's document is the one it read from `dados` in `formato`, untouched.
    bool aindaLido(const QByteArray& dados, int formato) const;
    // What the box's document was read from memory from, while it stays as read.
    struct LidoDaMemoria {
        QByteArray dados;
        int formato = 0;
        QFont fonte;
        QPointer<QTextDocument> documento;
    };
    std::optional<LidoDaMemoria> m_lidoDaMemoria;
    // The part of its screen's share the box's text took when it was read.
    double m_parteNaTela = 0;
    qint64 m_pixelsNaTela = 0; // the pixels its pictures were decoded from, charged with it
    int m_larguraPagina = 0;
    int m_alturaPagina = 0;
    int m_margemDireita = 0;
    int m_margemEsquerda = 0;
    int m_margemSuperior = 0;
    int m_margemInferior = 0;
    bool m_margensDefinidas = false; // the left, top or bottom margin was set
    int m_corFundo = 0;
    int m_estiloFundo = 1;
    int m_borda = 0;
    int m_barras = 0;
    QString m_ligacaoPressionada; // the link under the left button when it went down
    LocalizaFigura m_localizaFigura;
    QString m_arquivoLido;
    QString m_recusa;
    bool m_teveTexto = false;
};

} // namespace controls
