#pragma once
// The small windows that no command of the player opens, ready for a caller that wants
// them: the film window janela, the screen list listate, the grade file window salva, the
// text viewer texor and the photo window formfoto. Each is shown modal through the
// player's Dialogs service by its mostra... function.
#include "navigation/JanelasNavegacao.h"
#include "platform/media/MotorFilme.h"

#include <QImage>
#include <functional>

class QListWidget;
class QFileSystemModel;
class QScrollBar;
class QTreeView;
namespace controls { class FxVideo; }
namespace forms { class VbTimer; }

// The film window "Controle da Janela": the film with its commands (back to the start,
// play, stop) and under them the position bar hsbPosition, which follows the film's frame
// every status update (100 ms). A film played to its end goes back to its start. A film
// that cannot be opened leaves the picture empty and the bar at 0 to 0.
class janela : public JanelaPequena {
public:
    explicit janela(const QString& arquivo, media::FabricaMotorFilme fabrica = media::novoMotorFilmeQt);
    controls::FxVideo* TegommAvi;
    QScrollBar* hsbPosition;
    forms::VbTimer* StatusUpdate;

    // The handlers, by name.
    void TegommAvi_StatusUpdate();
    void TegommAvi_Done();
    // The commands of the film control: "Prev" (back to the start), "Play", "Stop".
    void comando(const QString& nome);

protected:
    bool event(QEvent* evento) override;
};

// Opens the film window for film button `nFilmeAtual` of the shown screen (its Filme, a
// stored name turned into a file of this machine).
void mostraJanelaFilme(ContextoNavegacao& c, int16_t nFilmeAtual,
                       media::FabricaMotorFilme fabrica = media::novoMotorFilmeQt);

// The screen list "Lista de Telas": the lesson's screen codes, the shown one selected. While
// the window's Tag is "controle" a click on a line shows that screen (the window stays
// open); with any other Tag a click does nothing. "Ok" and "&Sair" close it.
class listate : public JanelaPequena {
public:
    explicit listate(ContextoNavegacao& c);
    QListWidget* listela;
    void listela_Click(int linha);

private:
    ContextoNavegacao& m_c;
};

// Opens the screen list with `tag` as the window's Tag.
void mostraListate(ContextoNavegacao& c, const QString& tag);

// The grade file window "Gravar a Nota no Arquivo nota.dat": a folder chooser (folders
// only, starting at the current folder) and the buttons "Cancela" and "OK". OK writes
// nota.dat in the chosen folder in the grade summary format (the user line, the project's
// code, the lesson's percentage of right answers), asking first before it replaces one.
class salva : public JanelaPequena {
public:
    explicit salva(ContextoNavegacao& c);
    QTreeView* Dir1;
    // The folder chosen in Dir1 ("" when none is).
    QString pasta() const;
    void escolhePasta(const QString& caminho);
    void OK_Click();

private:
    ContextoNavegacao& m_c;
    QFileSystemModel* m_pastas;
};

// The file the grade file window writes for a chosen folder: the folder, one separator,
// "nota.dat".
QString arquivoNotaEm(const QString& pasta);

void mostraSalva(ContextoNavegacao& c);

// The text viewer "Texto": on every activation it copies the text, font name, font size
// and text colour of the rich-text object whose index is the window's Tag (the box stays
// bold). "&Sair" unloads it.
class texor : public JanelaPequena {
public:
    explicit texor(const controle& janela);
    QPlainTextEdit* Text1;

protected:
    bool event(QEvent* evento) override;

private:
    void leTexto();
    const controle& m_janela;
};

// Opens the text viewer for rich-text object `indice` of the window.
void mostraTexor(ContextoNavegacao& c, const controle& janela, int indice);

// The photo window "Fotografia em Tamanho Original": an empty window whose "&Imprimir"
// prints the window's image and whose "&Sair" unloads it.
using ImprimeImagem = std::function<void(QWidget* pai, const QImage& imagem)>;
// Asks for a printer with the print dialog and prints the picture there, as large as the
// page allows without changing its proportions.
void imprimeImagem(QWidget* pai, const QImage& imagem);

class formfoto : public JanelaPequena {
public:
    explicit formfoto(ImprimeImagem imprime = imprimeImagem);
};

void mostraFormFoto(ContextoNavegacao& c, ImprimeImagem imprime = imprimeImagem);
