/*
 * Sends MIDI to an output made with the service, and other kinds to per-kind players made on
 * demand and reused. A file is checked before any output is touched, so a refused one leaves the
 * current sound playing. Stopping keeps the players for later sounds.
 */
#include "platform/media/SoundService.h"
#include "platform/media/ArquivoMidia.h"
#include "platform/media/MotorMidia.h"
#include "platform/media/SaidaMidi.h"

#include <QFileInfo>
#include <QUrl>

namespace media {

QtSoundService::QtSoundService() : m_midi(std::make_unique<SaidaMidi>()) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
QtSoundService::~QtSoundService() = default;

multimedia::Tocador* QtSoundService::player(SoundKind kind) const
{
    const auto it = m_channels.find(kind);
    return it == m_channels.end() ? nullptr : it->second.get();
}

Saida& QtSoundService::midi()
{
    return *m_midi;
}

void QtSoundService::play(const QString& file, SoundKind kind)
{
    if (!QFileInfo::exists(file)
        || !aceitaArquivoMidia(kind == SoundKind::Midi ? paths::TipoArquivo::Midi : paths::TipoArquivo::Som, file))
        return;
    const QFileInfo info(file);
    if (kind == SoundKind::Midi) {
        if (m_midi->abre(file))
            m_midi->toca();
        return;
    }
    std::unique_ptr<multimedia::Tocador>& p = m_channels[kind];
    if (!p) {
        multimedia::Motor* motor = motorMidia();
        if (!motor) {
            // The lookup above inserted a null entry; stop() dereferences every entry, so it must
            // go. `p` dangles afterwards.
            m_channels.erase(kind);
            return;
        }
        p = motor->criaTocador({}, false);
    }
    p->para();
    p->defineFonte(QUrl::fromLocalFile(info.absoluteFilePath()));
    p->toca();
}

void QtSoundService::stop()
{
    for (auto& [kind, player] : m_channels)
        player->para();
    m_midi->para();
}

} // namespace media
