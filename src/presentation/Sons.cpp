/*
 * Plays the sounds of one window through two pairs of MP3 players and two pairs of MCI players,
 * plus one MCI player for sounds that lead on to the next screen. In each pair, 1 and 2 serve the
 * screen and 3 and 4 its objects. A new sound goes to the partner of the player that is running,
 * which is tagged and stopped first. The end events read that tag, the window's level and the
 * current screen's record to decide whether to loop, advance or do nothing. Failures while
 * starting a sound are absorbed by the handlers around each part.
 */
#include "Sons.h"

#include "model/Modelo.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QThread>
#include <array>

using media::MciPlayer;
using media::Mp3Player;

namespace {

// Tag of a player that is stopped on purpose. It must be set before the stop, because the end
// handlers ignore a player that carries it.
const QString kSilencio = QStringLiteral("silencio");

bool terminaCom(const QString& arquivo, const char* fim)
{
    return arquivo.right(3).toUpper() == QLatin1String(fim);
}

} // namespace

struct SonsJanela::Impl {
    controle& janela;
    EstadoModelo& modelo;
    ServicosSons s;
    std::array<std::unique_ptr<Mp3Player>, 5> mp3;   // 1 to 4
    std::array<std::unique_ptr<MciPlayer>, 5> tego;  // 1 to 4
    std::unique_ptr<MciPlayer> avanca;

    // Gives a stopped player 200 ms before the next action. Without the service the calling thread
    // is blocked for that time.
    void espera() const
    {
        if (s.espera)
            s.espera(200);
        else
            QThread::msleep(200);
    }
    // End events count only while this window belongs to the current level, so a window of another
    // level does not react to them.
    bool nivelCorrente() const { return janela.nNivelJanela == modelo.nNivelAtual; }
    const LTtela* tela() const { return modelo.objTelaAtual.get(); }
    bool somDuplo() const { return modelo.objProjetoAtual && modelo.objProjetoAtual->somduplo != 0; }
};

SonsJanela::SonsJanela(controle& janela, EstadoModelo& modelo, ServicosSons servicos)
    : d(std::make_unique<Impl>(Impl{janela, modelo, std::move(servicos), {}, {}, {}}))
{
    // Must be settled before the first player is made, since each one receives the factory when it
    // is constructed.
    if (!d->s.fabrica)
        d->s.fabrica = media::novaSaidaQt;
}

SonsJanela::~SonsJanela() = default;

// The player is made and its end event connected on the first request. Code that only wants to
// know the state reads the pointer through estadoMp3 instead, so that asking does not create a
// player.
Mp3Player& SonsJanela::Mp3Play(int n)
{
    auto& p = d->mp3.at(n);
    if (!p) {
        p = std::make_unique<Mp3Player>(QStringLiteral("Mp3Play%1").arg(n), d->s.fabrica);
        QObject::connect(p.get(), &Mp3Player::PlayEnd, [this, n] { Mp3Play_PlayEnd(n); });
    }
    return *p;
}

MciPlayer& SonsJanela::Tegomm(int n)
{
    auto& p = d->tego.at(n);
    if (!p) {
        p = std::make_unique<MciPlayer>(QStringLiteral("Tegomm%1").arg(n), d->s.fabrica);
        QObject::connect(p.get(), &MciPlayer::Done, [this, n] { Tegomm_Done(n); });
    }
    return *p;
}

MciPlayer& SonsJanela::TegoAvanca()
{
    if (!d->avanca) {
        d->avanca = std::make_unique<MciPlayer>(QStringLiteral("TegoAvanca"), d->s.fabrica);
        QObject::connect(d->avanca.get(), &MciPlayer::Done, [this] { TegoAvanca_Done(); });
    }
    return *d->avanca;
}

const ServicosSons& SonsJanela::servicos() const
{
    return d->s;
}

// Looks at the pointers themselves, because the accessors would create the players they are asked
// about.
bool SonsJanela::algumCriado() const
{
    for (int n = 1; n <= 4; ++n)
        if (d->mp3[n] || d->tego[n])
            return true;
    return d->avanca != nullptr;
}

namespace {

// A player of a pair that was never made is idle; asking for it makes it.
template <class P, class Estado>
int32_t estadoDe(const std::unique_ptr<P>& p, Estado estado)
{
    return p ? estado(*p) : 0;
}

int32_t estadoMp3(const std::unique_ptr<Mp3Player>& p)
{
    return estadoDe(p, [](const Mp3Player& m) { return int32_t(m.GetStatus()); });
}

int32_t estadoMci(const std::unique_ptr<MciPlayer>& p)
{
    return estadoDe(p, [](const MciPlayer& m) { return m.Mode(); });
}

void tocaMp3Em(Mp3Player& x, const QString& arquivo)
{
    // Removes a "silencio" left by an earlier stop. Otherwise the end of this sound would be
    // ignored.
    x.Tag.clear();
    x.Open(arquivo, QString());
    x.Play();
}

// Steps 2 to 7 of starting an MCI sound on a player.
void tocaMciEm(MciPlayer& x, const QString& arquivo)
{
    // The device follows from the last three letters: "MID" selects the sequencer, any other
    // ending wave audio.
    x.DeviceType = terminaCom(arquivo, "MID") ? QStringLiteral("sequencer") : QStringLiteral("waveaudio");
    x.FileName = arquivo;
    x.setCommand(QStringLiteral("open"));
    // A device error on opening leads to one more attempt with the PCSpeaker device.
    if (x.Error() == MciPlayer::kErroDispositivo) {
        x.DeviceType = QStringLiteral("PCSpeaker");
        x.setCommand(QStringLiteral("Open"));
    }
    x.setCommand(QStringLiteral("Play"));
    // Mode 0 after Play means that nothing started. The file is then closed, opened and played
    // once more, with no further attempt after that.
    if (x.Mode() == 0) {
        x.setCommand(QStringLiteral("close"));
        x.FileName = arquivo;
        x.setCommand(QStringLiteral("open"));
        x.setCommand(QStringLiteral("Play"));
    }
}

} // namespace

void SonsJanela::TocaMp3(const QString& arquivo)
{
    vb::resumeNext([&] {
        // Unless the project lets both sounds play together, the object sounds are silenced first.
        // This has its own handler, so a failed stop does not keep the new sound from starting.
        if (!d->somDuplo()) {
            ParaTegoObj();
            ParaMp3Obj();
        }
    }, "TocaMp3");
    vb::resumeNext([&] {
        const int32_t a = estadoMp3(d->mp3[1]);
        const int32_t b = estadoMp3(d->mp3[2]);
        // Player 2 takes the sound when 1 is running or both are idle, and player 1 takes it when
        // only 2 is running. Successive sounds thus alternate 2, 1, 2 as long as the previous one
        // is still playing.
        if (a > 0 || (a == 0 && b == 0)) {
            if (a > 0) {
                Mp3Play(1).Tag = kSilencio;
                Mp3Play(1).Stop();
                d->espera();
            }
            tocaMp3Em(Mp3Play(2), arquivo);
        } else if (b > 0) {
            Mp3Play(2).Tag = kSilencio;
            if (Mp3Play(2).GetStatus() > 0) {
                Mp3Play(2).Stop();
                d->espera();
            }
            tocaMp3Em(Mp3Play(1), arquivo);
        }
    }, "TocaMp3");
}

// Mirrors TocaMp3 for object sounds: it silences the screen's players instead and alternates
// between players 3 and 4.
void SonsJanela::TocaMp3Obj(const QString& arquivo)
{
    vb::resumeNext([&] {
        if (!d->somDuplo()) {
            ParaTego();
            ParaMp3();
        }
    }, "TocaMp3Obj");
    vb::resumeNext([&] {
        const int32_t a = estadoMp3(d->mp3[3]);
        const int32_t b = estadoMp3(d->mp3[4]);
        if (a > 0 || (a == 0 && b == 0)) {
            if (a > 0) {
                Mp3Play(3).Tag = kSilencio;
                Mp3Play(3).Stop();
                d->espera();
            }
            tocaMp3Em(Mp3Play(4), arquivo);
        } else if (b > 0) {
            Mp3Play(4).Tag = kSilencio;
            if (Mp3Play(4).GetStatus() > 0) {
                Mp3Play(4).Stop();
                d->espera();
            }
            tocaMp3Em(Mp3Play(3), arquivo);
        }
    }, "TocaMp3Obj");
}

namespace {

// The states come through a callback that reads the pointers, so checking a pair does not create
// its players. Both are read once at the start, before anything is closed.
void tocaParMci(SonsJanela& sons, int a, int b, const std::function<int32_t(int)>& estado,
                const std::function<void()>& espera, const QString& arquivo)
{
    const int32_t ea = estado(a);
    const int32_t eb = estado(b);
    // The tag goes on before the close, so that an end event caused by the close is ignored.
    auto substitui = [&](MciPlayer& x) {
        x.Tag = kSilencio;
        x.setCommand(QStringLiteral("close"));
        espera();
    };
    // With a = 1 and b = 2, the sound goes to player 2 if 1 is running or both are idle. It goes
    // to player 1 if only 2 is running.
    if (ea > 0 || (ea == 0 && eb == 0)) {
        if (ea > 0)
            substitui(sons.Tegomm(a));
        sons.Tegomm(b).Tag.clear();
        tocaMciEm(sons.Tegomm(b), arquivo);
    } else if (eb > 0) {
        sons.Tegomm(b).Tag = kSilencio;
        if (sons.Tegomm(b).Mode() > 0)
            substitui(sons.Tegomm(b));
        sons.Tegomm(a).Tag.clear();
        tocaMciEm(sons.Tegomm(a), arquivo);
    }
}

} // namespace

void SonsJanela::TocaTego(const QString& arquivo)
{
    vb::resumeNext([&] {
        if (!d->somDuplo()) {
            ParaTegoObj();
            ParaMp3Obj();
        }
    }, "TocaTego");
    vb::resumeNext([&] {
        const LTtela* tela = d->tela();
        // A sound whose end leads on to another screen uses the separate player. Its tag holds the
        // screen's code, which TegoAvanca_Done compares with the screen shown at that time.
        if (tela && tela->som_fim == 1) {
            MciPlayer& x = TegoAvanca();
            x.Tag = tela->codigo;
            tocaMciEm(x, arquivo);
            return;
        }
        tocaParMci(*this, 1, 2, [this](int n) { return estadoMci(d->tego[n]); }, [this] { d->espera(); }, arquivo);
    }, "TocaTego");
}

void SonsJanela::TocaTegoObj(const QString& arquivo)
{
    vb::resumeNext([&] {
        if (!d->somDuplo()) {
            ParaTego();
            ParaMp3();
        }
    }, "TocaTegoObj");
    vb::resumeNext([&] {
        tocaParMci(*this, 3, 4, [this](int n) { return estadoMci(d->tego[n]); }, [this] { d->espera(); }, arquivo);
    }, "TocaTegoObj");
}

// Has no handler of its own, so an error leaves the loop and reaches the caller. SetSilencio and
// the Toca methods wrap the call for this reason.
void SonsJanela::ParaMp3()
{
    for (int n : {1, 2}) {
        if (estadoMp3(d->mp3[n]) > 0) {
            Mp3Play(n).Tag = kSilencio;
            Mp3Play(n).Close();
            d->espera();
        }
    }
}

void SonsJanela::ParaMp3Obj()
{
    for (int n : {3, 4}) {
        if (estadoMp3(d->mp3[n]) > 0) {
            Mp3Play(n).Tag = kSilencio;
            Mp3Play(n).Close();
            d->espera();
        }
    }
}

void SonsJanela::ParaTego()
{
    // Each player is stopped under its own handler, so a failure on the first still lets the
    // second and the advancing player be stopped.
    for (int n : {1, 2}) {
        vb::resumeNext([&] {
            if (estadoMci(d->tego[n]) > 0) {
                Tegomm(n).Tag = kSilencio;
                Tegomm(n).setCommand(QStringLiteral("stop"));
                Tegomm(n).setCommand(QStringLiteral("close"));
                d->espera();
            }
        }, "ParaTego");
    }
    vb::resumeNext([&] {
        if (estadoMci(d->avanca) > 0) {
            // The advancing player is tagged "silencio" too: its end after a purposeful
            // stop is ignored like every other player's.
            TegoAvanca().Tag = kSilencio;
            TegoAvanca().setCommand(QStringLiteral("close"));
            d->espera();
        }
    }, "ParaTego");
}

void SonsJanela::ParaTegoObj()
{
    for (int n : {3, 4}) {
        vb::resumeNext([&] {
            if (estadoMci(d->tego[n]) > 0) {
                Tegomm(n).Tag = kSilencio;
                Tegomm(n).setCommand(QStringLiteral("close"));
                d->espera();
            }
        }, "ParaTegoObj");
    }
}

void SonsJanela::SetSilencio()
{
    vb::resumeNext([&] { ParaMp3(); }, "SetSilencio");
    vb::resumeNext([&] { ParaMp3Obj(); }, "SetSilencio");
    ParaTego();
    ParaTegoObj();
}

// Covers only the MCI players of the screen. A screen sound in MP3 is not reported here.
bool SonsJanela::somTelaTocando() const
{
    return estadoMci(d->tego[1]) > 0 || estadoMci(d->tego[2]) > 0 || estadoMci(d->avanca) > 0;
}

void SonsJanela::Mp3Play_PlayEnd(int n)
{
    if (Mp3Play(n).Tag == kSilencio || !d->nivelCorrente())
        return;
    const LTtela* tela = d->tela();
    if (!tela)
        return;
    controle& j = d->janela;
    // Advancing comes before looping: a screen with both settings moves on in navigation mode 1
    // and does not repeat its sound.
    if (tela->som_fim == 1 && d->modelo.nModoNavegacao == 1 && j.lSomAvanca) {
        if (d->s.avanca)
            d->s.avanca();
        return;
    }
    if (tela->som_looping == 1 && j.lSomFundo && !tela->som.isEmpty()) {
        // The repeat goes through TocaMp3, which chooses the player afresh, so it need not run on
        // the one that has just ended.
        TocaMp3(tela->som);
        return;
    }
    j.lSomFundo = false;
}

void SonsJanela::Tegomm_Done(int n)
{
    if (Tegomm(n).Tag == kSilencio || !d->nivelCorrente())
        return;
    const LTtela* tela = d->tela();
    controle& j = d->janela;
    if (tela && tela->som_looping == 1 && j.lSomFundo) {
        // The loop reuses the same player, whose FileName still holds the sound, so opening and
        // playing are enough.
        vb::resumeNext([&] { Tegomm(n).setCommand(QStringLiteral("open")); }, "Tegomm_Done");
        vb::resumeNext([&] { Tegomm(n).setCommand(QStringLiteral("Play")); }, "Tegomm_Done");
        return;
    }
    j.lSomFundo = false;
    // The menu text returns to its normal form only if the sound ran to its full length.
    if (Tegomm(n).Position() == Tegomm(n).Length())
        j.mnusom->setCaption(QStringLiteral("S&om"));
}

void SonsJanela::TegoAvanca_Done()
{
    MciPlayer& x = TegoAvanca();
    const LTtela* tela = d->tela();
    // The comparison of codes drops the end of a sound that was started for a screen no longer
    // shown.
    if (x.Tag == kSilencio || !d->nivelCorrente() || !tela || x.Tag != tela->codigo)
        return;
    controle& j = d->janela;
    // In mode 2 the end of the sound starts Timer3, with a new interval only if the service
    // supplies one. In mode 1 it starts TimerAvanca, which waits 200 ms.
    if (d->modelo.nModoNavegacao == 2 && tela->som_fim == 1 && j.lSomAvanca) {
        if (d->s.intervaloTela)
            j.Timer3->setInterval(d->s.intervaloTela());
        j.Timer3->setEnabled(true);
    }
    if (tela->som_fim == 1 && d->modelo.nModoNavegacao == 1 && j.lSomAvanca) {
        j.TimerAvanca->setInterval(200);
        j.TimerAvanca->setEnabled(true);
    }
}

// Any mode other than 0 counts as busy here, while mp3Ocupado requires a status above 0. The
// advancing player is not looked at.
bool SonsJanela::tegoOcupado() const
{
    for (int n = 1; n <= 4; ++n)
        if (estadoMci(d->tego[n]) != 0)
            return true;
    return false;
}

bool SonsJanela::mp3Ocupado() const
{
    for (int n = 1; n <= 4; ++n)
        if (estadoMp3(d->mp3[n]) > 0)
            return true;
    return false;
}
