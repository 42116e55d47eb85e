#include "platform/media/SoundService.h"
#include "platform/media/SaidaMidi.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace media {

struct QtSoundService::Channel {
    QAudioOutput output;
    QMediaPlayer player;
    Channel() { player.setAudioOutput(&output); }
};

QtSoundService::QtSoundService() : m_midi(std::make_unique<SaidaMidi>())
{
    for (SoundKind kind : {SoundKind::Mp3, SoundKind::Wave})
        m_channels[kind] = std::make_unique<Channel>();
}

QtSoundService::~QtSoundService() = default;

QMediaPlayer& QtSoundService::player(SoundKind kind)
{
    return m_channels.at(kind)->player;
}

Saida& QtSoundService::midi()
{
    return *m_midi;
}

void QtSoundService::play(const QString& file, SoundKind kind)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return;
    if (kind == SoundKind::Midi) {
        if (m_midi->abre(file))
            m_midi->toca();
        return;
    }
    QMediaPlayer& p = player(kind);
    p.stop();
    p.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    p.play();
}

void QtSoundService::stop()
{
    for (auto& [kind, channel] : m_channels)
        channel->player.stop();
    m_midi->para();
}

} // namespace media
