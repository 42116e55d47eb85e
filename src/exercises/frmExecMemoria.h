#pragma once
// The memory game window "Jogo da Memória": full screen, modal over the presentation
// window, opened by a click on a picture with effects whose jogomemoria is 1. Fifteen cards
// lie face down in three rows of five; their faces, the joker's face, the background and
// the sound of a found pair come from the picture's memory-game settings, the card back
// from the picture's own file. The rules are JogoMemoria's; the window shows them, asks
// the players' names, counts and tells the end. The pause after a miss does not block the
// window: a timer turns the two cards back while the board takes no card clicks.
#include "exercises/JogoMemoria.h"
#include "platform/forms/Dialogs.h"
#include "platform/media/Reprodutor.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

struct ContextoExercicios;
struct LTimagem_efeito;
class controle;
class QGroupBox;
class QLabel;
class QRadioButton;
namespace controls {
class FxImage;
class FxLabel;
class Painel3D;
} // namespace controls

inline const QString kTituloJogoMemoria = QStringLiteral("Jogo da Memória");

// What the game window uses of the player.
struct ServicosMemoria {
    // The program's message box (title, text), waiting until it is closed.
    std::function<void(const QString& titulo, const QString& texto)> exibeMensagem;
    // The input box with a prompt: the answer, nullopt when cancelled.
    std::function<std::optional<QString>(const QString& prompt)> InputBox;
    std::function<void()> Beep;
    // A stored file name as a local file.
    std::function<QString(const QString& nome)> arquivoLocal;
    // The output of the sound player.
    media::FabricaSaida fabricaSom;
    // Uniform numbers in [0, 1) for the deals; the clock (seconds since midnight) whose
    // sub-second part sets the number of swaps at the opening.
    JogoMemoria::Sorteio sorteio;
    std::function<double()> segundosDesdeMeiaNoite;
    // How long the two cards of a miss show.
    int pausaMs = 2000;
    // What a face named in the game shows when its file cannot be shown (missing, refused,
    // cut, damaged): the sign every exercise picture of the window shows for such a file. A
    // face without a file stays empty.
    QImage sinalSemFigura;
};

// The sizes that depend on the screen's height in pixels, in twips: a screen exactly 480
// pixels high gets the small cards and the small "Jogar Novamente" panel.
struct GeometriaMemoria {
    int larguraCarta;
    int alturaCarta;
    int larguraJogar;
    int alturaJogar;
    int fonteJogar;
};
GeometriaMemoria geometriaMemoria(int alturaTelaPixels);

class frmExecMemoria : public QDialog, public forms::ModalForm {
public:
    // The game of the picture `figura`, over the screen area `tela` (pixels).
    frmExecMemoria(const LTimagem_efeito& figura, ServicosMemoria servicos, const QRect& tela,
                   QWidget* parent = nullptr);
    ~frmExecMemoria() override;

    QDialog& dialog() override { return *this; }
    // Caption "Jogo da Memória", buttons "Jogar Novamente" (0) and "Sair" (1).
    forms::Question question() const override;
    void press(int index) override;

    // Whether the set-up after the opening has run (cards dealt, player 1's name asked).
    bool preparado() const { return m_preparado; }
    const JogoMemoria& jogo() const { return m_jogo; }
    const GeometriaMemoria& geometria() const { return m_geometria; }
    // The picture a card shows now.
    QImage figuraCarta(int carta) const;
    // The face of a face slot and the card back, as read.
    const QImage& face(int figura) const { return m_faces.at(size_t(figura)); }
    const QImage& verso() const { return m_verso; }
    // Whether a card is still running its reveal transition.
    bool emTransicao() const;

    // The events of the window.
    void baralho_Click(int carta);
    void jogar_Click();
    void sair_Click();
    void Option1_Click();
    void Option2_Click();

    // The window's controls, under their names.
    controls::FxImage* fxFundo = nullptr;
    std::array<controls::FxImage*, JogoMemoria::kCartas + 1> baralho{};
    controls::FxLabel* FXLabel1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* acerto1 = nullptr;
    QLabel* erro1 = nullptr;
    QLabel* acerto2 = nullptr;
    QLabel* erro2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    controls::Painel3D* jogar = nullptr;
    controls::Painel3D* sair = nullptr;
    media::MciPlayer* Tegomm1 = nullptr;
    QTimer* timerPausa = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void preparaJogo();
    void montaControles();
    void posicionaCartas();
    void posicionaRodape();
    void mostraCarta(int carta, const QImage& figura, bool comEfeito);
    void mostraContadores();
    void mostraVez();
    void fimDaPausa();
    QRect emPixels(double esquerdo, double topo, double largura, double altura) const;

    ServicosMemoria m_servicos;
    QRect m_tela;
    GeometriaMemoria m_geometria;
    JogoMemoria m_jogo;
    QString sSomMemoria;
    QString sImagemFundo;
    QString sImagemVerso;
    std::array<QString, JogoMemoria::kCartas + 1> vetArquivoFigura;
    std::array<QImage, JogoMemoria::kCartas + 1> m_faces;
    QImage m_verso;
    bool m_mostrada = false;
    bool m_preparado = false;
};

// The click on the picture with effects at Index of the current level: its memory game,
// shown modally until it is closed. Nothing is recorded.
void abreJogoMemoria(ContextoExercicios& ctx, controle& janela, int32_t Index);
